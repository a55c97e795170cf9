#include "pycurves/py_generator_support.hpp"

#include <optional>

#include "output/run_messages.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/sand_common.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// The ground surface lies above the pile head when its depth is below this.
constexpr double kGroundAboveHead = -0.00001;

}  // namespace

SandLayerK sand_layer_k(Run& run, int layer, double x) {
  SoilLayer& soil = run.model.layers[layer];
  if (soil.kTop <= 0.0) {
    soil.kTop = 0.0;
    soil.kBottom = 0.0;
    return {0.0, true};
  }
  return {interpolated_layer_k(soil.kTop, soil.kBottom, soil.topDepth, soil.bottomDepth, x), false};
}

double default_sand_k_or_stop(Run& run, double frictionAngle, double unitWeight) {
  const std::optional<double> k =
      default_sand_k(frictionAngle, unitWeight, run.model.options.unitSystem);
  if (k) return *k;
  write_lines(run.files.report, kDefaultSandKErrorLines);
  write_lines(run.files.message, kDefaultSandKErrorLines);
  fail_runtime(run, kDefaultSandKError);
}

double stiff_clay_layer_k(Run& run, int layer, double x) {
  SoilLayer& soil = run.model.layers[layer];
  if (soil.kBottom <= 0.0) soil.kBottom = soil.kTop;
  return interpolated_layer_k(soil.kTop, soil.kBottom, soil.topDepth, soil.bottomDepth, x);
}

bool resistance_over_whole_layer(const Run& run, int layer) {
  return layer == 1 && run.model.groundSurfaceDepth < kGroundAboveHead;
}

double first_layer_thickness(const Run& run) {
  return run.model.layers[1].bottomDepth - run.model.layers[1].topDepth;
}

double distance_to_layer_bottom(const Run& run, const PyPoint& point) {
  return run.model.layers[point.layer].bottomDepth - point.distance;
}

void write_tabbed_parameter(Run& run, std::string_view label, double value, int decimals,
                            std::string_view unit) {
  write_py_parameter(run, label, value, decimals, unit, kTabbedLabelWidth);
}

double layer_column_at(const Run& run, const Indexed<double, kMaxProfilePoints>& column, int layer,
                       double x) {
  const auto top = static_cast<size_t>(2 * layer - 1);
  const SoilProfile& profile = run.model.soilProfile;
  const double xt = profile.depth[top];
  const double xb = profile.depth[top + 1];
  if (xb == xt) return column[top];
  return column[top] + (x - xt) * (column[top + 1] - column[top]) / (xb - xt);
}

void write_tabbed_integer(Run& run, std::string_view label, long long value) {
  run.files.report.line(padded(label, kTabbedLabelWidth) + "= " + integer_field(value, 10));
}

void write_short_table_header(Run& run) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  std::string header = "        y, " + units.length;
  pad_to_column(header, 22);
  header += "p, " + units.forcePerLength;
  run.files.report.line(header);
  run.files.report.line("---------------   ---------------");
}

void write_fixed_table_row(Run& run, double y, double p) {
  run.files.report.line(fixed_field(y, 15, 4) + fixed_field(p, 17, 3));
}

void write_equivalent_depth_note(Run& run) {
  TextFile& report = run.files.report;
  if (run.pile.layering.rockAboveCount > 0) {
    report.line("This layer is below one or more layers of rock.  In this case, the ");
    report.line("layering correction is not used and the true depth below the ground ");
    report.line("surface is used when computing the p-y curve.  ");
  } else {
    report.line("This p-y curve is computed using the equivalent depth.");
  }
  report.line();
}

namespace {
template <typename Lines>
[[noreturn]] void fail_with_lines(Run& run, const Lines& lines, int number) {
  write_lines(run.files.message, lines);
  write_lines(run.files.report, lines);
  fail_input(run, number);
}
}  // namespace

void fail_criterion_input(Run& run, std::span<const std::string_view> lines, int number) {
  fail_with_lines(run, lines, number);
}

void fail_criterion_input(Run& run, const std::vector<std::string>& lines, int number) {
  fail_with_lines(run, lines, number);
}

void store_sand_soil_state(Run& run, double width, double unitWeight, double trueDepth,
                           const SandWedge& wedge) {
  NodeSoilState& soil = run.pile.soil;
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
