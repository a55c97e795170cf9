// Generator of cemented silt layers ("Cem Silt"): evaluates cohesion, friction angle and unit
// weight at every node, checks them and the ground slope, hands the secant modulus of the curve
// to the solver and keeps the layer's resistance sum for the layering correction; in print mode it
// reports the curve with its parameters.
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "output/run_messages.hpp"
#include "pile/empirical_factors.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/cemented_silt.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/sand_reese.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

struct SiltNode {
  CementedSiltParameters parameters;
  CementedSiltCurve curve;
  double frictionDegrees = 0.0;
};

[[noreturn]] void fail_cohesion(Run& run, int layer, double x, double c) {
  const std::vector<std::string> lines = {
      "**** Input Data Error No. 48 ****",
      "",
      "Problem: A negative or zero value of cohesion was input for ",
      "a soil defined as a silt.",
      "",
      "Layer = " + default_integer(layer) + ", Depth = " + fixed_field(x, 13, 8) +
          ", c = " + exponent_field(c, 10, 3),
      "",
      "Solution:  Please revise and correct the input data.  ",
      "Both cohesion and friction angle should be non-zero for silt soils.",
  };
  fail_criterion_input(run, lines, kCementedSiltCohesionError);
}

[[noreturn]] void fail_friction(Run& run) {
  const std::string_view lines[] = {
      "**** Input Data Error No. 10 ****",
      "",
      "Problem:  A negative or zero value was input for the friction angle for a silt.",
      "",
      "Solution:  Please revise and correct the input data.  ",
      "Both cohesion and friction angle must be non-zero for the cemented silt soil.",
  };
  fail_criterion_input(run, lines, kCementedSiltFrictionError);
}

[[noreturn]] void fail_slope_input(Run& run, int layer) {
  const std::vector<std::string> lines = {
      "**** Input Data Error No. 11 ****",
      "",
      "An error was detected in the input data when computing a p-y.",
      "curve using the criteria for silt for layer " + default_integer(layer) + ".",
      "",
      "Problem:  The angle of the ground slope can not be greater ",
      "than the internal friction angle of cohesionless silt.",
      "",
      "Solution:  Set the value for slope angle to be less than ",
      "the angle of friction.",
      "",
  };
  fail_criterion_input(run, lines, kCementedSiltSlopeInputError);
}

[[noreturn]] void fail_slope_runtime(Run& run, int layer) {
  const std::vector<std::string> lines = {
      "**** Runtime Error No. 23 ****",
      "",
      "A runtime error occurred due to the ground slope angle being",
      "greater than the friction angle for silt for layer " + default_integer(layer) + ".",
      "",
      "Problem:  The angle of the ground slope can not be greater ",
      "than the internal friction angle of silt.",
      "",
      "Solution:  Set the value for slope angle to be less than ",
      "the angle of friction or convert the layer into an equivalent",
      "strength clay layer.",
      "",
  };
  write_lines(run.files.message, lines);
  write_lines(run.files.report, lines);
  fail_runtime(run, kCementedSiltSlopeRuntimeError);
}

// With general units there is no default k: the layer would resist nothing.
[[noreturn]] void fail_default_k(Run& run, int layer) {
  const std::vector<std::string> lines = {
      "**** Input Data Error No. 73 ****",
      "",
      "Problem:  No value of k was input for cemented silt layer " + std::to_string(layer) + ",",
      "          and default values of k cannot be computed in general units.",
      "",
      "Solution:  Enter a non-zero value of k for the layer, or select US customary or SI units.",
  };
  fail_criterion_input(run, lines, kCementedSiltDefaultKError);
}

// k of the layer at x: the input value (a missing bottom value takes the top one, in the model as
// well), or the default from the soil's strength and friction.
double layer_k(Run& run, const PyPoint& point, const CementedSiltParameters& in, double degrees) {
  SoilLayer& soil = run.model.layers[point.layer];
  if (soil.kTop > 0.0) {
    if (soil.kBottom == 0.0) soil.kBottom = soil.kTop;
    return interpolated_layer_k(soil.kTop, soil.kBottom, soil.topDepth, soil.bottomDepth,
                                point.depth);
  }
  const int32_t units = run.model.options.unitSystem;
  if (units != kUsCustomary && units != kSi) fail_default_k(run, point.layer);
  return cemented_silt_default_k(in.strength, degrees, in.unitWeight, is_cyclic_loading(run),
                                 units);
}

void check_slope(Run& run, const PyPoint& point, const CementedSiltParameters& in) {
  const double s = std::abs(in.slope);
  if (s > in.frictionAngle) fail_slope_runtime(run, point.layer);
  // The margin is wanted only for a cohesionless node: its cosines are not formed otherwise.
  if (in.strength <= 0.0 && sand_slope_margin(in.frictionAngle, s) < 1e-10) {
    fail_slope_input(run, point.layer);
  }
}

void store_soil_state(Run& run, const CementedSiltParameters& in, const SandWedge& wedge) {
  store_sand_soil_state(run, in.width, in.unitWeight, in.trueDepth, wedge);
  const double s = std::abs(in.slope);
  if (s > 1e-10) {
    run.pile.soil.ka = sloping_ground_active_coefficient(s, sand_slope_margin(in.frictionAngle, s));
  }
  run.pile.soil.strength = in.strength;
}

// Properties, checks and curve of one node. `slopeFactor` (F of the wedge on sloping ground) and
// `wedge` (formed again only when the friction angle changes) are carried from node to node.
SiltNode evaluate_node(Run& run, const PyPoint& point, double& slopeFactor, SandWedge& wedge) {
  SiltNode node;
  CementedSiltParameters& in = node.parameters;
  in.width = point.width;
  in.trueDepth = point.trueDepth;
  in.strength = fn_c(run, point.depth);
  in.unitWeight = average_unit_weight(run, point.depth);
  node.frictionDegrees = friction_angle_at(run, point.depth);
  in.frictionAngle = node.frictionDegrees * kRadiansPerDegree;
  in.k = layer_k(run, point, in, node.frictionDegrees);

  if (in.strength < 1e-10 && point.depth > run.model.layers[point.layer].topDepth) {
    fail_cohesion(run, point.layer, point.depth, in.strength);
  }
  if (in.frictionAngle < 1e-10) fail_friction(run);
  in.slope = run.model.slopeMinusBatter;
  check_slope(run, point, in);

  wedge = sand_wedge(in.frictionAngle, wedge);
  store_soil_state(run, in, wedge);
  in.equivalentDepth = layering_depth(run, point);
  in.deflection = point.deflection;
  slopeFactor =
      reese_sand_slope_factor(slopeFactor, point.deflection, in.slope, std::abs(wedge.tanBeta));
  in.slopeFactor = slopeFactor;
  in.j = run.py.softClayJ;
  in.cyclic = is_cyclic_loading(run);
  node.curve = cemented_silt_curve(in, wedge);
  return node;
}

void add_resistance(Run& run, const PyPoint& point, const SiltNode& node, double previous) {
  const double pu = node.curve.ultimate;
  if (resistance_over_whole_layer(run, point.layer)) {
    const double c = node.parameters.strength;
    const double b = node.parameters.width;
    set_layer_resistance(run, point.layer, 0.5 * (3.0 * c * b + pu) * first_layer_thickness(run));
    return;
  }
  if (!point.first) {
    add_layer_resistance(run, point.layer, trapezoid_share(previous, pu, run.pile.grid.increment));
  }
  if (point.last) add_layer_resistance(run, point.layer, distance_to_layer_bottom(run, point) * pu);
}

// The strain factor of the node, or its default from the cohesion: reported, not used by the curve.
double printed_strain_factor(const Run& run, const PyPoint& point, double strength) {
  const double input = strain_factor_at(run, point.depth);
  if (input > 0.0) return input;
  return cemented_silt_default_strain_factor(strength, run.model.options.unitSystem)
      .value_or(input);
}

void write_parameters(Run& run, const PyPoint& point, const SiltNode& node) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  const CementedSiltParameters& in = node.parameters;
  const CementedSiltCurve& curve = node.curve;
  write_py_title(run, is_cyclic_loading(run)
                          ? "p-y Curve Computed Using the Cyclic Criteria for Cemented Silt"
                          : "p-y Curve Computed Using the Static Criteria for Cemented Silt");
  write_py_integer_parameter(run, "Soil Layer Number", point.layer);
  write_py_parameter(run, "Depth below pile head", point.depth, 3, units.length);
  write_py_parameter(run, "Depth below ground surface", point.trueDepth, 3, units.length);
  write_py_parameter(run, "Equivalent Depth, x", in.equivalentDepth, 3, units.length);
  write_py_parameter(run, "Pile Diameter, B", in.width, 3, units.length);
  write_py_parameter(run, "Cohesion, c", in.strength, 3, units.forcePerArea);
  write_py_parameter(run, "Angle of Friction, phi", node.frictionDegrees, 3, "deg.");
  write_py_parameter(run, "Avg. Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  write_py_parameter(run, "k (interp. from input)", in.k, 3, units.forcePerVolume);
  write_py_parameter(run, "Epsilon50 (interp.)", printed_strain_factor(run, point, in.strength), 5);
  write_py_parameter(run, "x/B ratio", in.equivalentDepth / in.width, 3);
  write_py_parameter(run, "A parameter = fn(x/B)", curve.factorA, 3);
  write_py_parameter(run, "B parameter = fn(x/B)",
                     reese_coefficient(in.equivalentDepth, in.width, reese_b_row(in.cyclic)), 3);
  write_py_parameter(run, "m", curve.lineSlope, 3);
  write_py_parameter(run, "n", curve.exponent, 3);
  write_py_parameter(run, "Cbar", cemented_silt_parabola_coefficient(curve), 5);
  write_py_parameter(run, "yk", curve.yk, 5, units.length);
  write_py_parameter(run, "Pu", curve.ultimate, 3, units.forcePerLength);
  write_py_parameter(run, "Pc", curve.frictional.governing, 3, units.forcePerLength);
  write_py_parameter(run, "ym = b/60", curve.ym, 5, units.length);
  write_py_parameter(run, "pm", curve.intermediate, 3, units.forcePerLength);
  write_py_parameter(run, "yu = 3b/80", curve.yu, 5, units.length);
  write_py_parameter(run, "Pu,c", curve.cohesive, 3, units.forcePerLength);
  write_py_parameter(run, "Pu,phi", curve.frictional.governing, 3, units.forcePerLength);
  write_py_parameter(run, "p-multiplier", point.pMultiplier, 5);
  write_py_parameter(run, "y-multiplier", point.yMultiplier, 5);
}

void write_printed(Run& run, const PyPoint& point, const SiltNode& node) {
  write_parameters(run, point, node);
  const PyUnitTexts units = py_unit_texts(run.labels);
  TextFile& report = run.files.report;
  report.line();
  report.line("        y, " + units.length + "             p, " + units.forcePerLength);
  report.line("----------------    -----------------");
  const CementedSiltCurve& curve = node.curve;
  const PyCurve printed =
      sample_py_curve(point.depth, kCementedSilt, cemented_silt_samples(curve), point.pMultiplier,
                      point.yMultiplier, [&curve](double u) { return cemented_silt_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "cemented silt";
  texts.line8 = "cemented c-phi";
  write_printed_points(run, printed, texts, point.node);
}

}  // namespace

void generate_cemented_silt(Run& run, int layer) {
  double slopeFactor = 0.0;
  SandWedge wedge;
  double previousUltimate = 0.0;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    begin_layer_resistance(run, point);
    const SiltNode node = evaluate_node(run, point, slopeFactor, wedge);
    if (is_print_mode(run)) {
      write_printed(run, point, node);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        run, point, cemented_silt_modulus(node.curve, u, point.pMultiplier, point.yMultiplier),
        true);
    add_resistance(run, point, node, previousUltimate);
    mark_layer_curve(run, layer, node.curve.ultimate);
    previousUltimate = node.curve.ultimate;
  });
}

}  // namespace korva
