// Generator of weak rock layers ("WeakRock", Reese 1997): evaluates the rock's strength, RQD,
// mass modulus and k_rm at every node with their checks, measures the depth below the top of the
// rock mass, and hands the secant modulus of the curve to the solver; in print mode it reports the
// curve. Rock takes no part in the layering correction of the layers below.
#include <string>
#include <vector>

#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/weak_rock.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Added to the depth below the rock's top so that a node at the top lies inside the rock.
constexpr double kInsideRock = 0.00000001;

struct WeakRockNode {
  WeakRockParameters parameters;
  WeakRockCurve curve;
  double unitWeight = 0.0;
};

[[noreturn]] void fail_both_files(Run& run, const std::vector<std::string>& lines, int number) {
  fail_criterion_input(run, lines, number);
}

[[noreturn]] void fail_runtime_both_files(Run& run, const std::vector<std::string>& lines,
                                          int number) {
  write_lines(run.files.message, lines);
  write_lines(run.files.report, lines);
  fail_runtime(run, number);
}

void check_strength(Run& run, const PyPoint& point, double qu, bool atInterface) {
  if (!atInterface) {
    if (const int warning = weak_rock_strength_warning(qu, run.model.options.unitSystem)) {
      record_warning(run.messages.warnings, -warning);
    }
    if (qu <= 0.0) {
      fail_both_files(
          run,
          {"**** Input Data Error No. 62 ****", "",
           "Problem:   The input value for compressive strength is less than or equal "
           "to zero.",
           "", "Solution:  Check the input values for layer " + default_integer(point.layer)},
          kWeakRockStrengthError);
    }
  }
}

void check_strength_below_top(Run& run, const PyPoint& point, double qu) {
  if (point.first || qu >= 1e-10) return;
  fail_both_files(run,
                  {"**** Input Data Error No. 16 ****", "",
                   "An error was detected when computing the p-y curve for weak rock.",
                   "Problem:   The input value for the compressive strength of a weak rock was ",
                   "           input as negative or zero (0).", "",
                   "Solution:  Check the depth values for soil layering and soil shear strength ",
                   "           values and correct the input data.", ""},
                  kWeakRockStrengthBelowError);
}

[[noreturn]] void fail_equal_depths(Run& run) {
  mark_run_failed(run.messages, run.files.report, runtime_error_key(kRockLayerThicknessError), 200 + kRockLayerThicknessError);
  TextFile& report = run.files.report;
  report.line("**** Runtime Error No. 20 ****");
  report.line();
  report.line("Problem:  The top and bottom elevations for weak rock layer are equal.");
  report.line("Solution: Correct the input data for elevations defining weak rock layer.");
  report.line();
  stop_run(run, 200 + kRockLayerThicknessError);
}

double mass_modulus(Run& run, const PyPoint& point) {
  const SoilLayer& soil = run.model.layers[point.layer];
  if (soil.topDepth == soil.bottomDepth) fail_equal_depths(run);
  return soil.kTop + (point.depth - soil.topDepth) * (soil.kBottom - soil.kTop) /
                         (soil.bottomDepth - soil.topDepth);
}

double checked_krm(Run& run, const PyPoint& point) {
  const double krm = krm_at(run, point.depth);
  if (krm <= 0.0) {
    const std::vector<std::string> lines = {
        "**** Input Data Error No. 63 ****",
        "",
        "Problem:  The input value for k_rm for weak rock is less than or equal to zero.",
        "",
        "Solution: Check the input values for layer " + default_integer(point.layer),
        "",
    };
    write_lines(run.files.message, lines);
    write_lines(run.files.report, lines);
    // This error's key carries the code, not the error number.
    fail_run(run, "INP00163", 100 + kWeakRockKrmError);
  }
  if (const int warning = weak_rock_krm_warning(krm)) record_warning(run.messages.warnings, -warning);
  return krm;
}

// Depth below the top of the rock: from the top of this layer, plus every layer directly above
// that is itself weak rock or vuggy limestone.
double depth_in_rock(const Run& run, const PyPoint& point) {
  const AnalysisModel& model = run.model;
  double xr = point.depth + kInsideRock - model.layers[point.layer].topDepth;
  for (int above = point.layer - 1; above >= 1; --above) {
    const SoilLayer& layer = model.layers[above];
    if (layer.typeIndex != kWeakRock && layer.typeIndex != kVuggyLimestone) break;
    xr += layer.bottomDepth - layer.topDepth;
  }
  return xr;
}

WeakRockNode evaluate_node(Run& run, const PyPoint& point) {
  WeakRockNode node;
  WeakRockParameters& in = node.parameters;
  in.width = point.width;
  in.strength = fn_c(run, point.depth);
  check_strength(run, point, in.strength, is_set(run.pile.layering.interfaceFlag));
  in.rqd = rqd_at(run, point.depth);
  in.massModulus = mass_modulus(run, point);
  check_strength_below_top(run, point, in.strength);
  node.unitWeight = average_unit_weight(run, point.depth);
  in.krm = checked_krm(run, point);
  in.depthInRock = depth_in_rock(run, point);
  node.curve = weak_rock_curve(in);
  if (node.curve.yrm <= 0.0) {
    fail_runtime_both_files(
        run,
        {"**** Runtime Error No. 22 ****", "",
         "An error was detected when computing the p-y curve for weak rock.     ",
         "Problem:  The input value for k_rm is less than or equal to 0. ", "",
         "Solution:  Check the input values for the week rock properties in the soil layer " +
             default_integer(point.layer),
         ""},
        kWeakRockYrmError);
  }
  if (!(node.curve.ultimate / node.curve.initialModulus > 0.0)) {
    run.files.message.line("ERROR 2 BEFORE EQN 11");
  }
  NodeSoilState& soil = run.pile.soil;
  soil.pileWidth = in.width;
  soil.strength = in.strength;
  soil.averageUnitWeight = node.unitWeight;
  soil.trueDepth = point.trueDepth;
  return node;
}

void write_printed(Run& run, const PyPoint& point, const WeakRockNode& node) {
  constexpr size_t kWidth = 33;
  const PyUnitTexts units = py_unit_texts(run.labels);
  const WeakRockParameters& in = node.parameters;
  const WeakRockCurve& curve = node.curve;
  write_py_title(run, "p-y Curve Computed Using Weak Rock Criteria");
  write_py_integer_parameter(run, "Soil Layer Number", point.layer, {}, kWidth);
  write_py_parameter(run, "Depth below ground surface", point.trueDepth, 3, units.length, kWidth);
  write_py_parameter(run, "Diameter", in.width, 3, units.length, kWidth);
  write_py_parameter(run, "Unconfined Compressive Strength", in.strength, 3, units.forcePerArea,
                     kWidth);
  write_py_parameter(run, "Gamma Avg", node.unitWeight, 5, units.forcePerVolume, kWidth);
  write_py_parameter(run, "Xr", in.depthInRock, 3, units.length, kWidth);
  write_py_parameter(run, "RQD", in.rqd, 3, "%", kWidth);
  write_py_parameter(run, "Eir", in.massModulus, 0, units.forcePerArea, kWidth);
  write_py_parameter(run, "Pu", curve.ultimate, 3, units.forcePerLength, kWidth);
  write_py_parameter(run, "k_rm", in.krm, 5, {}, kWidth);
  write_py_exponent_parameter(run, "K_ir", curve.initialModulus, 5, units.forcePerArea, kWidth);
  write_py_parameter(run, "Alpha_r", curve.strengthReduction, 3, {}, kWidth);
  write_py_parameter(run, "Yu", curve.yu, 5, units.length, kWidth);
  write_py_parameter(run, "Yrm", curve.yrm, 5, units.length, kWidth);
  write_py_exponent_parameter(run, "Y_A", curve.ya, 4, units.length, kWidth);
  write_py_parameter(run, "p-multiplier", point.pMultiplier, 5, {}, kWidth);
  write_py_parameter(run, "y-multiplier", point.yMultiplier, 5, {}, kWidth);
  TextFile& report = run.files.report;
  report.line("        y, " + units.length + "            p, " + units.forcePerLength);
  report.line("----------------    -----------------");
  const PyCurve printed =
      sample_py_curve(point.depth, kWeakRock, weak_rock_samples(curve), point.pMultiplier,
                      point.yMultiplier, [&curve](double u) { return weak_rock_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "weak rock";
  texts.line8 = "weak rock";
  write_printed_points(run, printed, texts, point.node);
}

}  // namespace

void generate_weak_rock(Run& run, int layer) {
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    const WeakRockNode node = evaluate_node(run, point);
    if (is_print_mode(run)) {
      write_printed(run, point, node);
      return;
    }
    const double u = relative_deflection(point);
    if (u >= node.curve.ya && !(u / node.curve.yrm > 0.0)) run.files.message.line("ERROR 3");
    set_soil_response_unchecked(
        run, point, weak_rock_modulus(node.curve, u, point.pMultiplier, point.yMultiplier), true);
    mark_layer_curve(run, layer, node.curve.ultimate);
  });
}

}  // namespace korva
