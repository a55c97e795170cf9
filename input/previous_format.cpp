// The previous list-directed input format (header "KORVAP5"): a title line, the options record,
// the lateral analysis blocks, and for a bending-stiffness-only analysis the section records.
#include <fmt/format.h>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/older_formats.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// The most bars the bar record of this format may announce; a larger count ends the run with error
// 26.
constexpr int kMaxBarRows = 100;
// Section codes in this format count from 1 while section types count from 0, so each code is its
// type plus one; the pipe code is the one code with no bar record after it.
constexpr int kPipeCode = kSteelPipe + 1;
// The code of a drilled shaft with casing and core, the only code whose core is marked
// concrete-filled and whose core diameter is checked.
constexpr int kCasingAndCoreCode = kDrilledShaftWithCasingAndCore + 1;

void read_title(InputContext& in) {
  AnalysisModel& model = in.model;
  model.titleLines[1] = read_text_line(in);
  for (size_t k = 2; k <= 5; ++k) model.titleLines[k].clear();
}

// Number of sections (below 2 means one) and the axial thrusts of the stiffness curves.
void read_section_count_and_thrusts(InputContext& in) {
  AnalysisModel& model = in.model;
  // A count of 0 or below is raised to one section before the capacity check, so check_count
  // always sees at least 1.
  const int32_t sections = read_integer_row(in);
  model.numSections = std::max(sections, 1);
  check_count(in, model.numSections, {"pile sections", kMaxSections, kErrorTooManySections});
  EiThrustList& thrusts = model.eiThrusts;
  // Reset first so that entries past the count read below hold default values.
  thrusts = EiThrustList{};
  const int32_t count = read_count(in, {"axial thrusts", kMaxEiThrusts, kErrorTooManyLoads});
  for (int k = 1; k <= count; ++k) {
    double& thrust = thrusts.thrust[static_cast<size_t>(k)];
    read_values(in, {ListItem::real(thrust)});
    if (model.options.unitSystem == kUsCustomary) thrust /= 1000.0;  // pounds to kips
  }
  make_distinct_ascending(thrusts, count);
}

void check_core_diameter(InputContext& in, int v, const PileSection& section) {
  // A core outside diameter above zero passes; zero or a negative value ends the run with the
  // older-format error 70, whose text shows the value read.
  if (section.coreOutsideDiameter > 0.0) return;
  fail_older_format(
      in, 70,
      {"**** Input Data Error No. 70 ****", "",
       fmt::format("Problem:  Diameter of inner core = {} for Section {}",
                   fixed_field(section.coreOutsideDiameter, 8, 4), v),
       "Solution: The diameter of the inner core cannot be less than or equal to zero.",
       "          Either change the section type or enter a value for the inner core diameter."});
}

void fail_too_many_bars(InputContext& in, int32_t bars) {
  const std::string n = default_integer(bars);
  // The same text goes to the message errors and to the report; only the Problem line is worded
  // per file, as chosen by is_message.
  for (const ErrorText& file : {in.message_errors(), in.report()}) {
    const bool message = file.is_message();
    file.line("**** Input Data Error No. 26 ****");
    file.line();
    file.line(message ? "Problem:  Number of rebar bars input is more than 100, = " + n + ")"
                      : "Problem:  Number of rebar bars input is more than 100 (= " + n + ")");
    file.line();
    file.line("Solution: The number of rebar bars cannot exceed 100 bars.");
    file.line("Reconfigure the bar layout using a smaller number of larger bars with ");
    file.line("an equal area of steel and clear cover. The bending stiffness ");
    file.line(
        "is insensitive to the number of bars if more than 12 bars for an equal amount of "
        "steel.");
  }
  // Ends the run with error 26 once both files carry the text.
  in.fail(26);
}

// The bar record of a reinforced or prestressed section: its count is checked, and the bar
// records that follow it are not read by this engine.
void read_bar_record(InputContext& in, int v) {
  double first = 0.0;
  int32_t bars = 0;
  int32_t second = 0;
  double fourth = 0.0;
  // All four values of the record are read so that the file position passes the record, but only
  // the bar count is checked.
  read_values(in, {ListItem::real(first), ListItem::integer(bars), ListItem::integer(second),
                   ListItem::real(fourth)});
  // A count over 100 ends the run with error 26 before the general not-read error below.
  if (bars > kMaxBarRows) fail_too_many_bars(in, bars);
  // Reached for every section that has a bar record, so any such section ends the run here with
  // kErrorRecordsNotRead.
  fail_with_input_error(
      in.diagnostics, kErrorRecordsNotRead,
      {fmt::format("Problem:  The bar records of Section {} in this older format are not read "
                   "by this version.",
                   v),
       "Solution: Write the section in the keyword input format (header KORVAP6)."});
}

void read_section(InputContext& in, int v) {
  // Reset so that fields this format does not read keep their defaults.
  PileSection& section = in.model.sections[static_cast<size_t>(v)];
  section = PileSection{};
  const int32_t code = read_integer_row(in);
  // Codes are checked against the type range shifted by one, so a code of 0, or one above
  // kMicropile + 1, ends the run with error 82.
  if (code < kRectangularConcrete + 1 || code > kMicropile + 1) {
    fail_unknown_code(in, fmt::format("The section code of Section {} is {}.", v, code),
                      "Use a section code of 1 to 15.");
  }
  section.sectionType = code - 1;
  // as_flag turns the comparison into the model's flag value; only the casing-and-core code sets
  // it.
  section.coreConcreteFilled = as_flag(code == kCasingAndCoreCode);
  // First record: concrete strength, rebar yield stress, casing yield stress and casing modulus,
  // in this order.
  read_values(in,
              {ListItem::real(section.concrete.compressiveStrength),
               ListItem::real(section.rebar.yieldStress), ListItem::real(section.casingYieldStress),
               ListItem::real(section.casingModulus)});
  // Second record: width, diameter, core outside diameter, casing wall thickness and core wall
  // thickness, stored as read with no unit conversion.
  read_values(
      in, {ListItem::real(section.width), ListItem::real(section.diameter),
           ListItem::real(section.coreOutsideDiameter), ListItem::real(section.casingWallThickness),
           ListItem::real(section.coreWallThickness)});
  // The core check needs the diameters of the record just read, so it comes after that record.
  if (code == kCasingAndCoreCode) check_core_diameter(in, v, section);
  // Every section code except the pipe code has a bar record after its two records.
  if (code != kPipeCode) read_bar_record(in, v);
}

void read_bending_stiffness_blocks(InputContext& in) {
  read_section_count_and_thrusts(in);
  // Sections are numbered from 1, matching the 1-based section array.
  for (int v = 1; v <= in.model.numSections; ++v) {
    in.message.line(fmt::format("Reading section properties for Section {}", default_integer(v)));
    read_section(in, v);
  }
}

}  // namespace

// The format is set before any read, so an early end of file gets the wording about records rather
// than the wording about the END line of the keyword format.
void read_previous_format_input(InputContext& in) {
  in.format = kPreviousFormat;
  in.message.line("Reading input data of the previous format");
  read_title(in);
  // The options read here decide the branch below: a bending-stiffness-only analysis reads section
  // records, and any other kind reads the lateral analysis blocks.
  read_older_options(in, kPreviousFormat);
  if (in.model.options.analysisKind == kBendingStiffnessOnly) {
    read_bending_stiffness_blocks(in);
  } else {
    read_lateral_blocks(in, kPreviousFormat);
  }
}

}  // namespace korva
