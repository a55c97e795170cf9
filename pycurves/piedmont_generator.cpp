// Generator of Piedmont residual soil layers ("Piedmont"): takes the initial modulus from the
// field test of the layer's top, with the test value interpolated at every node, and hands the
// secant modulus of the curve to the solver (soil movements put no load on the pile); in print
// mode it reports the curve with the test.
#include <string>
#include <vector>

#include "pile/error_text.hpp"
#include "pycurves/piedmont.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Psf per psi: the report gives the stress tests in the units of the input.
constexpr double kSquareInchesPerSquareFoot = 144.0;
// A layer whose modulus cannot be computed.
constexpr int kPiedmontLayerError = 74;

int32_t field_test(const PyContext& ctx, int layer) {
  return ctx.model.soilProfile.fieldTest[static_cast<size_t>(2 * layer - 1)];
}

double test_value_at(const PyContext& ctx, int layer, double x) {
  const SoilProfile& profile = ctx.model.soilProfile;
  switch (field_test(ctx, layer)) {
    case kSpt:
      return layer_column_at(ctx, profile.sptBlowCount, layer, x);
    case kCpt:
      return layer_column_at(ctx, profile.qc, layer, x);
    case kDmt:
      return layer_column_at(ctx, profile.dilatometerModulus, layer, x);
    case kPmt:
      return layer_column_at(ctx, profile.pressuremeterModulus, layer, x);
    default:
      return 0.0;
  }
}

// The modulus needs a known field test and the unit system its correlations were made in.
void check_layer(PyContext& ctx, int layer) {
  const int32_t units = ctx.model.options.unitSystem;
  const int32_t test = field_test(ctx, layer);
  if ((units == kUsCustomary || units == kSi) && test >= kSpt && test <= kPmt) return;
  const std::vector<std::string> lines = {
      "**** Input Data Error No. 74 ****",
      "",
      "Problem:  The initial modulus of Piedmont residual soil layer " + std::to_string(layer) +
          " cannot be computed:",
      "          its field test type must be 1 (SPT), 2 (CPT), 3 (DMT) or 4 (PMT), and the",
      "          correlations are defined in US customary and SI units only.",
      "",
      "Solution:  Revise the field test type of the layer or the unit system.",
  };
  fail_criterion_input(ctx.diag, lines, kPiedmontLayerError);
}

// The field test and its value at the depth, in the units of the input: blows per foot (0.3 m),
// or psf (kPa) for the stress tests. The value is not given for other unit systems.
void add_test_values(results::PrintedPyCurve& record, const PyContext& ctx, int layer,
                     double value) {
  static constexpr std::string_view kValueLabels[] = {"SPT  N60-value", "CPT qc", "DMT Edmt",
                                                      "DMT Epmt"};
  const int32_t test = field_test(ctx, layer);
  if (test < kSpt || test > kPmt) return;
  add_py_field_test(record, "Type of Field Test", test);
  const int32_t units = ctx.model.options.unitSystem;
  if (units != kUsCustomary && units != kSi) return;
  const bool us = units == kUsCustomary;
  std::string_view unit;
  if (test == kSpt) {
    unit = us ? "blows/ft" : "blows/0.3 m";
  } else {
    unit = us ? "psf" : "kPa";
    if (us) value *= kSquareInchesPerSquareFoot;
  }
  add_py_value(record, kValueLabels[static_cast<size_t>(test - 1)], value, 3, unit);
}

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const PiedmontCurve& curve, double testValue) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  results::PrintedPyCurve record =
      printed_py_record(point, kPiedmont, "Piedmont residual soil", false);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below Ground Surface", point.trueDepth, 3, units.length);
  add_py_value(record, "Shaft Diameter", point.width, 3, units.length);
  add_test_values(record, ctx, point.layer, testValue);
  add_py_value(record, "Initial Modulus from Field Tests", curve.initialModulus, 3,
               units.forcePerArea);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  set_py_points(record, sample_py_curve(point.depth, kPiedmont, piedmont_samples(curve),
                                        point.pMultiplier, point.yMultiplier,
                                        [&curve](double u) { return piedmont_p(curve, u); }));
  return record;
}

}  // namespace

void generate_piedmont(PyContext& ctx, int layer) {
  check_layer(ctx, layer);
  const int32_t units = ctx.model.options.unitSystem;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    const double testValue = test_value_at(ctx, layer, point.depth);
    const PiedmontCurve curve = piedmont_curve(
        piedmont_initial_modulus(field_test(ctx, layer), testValue, units), point.width);
    ctx.pile.soil.pileWidth = point.width;
    ctx.pile.soil.trueDepth = point.trueDepth;
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, curve, testValue));
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        ctx, point, piedmont_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    mark_layer_curve(ctx, layer, curve.ultimate);
  });
}

}  // namespace korva
