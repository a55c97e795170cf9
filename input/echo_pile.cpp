// The pile part of the input listing: dimensions, the profile of widths, every section's block,
// the findings about pile widths, and the ground slope and pile batter angles.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "input/echo_lines.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"

namespace korva {

namespace {

// Converts stored radians to degrees for the slope and batter lines; 0.1 rad prints as 5.73 deg.
constexpr double kDegreesPerRadian = 180.0 / 3.141592653589793;

// Header values of the pile. The value strings are fixed at width 10 so the units line up after
// them.
void write_dimensions(const InputEcho& echo) {
  TextFile& report = echo.report;
  const AnalysisModel& model = echo.model;
  const std::string_view depth = trim_right(echo.labels.depth);
  // No leading blank lines, because this banner opens the pile part of the listing.
  echo_banner(report, 0, 20, "Pile Structural Properties and Geometry");
  echo_value(report, "Total Number of Sections", integer_field(model.numSections, 10));
  report.line();
  echo_value(report, "Total Pile Length", fixed_field(model.pileLength, 10, 2), depth);
  report.line();
  echo_value(report, "Depth of ground surface below top of pile",
             fixed_field(model.groundSurfaceDepth, 10, 2), depth);
  report.line();
  // The angle is stored in radians. The unit text is appended to the value here rather than passed
  // as echo_value's unit.
  echo_value(report, "Slope angle of ground surface",
             fixed_field(model.groundSlopeAngle * kDegreesPerRadian, 10, 2) + " deg.");
  report.line();
}

// The header prints numPoints as given, while the rows stop at kMaxPileProfilePoints.
void write_profile(const InputEcho& echo) {
  TextFile& report = echo.report;
  const PileProfile& profile = echo.model.pileProfile;
  report.line(
      fmt::format("Pile dimensions used for p-y curve computations defined using {} points.",
                  default_integer(profile.numPoints)));
  report.line("p-y curves are computed using values of pile diameter interpolated over ");
  report.line("the length of the pile.");
  report.line();
  report.line("Point         Depth              Pile   ");
  report.line("                X              Diameter ");
  // Builds the units line with the depth label starting at column 16 and the deflection label,
  // used here for pile diameter, after padding to column 35.
  std::string units(16, ' ');
  units += echo.labels.depth;
  pad_to_column(units, 35);
  report.line(units + std::string(echo.labels.deflection));
  report.line("-----       ---------        -----------");
  const int points = std::clamp(profile.numPoints, 0, kMaxPileProfilePoints);
  for (int p = 1; p <= points; ++p) {
    const auto k = static_cast<size_t>(p);
    report.line(integer_cell(p, 3) + number_field(profile.depth[k], 13) +
                number_field(profile.width[k], 14));
  }
}

// Shared form of a section value line: fixed width 15 with 3 decimals, so every section block
// aligns.
void section_value(const InputEcho& echo, std::string_view label, double value,
                   std::string_view unit) {
  echo_value(echo.report, label, fixed_field(value, 15, 3), unit);
}

// Indexed by the elastic shape code after clamping to 0..6; entry 0 is blank. Each text starts
// with "= ", which the caller cuts off because echo_value writes its own.
constexpr std::array<std::string_view, 7> kShapeTexts = {"",
                                                         "=     Rectangular",
                                                         "=        Circular",
                                                         "=   Circular Pipe",
                                                         "=   Strong H-Pile",
                                                         "=     Weak H-Pile",
                                                         "= Embedded Circular Pole"};

// Lists the geometry of an elastic or elastic-plastic section. H-piles get flange and web data for
// the top only; other shapes get top and bottom pairs plus shape-specific extras. The modulus and,
// for elastic-plastic sections, the plastic moments close the block.
void write_elastic_lines(const InputEcho& echo, const PileSection& s) {
  TextFile& report = echo.report;
  const ElasticSectionProperties& e = s.elastic;
  const std::string length(trim_right(echo.labels.deflection));
  const std::string area = "sq. " + length;
  const std::string inertia = length + "^4";
  // Units are composed from the report labels; for example, a deflection label "in" and a force
  // label "lbs" give "sq. in", "in^4" and "lbs/in**2".
  const std::string stress = std::string(trim_right(echo.labels.force)) + "/" + length + "**2";
  auto value = [&](std::string_view label, double v, int decimals, const std::string& unit) {
    // Labels are indented 3 blanks and padded to 30 characters before echo_value pads them again
    // to the "=" column.
    echo_value(report, "   " + padded(label, 30), fixed_field(v, 15, decimals), unit);
  };
  value("Section Length", s.length, 3, std::string(trim_right(echo.labels.depth)));
  const bool hPile = e.shape == kShapeStrongHPile || e.shape == kShapeWeakHPile;
  if (hPile) {
    value("Flange Width", e.topWidth, 3, length);
    // For H-piles, topDimension holds the section depth, printed with 4 decimals; other shapes use
    // it for wall thickness or section depth.
    value("Section Depth", e.topDimension, 4, length);
    value("Flange Thickness", e.flangeThickness, 3, length);
    value("Web Thickness", e.webThickness, 3, length);
    value("Area", e.topArea, 6, area);
    value("Moment of Inertia at Top", e.topInertia, 3, inertia);
  } else {
    value("Top Width", e.topWidth, 3, length);
    value("Bottom Width", e.bottomWidth, 3, length);
    if (e.shape == kShapeCircularPipe) {
      value("Wall Thickness at Top", e.topDimension, 3, length);
      value("Wall Thickness at Bottom", e.bottomDimension, 3, length);
    }
    if (e.shape == kShapeRectangular) {
      value("Top Section Depth", e.topDimension, 3, length);
      value("Bottom Section Depth", e.bottomDimension, 3, length);
    }
    value("Top Area", e.topArea, 6, area);
    value("Bottom Area", e.bottomArea, 6, area);
    value("Moment of Inertia at Top", e.topInertia, 3, inertia);
    value("Moment of Inertia at Bottom", e.bottomInertia, 3, inertia);
    // Only the embedded pole reports the drilled hole, which is read from the section diameter.
    if (e.shape == kShapeEmbeddedPole) value("Drilled Hole Diameter", s.diameter, 3, length);
  }
  value("Elastic Modulus", e.elasticModulus, 0, stress);
  // The plastic moments use section_value, so they keep 3 decimals like the other lines.
  if (s.sectionType == kElasticPlasticPile) {
    const std::string moment(trim_right(echo.labels.moment));
    section_value(echo, "   Top Plastic Moment Capacity", e.topPlasticMoment, moment);
    section_value(echo, "   Bot Plastic Moment Capacity", e.bottomPlasticMoment, moment);
  }
}

// Lists a user-defined nonlinear EI table: for each axial thrust, its M-EI points with the
// curvature derived from them.
void write_user_ei_lines(const InputEcho& echo, const PileSection& s) {
  TextFile& report = echo.report;
  const UserEiTable& t = s.userEi;
  const std::string length(trim_right(echo.labels.deflection));
  // The stated thrust count is printed as given. Only the loop is bounded to kMaxUserEiThrusts,
  // and each thrust's point count is bounded the same way to kMaxUserEiPoints.
  const int thrusts = std::clamp(t.numThrusts, 0, kMaxUserEiThrusts);
  echo_value(report, "   Number of Axial Thrusts", integer_field(t.numThrusts, 15));
  report.line();
  for (int k = 1; k <= thrusts; ++k) {
    const auto tk = static_cast<size_t>(k);
    section_value(echo, "   Axial Thrust", t.thrust[tk], trim_right(echo.labels.forceShort));
    report.line();
    echo_value(report, "   Number of M-EI Points", integer_field(t.numPoints[tk], 15));
    report.line();
    report.line(
        "   Point         Bending Moment         Bending Stiffness         Bending Curvature");
    // Units line: the moment label under the moment heading, force-length**2 from column 46, and
    // Radians/length from column 71.
    std::string units = "    No.            " + std::string(echo.labels.moment);
    pad_to_column(units, 46);
    units += std::string(trim_right(echo.labels.force)) + "-" + length + "**2";
    pad_to_column(units, 71);
    report.line(units + "Radians/" + length);
    report.line(
        "   -----      --------------------     --------------------     --------------------");
    const int points = std::clamp(t.numPoints[tk], 0, kMaxUserEiPoints);
    for (int p = 1; p <= points; ++p) {
      const double m = t.moment[tk][static_cast<size_t>(p)];
      const double ei = t.bendingStiffness[tk][static_cast<size_t>(p)];
      // Curvature is M/EI: a moment of 500 with EI 250000 prints 0.0020000000. A zero stiffness
      // prints 0 instead of dividing.
      report.line(integer_field(p, 7) + std::string(7, ' ') + fixed_field(m, 20, 3) +
                  fixed_field(ei, 25, 3) + fixed_field(ei != 0.0 ? m / ei : 0.0, 21, 10));
    }
    report.line();
  }
}

// Prints the type line and the size lines of one section, chosen by section type. Elastic kinds
// defer to write_elastic_lines and user EI sections to write_user_ei_lines.
void write_section_block(const InputEcho& echo, const PileSection& s) {
  TextFile& report = echo.report;
  const std::string depth(trim_right(echo.labels.depth));
  const std::string length(trim_right(echo.labels.deflection));
  // There are two ways to write the type: type_line puts the full text, trailing blanks included,
  // on its own line, while typed routes it through echo_value.
  auto type_line = [&](std::string_view text) { report.line(text); };
  auto typed = [&](std::string_view value) {
    // substr(2) drops the leading "= " because echo_value supplies its own, so every text passed
    // in must be at least two characters long.
    echo_value(report, "   Section Type ", std::string(value).substr(2));
  };
  switch (s.sectionType) {
    case kRectangularConcrete:
      typed("= Rectangular Concrete Pile");
      section_value(echo, "   Section Length", s.length, depth);
      break;
    case kDrilledShaft:
      typed("= Drilled Shaft (Bored Pile)");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Section Diameter", s.diameter, length);
      break;
    case kDrilledShaftWithCasing:
      type_line("   Section Type = Drilled Shaft with Permanent Casing  ");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Pile Width", s.diameter, length);
      break;
    case kDrilledShaftWithCasingAndCore:
      type_line(is_set(s.coreConcreteFilled)
                    ? "   Section Type = Drilled Shaft with Casing and Concrete-filled Core   "
                    : "   Section Type = Drilled Shaft with Casing and Void Core   ");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Section Diameter", s.diameter, length);
      break;
    case kSteelPipe:
      type_line("   Section Type = Steel Pipe Pile            ");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Pile Diameter", s.diameter, length);
      break;
    case kCircularSolidPrestressed:
    case kOctagonalSolidPrestressed:
      type_line(s.sectionType == kCircularSolidPrestressed
                    ? "   Section Type = Circular Solid Prestressed Pile    "
                    : "   Section Type = Octagonal Solid Prestressed Pile    ");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Pile Width", s.diameter, length);
      break;
    case kCircularHollowPrestressed:
      type_line("   Section Type = Circular Hollow Prestressed Pile    ");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Void Diameter", s.voidDiameter, length);
      section_value(echo, "   Pile Width", s.diameter, length);
      break;
    case kSquareSolidPrestressed:
      type_line("   Section Type = Square Solid Prestressed Pile     ");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Pile Width", s.diameter, length);
      section_value(echo, "   Corner Chamfer", s.cornerChamfer, length);
      // Only the square prestressed sections end with a blank line.
      report.line();
      break;
    case kSquareHollowPrestressed:
      type_line("   Section Type = Square Hollow Prestressed Pile     ");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Pile Width", s.diameter, length);
      section_value(echo, "   Void Diameter", s.voidDiameter, length);
      section_value(echo, "   Corner Chamfer", s.cornerChamfer, length);
      report.line();
      break;
    case kOctagonalHollowPrestressed:
      type_line("   Section Type = Octagonal Hollow Prestressed Pile   ");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Pile Width", s.diameter, length);
      section_value(echo, "   Void Diameter", s.voidDiameter, length);
      break;
    case kElasticPile:
    case kElasticPlasticPile: {
      typed(s.sectionType == kElasticPile ? "=    Elastic Pile"
                                          : "= Elastic with Specified Moment Capacity ");
      // Clamping keeps the array index inside the 7 entries. The min with the text size lets the
      // empty entry 0 pass substr without throwing.
      const int shape = std::clamp(s.elastic.shape, 0, 6);
      echo_value(report, "   Cross-sectional Shape",
                 std::string(kShapeTexts[static_cast<size_t>(shape)])
                     .substr(std::min<size_t>(2, kShapeTexts[static_cast<size_t>(shape)].size())));
      write_elastic_lines(echo, s);
      break;
    }
    case kUserNonlinearEi:
      typed("= Pile with User-defined Nonlinear EI");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Section Width", s.diameter, length);
      write_user_ei_lines(echo, s);
      break;
    case kMicropile:
      typed("= Micropile");
      section_value(echo, "   Section Length", s.length, depth);
      section_value(echo, "   Pile Width", s.diameter, length);
      break;
    // Unknown section types print only the section heading written by echo_pile.
    default:
      break;
  }
}

// Writes an angle twice: in degrees under the label, and in radians on a line with an empty label,
// so the second value aligns under the first at the "=" column.
void angle_lines(TextFile& report, std::string_view label, double radians) {
  echo_value(report, label, fixed_field(radians * kDegreesPerRadian, 12, 3) + " degrees");
  echo_value(report, "", fixed_field(radians, 12, 3) + " radians");
}

void write_angles(const InputEcho& echo) {
  TextFile& report = echo.report;
  echo_banner(report, 2, 22, "Ground Slope and Pile Batter Angles");
  angle_lines(report, "Ground Slope Angle", echo.model.groundSlopeAngle);
  report.line();
  angle_lines(report, "Pile Batter Angle", echo.model.pileBatterAngle);
  report.blank_lines(2);
}

}  // namespace

// Writes the pile listing in a fixed order: dimensions, profile, one block per section (1-based,
// bounded to kMaxSections), then the pile-section findings and the angle banner.
void echo_pile(const InputEcho& echo) {
  TextFile& report = echo.report;
  write_dimensions(echo);
  write_profile(echo);
  report.blank_lines(2);
  report.line("Input Structural Properties:");
  report.line("----------------------------");
  const int sections = std::clamp(echo.model.numSections, 0, kMaxSections);
  for (int i = 1; i <= sections; ++i) {
    report.line();
    report.line(fmt::format("Pile Section No. {}:", default_integer(i)));
    report.line();
    write_section_block(echo, echo.model.sections[static_cast<size_t>(i)]);
  }
  // Findings come after every section block, so they read as a summary of all sections.
  raise_findings(echo.check, EchoPlace::kPileSections, echo.diagnostics);
  write_angles(echo);
}

}  // namespace korva
