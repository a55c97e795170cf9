// Generator of vuggy limestone layers ("Vuggy LS"): evaluates the rock's strength and the average
// unit weight at every node, records warning 308 for a strength outside the calibrated range, and
// hands the secant modulus of the trilinear curve to the solver; soil movements do not act on
// this rock. In print mode it reports the curve up to yB.
#include <string>

#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/vuggy_limestone.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr size_t kLabelWidth = 30;

void write_printed(Run& run, const PyPoint& point, double strength,
                   const VuggyLimestoneCurve& curve) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  write_py_title(run, "p-y Curve for Vuggy Limestone (Strong Rock) Criteria");
  write_py_integer_parameter(run, "Soil Layer Number", point.layer, {}, kLabelWidth);
  write_py_parameter(run, "Depth below pile head", point.depth, 3, units.length, kLabelWidth);
  write_py_parameter(run, "Depth below Ground Surface", point.trueDepth, 3, units.length,
                     kLabelWidth);
  write_py_parameter(run, "Shaft Diameter", point.width, 3, units.length, kLabelWidth);
  write_py_parameter(run, "Uniaxial Compressive Strength", strength, 3, units.forcePerArea,
                     kLabelWidth);
  write_py_parameter(run, "p-multiplier", point.pMultiplier, 5, {}, kLabelWidth);
  write_py_parameter(run, "y-multiplier", point.yMultiplier, 5, {}, kLabelWidth);
  std::string header = "        y, " + units.length;
  pad_to_column(header, 22);
  header += "p, " + units.forcePerLength;
  run.files.report.line(header);
  run.files.report.line("---------------   ---------------");
  const PyCurve printed = sample_py_curve(
      point.depth, kVuggyLimestone, vuggy_limestone_samples(curve), point.pMultiplier,
      point.yMultiplier, [&curve](double u) { return vuggy_limestone_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "vuggy limestone";
  texts.line8 = "vuggy limestone rock";
  write_printed_points(run, printed, texts, point.node);
}

}  // namespace

void generate_vuggy_limestone(Run& run, int layer) {
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    const double strength = fn_c(run, point.depth);
    const double unitWeight = average_unit_weight(run, point.depth);
    NodeSoilState& soil = run.pile.soil;
    soil.pileWidth = point.width;
    soil.strength = strength / 2.0;
    soil.averageUnitWeight = unitWeight;
    soil.trueDepth = point.trueDepth;
    if (point.depth > run.model.layers[layer].topDepth &&
        vuggy_limestone_strength_warning(strength, run.model.options.unitSystem)) {
      record_warning(run.messages.warnings, -kVuggyLimestoneStrengthWarning);
    }
    const VuggyLimestoneCurve curve =
        vuggy_limestone_curve(point.width, strength, unitWeight, point.trueDepth);
    if (is_print_mode(run)) {
      write_printed(run, point, strength, curve);
      return;
    }
    // The rock does not move with the soil: u is the pile's own deflection.
    PyPoint fixed = point;
    fixed.soilMovement = 0.0;
    const double u = relative_deflection(fixed);
    set_soil_response_unchecked(
        run, fixed, vuggy_limestone_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    mark_layer_curve(run, layer, curve.pa);
  });
}

}  // namespace korva
