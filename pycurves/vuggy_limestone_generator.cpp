// Generator of vuggy limestone layers ("Vuggy LS"): evaluates the rock's strength and the average
// unit weight at every node, records warning 308 for a strength outside the calibrated range, and
// hands the secant modulus of the trilinear curve to the solver; soil movements do not act on
// this rock. In print mode it reports the curve up to yB.
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/vuggy_limestone.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

constexpr size_t kLabelWidth = 30;

void write_printed(PyContext& ctx, const PyPoint& point, double strength,
                   const VuggyLimestoneCurve& curve) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  write_py_title(ctx.report, "p-y Curve for Vuggy Limestone (Strong Rock) Criteria");
  write_py_integer_parameter(ctx.report, "Soil Layer Number", point.layer, {}, kLabelWidth);
  write_py_parameter(ctx.report, "Depth below pile head", point.depth, 3, units.length,
                     kLabelWidth);
  write_py_parameter(ctx.report, "Depth below Ground Surface", point.trueDepth, 3, units.length,
                     kLabelWidth);
  write_py_parameter(ctx.report, "Shaft Diameter", point.width, 3, units.length, kLabelWidth);
  write_py_parameter(ctx.report, "Uniaxial Compressive Strength", strength, 3, units.forcePerArea,
                     kLabelWidth);
  write_py_parameter(ctx.report, "p-multiplier", point.pMultiplier, 5, {}, kLabelWidth);
  write_py_parameter(ctx.report, "y-multiplier", point.yMultiplier, 5, {}, kLabelWidth);
  std::string header = "        y, " + units.length;
  pad_to_column(header, 22);
  header += "p, " + units.forcePerLength;
  ctx.report.line(header);
  ctx.report.line("---------------   ---------------");
  const PyCurve printed = sample_py_curve(
      point.depth, kVuggyLimestone, vuggy_limestone_samples(curve), point.pMultiplier,
      point.yMultiplier, [&curve](double u) { return vuggy_limestone_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "vuggy limestone";
  texts.line8 = "vuggy limestone rock";
  write_printed_points(ctx.report, ctx.plot, printed, texts, point.node);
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
      write_printed(ctx, point, strength, curve);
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
