// The material data of one pile section: concrete, reinforcing bars, prestressing strands and
// the properties of elastic sections.
#include <fmt/format.h>

#include <string>

#include "input/bar_layout.hpp"
#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "report/fields.hpp"
#include "section/slicing.hpp"

namespace korva {

namespace {

// Sections are indexed from 1; the reference points into the model, so writes through it change
// the section being read.
PileSection& section_at(InputContext& in, int i) {
  return in.model.sections[static_cast<size_t>(i)];
}

// Trailing blanks are cut so that a choice line still matches its phrase when it ends in spaces;
// leading blanks and letter case must match exactly.
std::string read_choice_line(InputContext& in) {
  return std::string(trim_right(read_text_line(in)));
}

// Writes a blank line and the text to the report, then ends the run with error 95, so the callers'
// else branches never fall through.
[[noreturn]] void fail_unrecognized_command(InputContext& in, std::string_view text) {
  in.report().line();
  in.report().line(text);
  in.fail(95);
}

void read_concrete_curve(InputContext& in, int i, ConcreteProperties& concrete) {
  // The count is checked before the loop, so the curve arrays are never filled past
  // kMaxConcreteCurvePoints.
  concrete.numCurvePoints =
      read_count(in, {fmt::format("concrete stress-strain points of Section {}", i),
                      kMaxConcreteCurvePoints, kErrorTableTooLong});
  for (int k = 1; k <= concrete.numCurvePoints; ++k) {
    const auto p = static_cast<size_t>(k);
    int32_t lineNumber = 0;
    // Each row holds a line number, a strain and a stress; the values are stored before the line
    // number is checked.
    read_values(in, {ListItem::integer(lineNumber), ListItem::real(concrete.curveStrain[p]),
                     ListItem::real(concrete.curveStress[p])});
    // Rows must be numbered 1, 2, 3 in order; rows numbered 1, 2, 4 fail at k = 3 with "Expecting
    // line no. 3 but line no. 4 was read".
    if (lineNumber == k) continue;
    const ErrorText report = in.report();
    report.line();
    report.line(
        "INPUT ERROR - Sequence error encountered when reading concrete stress-strain curve");
    report.line();
    report.line(fmt::format("Expecting line no. {} but line no. {} was read", default_integer(k),
                            default_integer(lineNumber)));
    report.blank_lines(2);
    in.fail(95);
  }
}

// Checks that the bars or strands of section i fit on a circle, then places them.
void place_on_circle(InputContext& in, int i, std::string_view what, double cover, double& db,
                     int n, int b) {
  PileSection& section = section_at(in, i);
  // circle_layout_problem returns a problem text when the layout does not fit; that text becomes
  // the second line of error kErrorBarCircle.
  if (const auto problem = circle_layout_problem(section.diameter, cover, db, n, b)) {
    fail_with_input_error(
        in.diagnostics, kErrorBarCircle,
        {fmt::format("Problem:  The {} of Section {} cannot be placed on a circle.", what, i),
         *problem,
         fmt::format("Solution: Correct the diameter, cover and {} data of Section {}.", what, i)});
  }
  // Strands are placed in the rebar coordinate arrays as well, so bars and strands share barX and
  // barY.
  place_bars_on_circle(section.rebar.barX, section.rebar.barY, section.diameter, cover, db, n, b);
}

void read_circular_rebar(InputContext& in, int i, RebarLayout& rebar) {
  // Rows in order: yield stress, steel modulus, bar positions, bars per bundle, bar diameter, bar
  // area, cover and cage offset.
  rebar.yieldStress = read_real_row(in);
  rebar.steelModulus = read_real_row(in);
  const int32_t positions = read_integer_row(in);
  const int32_t perBundle = read_integer_row(in);
  const std::string place = fmt::format("Section {}", i);
  // Each factor is checked on its own before their product is checked.
  check_count(in, positions, {"bar positions in " + place, kMaxBars, kErrorTooManyBars});
  check_count(in, perBundle, {"bars per bundle in " + place, kMaxBars, kErrorTooManyBars});
  // The product is formed in long long so that two large counts cannot overflow int32 before the
  // comparison; for example, 20 positions with 3 bars per bundle give 60 bars.
  check_count(in, static_cast<long long>(positions) * perBundle,
              {"bars in " + place, kMaxBars, kErrorTooManyBars});
  rebar.numPositions = positions;
  rebar.barsPerBundle = perBundle;
  rebar.numBars = positions * perBundle;
  rebar.barDiameter = read_dimension_row(in);
  // With SI units the area is read in square millimetres and divided by 1e6, so 500 becomes
  // 0.0005.
  rebar.barArea = from_si_millimetres(in, read_real_row(in), 1.0e6);
  rebar.cover = read_dimension_row(in);
  rebar.cageOffset = read_dimension_row(in);
  // Every bar gets the same diameter and area, since a circle layout uses a single bar size.
  for (int j = 1; j <= rebar.numBars; ++j) {
    rebar.barDiam[static_cast<size_t>(j)] = rebar.barDiameter;
    rebar.barAreaJ[static_cast<size_t>(j)] = rebar.barArea;
  }
  // Bars are placed with the cage centred first; the offset below then moves every bar along y by
  // the same amount.
  place_on_circle(in, i, "bars", rebar.cover, rebar.barDiameter, positions, perBundle);
  // A zero offset leaves the placed positions unchanged.
  if (rebar.cageOffset == 0.0) return;
  for (int j = 1; j <= rebar.numBars; ++j) rebar.barY[static_cast<size_t>(j)] += rebar.cageOffset;
}

void read_noncircular_rebar(InputContext& in, int i, RebarLayout& rebar) {
  rebar.yieldStress = read_real_row(in);
  rebar.steelModulus = read_real_row(in);
  // Unlike the circular layout, each bar has its own row of number, size code, diameter, area, x
  // and y.
  rebar.numBars =
      read_count(in, {fmt::format("bars in Section {}", i), kMaxBars, kErrorTooManyBars});
  for (int j = 1; j <= rebar.numBars; ++j) {
    const auto b = static_cast<size_t>(j);
    int32_t barNumber = 0;
    read_values(in, {ListItem::integer(barNumber), ListItem::integer(rebar.barSizeCode[b]),
                     ListItem::real(rebar.barDiam[b]), ListItem::real(rebar.barAreaJ[b]),
                     ListItem::real(rebar.barX[b]), ListItem::real(rebar.barY[b])});
    // With SI units the diameter and coordinates are converted from millimetres, and the area from
    // square millimetres.
    rebar.barDiam[b] = from_si_millimetres(in, rebar.barDiam[b]);
    rebar.barAreaJ[b] = from_si_millimetres(in, rebar.barAreaJ[b], 1.0e6);
    rebar.barX[b] = from_si_millimetres(in, rebar.barX[b]);
    rebar.barY[b] = from_si_millimetres(in, rebar.barY[b]);
  }
}

void check_strand_code(InputContext& in, int i, int type, int sizeCode) {
  // strand_size yields a value only for a type and size code found in the strand table; any other
  // pair ends the run with error 82.
  if (strand_size(type, sizeCode)) return;
  fail_unknown_code(
      in,
      fmt::format("Strand type {} with size code {} in Section {} is not in the strand table.",
                  type, sizeCode, i),
      "Use a strand type of 0 to 5 and one of the size codes listed for that type.");
}

// Strands spread evenly along a square inside the pile (layout patterns 1 and 2).
void place_on_square(InputContext& in, int i) {
  PileSection& section = section_at(in, i);
  StrandLayout& strands = section.strands;
  // position_strands_on_square reports success; on failure the error text shows the side of the
  // square, so width 10, strand diameter 0.6 and cover 5 give 10 - 0.6 - 10 = -0.6.
  if (position_strands_on_square(section.rebar.barX, section.rebar.barY, section.diameter,
                                 strands.cover, strands.strandDiameter, strands.numStrands)) {
    return;
  }
  fail_with_input_error(
      in.diagnostics, kErrorBarCircle,
      {fmt::format("Problem:  The strands of Section {} cannot be placed on a square.", i),
       fmt::format("The side of the square through their centres, pile width - strand diameter - "
                   "2 x cover = {:g}, must be above zero, with 1 to {} strands.",
                   section.diameter - strands.strandDiameter - 2.0 * strands.cover, kMaxBars),
       fmt::format("Solution: Correct the width, cover and strand data of Section {}.", i)});
}

// Positions of auto-positioned strands by layout pattern.
void place_auto_positioned_strands(InputContext& in, int i) {
  StrandLayout& strands = section_at(in, i).strands;
  // Pattern 0 places the strands on a circle with one strand per bundle, and patterns 1 and 2
  // place them on a square; any other value leaves the coordinates as they are.
  switch (strands.pattern) {
    case 0:
      place_on_circle(in, i, "strands", strands.cover, strands.strandDiameter, strands.numStrands,
                      1);
      break;
    case 1:
    case 2:
      place_on_square(in, i);
      break;
    default:  // no layout: nothing is placed
      break;
  }
}

void read_auto_positioned_strands(InputContext& in, int i, StrandLayout& strands) {
  strands.autoPositioned = kTrue;
  // Rows in order: strand type, size code, strand count, initial prestress force, loss fraction,
  // cover and layout pattern.
  strands.strandType = read_integer_row(in);
  strands.sizeCode = read_integer_row(in);
  strands.numStrands =
      read_count(in, {fmt::format("strands in Section {}", i), kMaxBars, kErrorTooManyBars});
  strands.initialPrestressForce = read_real_row(in);
  strands.prestressLossFraction = read_real_row(in);
  strands.cover = read_dimension_row(in);
  strands.pattern = read_integer_row(in);
  // The type and size pair is checked after all rows are read and before any strand properties are
  // taken from the table.
  check_strand_code(in, i, strands.strandType, strands.sizeCode);
  RebarLayout& rebar = section_at(in, i).rebar;
  for (int j = 1; j <= strands.numStrands; ++j) {
    // Every auto-positioned strand shares the section's single size code.
    rebar.barSizeCode[static_cast<size_t>(j)] = strands.sizeCode;
    assign_strand_properties(in.model, i, j, strands.strandType, strands.sizeCode);
  }
  // The size of strand 1, taken from the table so that it is defined even without strands.
  assign_strand_properties(in.model, i, 1, strands.strandType, strands.sizeCode);
  // The diameter and area of strand 1 are set before placement, because both the circle and the
  // square placement use strands.strandDiameter.
  strands.strandDiameter = rebar.barDiam[1];
  strands.strandArea = rebar.barAreaJ[1];
  place_auto_positioned_strands(in, i);
}

void read_manually_positioned_strands(InputContext& in, int i, StrandLayout& strands) {
  strands.autoPositioned = kFalse;
  // Rows in order: strand type, strand count, initial prestress force and loss fraction, then one
  // row for each strand.
  strands.strandType = read_integer_row(in);
  strands.numStrands =
      read_count(in, {fmt::format("strands in Section {}", i), kMaxBars, kErrorTooManyBars});
  strands.initialPrestressForce = read_real_row(in);
  strands.prestressLossFraction = read_real_row(in);
  RebarLayout& rebar = section_at(in, i).rebar;
  for (int j = 1; j <= strands.numStrands; ++j) {
    const auto s = static_cast<size_t>(j);
    int32_t strandNumber = 0;
    // Each strand row repeats the strand type and overwrites strands.strandType, so the type from
    // the last row is the one kept.
    read_values(in, {ListItem::integer(strandNumber), ListItem::integer(strands.strandType),
                     ListItem::integer(rebar.barSizeCode[s]), ListItem::real(rebar.barX[s]),
                     ListItem::real(rebar.barY[s])});
    rebar.barX[s] = from_si_millimetres(in, rebar.barX[s]);
    rebar.barY[s] = from_si_millimetres(in, rebar.barY[s]);
    // The code is checked and the properties assigned before the strand number is checked, so a
    // misnumbered row still fills its entries before the run ends.
    check_strand_code(in, i, strands.strandType, rebar.barSizeCode[s]);
    assign_strand_properties(in.model, i, j, strands.strandType, rebar.barSizeCode[s]);
    // Strand rows must be numbered 1, 2, 3 in order; a row numbered differently ends the run with
    // error 95.
    if (strandNumber == j) continue;
    const ErrorText report = in.report();
    report.line(
        fmt::format("INPUT ERROR - Input out-of-order for strand no. {}", default_integer(j)));
    report.line(
        fmt::format("Expecting strand number {} but strand number {} was read", j, strandNumber));
    in.fail(95);
  }
  // With no strands, the diameter and area are left untouched.
  if (strands.numStrands > 0) {
    strands.strandDiameter = rebar.barDiam[1];
    strands.strandArea = rebar.barAreaJ[1];
  }
}

}  // namespace

void read_concrete_data(InputContext& in, int i) {
  in.message.line(fmt::format("Reading concrete property data for Section {}", default_integer(i)));
  ConcreteProperties& concrete = section_at(in, i).concrete;
  // Rows in order: compressive strength, maximum aggregate size, tensile strength choice, the
  // tensile strength when overridden, curve choice, and then the curve rows when a curve is given.
  concrete.compressiveStrength = read_real_row(in);
  concrete.maxAggregateSize = read_dimension_row(in);
  const std::string tension = read_choice_line(in);
  if (tension == "Use default concrete tensile strength") {
    concrete.useDefaultTensileStrength = kTrue;
  } else if (tension == "Override concrete tensile strength") {
    concrete.useDefaultTensileStrength = kFalse;
    // Only the override choice has a tensile strength row after it.
    concrete.tensileStrength = read_real_row(in);
  } else {
    fail_unrecognized_command(
        in, "INPUT ERROR - Unrecognized command for concrete tensile strength option");
  }
  const std::string curve = read_choice_line(in);
  if (curve == "Input stress-strain curve for concrete") {
    concrete.userStressStrain = kTrue;
    // The curve rows follow the choice line directly.
    read_concrete_curve(in, i, concrete);
  } else if (curve == "Use internal stress-strain curve for concrete") {
    concrete.userStressStrain = kFalse;
  } else {
    fail_unrecognized_command(in,
                              "INPUT ERROR - Unrecognized input for concrete stress-strain option");
  }
}

void read_rebar_data(InputContext& in, int i) {
  in.message.line(fmt::format("Reading rebar property data for Section {}", default_integer(i)));
  RebarLayout& rebar = section_at(in, i).rebar;
  const std::string continuation = read_choice_line(in);
  // A section without rebar gets zero bars and returns before the pattern line, so no further
  // rebar rows are read for it.
  if (continuation == "No rebar") {
    rebar.numBars = 0;
    return;
  }
  if (continuation == "Rebar Arrangement Same As Section Above") {
    // The flag is only recorded; the pattern and its rows are still read below.
    rebar.sameAsSectionAbove = kTrue;
  } else if (continuation == "Rebar Arrangement Not Same As Section Above") {
    rebar.sameAsSectionAbove = kFalse;
  } else {
    fail_unrecognized_command(
        in, "INPUT ERROR - Unrecognized command for rebar continuation from section above option");
  }
  const std::string pattern = read_choice_line(in);
  if (pattern == "Rebar in circle") {
    rebar.circular = kTrue;
    read_circular_rebar(in, i, rebar);
  } else if (pattern == "Rebar in noncircular pattern") {
    rebar.circular = kFalse;
    read_noncircular_rebar(in, i, rebar);
  } else {
    // An unrecognised pattern ends the run with kErrorRebarPattern, and the error text quotes the
    // line as read.
    fail_with_input_error(
        in.diagnostics, kErrorRebarPattern,
        {fmt::format("Problem:  The rebar pattern line of Section {} is not recognized:", i),
         pattern,
         "Solution: Write \"Rebar in circle\" or \"Rebar in noncircular pattern\" on this line."});
  }
}

void read_strand_data(InputContext& in, int i) {
  in.message.line(
      fmt::format("Reading prestressing strand data for Section {}", default_integer(i)));
  StrandLayout& strands = section_at(in, i).strands;
  const std::string choice = read_choice_line(in);
  // The choice line picks which row layout follows; both readers fill the rebar arrays of the same
  // section.
  if (choice == "Autoposition strands") {
    read_auto_positioned_strands(in, i, strands);
  } else if (choice == "Manually-positioned strands") {
    read_manually_positioned_strands(in, i, strands);
  } else {
    // An unrecognised layout line writes two explaining lines and a blank line to the report, then
    // ends the run with error 95.
    const ErrorText report = in.report();
    report.line(
        fmt::format("INPUT ERROR - Unrecognized input for strand no. {}", default_integer(i)));
    report.line(
        fmt::format("The strand layout line of Section {} must be \"Autoposition "
                    "strands\" or \"Manually-positioned strands\".",
                    i));
    report.line();
    in.fail(95);
  }
}

}  // namespace korva
