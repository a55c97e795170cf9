// Generator of liquefied sand layers ("Liq Sand", Rollins et al. 2005): evaluates the depth and
// diameter in metres at every node, hands the secant modulus of the power-law curve to the
// solver and keeps the layer's resistance sum for the layers below; in print mode it reports the
// curve. The fit is metric: a run in general units cannot use it and ends with an input error.
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/liquefied_sand.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"

namespace korva {

namespace {

// A liquefied sand layer in a run with general units.
constexpr int kLiquefiedSandUnitsError = 72;

[[noreturn]] void fail_general_units(PyContext& ctx, int layer) {
  const std::string where = "Problem:  Soil layer " + std::to_string(layer) +
                            " is a liquefied sand, whose p-y curves are defined only in";
  const std::string_view lines[] = {
      "**** Input Data Error No. 72 ****",
      "",
      where,
      "          US customary or SI units, and general units were selected.",
      "",
      "Solution:  Select US customary or SI units, or describe the layer with another criterion.",
  };
  fail_criterion_input(ctx.diag, lines, kLiquefiedSandUnitsError);
}

void write_printed(PyContext& ctx, const PyPoint& point, const LiquefiedSandCurve& curve,
                   double unitWeight) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  TextFile& report = ctx.report;
  report.blank_lines(2);
  report.line("p-y Curve Computed Using Liquefied Sand Criteria");
  report.blank_lines(2);
  write_tabbed_parameter(ctx.report, "Depth below ground surface", point.trueDepth, 3,
                         units.length);
  write_tabbed_parameter(ctx.report, "Depth below ground surface in meters", curve.depthMetres, 3,
                         "m");
  write_tabbed_parameter(ctx.report, "Pile Diameter", point.width, 3, units.length);
  write_tabbed_parameter(ctx.report, "Pile Diameter in meters ", curve.widthMetres, 3, "m");
  write_tabbed_parameter(ctx.report, "Gamma Avg                 ", unitWeight, 5,
                         units.forcePerVolume);
  write_py_exponent_parameter(ctx.report, "A ", curve.a, 5, {}, kTabbedLabelWidth);
  write_tabbed_parameter(ctx.report, "B ", curve.b, 5);
  write_tabbed_parameter(ctx.report, "C ", curve.c, 5);
  write_tabbed_parameter(ctx.report, "Pd", curve.diameterFactor, 5);
  write_tabbed_parameter(ctx.report, "Upper limit Pu            ", curve.ultimate, 3,
                         units.forcePerLength);
  write_tabbed_parameter(ctx.report, "p-multiplier              ", point.pMultiplier, 5);
  write_tabbed_parameter(ctx.report, "y-multiplier              ", point.yMultiplier, 5);
  report.line();
  if (curve.depthMetres > kLiquefiedSandDepthLimit) {
    report.line("NOTE: This p-y curve is deeper than the depth of 6.0 meters recommended by");
    report.line("Rollins, et al. (2005)");
    report.line();
  }
  report.line("        y, " + units.length + "            p, " + units.forcePerLength);
  report.line("----------------    -----------------");
  const PyCurve printed =
      sample_py_curve(point.depth, kLiquefiedSand,
                      liquefied_sand_samples(ctx.model.options.unitSystem), point.pMultiplier,
                      point.yMultiplier, [&curve](double u) { return liquefied_sand_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "liquefied sand";
  texts.line8 = "liquefied sand";
  texts.line8Blanks = 20;
  write_printed_points(ctx.report, ctx.plot, printed, texts, point.node);
  report.line();
}

}  // namespace

void generate_liquefied_sand(PyContext& ctx, int layer) {
  const int32_t units = ctx.model.options.unitSystem;
  if (units != kUsCustomary && units != kSi) fail_general_units(ctx, layer);
  // The curve is calibrated for the first cycles: a run without a number of cycles takes one.
  if (ctx.model.options.numCycles <= 0.0) ctx.model.options.numCycles = 1.0;
  double previousUltimate = 0.0;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    begin_layer_resistance(ctx, point);
    const double unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
    NodeSoilState& soil = ctx.pile.soil;
    soil.pileWidth = point.width;
    soil.averageUnitWeight = unitWeight;
    const double depthMetres =
        liquefied_sand_depth_metres(point.trueDepth, unitWeight, layer == 1, units);
    const LiquefiedSandCurve curve = liquefied_sand_curve(point.width, depthMetres, units);
    if (is_print_mode(ctx.py)) {
      write_printed(ctx, point, curve, unitWeight);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        ctx, point, liquefied_sand_modulus(curve, u, point.pMultiplier, point.yMultiplier), true);
    if (!point.first) {
      add_layer_resistance(
          ctx, layer, trapezoid_share(previousUltimate, curve.ultimate, ctx.pile.grid.increment));
    }
    if (point.last) {
      add_layer_resistance(ctx, layer, distance_to_layer_bottom(ctx, point) * curve.ultimate);
    }
    mark_layer_curve(ctx, layer, curve.ultimate);
    previousUltimate = curve.ultimate;
  });
}

}  // namespace korva
