// Generator of API sand layers ("API Sand", API RP-2A 1987): evaluates the sand's properties at
// every node, checks the friction angle and the ground slope, hands the secant modulus of the
// hyperbolic-tangent curve to the solver and keeps the layer's resistance sum for the layering
// correction; in print mode it reports the curve with its parameters.
#include <cmath>
#include <numbers>
#include <string>

#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/api_sand.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

struct ApiSandNode {
  ApiSandParameters parameters;
  ApiSandCurve curve;
  double frictionDegrees = 0.0;
  bool defaultK = false;
};

// Properties, checks and curve of one node (printed depth). `slopeFactor` (F of the wedge on
// sloping ground) and `wedge` (formed again only when the friction angle changes) are carried
// from node to node.
ApiSandNode evaluate_node(Run& run, const PyPoint& point, double& slopeFactor, SandWedge& wedge) {
  ApiSandNode node;
  ApiSandParameters& in = node.parameters;
  in.width = point.width;
  in.unitWeight = average_unit_weight(run, point.depth);
  node.frictionDegrees = friction_angle_at(run, point.depth);
  in.frictionAngle = node.frictionDegrees * kRadiansPerDegree;

  if (api_sand_friction_warning(node.frictionDegrees) != 0) {
    record_warning(run.messages.warnings, -kApiSandFrictionWarning);
  }
  const SandLayerK k = sand_layer_k(run, point.layer, point.depth);
  node.defaultK = k.useDefault;
  if (api_sand_friction_error(in.frictionAngle, point.first)) {
    fail_criterion_input(run, api_sand_friction_error_text(point.layer), kApiSandFrictionError);
  }

  wedge = sand_wedge(in.frictionAngle, wedge);
  in.trueDepth = point.trueDepth;
  store_sand_soil_state(run, in.width, in.unitWeight, in.trueDepth, wedge);
  in.equivalentDepth = layering_depth(run, point);

  in.slope = run.model.slopeMinusBatter;
  if (api_sand_sloping(in.slope)) {
    if (api_sand_slope_error(in.frictionAngle, in.slope, point.layer)) {
      fail_criterion_input(run, api_sand_slope_error_text(point.layer), kApiSandSlopeError);
    }
    slopeFactor = api_sand_slope_factor(slopeFactor, point.deflection, in.slope, wedge.tanBeta);
  }
  in.slopeFactor = slopeFactor;

  in.k = k.value;
  if (in.k == 0.0) in.k = default_sand_k_or_stop(run, in.frictionAngle, in.unitWeight);
  in.cyclic = is_cyclic_loading(run);
  node.curve = api_sand_curve(in, wedge);
  return node;
}

void add_resistance(Run& run, const PyPoint& point, double current, double previous) {
  if (resistance_over_whole_layer(run, point.layer)) {
    set_layer_resistance(run, point.layer, 0.5 * current * first_layer_thickness(run));
    return;
  }
  if (!point.first) {
    add_layer_resistance(run, point.layer,
                         trapezoid_share(previous, current, run.pile.grid.increment));
  }
  if (point.last) {
    add_layer_resistance(run, point.layer, distance_to_layer_bottom(run, point) * current);
  }
}

void write_parameters(Run& run, const PyPoint& point, const ApiSandNode& node) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  const ApiSandParameters& in = node.parameters;
  const ApiSandCurve& curve = node.curve;
  write_py_title(run, is_cyclic_loading(run)
                          ? "p-y Curve Computed Using API Sand Criteria for Cyclic Loading"
                          : "p-y Curve Computed Using API Sand Criteria for Static Loading");
  write_py_integer_parameter(run, "Soil Layer Number", point.layer);
  write_py_parameter(run, "Depth below pile head", point.depth, 3, units.length);
  write_py_parameter(run, "Depth below ground surface", point.trueDepth, 3, units.length);
  write_py_slope_angles(run);
  write_py_parameter(run, "Equivalent Depth (see note)", in.equivalentDepth, 3, units.length);
  write_py_parameter(run, "Diameter", in.width, 3, units.length);
  write_py_parameter(run, "Friction Angle phi", node.frictionDegrees, 3, "deg.");
  write_py_parameter(run, "Avg. Eff. Unit Wt.", in.unitWeight, 5, units.forcePerVolume);
  write_py_parameter(run, "A", curve.factorA, 5);
  write_py_parameter(run, "k", in.k, 3, units.forcePerVolume);
  write_py_parameter(run, "C1", curve.c1, 5);
  write_py_parameter(run, "C2", curve.c2, 5);
  write_py_parameter(run, "C3", curve.c3, 5);
  write_py_parameter(run, "Pus", curve.shallowUltimate, 3, units.forcePerLength);
  write_py_parameter(run, "Pud", curve.deepUltimate, 3, units.forcePerLength);
  write_py_parameter(run, "Pu", curve.ultimate, 3, units.forcePerLength);
  write_py_parameter(run, "p-multiplier", point.pMultiplier, 5);
  write_py_parameter(run, "y-multiplier", point.yMultiplier, 5);
  run.files.report.line();
  write_equivalent_depth_note(run);
}

void write_printed(Run& run, const PyPoint& point, const ApiSandNode& node) {
  write_parameters(run, point, node);
  const PyCurve curve = api_sand_printed_curve(node.curve, run.model.options.unitSystem,
                                               point.depth, point.pMultiplier, point.yMultiplier);
  const PyUnitTexts units = py_unit_texts(run.labels);
  TextFile& report = run.files.report;
  report.line("        y, " + units.length + "             p, " + units.forcePerLength);
  report.line("----------------    -----------------");
  PyPlotTexts texts;
  texts.line7 = "API sand";
  texts.line8 = "API sand";
  write_py_line7(run, curve.depth, curve.count, point.node, texts);
  for (int k = 1; k <= curve.count; ++k) {
    write_fixed_table_row(run, curve.y[k], curve.p[k]);
    write_py_line8(run, curve.y[k], curve.p[k], k, texts);
  }
  if (node.defaultK) {
    report.line();
    report.line("The above p-y curve was computed using the internal default value of k.");
    report.line();
  }
}

}  // namespace

void generate_api_sand(Run& run, int layer) {
  double slopeFactor = 0.0;
  SandWedge wedge;
  double previousResistance = 0.0;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    begin_layer_resistance(run, point);
    const ApiSandNode node = evaluate_node(run, point, slopeFactor, wedge);
    if (is_print_mode(run)) {
      write_printed(run, point, node);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response(run, point,
                      api_sand_modulus(node.curve, u, point.pMultiplier, point.yMultiplier));
    const double resistance = api_sand_reference_resistance(node.curve);
    add_resistance(run, point, resistance, previousResistance);
    mark_layer_curve(run, layer, resistance);
    previousResistance = resistance;
  });
}

}  // namespace korva
