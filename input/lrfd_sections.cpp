// LRFD LOADS and LRFD FACTORS AND CASES: the unfactored loading groups, each of one load type,
// and the factored load combinations.
#include <fmt/format.h>

#include <initializer_list>
#include <string>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/reading_rules.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// The LRFD input errors: two empty lines, the heading, an empty line, the text, two empty lines,
// all in the report file.
[[noreturn]] void fail_lrfd(InputContext& in, int number,
                            std::initializer_list<std::string> lines) {
  // The text goes to the report file only, and the message file gets none of it; in.fail must not
  // return, as the [[noreturn]] mark promises.
  const ErrorText report = in.report();
  report.blank_lines(2);
  report.line(fmt::format("***** Input Data Error No. {} *****", number));
  report.line();
  for (const std::string& line : lines) report.line(line);
  report.blank_lines(2);
  in.fail(number);
}

void check_distributed_count(InputContext& in, int i, int32_t count) {
  // Zero means the load has no distributed part. A count of 1 is refused, as is any count above
  // kMaxLrfdLoads. Example: 1 fails here, while 0 passes both this test and check_count.
  if (count != 0 && (count < 2 || count > kMaxLrfdLoads)) {
    fail_lrfd(
        in, kErrorLrfdDistributedCount,
        {fmt::format("Number of distributed load points for LRFD load number {} is outside "
                     "of the valid range of 0 or 2 to 100.",
                     default_integer(i)),
         "",
         fmt::format("The input number of distributed load points is {}", default_integer(count))});
  }
  // The store holds 50 points per load.
  check_count(in, count,
              {fmt::format("distributed load points of LRFD load {}", i), kMaxDistributedPoints,
               kErrorTooManyDistributedPoints});
}

// Each point row carries its own number, which must equal its 1-based position. Rows numbered 1
// and then 3 stop at k = 2 with error 96, which reports point 3 against the expected 2.
void read_lrfd_distributed_points(InputContext& in, int i, LrfdLoad& load) {
  for (int k = 1; k <= load.numDistributedPoints; ++k) {
    int32_t pointNumber = 0;
    read_values(
        in, {ListItem::integer(pointNumber), ListItem::real(load.distDepth[static_cast<size_t>(k)]),
             ListItem::real(load.distLoad[static_cast<size_t>(k)])});
    if (pointNumber == k) continue;
    fail_lrfd(in, 96,
              {fmt::format("Input appears to be out-of-order for LRFD distributed load {}",
                           default_integer(i)),
               "", fmt::format("Input distributed load point is {}", default_integer(pointNumber)),
               fmt::format(" and the expected point number is {}", default_integer(k))});
  }
}

// One row per load gives its number, type, horizontal force, moment, axial force and point count,
// followed by that many point rows. The number must equal the load's position (error 97), unlike
// the row numbers of the combinations, which are read and not checked.
void read_lrfd_load(InputContext& in, int i, LrfdLoad& load) {
  int32_t loadNumber = 0;
  int32_t points = 0;
  read_values(in, {ListItem::integer(loadNumber), ListItem::integer(load.loadType),
                   ListItem::real(load.horizontalForce), ListItem::real(load.moment),
                   ListItem::real(load.axialForce), ListItem::integer(points)});
  if (loadNumber != i) {
    fail_lrfd(in, 97,
              {"Input appears to be out-of-order for LRFD loading",
               fmt::format("Input load number is {} and the expected load number is {}",
                           default_integer(loadNumber), default_integer(i))});
  }
  // Types from kDl to kSp pass; the advice names them 1 (DL) to 13 (Sp).
  if (load.loadType < kDl || load.loadType > kSp) {
    fail_unknown_code(
        in,
        fmt::format("The load type of LRFD load {} is {}, which is not a defined load type.", i,
                    load.loadType),
        "Use a load type of 1 (DL) to 13 (Sp).");
  }
  // The count is checked before it is stored, so read_lrfd_distributed_points never loops past
  // what the store holds.
  check_distributed_count(in, i, points);
  load.numDistributedPoints = points;
  read_lrfd_distributed_points(in, i, load);
}

}  // namespace

// The count sits alone on its row. Unlike a distributed point count, zero is an error here; the
// valid range is 1 to kMaxLrfdLoads.
void read_lrfd_loads_section(InputContext& in) {
  in.message.line("Reading LRFD unfactored load data");
  AnalysisModel& model = in.model;
  const int32_t count = read_integer_row(in);
  if (count < 1 || count > kMaxLrfdLoads) {
    fail_lrfd(in, kErrorLrfdLoadCount,
              {fmt::format("Number of LRFD loads specified is {}", default_integer(count)),
               "This is outside of the valid range to 1 to 100"});
  }
  model.numLrfdLoads = count;
  for (int i = 1; i <= count; ++i) read_lrfd_load(in, i, model.lrfdLoads[static_cast<size_t>(i)]);
}

// Each combination takes two lines. The first is a row of its number, thirteen load factors, and
// the flexure and shear resistance factors. The second is a text line that becomes its name.
void read_lrfd_factors_section(InputContext& in) {
  in.message.line("Reading LRFD load and resistance factor data ");
  AnalysisModel& model = in.model;
  const int32_t count = read_integer_row(in);
  if (count < 1 || count > kMaxLrfdCombinations) {
    fail_lrfd(
        in, kErrorLrfdCombinationCount,
        {"Number of LRFD load combinations outside of the valid range of 1 to 100.", "",
         fmt::format("Number of LRFD load combinations input is {}", default_integer(count))});
  }
  model.numLrfdCombinations = count;
  for (int c = 1; c <= count; ++c) {
    LrfdCombination& combination = model.lrfdCombinations[static_cast<size_t>(c)];
    // Thirteen factors, f[1] to f[13], as many as the load types 1 to 13 that read_lrfd_load
    // accepts.
    auto& f = combination.loadFactor;
    int32_t rowNumber = 0;
    read_values(
        in, {ListItem::integer(rowNumber), ListItem::real(f[1]), ListItem::real(f[2]),
             ListItem::real(f[3]), ListItem::real(f[4]), ListItem::real(f[5]), ListItem::real(f[6]),
             ListItem::real(f[7]), ListItem::real(f[8]), ListItem::real(f[9]),
             ListItem::real(f[10]), ListItem::real(f[11]), ListItem::real(f[12]),
             ListItem::real(f[13]), ListItem::real(combination.resistanceFactorFlexure),
             ListItem::real(combination.resistanceFactorShear)});
    // Read right after the factor row, so a missing name line would shift every later combination
    // by one line.
    combination.name = read_text_line(in);
  }
}

}  // namespace korva
