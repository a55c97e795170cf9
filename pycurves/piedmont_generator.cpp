// Generator of Piedmont residual soil layers ("Piedmont"): takes the initial modulus from the
// field test of the layer's top, with the test value interpolated at every node, and hands the
// secant modulus of the curve to the solver (soil movements put no load on the pile); in print
// mode it reports the curve with the test.
#include <string>
#include <vector>

#include "pile/error_text.hpp"
#include "pycurves/piedmont.hpp"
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

void write_test_lines(PyContext& ctx, int layer, double value) {
  static constexpr std::string_view kTests[] = {"Standard Penetration Test",
                                                "Cone Penetration Test", "Dilatometer Test",
                                                "Pressuremeter Test"};
  static constexpr std::string_view kValueLabels[] = {"SPT  N60-value", "CPT qc", "DMT Edmt",
                                                      "DMT Epmt"};
  const int32_t test = field_test(ctx, layer);
  if (test < kSpt || test > kPmt) return;
  const auto index = static_cast<size_t>(test - 1);
  TextFile& report = ctx.report;
  report.line(padded("Type of Field Test", kTabbedLabelWidth) + "= " + std::string(kTests[index]));
  const int32_t units = ctx.model.options.unitSystem;
  if (units != kUsCustomary && units != kSi) return;
  const bool us = units == kUsCustomary;
  std::string unit;
  if (test == kSpt) {
    unit = us ? " blows/ft" : " blows/0.3 m";
  } else {
    unit = us ? " psf" : " kPa";
    if (us) value *= kSquareInchesPerSquareFoot;
  }
  report.line(padded(kValueLabels[index], kTabbedLabelWidth) + "= " + fixed_field(value, 12, 3) +
              unit);
}

void write_printed(PyContext& ctx, const PyPoint& point, const PiedmontCurve& curve,
                   double testValue) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  write_py_title(ctx.report, "p-y Curve for Piedmont Residual Soil Criteria");
  write_tabbed_integer(ctx.report, "Soil Layer Number", point.layer);
  write_tabbed_parameter(ctx.report, "Depth below pile head", point.depth, 3, units.length);
  write_tabbed_parameter(ctx.report, "Depth below Ground Surface", point.trueDepth, 3,
                         units.length);
  write_tabbed_parameter(ctx.report, "Shaft Diameter", point.width, 3, units.length);
  write_test_lines(ctx, point.layer, testValue);
  write_tabbed_parameter(ctx.report, "Initial Modulus from Field Tests", curve.initialModulus, 3,
                         units.forcePerArea);
  write_tabbed_parameter(ctx.report, "p-multiplier", point.pMultiplier, 5);
  write_tabbed_parameter(ctx.report, "y-multiplier", point.yMultiplier, 5);
  ctx.report.line();
  write_short_table_header(ctx.report, ctx.labels);
  const PyCurve printed =
      sample_py_curve(point.depth, kPiedmont, piedmont_samples(curve), point.pMultiplier,
                      point.yMultiplier, [&curve](double u) { return piedmont_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "Piedmont residual soil";
  texts.line8 = "Piedmont residual soil";
  texts.line8PointWidth = kDefaultIntegerWidth;
  write_printed_points(ctx.report, ctx.plot, printed, texts, point.node);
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
      write_printed(ctx, point, curve, testValue);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        ctx, point, piedmont_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    mark_layer_curve(ctx, layer, curve.ultimate);
  });
}

}  // namespace korva
