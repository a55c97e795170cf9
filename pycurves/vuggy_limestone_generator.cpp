// Generator of vuggy limestone layers ("Vuggy LS"): evaluates the rock's strength and the average
// unit weight at every node, records warning 308 for a strength outside the calibrated range, and
// hands the secant modulus of the trilinear curve to the solver; soil movements do not act on
// this rock. In print mode it reports the curve up to yB.
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/vuggy_limestone.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point, double strength,
                                       const VuggyLimestoneCurve& curve) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  results::PrintedPyCurve record =
      printed_py_record(point, kVuggyLimestone, "vuggy limestone", false);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below Ground Surface", point.trueDepth, 3, units.length);
  add_py_value(record, "Shaft Diameter", point.width, 3, units.length);
  add_py_value(record, "Uniaxial Compressive Strength", strength, 3, units.forcePerArea);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  set_py_points(record,
                sample_py_curve(point.depth, kVuggyLimestone, vuggy_limestone_samples(curve),
                                point.pMultiplier, point.yMultiplier,
                                [&curve](double u) { return vuggy_limestone_p(curve, u); }));
  return record;
}

}  // namespace

void generate_vuggy_limestone(PyContext& ctx, int layer) {
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    const double strength =
        undrained_strength_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag).value;
    const double unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
    NodeSoilState& soil = ctx.pile.soil;
    soil.pileWidth = point.width;
    soil.strength = strength / 2.0;
    soil.averageUnitWeight = unitWeight;
    soil.trueDepth = point.trueDepth;
    if (point.depth > ctx.model.layers[layer].topDepth &&
        vuggy_limestone_strength_warning(strength, ctx.model.options.unitSystem)) {
      ctx.diag.record_warning(-kVuggyLimestoneStrengthWarning);
    }
    const VuggyLimestoneCurve curve =
        vuggy_limestone_curve(point.width, strength, unitWeight, point.trueDepth);
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, strength, curve));
      return;
    }
    // The rock does not move with the soil: u is the pile's own deflection.
    PyPoint fixed = point;
    fixed.soilMovement = 0.0;
    const double u = relative_deflection(fixed);
    set_soil_response_unchecked(
        ctx, fixed, vuggy_limestone_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    mark_layer_curve(ctx, layer, curve.pa);
  });
}

}  // namespace korva
