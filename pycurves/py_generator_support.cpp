/*
 * Holds helpers that several criteria share. They settle a layer's initial modulus in the model:
 * sand treats a nonpositive top value as missing, and stiff clay copies the top value into a
 * missing bottom. They also find ground and layer bounds, interpolate profile columns, write the
 * short table header, fail on input while listing the error lines, and store the sand wedge in the
 * node soil state that layering_depth later reads.
 */
#include "pycurves/py_generator_support.hpp"

#include <optional>

#include "pile/error_text.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/sand_common.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// The ground surface lies above the pile head when its depth is below this.
constexpr double kGroundAboveHead = -0.00001;

}  // namespace

SandLayerK sand_layer_k(PyContext& ctx, int layer, double x) {
  SoilLayer& soil = ctx.model.layers[layer];
  // A nonpositive top marks k as missing: both ends are zeroed in the model and the returned flag
  // is true.
  if (soil.kTop <= 0.0) {
    soil.kTop = 0.0;
    soil.kBottom = 0.0;
    return {0.0, true};
  }
  return {interpolated_layer_k(soil.kTop, soil.kBottom, soil.topDepth, soil.bottomDepth, x), false};
}

double default_sand_k_or_stop(PyContext& ctx, double frictionAngle, double unitWeight) {
  const std::optional<double> k =
      default_sand_k(frictionAngle, unitWeight, ctx.model.options.unitSystem);
  if (k) return *k;
  // When no default exists, the error lines go to both the report and the diagnostics before the
  // runtime failure.
  write_lines(ctx.report, kDefaultSandKErrorLines);
  write_message_lines(ctx.diag, kDefaultSandKErrorLines);
  fail_runtime(ctx.diag, kDefaultSandKError);
}

double stiff_clay_layer_k(PyContext& ctx, int layer, double x) {
  SoilLayer& soil = ctx.model.layers[layer];
  // A missing bottom value makes k constant over the layer, which is the equal-ends case of
  // interpolated_layer_k.
  if (soil.kBottom <= 0.0) soil.kBottom = soil.kTop;
  return interpolated_layer_k(soil.kTop, soil.kBottom, soil.topDepth, soil.bottomDepth, x);
}

bool resistance_over_whole_layer(const PyContext& ctx, int layer) {
  return layer == 1 && ctx.model.groundSurfaceDepth < kGroundAboveHead;
}

double first_layer_thickness(const PyContext& ctx) {
  return ctx.model.layers[1].bottomDepth - ctx.model.layers[1].topDepth;
}

double distance_to_layer_bottom(const PyContext& ctx, const PyPoint& point) {
  return ctx.model.layers[point.layer].bottomDepth - point.distance;
}

double layer_column_at(const PyContext& ctx, const Indexed<double, kMaxProfilePoints>& column,
                       int layer, double x) {
  // Each layer owns two profile points, the top at 2L - 1 and the bottom at 2L, so layer 2 uses
  // points 3 and 4. Equal depths return the top value without dividing.
  const auto top = static_cast<size_t>(2 * layer - 1);
  const SoilProfile& profile = ctx.model.soilProfile;
  const double xt = profile.depth[top];
  const double xb = profile.depth[top + 1];
  if (xb == xt) return column[top];
  return column[top] + (x - xt) * (column[top + 1] - column[top]) / (xb - xt);
}

void write_short_table_header(TextFile& report, const UnitLabels& labels) {
  const PyUnitTexts units = py_unit_texts(labels);
  std::string header = "        y, " + units.length;
  pad_to_column(header, 22);
  header += "p, " + units.forcePerLength;
  report.line(header);
  report.line("---------------   ---------------");
}

namespace {
template <typename Lines>
[[noreturn]] void fail_with_lines(Diagnostics& diag, const Lines& lines, int number) {
  write_message_lines(diag, lines);
  // Each line goes both to the message stream and to the report before the input failure with the
  // given number.
  for (const auto& line : lines) diag.report_line(line);
  fail_input(diag, number);
}
}  // namespace

void fail_criterion_input(Diagnostics& diag, std::span<const std::string_view> lines, int number) {
  fail_with_lines(diag, lines, number);
}

void fail_criterion_input(Diagnostics& diag, const std::vector<std::string>& lines, int number) {
  fail_with_lines(diag, lines, number);
}

void store_sand_soil_state(PyContext& ctx, double width, double unitWeight, double trueDepth,
                           const SandWedge& wedge) {
  NodeSoilState& soil = ctx.pile.soil;
  soil.pileWidth = width;
  soil.averageUnitWeight = unitWeight;
  soil.frictionAngle = wedge.frictionAngle;
  soil.alpha = wedge.alpha;
  soil.beta = wedge.beta;
  soil.k0 = wedge.k0;
  soil.ka = wedge.ka;
  soil.kp = wedge.kp;
  soil.trueDepth = trueDepth;
}

}  // namespace korva
