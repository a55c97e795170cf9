// Generator of loess layers ("KS Loess"): evaluates the cone tip resistance at every node,
// adjusted near the pile head, and hands the secant modulus of the curve to the solver (soil
// movements put no load on the pile); in print mode it reports the curve. More than ten cycles of
// loading lie outside the criterion (Input Data Error 70).
#include <string>

#include "pile/error_text.hpp"
#include "pycurves/loess.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Writes the error text to the report and then ends the run through `fail_run`, so no curve of any
// layer is produced after it.
[[noreturn]] void fail_cycles(PyContext& ctx, int layer, double cycles) {
  TextFile& report = ctx.report;
  report.blank_lines(2);
  report.line("**** Input Data Error No. 70 ****");
  report.line();
  // The cycles are printed in a field of width 12 with one decimal.
  report.line("PROBLEM: Soil layer " + default_integer(layer) +
              " is a loess and the input value for the number of cycles of loading = " +
              fixed_field(cycles, 12, 1));
  report.line(
      "This value is greater than 10. The soil model for loess is valid only for 1 to 10 cycles "
      "of loading. ");
  report.line(
      "SOLUTION: Revise the input data so that the number of cycles of loading is in the range "
      "of 1 to 10.");
  report.line();
  fail_run(ctx.diag, "INP00170", 170);
}

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const LoessCurve& curve) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  results::PrintedPyCurve record = printed_py_record(point, kLoess, "loess", false);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below Ground Surface", point.trueDepth, 3, units.length);
  add_py_value(record, "Shaft Diameter", point.width, 3, units.length);
  // The label uses the same test as `loess_adjusted_cone_resistance`, so it says "Depth Adj."
  // exactly when the printed qc was reduced.
  add_py_value(record,
               loess_cone_resistance_adjusted(point.width, point.distance)
                   ? "Depth Adj. Cone tip resistance"
                   : "Cone tip resistance",
               curve.coneResistance, 3, units.forcePerArea);
  add_py_value(record, "Initial Modulus, Ei", curve.initialModulus, 3);
  add_py_value(record, "p_u0", curve.ultimateUnit, 3);
  add_py_value(record, "p_u", curve.ultimate, 3);
  // Shows the stored option, which can differ from the N used in the curve when it is below one.
  add_py_value(record, "Number of Cycles of Loading", ctx.model.options.numCycles, 0, "cycles");
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  set_py_points(
      record, sample_py_curve(point.depth, kLoess, loess_samples(curve), point.pMultiplier,
                              point.yMultiplier, [&curve](double u) { return loess_p(curve, u); }));
  return record;
}

}  // namespace

void generate_loess(PyContext& ctx, int layer) {
  const double cycles = ctx.model.options.numCycles;
  // Checked once, before any node is visited, so an invalid count stops the run before the first
  // curve is formed.
  if (loess_cycles_error(cycles)) fail_cycles(ctx, layer, cycles);
  const int32_t units = ctx.model.options.unitSystem;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    // qc is looked up in this layer's column at the node's depth below the head.
    const double qc = layer_column_at(ctx, ctx.model.soilProfile.qc, layer, point.depth);
    const LoessCurve curve =
        loess_curve(point.width, loess_adjusted_cone_resistance(qc, point.width, point.distance),
                    cycles, units);
    // Width and depth are stored before the print branch, so printed curves also leave them in the
    // node's soil state.
    ctx.pile.soil.pileWidth = point.width;
    ctx.pile.soil.trueDepth = point.trueDepth;
    // Print mode only reports the curve; it sets no modulus and marks no layer curve.
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, curve));
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        ctx, point, loess_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    // Only the ultimate resistance is recorded; loess adds nothing to a layer resistance sum.
    mark_layer_curve(ctx, layer, curve.ultimate);
  });
}

}  // namespace korva
