// Generator of loess layers ("KS Loess"): evaluates the cone tip resistance at every node,
// adjusted near the pile head, and hands the secant modulus of the curve to the solver (soil
// movements put no load on the pile); in print mode it reports the curve. More than ten cycles of
// loading lie outside the criterion (Input Data Error 70).
#include <string>

#include "pile/error_text.hpp"
#include "pycurves/loess.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

[[noreturn]] void fail_cycles(PyContext& ctx, int layer, double cycles) {
  TextFile& report = ctx.report;
  report.blank_lines(2);
  report.line("**** Input Data Error No. 70 ****");
  report.line();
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

void write_printed(PyContext& ctx, const PyPoint& point, const LoessCurve& curve) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  write_py_title(ctx.report, "p-y Curve for Loess");
  write_tabbed_integer(ctx.report, "Soil Layer Number", point.layer);
  write_tabbed_parameter(ctx.report, "Depth below pile head", point.depth, 3, units.length);
  write_tabbed_parameter(ctx.report, "Depth below Ground Surface", point.trueDepth, 3,
                         units.length);
  write_tabbed_parameter(ctx.report, "Shaft Diameter", point.width, 3, units.length);
  write_tabbed_parameter(ctx.report,
                         loess_cone_resistance_adjusted(point.width, point.distance)
                             ? "Depth Adj. Cone tip resistance"
                             : "Cone tip resistance",
                         curve.coneResistance, 3, units.forcePerArea);
  write_tabbed_parameter(ctx.report, "Initial Modulus, Ei", curve.initialModulus, 3);
  write_tabbed_parameter(ctx.report, "p_u0", curve.ultimateUnit, 3);
  write_tabbed_parameter(ctx.report, "p_u", curve.ultimate, 3);
  write_tabbed_parameter(ctx.report, "Number of Cycles of Loading", ctx.model.options.numCycles, 0,
                         "cycles");
  write_tabbed_parameter(ctx.report, "p-multiplier", point.pMultiplier, 5);
  write_tabbed_parameter(ctx.report, "y-multiplier", point.yMultiplier, 5);
  ctx.report.line();
  write_short_table_header(ctx.report, ctx.labels);
  const PyCurve printed =
      sample_py_curve(point.depth, kLoess, loess_samples(curve), point.pMultiplier,
                      point.yMultiplier, [&curve](double u) { return loess_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "loess";
  texts.line8 = "Loess";
  texts.line8PointWidth = kDefaultIntegerWidth;
  write_printed_points(ctx.report, ctx.plot, printed, texts, point.node);
}

}  // namespace

void generate_loess(PyContext& ctx, int layer) {
  const double cycles = ctx.model.options.numCycles;
  if (loess_cycles_error(cycles)) fail_cycles(ctx, layer, cycles);
  const int32_t units = ctx.model.options.unitSystem;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    const double qc = layer_column_at(ctx, ctx.model.soilProfile.qc, layer, point.depth);
    const LoessCurve curve =
        loess_curve(point.width, loess_adjusted_cone_resistance(qc, point.width, point.distance),
                    cycles, units);
    ctx.pile.soil.pileWidth = point.width;
    ctx.pile.soil.trueDepth = point.trueDepth;
    if (is_print_mode(ctx.py)) {
      write_printed(ctx, point, curve);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        ctx, point, loess_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    mark_layer_curve(ctx, layer, curve.ultimate);
  });
}

}  // namespace korva
