// The skeleton every p-y generator shares, so that a criterion's generator only evaluates its own
// properties and curve:
//   - the walk over the nodes of a layer (or over the printed depths in print mode), giving for
//     each point its depths, deflection, soil movement, pile width and multipliers;
//   - the depth with the layering correction (equivalent top depth of the layer);
//   - the soil response handed to the solver (Es with the not-a-number guard, the soil reaction
//     and the load of moving soil), the layer resistance sum and the layer marker;
//   - the lines and plot records the writer of printed curves (printed_py_curve.hpp) is made of.
//
// A generator, in outline:
//
//   void generate_my_criterion(PyContext& ctx, int layer) {
//     for_each_py_point(ctx, layer, [&](const PyPoint& point) {
//       begin_layer_resistance(ctx, point);
//       ... properties at point.depth, fill ctx.pile.soil, checks ...
//       const double xEq = layering_depth(ctx, point);
//       ... the curve ...
//       if (is_print_mode(ctx.py)) { report_printed_curve(ctx, my_printed_record(...)); return; }
//       const double u = relative_deflection(point);
//       set_soil_response(ctx, point, modulus);
//       add_layer_resistance(ctx, layer, share);
//     });
//   }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pycurves/py_curve.hpp"
#include "pycurves/py_plot.hpp"
#include "pycurves/py_state.hpp"

namespace korva {

class TextFile;
struct PyContext;
struct UnitLabels;

// ---- Mode -------------------------------------------------------------------------------------

// Analysis mode, soft clay J of 0.5, no printed depths.
void reset_py_state(PyState& state);

bool is_print_mode(const PyState& py);
// Sets the mode for the lifetime of the scope and restores the previous one after it, also when
// the run stops inside.
class PyModeScope {
 public:
  PyModeScope(PyState& py, PyMode mode);
  ~PyModeScope();
  PyModeScope(const PyModeScope&) = delete;
  PyModeScope& operator=(const PyModeScope&) = delete;

 private:
  PyState& py_;
  PyMode previous_;
};

// Cyclic loading option (the formulas use it) and the report's static/cyclic wording (which
// follows the number of cycles: fewer than 2 is static).
bool is_cyclic_loading(const AnalysisOptions& options);
bool reports_cyclic_loading(const AnalysisOptions& options);

// ---- The node walk ----------------------------------------------------------------------------

// One node of the layer, or one printed depth in print mode.
struct PyPoint {
  int32_t layer = 0;
  int32_t node = 0;         // node number; the printed curve's number in print mode
  bool first = false;       // first node (printed depth) of the layer
  bool last = false;        // last node (printed depth) of the layer
  double distance = 0;      // s, along the pile from the head
  double depth = 0;         // x, vertical depth below the head (s in print mode)
  double trueDepth = 0;     // z = x - Xg, below the ground surface
  double deflection = 0;    // y of the latest solution (print mode: at the printed depth)
  double soilMovement = 0;  // ys (0 in print mode)
  double width = 0;         // b, pile width at s
  double pMultiplier = 1;   // group-action multipliers at s
  double yMultiplier = 1;
};

// Range of node (curve) numbers of the layer in the current mode; first is 0 when there is none.
struct PyPointRange {
  int32_t first = 0;
  int32_t last = 0;
};
PyPointRange py_point_range(const PyContext& ctx, int layer);

// The point of node (curve) number `node` of `layer` in the current mode; `range` is the layer's.
PyPoint py_point(const PyContext& ctx, int layer, int node, const PyPointRange& range);
PyPoint py_point(const PyContext& ctx, int layer, int node);

// Calls visit(const PyPoint&) for every node (printed depth) of the layer, from the top down.
template <typename Visit>
void for_each_py_point(PyContext& ctx, int layer, Visit&& visit) {
  const PyPointRange range = py_point_range(ctx, layer);
  if (range.first < 1) return;
  for (int node = range.first; node <= range.last; ++node) {
    visit(py_point(ctx, layer, node, range));
  }
}

// u = |y - ys| / ymult: the deflection of the pile relative to the soil, in the curve's scale.
inline double relative_deflection(const PyPoint& point) {
  return curve_deflection(point.deflection, point.soilMovement, point.yMultiplier);
}

// Depth for the criterion's depth-dependent formulas. In analysis mode, at the first node of a
// layer below the first with no rock above, it first computes the layer's equivalent top depth
// from the soil state the generator has filled (ctx.pile.soil). Then: the depth below the ground
// surface in layer 1 and below rock, otherwise the depth below the equivalent top of the layer.
double layering_depth(PyContext& ctx, const PyPoint& point);

// ---- Soil response (analysis mode) --------------------------------------------------------------

// Stores Es at the node, the soil reaction -Es (y - ys) and the load Es ys of moving soil. A
// modulus that is not a number writes "The computed value of soil modulus is not-a-number for
// node " and the node number (without it when `withNodeNumber` is false: the small-deflection
// branches) to the report file and stops the run with code 99.
void set_soil_response(PyContext& ctx, const PyPoint& point, double modulus,
                       bool withNodeNumber = true);

// The same for the criteria that hand their modulus over unchecked. Without `movementLoad` the
// moving soil puts no load on the pile (pass a point whose soilMovement is 0 for a criterion that
// ignores soil movements altogether).
void set_soil_response_unchecked(PyContext& ctx, const PyPoint& point, double modulus,
                                 bool movementLoad);

// The layer resistance sum of the layering correction; analysis mode only (print mode neither
// clears nor adds). `begin_layer_resistance` clears it at the layer's first node.
void begin_layer_resistance(PyContext& ctx, const PyPoint& point);
void add_layer_resistance(PyContext& ctx, int layer, double share);
void set_layer_resistance(PyContext& ctx, int layer, double sum);

// Records that a p-y curve was computed for the layer (the thin-layer check reads the marker).
void mark_layer_curve(PyContext& ctx, int layer, double referenceValue);

// ---- Print mode: report lines -----------------------------------------------------------------

// Unit texts of the parameter lines, from the unit labels with trailing blanks removed:
// L (deflection length), F/L, F/L**2, F/L**3 and F/L/L.
struct PyUnitTexts {
  std::string length;
  std::string forcePerLength;
  std::string forcePerArea;
  std::string forcePerVolume;
  std::string forcePerLengthPerLength;
};
PyUnitTexts py_unit_texts(const UnitLabels& labels);

inline constexpr size_t kPyLabelWidth = 28;
inline constexpr int kPyFieldWidth = 12;

// Two empty lines, the title, an empty line.
void write_py_title(TextFile& report, std::string_view title);

// A parameter line: the label padded to `labelWidth`, "= ", the value as F12.d (F12.0 keeps its
// decimal point), then one blank and the unit when there is one.
std::string py_parameter_line(std::string_view label, double value, int decimals,
                              std::string_view unit = {}, size_t labelWidth = kPyLabelWidth);
void write_py_parameter(TextFile& report, std::string_view label, double value, int decimals = 3,
                        std::string_view unit = {}, size_t labelWidth = kPyLabelWidth);
// The same with an exponent field Ew.d (width 12).
void write_py_exponent_parameter(TextFile& report, std::string_view label, double value,
                                 int decimals, std::string_view unit = {},
                                 size_t labelWidth = kPyLabelWidth);
// An empty line, "y, " L from column 6 and "p, " F/L from column 25, and the hyphen line.
void write_py_table_header(TextFile& report, const UnitLabels& labels);
// Three blanks, y (12-character number field), five blanks, p; "   *" after a marked point.
void write_py_table_row(TextFile& report, double y, double p, bool marked = false);

// ---- Print mode: plot records -----------------------------------------------------------------

// Criterion texts of plot records Line 7 and Line 8 and the layout details that vary.
struct PyPlotTexts {
  std::string_view line7{};  // "soft clay"
  std::string_view line8{};  // "soft clay"
  std::string_view line7Wording = ", no. p-y points on curve no. ";
  int line8Blanks = 50;     // 20 for liquefied sand and user-input curves
  int line8PointWidth = 2;  // I2; kDefaultIntegerWidth for loess, Piedmont and elastic subgrade
};

// Line 7: depth (E15.7), point count (I5), 60 blanks, "Line 7:  p-y curve depth in " + text +
// wording + the curve number (default integer width).
void write_py_line7(TextFile& plot, double depth, int count, int curveNumber,
                    const PyPlotTexts& texts);
// Line 8: y, p (E15.7 each), the blanks, "Line 8(" point "): y, p, for " + text.
void write_py_line8(TextFile& plot, double y, double p, int point, const PyPlotTexts& texts);

}  // namespace korva
