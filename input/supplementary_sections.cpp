// The small supplementary sections: ground slope and pile batter, p-y multipliers for group
// action, tip shear resistance, soil movements and the depths of printed p-y curves.
#include <fmt/format.h>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/reading_rules.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "model/angles.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// One row of a numbered table: row number (ignored) and two values.
void read_numbered_pair(InputContext& in, double& first, double& second) {
  int32_t rowNumber = 0;
  // The row number is read and discarded; it is never compared with the row's position.
  read_values(in, {ListItem::integer(rowNumber), ListItem::real(first), ListItem::real(second)});
}

void check_soil_movement_count(InputContext& in, int32_t count) {
  // Counts from 2 up to kMaxSoilMovementPoints pass. Any other count writes the same error text to
  // both the message errors and the report.
  if (count >= 2 && count <= kMaxSoilMovementPoints) return;
  for (const ErrorText& file : {in.message_errors(), in.report()}) {
    file.line("**** Input Data Error No. 53 ****");
    file.line();
    file.line(fmt::format("Number of lines specified for soil movement data = {}",
                          default_integer(count)));
    file.line("The number of lines of soil movement data cannot be less than 2 or exceed 100.");
    file.line();
  }
  in.fail(kErrorSoilMovementCount);
}

}  // namespace

void read_batter_and_slope_section(InputContext& in) {
  in.message.line("Reading pile batter and ground slope angles");
  const double slopeDegrees = read_real_row(in);
  const double batterDegrees = read_real_row(in);
  // The slope row is read before the batter row; both values go to set_slope_and_batter in
  // degrees.
  set_slope_and_batter(in.model, slopeDegrees, batterDegrees);
}

void read_group_effect_section(InputContext& in) {
  GroupActionFactors& factors = in.model.groupActionFactors;
  factors.count = read_count(in, {"p-y multiplier rows", kMaxGroupRows, kErrorTableTooLong});
  // A count of zero leaves the table empty and prints no reading message.
  if (factors.count < 1) return;
  in.message.line("Reading p-y multiplier data");
  for (int k = 1; k <= factors.count; ++k) {
    const auto r = static_cast<size_t>(k);
    int32_t rowNumber = 0;
    read_values(in,
                {ListItem::integer(rowNumber), ListItem::real(factors.depth[r]),
                 ListItem::real(factors.pMultiplier[r]), ListItem::real(factors.yMultiplier[r])});
  }
}

void read_tip_shear_section(InputContext& in) {
  TipShearCurve& curve = in.model.tipShear;
  curve.count = read_count(in, {"tip shear points", kMaxTipShearPoints, kErrorTableTooLong});
  if (curve.count < 1) return;
  in.message.line("Reading tip shear data");
  for (int k = 1; k <= curve.count; ++k) {
    const auto p = static_cast<size_t>(k);
    read_numbered_pair(in, curve.displacement[p], curve.shearForce[p]);
  }
}

void read_soil_movement_section(InputContext& in) {
  // Without the soil movement option this section reads no rows at all, so it must not appear in
  // the file.
  if (!is_set(in.model.options.useSoilMovement)) return;
  in.message.line("Reading soil movement data");
  SoilMovementProfile& movement = in.model.soilMovement;
  const int32_t count = read_integer_row(in);
  check_soil_movement_count(in, count);
  movement.count = count;
  for (int k = 1; k <= count; ++k) {
    const auto p = static_cast<size_t>(k);
    read_numbered_pair(in, movement.depth[p], movement.movement[p]);
    // Only the movement goes through from_si_millimetres; the depth is stored as read.
    movement.movement[p] = from_si_millimetres(in, movement.movement[p]);
  }
}

void read_printed_py_depths_section(InputContext& in) {
  // As with soil movement, the depth rows exist only when printed p-y curves are requested.
  if (in.model.options.printPyCurvesCount <= 0) return;
  in.message.line("Reading p-y output depths data");
  PyOutputDepths& depths = in.model.pyOutputDepths;
  depths.count =
      read_count(in, {"depths of printed p-y curves", kMaxPyOutputDepths, kErrorTableTooLong});
  for (int k = 1; k <= depths.count; ++k) {
    int32_t rowNumber = 0;
    read_values(
        in, {ListItem::integer(rowNumber), ListItem::real(depths.depth[static_cast<size_t>(k)])});
  }
}

}  // namespace korva
