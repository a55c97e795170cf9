// The small supplementary sections: ground slope and pile batter, p-y multipliers for group
// action, tip shear resistance, soil movements and the depths of printed p-y curves.
#include <fmt/format.h>

#include "input/input_file.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "model/angles.hpp"
#include "output/run_messages.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// One row of a numbered table: row number (ignored) and two values.
void read_numbered_pair(Run& run, double& first, double& second) {
  int32_t rowNumber = 0;
  read_values(run, {ListItem::integer(rowNumber), ListItem::real(first), ListItem::real(second)});
}

void check_soil_movement_count(Run& run, int32_t count) {
  if (count >= 2 && count <= kMaxSoilMovementPoints) return;
  for (TextFile* file : {&run.files.message, &run.files.report}) {
    file->line("**** Input Data Error No. 53 ****");
    file->line();
    file->line(fmt::format("Number of lines specified for soil movement data = {}",
                           default_integer(count)));
    file->line("The number of lines of soil movement data cannot be less than 2 or exceed 100.");
    file->line();
  }
  fail_input(run, 53);
}

}  // namespace

void read_batter_and_slope_section(Run& run) {
  run.files.message.line("Reading pile batter and ground slope angles");
  const double slopeDegrees = read_real_row(run);
  const double batterDegrees = read_real_row(run);
  set_slope_and_batter(run.model, slopeDegrees, batterDegrees);
}

void read_group_effect_section(Run& run) {
  GroupActionFactors& factors = run.model.groupActionFactors;
  factors.count = read_count(run, {"p-y multiplier rows", kMaxGroupRows, kErrorTableTooLong});
  if (factors.count < 1) return;
  run.files.message.line("Reading p-y multiplier data");
  for (int k = 1; k <= factors.count; ++k) {
    const auto r = static_cast<size_t>(k);
    int32_t rowNumber = 0;
    read_values(run,
                {ListItem::integer(rowNumber), ListItem::real(factors.depth[r]),
                 ListItem::real(factors.pMultiplier[r]), ListItem::real(factors.yMultiplier[r])});
  }
}

void read_tip_shear_section(Run& run) {
  TipShearCurve& curve = run.model.tipShear;
  curve.count = read_count(run, {"tip shear points", kMaxTipShearPoints, kErrorTableTooLong});
  if (curve.count < 1) return;
  run.files.message.line("Reading tip shear data");
  for (int k = 1; k <= curve.count; ++k) {
    const auto p = static_cast<size_t>(k);
    read_numbered_pair(run, curve.displacement[p], curve.shearForce[p]);
  }
}

void read_soil_movement_section(Run& run) {
  if (!is_set(run.model.options.useSoilMovement)) return;
  run.files.message.line("Reading soil movement data");
  SoilMovementProfile& movement = run.model.soilMovement;
  const int32_t count = read_integer_row(run);
  check_soil_movement_count(run, count);
  movement.count = count;
  for (int k = 1; k <= count; ++k) {
    const auto p = static_cast<size_t>(k);
    read_numbered_pair(run, movement.depth[p], movement.movement[p]);
    movement.movement[p] = from_si_millimetres(run, movement.movement[p]);
  }
}

void read_printed_py_depths_section(Run& run) {
  if (run.model.options.printPyCurvesCount <= 0) return;
  run.files.message.line("Reading p-y output depths data");
  PyOutputDepths& depths = run.model.pyOutputDepths;
  depths.count =
      read_count(run, {"depths of printed p-y curves", kMaxPyOutputDepths, kErrorTableTooLong});
  for (int k = 1; k <= depths.count; ++k) {
    int32_t rowNumber = 0;
    read_values(
        run, {ListItem::integer(rowNumber), ListItem::real(depths.depth[static_cast<size_t>(k)])});
  }
}

}  // namespace korva
