// Generator of liquefied sand layers ("Liq Sand", Rollins et al. 2005): evaluates the depth and
// diameter in metres at every node, hands the secant modulus of the power-law curve to the
// solver and keeps the layer's resistance sum for the layers below; in print mode it reports the
// curve. The fit is metric: a run in general units cannot use it and ends with an input error.
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/liquefied_sand.hpp"
#include "pycurves/printed_py_curve.hpp"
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

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const LiquefiedSandCurve& curve, double unitWeight) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  results::PrintedPyCurve record =
      printed_py_record(point, kLiquefiedSand, "liquefied sand", false);
  add_py_value(record, "Depth below ground surface", point.trueDepth, 3, units.length);
  add_py_value(record, "Depth below ground surface in meters", curve.depthMetres, 3, "m");
  add_py_value(record, "Pile Diameter", point.width, 3, units.length);
  add_py_value(record, "Pile Diameter in meters", curve.widthMetres, 3, "m");
  add_py_value(record, "Gamma Avg", unitWeight, 5, units.forcePerVolume);
  add_py_exponent(record, "A", curve.a, 5);
  add_py_value(record, "B", curve.b, 5);
  add_py_value(record, "C", curve.c, 5);
  add_py_value(record, "Pd", curve.diameterFactor, 5);
  add_py_value(record, "Upper limit Pu", curve.ultimate, 3, units.forcePerLength);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  if (curve.depthMetres > kLiquefiedSandDepthLimit)
    add_py_note(record, results::PyNote::kDeeperThanRecommended, 0);
  set_py_points(record, sample_py_curve(point.depth, kLiquefiedSand,
                                        liquefied_sand_samples(ctx.model.options.unitSystem),
                                        point.pMultiplier, point.yMultiplier,
                                        [&curve](double u) { return liquefied_sand_p(curve, u); }));
  return record;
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
      report_printed_curve(ctx, printed_record(ctx, point, curve, unitWeight));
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
