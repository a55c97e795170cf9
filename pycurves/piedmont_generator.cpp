// Generator of Piedmont residual soil layers ("Piedmont"): takes the initial modulus from the
// field test of the layer's top, with the test value interpolated at every node, and hands the
// secant modulus of the curve to the solver (soil movements put no load on the pile); in print
// mode it reports the curve with the test.
#include <string>
#include <vector>

#include "pycurves/piedmont.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Psf per psi: the report gives the stress tests in the units of the input.
constexpr double kSquareInchesPerSquareFoot = 144.0;
// A layer whose modulus cannot be computed.
constexpr int kPiedmontLayerError = 74;

int32_t field_test(const Run& run, int layer) {
  return run.model.soilProfile.fieldTest[static_cast<size_t>(2 * layer - 1)];
}

double test_value_at(const Run& run, int layer, double x) {
  const SoilProfile& profile = run.model.soilProfile;
  switch (field_test(run, layer)) {
    case kSpt:
      return layer_column_at(run, profile.sptBlowCount, layer, x);
    case kCpt:
      return layer_column_at(run, profile.qc, layer, x);
    case kDmt:
      return layer_column_at(run, profile.dilatometerModulus, layer, x);
    case kPmt:
      return layer_column_at(run, profile.pressuremeterModulus, layer, x);
    default:
      return 0.0;
  }
}

// The modulus needs a known field test and the unit system its correlations were made in.
void check_layer(Run& run, int layer) {
  const int32_t units = run.model.options.unitSystem;
  const int32_t test = field_test(run, layer);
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
  fail_criterion_input(run, lines, kPiedmontLayerError);
}

void write_test_lines(Run& run, int layer, double value) {
  static constexpr std::string_view kTests[] = {"Standard Penetration Test",
                                                "Cone Penetration Test", "Dilatometer Test",
                                                "Pressuremeter Test"};
  static constexpr std::string_view kValueLabels[] = {"SPT  N60-value", "CPT qc", "DMT Edmt",
                                                      "DMT Epmt"};
  const int32_t test = field_test(run, layer);
  if (test < kSpt || test > kPmt) return;
  const auto index = static_cast<size_t>(test - 1);
  TextFile& report = run.files.report;
  report.line(padded("Type of Field Test", kTabbedLabelWidth) + "= " + std::string(kTests[index]));
  const int32_t units = run.model.options.unitSystem;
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

void write_printed(Run& run, const PyPoint& point, const PiedmontCurve& curve, double testValue) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  write_py_title(run, "p-y Curve for Piedmont Residual Soil Criteria");
  write_tabbed_integer(run, "Soil Layer Number", point.layer);
  write_tabbed_parameter(run, "Depth below pile head", point.depth, 3, units.length);
  write_tabbed_parameter(run, "Depth below Ground Surface", point.trueDepth, 3, units.length);
  write_tabbed_parameter(run, "Shaft Diameter", point.width, 3, units.length);
  write_test_lines(run, point.layer, testValue);
  write_tabbed_parameter(run, "Initial Modulus from Field Tests", curve.initialModulus, 3,
                         units.forcePerArea);
  write_tabbed_parameter(run, "p-multiplier", point.pMultiplier, 5);
  write_tabbed_parameter(run, "y-multiplier", point.yMultiplier, 5);
  run.files.report.line();
  write_short_table_header(run);
  const PyCurve printed =
      sample_py_curve(point.depth, kPiedmont, piedmont_samples(curve), point.pMultiplier,
                      point.yMultiplier, [&curve](double u) { return piedmont_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "Piedmont residual soil";
  texts.line8 = "Piedmont residual soil";
  texts.line8PointWidth = kDefaultIntegerWidth;
  write_printed_points(run, printed, texts, point.node);
}

}  // namespace

void generate_piedmont(Run& run, int layer) {
  check_layer(run, layer);
  const int32_t units = run.model.options.unitSystem;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    const double testValue = test_value_at(run, layer, point.depth);
    const PiedmontCurve curve = piedmont_curve(
        piedmont_initial_modulus(field_test(run, layer), testValue, units), point.width);
    run.pile.soil.pileWidth = point.width;
    run.pile.soil.trueDepth = point.trueDepth;
    if (is_print_mode(run)) {
      write_printed(run, point, curve, testValue);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        run, point, piedmont_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    mark_layer_curve(run, layer, curve.ultimate);
  });
}

}  // namespace korva
