/*
 * Writes a section's share of the text report and the plot file from the records of
 * section_record. It covers the dimension block chosen by section type, the concrete properties,
 * the bar table, the results header, each thrust's table heading and rows, warnings and notes, the
 * plot records of each curve and the capacity summary. The writers keep no state between calls, so
 * the order in which callers invoke them is the order of the blocks in the report. Unit labels
 * come from SectionUnits through Labels. The curvature table's columns come from the record's
 * Columns, so write_thrust_header and write_point_rows name and fill the same columns.
 */
#include "section/section_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "diagnostics/diagnostics.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "report/plot_fields.hpp"
#include "section/capacities.hpp"
#include "section/moment_curvature.hpp"
#include "section/section_units.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

using results::SectionCurve;
using results::SectionProperties;

// Writes "label<tab to 56>= value unit" lines of one block.
class BlockWriter {
 public:
  // Writes one "label = value unit" line per call through value_line, with the value 15 wide.
  explicit BlockWriter(TextFile& report) : report_(report) {}
  // The value uses the general number format, followed by a space and the unit.
  void value(std::string_view label, double v, std::string_view unit) {
    report_.line(value_line(label, number_field(v, 15) + " " + std::string(unit)));
  }
  // The same line with a fixed number of decimals, used for the percent ratios at 2 decimals.
  void fixed(std::string_view label, double v, int decimals, std::string_view unit) {
    report_.line(value_line(label, fixed_field(v, 15, decimals) + " " + std::string(unit)));
  }
  // No space is put before the unit, so callers pass units such as " bars" with their own leading
  // space.
  void count(std::string_view label, long long n, std::string_view unit) {
    report_.line(value_line(label, integer_field(n, 15) + std::string(unit)));
  }

 private:
  TextFile& report_;
};

// The underline is as many dashes as the heading has characters, followed by one blank line.
void write_heading(TextFile& report, std::string_view heading) {
  report.line(heading);
  report.line(std::string(heading.size(), '-'));
  report.line();
}

// A drilled shaft with casing and core is headed by whether its core is filled. Any type not
// listed takes the hollow octagonal heading.
std::string_view heading_of(const SectionProperties& p) {
  switch (p.sectionType) {
    case kRectangularConcrete:
      return "Dimensions and Properties of Rectangular Concrete Pile:";
    case kDrilledShaft:
      return "Dimensions and Properties of Drilled Shaft:";
    case kDrilledShaftWithCasing:
      return "Dimensions and Properties of Drilled Shaft with Permanent Casing:";
    case kDrilledShaftWithCasingAndCore:
      return p.coreFilled
                 ? "Dimensions and Properties of Drilled Shaft with Casing and Filled Core:"
                 : "Dimensions and Properties of Drilled Shaft with Casing and Hollow Core:";
    case kSteelPipe:
      return "Dimensions and Properties of Steel Pipe Pile:";
    case kCircularSolidPrestressed:
      return "Dimensions and Properties of Circular Prestressed Pile:";
    case kCircularHollowPrestressed:
      return "Dimensions and Properties of Hollow Core Circular Prestressed Pile:";
    case kSquareSolidPrestressed:
      return "Dimensions of Square Prestressed Pile Section:";
    case kSquareHollowPrestressed:
      return "Dimensions and Properties of Square Prestressed Pile Section with Hollow Core:";
    case kOctagonalSolidPrestressed:
      return "Dimensions and Properties of Octagonal Prestressed Pile:";
    default:
      return "Dimensions and Properties of Octagonal Prestressed Pile Section with Hollow Core:";
  }
}

// Unit label text for one report block, copied out of the label functions.
struct Labels {
  std::string length, area, stress, force, moment, stiffness, inertia, lengthOfSection;
};

Labels labels_of(SectionUnits units, std::string_view sectionLengthLabel) {
  return {std::string(section_length_label(units)),  std::string(section_area_label(units)),
          std::string(section_stress_label(units)),  std::string(section_force_label(units)),
          std::string(section_moment_label(units)),  std::string(section_stiffness_label(units)),
          std::string(section_inertia_label(units)), std::string(trim_right(sectionLengthLabel))};
}

void write_rectangular(TextFile& report, const SectionProperties& p, const Labels& u) {
  BlockWriter b(report);
  b.value("Depth of Section", p.depth, u.length);
  b.value("Width of Section", p.width, u.length);
  b.count("Number of Reinforcing Bars", p.numBars, " bars");
  b.value("Yield Stress of Reinforcing Bars", p.barYield, u.stress);
  b.value("Modulus of Elasticity of Reinforcing Bars", p.barModulus, u.stress);
  b.value("Compressive Strength of Concrete", p.concreteStrength, u.stress);
  b.value("Modulus of Rupture of Concrete", p.ruptureModulus, u.stress);
  b.value("Gross Area of Pile", p.grossArea, u.area);
  b.value("Total Area of Reinforcing Steel", p.rebarArea, u.area);
  b.value("Area Ratio of Steel Reinforcement", p.steelRatio, "percent");
}

// Reads the bars from the input layout, not from the properties record, up to kMaxBars.
void write_rebar_details(TextFile& report, const PileSection& in, const Labels& u) {
  report.line("Reinforcing Bar Details:");
  report.line();
  report.line(
      "   Bar              Bar           Bar Diam.        Bar Area          Bar X            Bar "
      "Y");
  report.line(fmt::format("  Number           Index{:>19}{:>17}{:>17}{:>17}", u.length, u.area,
                          u.length, u.length));
  report.line(
      "  ------           -----        ---------        --------         --------         "
      "--------");
  const RebarLayout& r = in.rebar;
  for (int j = 1; j <= std::min(r.numBars, kMaxBars); ++j) {
    const auto k = static_cast<size_t>(j);
    // Each row is the bar number 5 wide, its size code 17 wide and 5 more spaces. Four values
    // follow, each as 5 spaces and a field 12 wide with 6 decimals.
    std::string row =
        integer_field(j, 5) + integer_field(r.barSizeCode[k], 17) + std::string(5, ' ');
    for (const double v : {r.barDiam[k], r.barAreaJ[k], r.barX[k], r.barY[k]}) {
      row += std::string(5, ' ') + fixed_field(v, 12, 6);
    }
    report.line(row);
  }
  report.line();
}

void write_drilled_shaft(TextFile& report, const SectionProperties& p, const Labels& u) {
  BlockWriter b(report);
  b.value("Shaft Diameter ", p.diameter, u.length);
  b.value("Concrete Cover Thickness", p.cover, u.length);
  b.count("Number of Reinforcing Bars", p.numBars, " bars");
  b.value("Yield Stress of Reinforcing Bars", p.barYield, u.stress);
  b.value("Modulus of Elasticity of Reinforcing Bars", p.barModulus, u.stress);
  b.value("Gross Area of Shaft", p.grossArea, u.area);
  b.value("Total Area of Reinforcing Steel", p.rebarArea, u.area);
  b.fixed("Area Ratio of Steel Reinforcement ", p.steelRatio, 2, "percent");
  b.value("Edge-to-Edge Bar Spacing", p.barSpacing, u.length);
  b.value("Rebar Offset", p.cageOffset, u.length);
}

void write_cased_shaft(TextFile& report, const SectionProperties& p, const Labels& u) {
  BlockWriter b(report);
  b.value("Outer Diameter of Casing", p.diameter, u.length);
  b.value("Concrete Cover Thickness Inside Casing", p.cover, u.length);
  b.value("Casing Wall Thickness", p.wallThickness, u.length);
  b.value("Yield Stress of Casing", p.casingYield, u.stress);
  b.value("Elastic Modulus of Casing", p.casingModulus, u.stress);
  b.count("Number of Reinforcing Bars", p.numBars, " bars");
  b.value("Area of Single Reinforcing Bar", p.singleBarArea, u.area);
  b.value("Edge-to-Edge Bar Spacing", p.barSpacing, u.length);
  b.value("Rebar Offset", p.cageOffset, u.length);
  b.value("Yield Stress of Reinforcing Bars", p.barYield, u.stress);
  b.value("Elastic Modulus of Reinforcing Bars", p.barModulus, u.stress);
  b.value("Area of Concrete", p.concreteArea, u.area);
  b.value("Cross-sectional Area of Steel Casing", p.casingArea, u.area);
  b.value("Area of All Steel (Casing and Bars)", p.steelArea, u.area);
  b.fixed("Area Ratio of All Steel", p.steelRatio, 2, "percent");
}

void write_cased_shaft_with_core(TextFile& report, const SectionProperties& p, const Labels& u) {
  BlockWriter b(report);
  b.value("Outside Diameter of Casing", p.diameter, u.length);
  b.value("Concrete Cover Thickness Inside Casing", p.cover, u.length);
  b.value("Casing Wall Thickness", p.wallThickness, u.length);
  b.value("Moment of Inertia of Steel Casing", p.casingInertia, u.inertia);
  b.value("Outside Diameter of Core", p.coreDiameter, u.length);
  b.value("Core Wall Thickness", p.coreWallThickness, u.length);
  b.value("Moment of Inertia of Steel Core", p.coreInertia, u.inertia);
  b.value("Yield Stress of Casing and Core", p.casingYield, u.stress);
  b.value("Elastic Modulus of Casing and Core", p.casingModulus, u.stress);
  b.count("Number of Reinforcing Bars", p.numBars, " bars");
  b.value("Area of Single Reinforcing Bar", p.singleBarArea, u.area);
  b.value("Area of All Reinforcing Bars", p.rebarArea, u.area);
  b.value("Edge-to-Edge Bar Spacing", p.barSpacing, u.length);
  b.value("Rebar Offset", p.cageOffset, u.length);
  b.value("Yield Stress of Reinforcing Bars", p.barYield, u.stress);
  b.value("Elastic Modulus of Reinforcing Bars", p.barModulus, u.stress);
  b.value("Area of Concrete", p.concreteArea, u.area);
  b.value("Cross-sectional Area of Steel Casing", p.casingArea, u.area);
  b.value("Cross-sectional Area of Steel Core", p.coreArea, u.area);
  b.value("Area of All Steel (Casing, Core, and Bars)", p.steelArea, u.area);
  b.fixed("Area Ratio of All Steel", p.steelRatio, 2, "percent");
  report.line();
  // The note repeats the core choice already in the heading, since the block text alone does not
  // show it.
  report.line(p.coreFilled ? "Note that the core is assumed to be filled with concrete"
                           : "Note that the core is assumed to be void of concrete");
}

void write_pipe(TextFile& report, const SectionProperties& p, const Labels& u) {
  BlockWriter b(report);
  b.value("Outer Diameter of Pipe", p.diameter, u.length);
  b.value("Pipe Wall Thickness", p.wallThickness, u.length);
  b.value("Yield Stress of Pipe", p.casingYield, u.stress);
  b.value("Elastic Modulus", p.casingModulus, u.stress);
  b.value("Cross-sectional Area", p.steelArea, u.area);
  b.value("Moment of Inertia", p.inertia, u.inertia);
  b.value("Elastic Bending Stiffness", p.elasticStiffness, u.stiffness);
  // The unit of Z is the length label cubed, written as "**3".
  b.value("Plastic Modulus, Z", p.plasticModulus, u.length + "**3");
  b.value("Plastic Moment Capacity = Fy Z", p.plasticMoment, u.moment);
}

// Indexed by strand type after it is clamped to 0..5.
constexpr std::array<std::string_view, 6> kStrandTypeNames = {
    "=    PCI 250",          "=    PCI 270",          "=    PCI 300",
    "= Smooth 145 ksi bars", "= Smooth 160 ksi bars", "= Deformed bars (150-160 ksi)"};

void write_prestressed(TextFile& report, SectionUnits units, const SectionProperties& p,
                       const Labels& u) {
  // Prestressed dimensions use a 10-wide field with 3 decimals instead of BlockWriter's 15-wide
  // field.
  const auto dimension = [&](std::string_view label, double v) {
    report.line(value_line(label, fixed_field(v, 10, 3) + " " + u.length));
  };
  const int type = p.sectionType;
  const bool circular = type == kCircularSolidPrestressed || type == kCircularHollowPrestressed;
  const bool hollow = type == kCircularHollowPrestressed || type == kSquareHollowPrestressed ||
                      type == kOctagonalHollowPrestressed;
  const bool square = type == kSquareSolidPrestressed || type == kSquareHollowPrestressed;
  // Circular piles show one or two diameters. Other shapes show the width, which is held in
  // p.diameter, then a chamfer for square piles and a void for hollow ones.
  if (circular) {
    dimension(hollow ? "Outside Diameter" : "Diameter", p.diameter);
    if (hollow) dimension("Inside Diameter", p.voidDiameter);
  } else {
    dimension("Pile Width", p.diameter);
    if (square) dimension("Corner Chamfer", p.cornerChamfer);
    if (hollow) dimension("Inside Void Diameter", p.voidDiameter);
  }
  report.line();
  report.line("Prestressing Strand Details:");
  report.line();
  // Types outside 0..5 show the nearest end of the name table. For example, 7 shows the
  // deformed-bar name and −1 shows the first name.
  const auto typeIndex = static_cast<size_t>(std::clamp(p.strandType, 0, 5));
  std::string typeLine("Strand Type");
  report.line(pad_to_column(typeLine, 56) + std::string(kStrandTypeNames[typeIndex]));
  report.line(
      value_line("Yield Stress, fpu", fixed_field(p.strandUltimate, 10, 0) + " " + u.stress));
  // Only the three curve-equation types print their stress-strain relation. The bar types print
  // nothing here.
  if (p.strandType == kPci250) {
    report.line("Stress-Strain Curve for Reinforcement Defined Using PCI 250 Lo-lax Equation");
    report.line("If eps > 0.008, fps = 248 - 0.058/(eps-0.006) < 0.98 fpu (ksi)");
  } else if (p.strandType == kPci270) {
    report.line("Stress-Strain Curve for Reinforcement Defined Using PCI 270 Lo-lax Equation");
    report.line("If eps > 0.008 fpu = 268 - 0.075/(eps-0.0065) < 0.98 fpu (ksi)");
  } else if (p.strandType == kPci300) {
    report.line("Stress-Strain Curve for Reinforcement Defined Using Grade 300 Equation");
    report.line("If eps > 0.0088846 fpu = 300.0-(0.0835/(eps-0.0071))) < 300 (ksi)");
  }
  // SI values get more decimals: 7 instead of 3 for strand area, 5 instead of 3 for cover, and 6
  // instead of 3 in the geometry table.
  const bool si = section_si_units(units);
  report.line(value_line("Number of Reinforcing Strands", integer_field(p.numBars, 10)));
  report.line(value_line("Cross-sectional Area of Single Strand",
                         fixed_field(p.singleBarArea, 10, si ? 7 : 3) + " " + u.area));
  report.line(value_line("Concrete Cover Thickness Over Strands",
                         fixed_field(p.cover, 10, si ? 5 : 3) + " " + u.length));
  report.line();
  report.line("Prestressing Strand Geometry:");
  report.line();
  report.line("Strand     Diameter       Area            X             Y");
  report.line(fmt::format("{:>14}{:>14}{:>14}{:>14}", u.length, u.area, u.length, u.length));
  // Strands are numbered from 1 in the order of p.bars, which section_properties filled from the
  // slices.
  int j = 0;
  for (const results::SectionBar& bar : p.bars) {
    std::string row = integer_field(++j, 4);
    for (const double v : {bar.diameter, bar.area, bar.x, bar.y}) {
      row += fixed_field(v, 14, si ? 6 : 3);
    }
    report.line(row);
  }
}

// The column layout of the curvature tables by shape.
struct TableColumns {
  // Four rows of header text, each split into one 14-character part per table column.
  std::vector<std::string_view> top, middle, usUnits, siUnits;
};

// A pipe has 5 columns. Other sections start with 8, gain casing stress for any cased column set
// and core stress for casing with core. For example, kConcreteCasingAndCore gives 10 columns, in
// the same order record_curve_points fills them.
TableColumns columns_of(SectionCurve::Columns columns) {
  if (columns == SectionCurve::Columns::kPipe) {
    return {
        {"    Bending   ", "    Bending   ", "    Bending   ", "    Depth to  ", "   Max Total  "},
        {"   Curvature  ", "    Moment    ", "   Stiffness  ", "     N Axis   ", "     Stress   "},
        {"    rad/in.   ", "    in-kip    ", "    kip-in2   ", "       in     ", "      ksi     "},
        {"     rad/m    ", "     kN-m     ", "     kN-m2    ", "       m      ", "      kPa     "}};
  }
  TableColumns c{{"    Bending   ", "    Bending   ", "    Bending   ", "    Depth to  ",
                  "    Max Comp  ", "    Max Tens  ", "  Max Concrete", "   Max Steel  "},
                 {"   Curvature  ", "    Moment    ", "   Stiffness  ", "     N Axis   ",
                  "     Strain   ", "     Strain   ", "     Stress   ", "     Stress   "},
                 {"    rad/in.   ", "    in-kip    ", "    kip-in2   ", "       in     ",
                  "     in/in    ", "     in/in    ", "      ksi     ", "      ksi     "},
                 {"     rad/m    ", "     kN-m     ", "     kN-m2    ", "       m      ",
                  "      m/m     ", "      m/m     ", "      kPa     ", "      kPa     "}};
  const auto add = [&](std::string_view top) {
    c.top.push_back(top);
    c.middle.push_back("     Stress   ");
    c.usUnits.push_back("      ksi     ");
    c.siUnits.push_back("      kPa     ");
  };
  if (columns != SectionCurve::Columns::kConcrete) add("  Max Casing  ");
  if (columns == SectionCurve::Columns::kConcreteCasingAndCore) add("   Max Core   ");
  return c;
}

// Appends the run-message tail and trims trailing blanks, so a units row passed an empty tail ends
// at its last unit.
std::string joined(const std::vector<std::string_view>& parts, std::string_view tail) {
  std::string text;
  for (const auto part : parts) text += part;
  text += tail;
  return std::string(trim_right(text));
}

}  // namespace

// Writes the heading and the section length, then the block for the section type, then the
// capacities. Bar details follow only for a rectangular section with a non-circular layout and at
// least one bar.
void write_dimension_block(TextFile& report, const PileSection& in, SectionUnits units,
                           const SectionProperties& props, std::string_view sectionLengthLabel) {
  const Labels u = labels_of(units, sectionLengthLabel);
  write_heading(report, heading_of(props));
  report.line(
      value_line("Length of Section", number_field(props.length, 15) + " " + u.lengthOfSection));
  switch (props.sectionType) {
    case kRectangularConcrete:
      write_rectangular(report, props, u);
      break;
    case kDrilledShaft:
      write_drilled_shaft(report, props, u);
      break;
    case kDrilledShaftWithCasing:
      write_cased_shaft(report, props, u);
      break;
    case kDrilledShaftWithCasingAndCore:
      write_cased_shaft_with_core(report, props, u);
      break;
    case kSteelPipe:
      write_pipe(report, props, u);
      break;
    // Every type after the steel pipe is written as a prestressed pile, matching the default case
    // of set_dimensions_and_areas.
    default:
      write_prestressed(report, units, props, u);
      break;
  }
  write_section_capacities(report, units, props);
  if (props.sectionType == kRectangularConcrete && !is_set(in.rebar.circular) &&
      in.rebar.numBars > 0) {
    write_rebar_details(report, in, u);
  }
}

void write_concrete_block(TextFile& report, SectionUnits units, const SectionProperties& p) {
  // A steel pipe has no concrete block.
  if (p.sectionType == kSteelPipe) return;
  const Labels u = labels_of(units, "");
  report.line("Concrete Properties:");
  report.line("--------------------");
  report.line();
  BlockWriter b(report);
  b.value("Compressive Strength of Concrete", p.concreteStrength, u.stress);
  b.value("Modulus of Elasticity of Concrete", p.concreteModulus, u.stress);
  // Types numbered above kSteelPipe are labelled as prestressed concrete.
  b.value(p.sectionType > kSteelPipe ? "Modulus of Rupture of Prestressed Concrete"
                                     : "Modulus of Rupture of Concrete",
          p.ruptureModulus, u.stress);
  b.value("Compression Strain at Peak Stress", p.peakStrain, "");
  b.value("Tensile Strain at Fracture of Concrete", p.fractureStrain, "");
  b.value("Maximum Coarse Aggregate Size", p.maxAggregateSize, u.length);
  report.line();
}

void write_bar_table(TextFile& report, SectionUnits units, const SectionProperties& p) {
  const int type = p.sectionType;
  // Only the three drilled-shaft types get this table.
  if (type != kDrilledShaft && type != kDrilledShaftWithCasing &&
      type != kDrilledShaftWithCasingAndCore) {
    return;
  }
  const bool si = section_si_units(units);
  report.line("Reinforcing Bar Dimensions and Positions Used in Computations:");
  report.line();
  report.line("     Bar          Bar Diam.      Bar Area          X              Y     ");
  report.line(si ? "    Number         meters         sq. m.         meters         meters  "
                 : "    Number         inches         sq. in.        inches         inches  ");
  report.line("    ------       ----------     ----------     ----------     ----------");
  int j = 0;
  for (const results::SectionBar& bar : p.bars) {
    std::string row = integer_field(++j, 8);
    for (const double v : {bar.diameter, bar.area, bar.x, bar.y}) {
      // An exact zero, negative zero included, is written as this literal field.
      row += "   " + (v == 0.0 ? std::string("     0.00000") : fixed_field(v, 12, 5));
    }
    report.line(row);
  }
  report.line();
}

void write_results_header(TextFile& report, const SectionProperties& props) {
  report.blank_lines(2);
  report.line("RESULTS OF COMPUTATIONS - COMPUTATION OPTION 1");
  report.line();
  // A pipe only defines the yield message and skips the notes on concrete and sign.
  if (props.sectionType == kSteelPipe) {
    report.line("Definition of Run Messages:");
    report.line();
    report.line("   Y = part of pipe section has yielded.");
    report.line();
    return;
  }
  for (const std::string_view line : {
           "Definitions of Run Messages and Notes:",
           "--------------------------------------",
           "",
           "   C = concrete in section has cracked in tension.",
           "   Y = stress in reinforcing steel has reached yield stress.",
           "   T = tensile strain in reinforcement exceeds 0.005 while simultaneously compressive "
           "strain ",
           "       in concrete is less than 0.003. See ACI 318-08, Section 10.3.4.",
           "   Z = depth of tensile zone in concrete section is less than 10 percent of section "
           "depth.",
           "",
           "Bending Stiffness (EI) = Computed Bending Moment / Curvature.",
           "Position of neutral axis is measured from edge of compression side of pile.",
           "Compressive stresses and strains are positive in sign.",
           "Tensile stresses and strains are negative in sign.",
           "",
       }) {
    report.line(line);
  }
}

// Writes the thrust line and three header rows ending in the Run/Msg tails. A dash row follows,
// with "  ------------" per column and "  ---" for the message.
void write_thrust_header(TextFile& report, SectionUnits units, const SectionCurve& curve) {
  report.line();
  report.line(fmt::format("Axial Thrust Force = {} {}", fixed_field(curve.thrust, 10, 3),
                          section_force_label(units)));
  report.line();
  const TableColumns c = columns_of(curve.columns);
  report.line(joined(c.top, "  Run"));
  report.line(joined(c.middle, "  Msg"));
  report.line(joined(section_si_units(units) ? c.siUnits : c.usUnits, ""));
  std::string dashes;
  // One dash group per column. For example, a pipe's 5 columns give five groups.
  for (size_t i = 0; i < c.top.size(); ++i) dashes += "  ------------";
  report.line(dashes + "  ---");
}

void write_point_rows(TextFile& report, const SectionCurve& curve) {
  // Listed in the column order of columns_of. Columns a record leaves empty are skipped row by
  // row, so a pipe row writes exactly its five values under its five headings.
  const auto columns = {&curve.curvature,
                        &curve.moment,
                        &curve.stiffness,
                        &curve.neutralAxis,
                        &curve.maxCompressiveStrain,
                        &curve.maxTensileStrain,
                        &curve.maxConcreteStress,
                        &curve.maxBarStress,
                        &curve.maxCasingStress,
                        &curve.maxCoreStress};
  // The row count comes from the messages, so a record without messages writes no rows.
  for (size_t k = 0; k < curve.messages.size(); ++k) {
    std::string row;
    for (const std::vector<double>* column : columns) {
      // Each value is 14 wide, the width of each heading part.
      if (k < column->size()) row += number_field((*column)[k], 14);
    }
    report.line(row + "  " + curve.messages[k]);
  }
}

void write_too_many_points_warning(TextFile& report, Diagnostics& diagnostics) {
  report.line();
  report.line(
      fmt::format("Warning: {} values were calculated for moment-curvature.", kMaxCurvaturePoints));
  report.line(
      "This usually indicates that the pile is too weak or is under-reinforced, where all "
      "reinforcing steel has yielded.");
  report.line(
      "The input data should be examined and the amount of steel reinforcement should be "
      "increased if necessary.");
  // The warning is also recorded with diagnostics under code −305.
  diagnostics.record_warning(-305);
}

void write_unbalanced_thrust_note(TextFile& report, SectionUnits units, const SectionCurve& curve) {
  std::string curvature = number_field(curve.unbalancedCurvature, 14);
  // Leading blanks of the 14-wide field are cut so the number sits right after "of".
  curvature.erase(0, curvature.find_first_not_of(' '));
  report.line();
  report.line(fmt::format(
      "No position of the neutral axis balances the axial thrust at a curvature of {} {}:",
      curvature, section_curvature_label(units)));
  report.line("the section cannot take more bending under this thrust, and its curve ends there.");
}

void write_curve_records(TextFile& plot, const SectionCurve& curve, std::string_view line4,
                         std::string_view line5) {
  // Nothing is formatted when the plot file is not open.
  if (!plot.is_open()) return;  // a run that keeps no plot text formats none
  // The point count comes from the moment column. Stiffness and curvature must hold at least as
  // many values, as both record builders ensure.
  const auto points = static_cast<int>(curve.moment.size());
  // First record: the point count, 10 spaces, the thrust and the nominal capacity, labelled with
  // line4.
  write_plot_record(plot,
                    plot_int(points) + std::string(10, ' ') + plot_real(curve.thrust) +
                        plot_real(curve.nominalCapacity),
                    line4);
  for (size_t k = 0; k < curve.moment.size(); ++k) {
    // One record per point holding moment, stiffness and curvature. Its label names the section,
    // the thrust number and the point number counted from 1.
    write_plot_record(
        plot,
        plot_real(curve.moment[k]) + plot_real(curve.stiffness[k]) + plot_real(curve.curvature[k]),
        fmt::format("{}{}, AxLd#={}, CurvPnt#={}", line5, default_integer(curve.section),
                    default_integer(curve.thrustNumber), default_integer(static_cast<int>(k) + 1)));
  }
}

// Every curve gets the same two label lines. Only the numbers in each point's label differ.
void write_curve_plot_records(TextFile& plot, std::span<const SectionCurve> curves) {
  for (const SectionCurve& curve : curves) {
    write_curve_records(plot, curve,
                        "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap.",
                        "Line 5 : Moment, EI, Curvature for Sect#=");
  }
}

void write_capacity_summary(TextFile& report, SectionUnits units, const SectionProperties& props,
                            std::span<const SectionCurve> curves) {
  const bool pipe = props.sectionType == kSteelPipe;
  // The force label is left-aligned in 4 characters and the moment label in 6 under their
  // headings.
  const std::string force(section_force_label(units)), moment(section_moment_label(units));
  report.blank_lines(2);
  report.line(std::string(80, '-'));
  report.line(
      fmt::format("   Summary of Results for Nominal (Unfactored) Moment Capacity for Section {}",
                  props.section));
  report.line(std::string(80, '-'));
  report.line();
  // Concrete sections add a strain column and an explanation of where the moment was taken. Pipes
  // show only thrust and capacity.
  if (!pipe) {
    report.line("Moment values interpolated at maximum compressive strain = 0.003");
    report.line("or maximum developed moment if pile fails at smaller strains.");
    report.line();
    report.line(" Load           Axial Thrust        Nominal Mom. Cap.      Max. Comp.");
    report.line(fmt::format("  No.              {:<4}              {:<6}              Strain",
                            force, moment));
    report.line(" ----         ----------------     ------------------     ------------");
  } else {
    report.line(" Load           Axial Thrust        Nominal Mom. Cap.");
    report.line(fmt::format("  No.              {:<4}              {}", force, moment));
    report.line(" ----         ----------------     ------------------");
  }
  for (const SectionCurve& curve : curves) {
    // Each row is the thrust number 4 wide, then the thrust 22 wide with 3 decimals.
    std::string row = integer_field(curve.thrustNumber, 4) + fixed_field(curve.thrust, 22, 3);
    if (pipe) {
      // A pipe's capacity is given to 1 decimal.
      row += fixed_field(curve.nominalCapacity, 22, 1);
    } else {
      // Concrete rows show the capacity to 3 decimals and the same kNominalCapacityStrain on every
      // row, 21 wide with 8 decimals.
      row += fixed_field(curve.nominalCapacity, 22, 3) + fixed_field(kNominalCapacityStrain, 21, 8);
    }
    report.line(row);
  }
  report.line();
  const std::array<std::string_view, 7> concreteNote = {
      "Note note that the values of moment capacity in the table above are not ",
      "factored by a strength reduction factor (phi-factor).",
      "In ACI 318-08, the value of the strength reduction factor depends on whether ",
      "the transverse reinforcing steel bars are spirals or tied hoops.",
      "The above values should be multiplied by the appropriate strength reduction ",
      "factor to compute ultimate moment capacity according to ACI 318-08, Section ",
      "9.3.2.2 or the value required by the design standard being followed."};
  const std::array<std::string_view, 7> pipeNote = {
      "Note that the values in the above table are not factored by a strength",
      "reduction factor for LRFD.",
      "The value of the strength reduction factor depends on the provisions of the ",
      "LRFD code being followed.",
      "The above values should be multiplied by the appropriate strength reduction ",
      "factor to compute ultimate moment capacity according to the LRFD structural ",
      "design standard being followed."};
  // The strength-reduction note is chosen by whether the section is a pipe.
  for (const std::string_view line : pipe ? pipeNote : concreteNote) report.line(line);
  report.line();
}

}  // namespace korva
