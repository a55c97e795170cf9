/*
 * Supplies the shared machinery of the p-y generators: the analysis/print mode switch, the
 * per-layer walk that turns a node or printed depth into a PyPoint, and the writers of report
 * lines and plot records. In analysis mode a point reads the node grid, and results go back into
 * the grid and the layer sums. In print mode the point comes from the printed depths, its
 * deflection is interpolated from the latest solution, and the layer sums stay untouched.
 */
#include "pycurves/py_framework.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pile/equivalent_depth.hpp"
#include "pile/error_text.hpp"
#include "pile/node_grid.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_context.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "report/plot_fields.hpp"
#include "report/unit_labels.hpp"

namespace korva {

void reset_py_state(PyState& state) {
  // The soft clay nodes' kept values are left as they are: they carry the grid build they belong
  // to, which only grows within a record, and clearing them would write a hundred kilobytes of
  // the record that most runs never touch.
  state.mode = PyMode::kAnalysis;
  state.softClayJ = 0.5;
  state.printed = PrintedDepths{};
}

bool is_print_mode(const PyState& py) {
  return py.mode == PyMode::kPrint;
}

// Keeps the mode in force before the scope so the destructor can restore it, so nested scopes
// unwind to each enclosing mode in turn.
PyModeScope::PyModeScope(PyState& py, PyMode mode) : py_(py), previous_(py.mode) {
  py.mode = mode;
}

PyModeScope::~PyModeScope() {
  py_.mode = previous_;
}

bool is_cyclic_loading(const AnalysisOptions& options) {
  return options.cyclicLoading != 0;
}

bool reports_cyclic_loading(const AnalysisOptions& options) {
  return options.numCycles >= 2.0;
}

namespace {

// Deflection of the latest solution at a distance along the pile, linear between nodes.
double deflection_at(const NodeGrid& grid, double s) {
  // The position picks the node at or above s and the fraction interpolates toward the next node.
  // For example, increment 2, distances 0, 2, 4, 6, 8 and s 5 give position 2.5, node 3 (at 4) and
  // node 4 (at 6), and fraction 0.5.
  const int n = grid.numNodes;
  if (n < 1) return 0.0;
  // With one node, or a step that is zero, negative or NaN, there is no segment to interpolate, so
  // node 1's deflection stands for every depth.
  if (n < 2 || !(grid.increment > 0.0)) return grid.deflection[1];
  const double position = std::clamp(s / grid.increment, 0.0, static_cast<double>(n - 1));
  // Capping below at n - 1 keeps below + 1 a valid node. A depth past the last node ends with
  // fraction 1, which is the last node's deflection, and a negative depth ends with fraction 0 at
  // node 1.
  const int below = std::min(static_cast<int>(position) + 1, n - 1);
  const double x0 = grid.distance[below];
  const double x1 = grid.distance[below + 1];
  const double fraction = x1 > x0 ? std::clamp((s - x0) / (x1 - x0), 0.0, 1.0) : 0.0;
  return grid.deflection[below] + fraction * (grid.deflection[below + 1] - grid.deflection[below]);
}

bool valid_layer(const PyContext& ctx, int layer) {
  // Bounds every array indexed by layer number both by the model's layer count and by the fixed
  // size kMaxLayers.
  return layer >= 1 && layer <= std::min(ctx.model.numLayers, kMaxLayers);
}

}  // namespace

PyPointRange py_point_range(const PyContext& ctx, int layer) {
  if (!valid_layer(ctx, layer)) return {};
  if (is_print_mode(ctx.py)) {
    const PrintedDepths& printed = ctx.py.printed;
    // Printed curve numbers are clipped to the printed count and the array size, so a stored last
    // value beyond them cannot index past the existing curves.
    const int last =
        std::min(printed.lastCurve[layer], std::min(printed.count, kMaxPyOutputDepths));
    // A first of 0 or an inverted range yields {0, 0}, which for_each_py_point treats as no
    // points.
    if (printed.firstCurve[layer] < 1 || last < printed.firstCurve[layer]) return {};
    return {printed.firstCurve[layer], last};
  }
  const NodeGrid& grid = ctx.pile.grid;
  const int last = std::min(grid.lastNode[layer], std::min(grid.numNodes, kMaxNodes));
  if (grid.firstNode[layer] < 1 || last < grid.firstNode[layer]) return {};
  return {grid.firstNode[layer], last};
}

PyPoint py_point(const PyContext& ctx, int layer, int node) {
  // Recomputes the layer's range on every call; the node walk uses the other overload so the range
  // is computed once per layer.
  return py_point(ctx, layer, node, py_point_range(ctx, layer));
}

PyPoint py_point(const PyContext& ctx, int layer, int node, const PyPointRange& range) {
  const NodeGrid& grid = ctx.pile.grid;
  PyPoint point;
  point.layer = layer;
  point.node = node;
  point.first = node == range.first;
  point.last = node == range.last;
  if (is_print_mode(ctx.py)) {
    // Print mode has only a distance along the pile, so the vertical depth is taken equal to it
    // and soil movement is ignored.
    point.distance = point.depth = ctx.py.printed.depth[node];
    point.deflection = deflection_at(grid, point.distance);
    point.soilMovement = 0.0;
  } else {
    point.distance = grid.distance[node];
    point.depth = grid.depth[node];
    point.deflection = grid.deflection[node];
    point.soilMovement = grid.soilMovement[node];
  }
  point.trueDepth = point.depth - ctx.model.groundSurfaceDepth;
  // A node of a grid whose properties are assigned has its width and multipliers at hand.
  if (!is_print_mode(ctx.py) && grid.propertiesBuild != 0 && grid.propertiesBuild == grid.build) {
    point.width = grid.width[node];
    point.pMultiplier = grid.pMultiplier[node];
    point.yMultiplier = grid.yMultiplier[node];
    return point;
  }
  point.width = section_properties_at(ctx.model, point.distance).width;
  point.pMultiplier = p_multiplier_at(ctx.model.groupActionFactors, point.distance);
  point.yMultiplier = y_multiplier_at(ctx.model.groupActionFactors, point.distance);
  return point;
}

double layering_depth(PyContext& ctx, const PyPoint& point) {
  // The equivalent top depth is computed only at a layer's first node and only for layers below
  // the first with no rock above. It reads ctx.pile.soil, so the generator must fill that state
  // before this call.
  if (!is_print_mode(ctx.py) && point.first && point.layer >= 2 &&
      ctx.pile.layering.rockAboveCount == 0) {
    equivalent_top_depth(ctx.pile.layering, ctx.pile.soil, point.layer,
                         ctx.model.layers[point.layer].typeIndex,
                         is_cyclic_loading(ctx.model.options));
  }
  return equivalent_depth_at(ctx.model, ctx.pile.layering, point.layer, point.depth);
}

void set_soil_response(PyContext& ctx, const PyPoint& point, double modulus, bool withNodeNumber) {
  if (std::isnan(modulus)) {
    std::string text(kModulusNotANumber);
    if (withNodeNumber) text += default_integer(point.node);
    ctx.report.line(text);
    stop_run(ctx.diag, 99);
  }
  NodeGrid& grid = ctx.pile.grid;
  grid.soilModulus[point.node] = modulus;
  // For example, Es 100, y 0.5 and ys 0.1 give a soil reaction of -100 * 0.4 = -40 and a movement
  // load of 10.
  grid.soilReaction[point.node] = -modulus * (point.deflection - point.soilMovement);
  grid.movementLoad[point.node] = modulus * point.soilMovement;
}

void set_soil_response_unchecked(PyContext& ctx, const PyPoint& point, double modulus,
                                 bool movementLoad) {
  NodeGrid& grid = ctx.pile.grid;
  grid.soilModulus[point.node] = modulus;
  grid.soilReaction[point.node] = -modulus * (point.deflection - point.soilMovement);
  // Without movementLoad the load is zero even when the point has soil movement, while the
  // reaction still uses y - ys.
  grid.movementLoad[point.node] = movementLoad ? modulus * point.soilMovement : 0.0;
}

void begin_layer_resistance(PyContext& ctx, const PyPoint& point) {
  // Clears the sum through set_layer_resistance, so in print mode the sum keeps its analysis
  // value.
  if (point.first) set_layer_resistance(ctx, point.layer, 0.0);
}

void add_layer_resistance(PyContext& ctx, int layer, double share) {
  // Print mode walks printed depths rather than nodes, so their shares leave the analysis walk's
  // sum as it is.
  if (is_print_mode(ctx.py) || !valid_layer(ctx, layer)) return;
  ctx.pile.layering.resistanceSum[layer] += share;
}

void set_layer_resistance(PyContext& ctx, int layer, double sum) {
  if (is_print_mode(ctx.py) || !valid_layer(ctx, layer)) return;
  ctx.pile.layering.resistanceSum[layer] = sum;
}

void mark_layer_curve(PyContext& ctx, int layer, double referenceValue) {
  // Unlike the resistance sum, the marker is written in print mode too.
  if (!valid_layer(ctx, layer)) return;
  ctx.pile.layering.marker[layer] = referenceValue;
}

PyUnitTexts py_unit_texts(const UnitLabels& labels) {
  // Trailing blanks are trimmed so the derived texts join without gaps: deflection "in" and force
  // "lbs" give "lbs/in", "lbs/in**2", "lbs/in**3" and "lbs/in/in".
  const std::string length(trim_right(labels.deflection));
  const std::string force(trim_right(labels.forceShort));
  PyUnitTexts units;
  units.length = length;
  units.forcePerLength = force + "/" + length;
  units.forcePerArea = units.forcePerLength + "**2";
  units.forcePerVolume = units.forcePerLength + "**3";
  units.forcePerLengthPerLength = units.forcePerLength + "/" + length;
  return units;
}

void write_py_title(TextFile& report, std::string_view title) {
  report.blank_lines(2);
  report.line(title);
  report.line();
}

namespace {

std::string with_unit(std::string line, std::string_view unit) {
  if (!unit.empty()) {
    line += ' ';
    line += unit;
  }
  return line;
}

std::string parameter_label(std::string_view label, size_t labelWidth) {
  return padded(label, labelWidth) + "= ";
}

// Fw.d; with no decimals the point is kept, as in "        100.".
std::string fixed_parameter(double value, int decimals) {
  // Zero and negative decimals both take this branch, an 11-wide field plus the point, which keeps
  // the total width at 12.
  if (decimals > 0) return fixed_field(value, kPyFieldWidth, decimals);
  return fixed_field(value, kPyFieldWidth - 1, 0) + ".";
}

}  // namespace

std::string py_parameter_line(std::string_view label, double value, int decimals,
                              std::string_view unit, size_t labelWidth) {
  return with_unit(parameter_label(label, labelWidth) + fixed_parameter(value, decimals), unit);
}

void write_py_parameter(TextFile& report, std::string_view label, double value, int decimals,
                        std::string_view unit, size_t labelWidth) {
  report.line(py_parameter_line(label, value, decimals, unit, labelWidth));
}

void write_py_exponent_parameter(TextFile& report, std::string_view label, double value,
                                 int decimals, std::string_view unit, size_t labelWidth) {
  report.line(with_unit(
      parameter_label(label, labelWidth) + exponent_field(value, kPyFieldWidth, decimals), unit));
}

void write_py_table_header(TextFile& report, const UnitLabels& labels) {
  const PyUnitTexts units = py_unit_texts(labels);
  std::string header = "y, " + units.length;
  header.insert(0, 5, ' ');
  pad_to_column(header, 25);
  header += "p, " + units.forcePerLength;
  report.line();
  report.line(header);
  report.line("----------------    -----------------");
}

void write_py_table_row(TextFile& report, double y, double p, bool marked) {
  std::string row =
      "   " + number_field(y, kPyFieldWidth) + "     " + number_field(p, kPyFieldWidth);
  if (marked) row += "   *";
  report.line(row);
}

void write_py_line7(TextFile& plot, double depth, int count, int curveNumber,
                    const PyPlotTexts& texts) {
  std::string label = "Line 7:  p-y curve depth in ";
  label += texts.line7;
  label += texts.line7Wording;
  label += default_integer(curveNumber);
  write_plot_record(plot, plot_real(depth) + plot_int(count) + std::string(60, ' '), label);
}

void PrintedCurvePlot::begin_curve(double depth, int count, std::string_view criterion) const {
  if (!curves) return;
  results::PrintedPyCurve& curve = curves->emplace_back();
  // The number is the curve's 1-based position in the list, or 0 for a curve with no points; empty
  // curves still take up a position, which shifts the numbers of later curves.
  curve.number = count > 0 ? static_cast<int>(curves->size()) : 0;
  curve.depth = depth;
  curve.criterion = criterion;
}

void write_py_line8(TextFile& plot, double y, double p, int point, const PyPlotTexts& texts) {
  std::string label = "Line 8(" + integer_field(point, texts.line8PointWidth) + "): y, p, for ";
  label += texts.line8;
  std::string fields =
      plot_real(y) + plot_real(p) + std::string(std::max(texts.line8Blanks, 0), ' ');
  plot.line(fields + label);
}

}  // namespace korva
