// Generator of cemented silt layers ("Cem Silt"): evaluates cohesion, friction angle and unit
// weight at every node, checks them and the ground slope, hands the secant modulus of the curve
// to the solver and keeps the layer's resistance sum for the layering correction; in print mode it
// reports the curve with its parameters.
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "pile/empirical_factors.hpp"
#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/cemented_silt.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/sand_reese.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Converts the model's friction angle from degrees to radians for the curve and the slope checks.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// One node's evaluation, shared by the print and solver paths. The degrees are kept for the
// printout and the default k.
struct SiltNode {
  CementedSiltParameters parameters;
  CementedSiltCurve curve;
  double frictionDegrees = 0.0;
};

// Reports the layer, the depth and the offending cohesion in fixed-width fields, then ends the run
// with code 48.
[[noreturn]] void fail_cohesion(PyContext& ctx, int layer, double x, double c) {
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
  fail_criterion_input(ctx.diag, lines, kCementedSiltCohesionError);
}

[[noreturn]] void fail_friction(PyContext& ctx) {
  const std::string_view lines[] = {
      "**** Input Data Error No. 10 ****",
      "",
      "Problem:  A negative or zero value was input for the friction angle for a silt.",
      "",
      "Solution:  Please revise and correct the input data.  ",
      "Both cohesion and friction angle must be non-zero for the cemented silt soil.",
  };
  fail_criterion_input(ctx.diag, lines, kCementedSiltFrictionError);
}

// The layer number goes into the text; the run ends with input error 11.
[[noreturn]] void fail_slope_input(PyContext& ctx, int layer) {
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
  fail_criterion_input(ctx.diag, lines, kCementedSiltSlopeInputError);
}

// Unlike the input errors, the lines are written to both the diagnostics and the report, then the
// run ends as runtime error 23.
[[noreturn]] void fail_slope_runtime(PyContext& ctx, int layer) {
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
  write_message_lines(ctx.diag, lines);
  write_lines(ctx.report, lines);
  fail_runtime(ctx.diag, kCementedSiltSlopeRuntimeError);
}

// With general units there is no default k: the layer would resist nothing.
[[noreturn]] void fail_default_k(PyContext& ctx, int layer) {
  const std::vector<std::string> lines = {
      "**** Input Data Error No. 73 ****",
      "",
      "Problem:  No value of k was input for cemented silt layer " + std::to_string(layer) + ",",
      "          and default values of k cannot be computed in general units.",
      "",
      "Solution:  Enter a non-zero value of k for the layer, or select US customary or SI units.",
  };
  fail_criterion_input(ctx.diag, lines, kCementedSiltDefaultKError);
}

// k of the layer at x: the input value (a missing bottom value takes the top one, in the model as
// well), or the default from the soil's strength and friction.
double layer_k(PyContext& ctx, const PyPoint& point, const CementedSiltParameters& in,
               double degrees) {
  // A non-const reference: the fill-in of kBottom below changes the model itself.
  SoilLayer& soil = ctx.model.layers[point.layer];
  if (soil.kTop > 0.0) {
    // Because the model is updated, later nodes and later runs over this layer find kBottom
    // already set.
    if (soil.kBottom == 0.0) soil.kBottom = soil.kTop;
    // The value is taken between kTop at topDepth and kBottom at bottomDepth at the node's depth.
    return interpolated_layer_k(soil.kTop, soil.kBottom, soil.topDepth, soil.bottomDepth,
                                point.depth);
  }
  const int32_t units = ctx.model.options.unitSystem;
  // Defaults exist only for US customary and SI units; any other system stops here with error 73.
  if (units != kUsCustomary && units != kSi) fail_default_k(ctx, point.layer);
  // The default reads the strength and unit weight already in `in`, so evaluate_node must set them
  // before calling layer_k.
  return cemented_silt_default_k(in.strength, degrees, in.unitWeight,
                                 is_cyclic_loading(ctx.model.options), units);
}

// Runs the runtime check first: |slope| greater than phi always stops. Only a node with no
// cohesion goes on to the margin test.
void check_slope(PyContext& ctx, const PyPoint& point, const CementedSiltParameters& in) {
  const double s = std::abs(in.slope);
  if (s > in.frictionAngle) fail_slope_runtime(ctx, point.layer);
  // The margin is wanted only for a cohesionless node: its cosines are not formed otherwise.
  if (in.strength <= 0.0 && sand_slope_margin(in.frictionAngle, s) < 1e-10) {
    fail_slope_input(ctx, point.layer);
  }
}

// The active coefficient is recomputed only on sloping ground; on flat ground ka keeps whatever
// value it held. Strength is stored at every node.
void store_soil_state(PyContext& ctx, const CementedSiltParameters& in, const SandWedge& wedge) {
  store_sand_soil_state(ctx, in.width, in.unitWeight, in.trueDepth, wedge);
  const double s = std::abs(in.slope);
  if (s > 1e-10) {
    ctx.pile.soil.ka = sloping_ground_active_coefficient(s, sand_slope_margin(in.frictionAngle, s));
  }
  ctx.pile.soil.strength = in.strength;
}

// Properties, checks and curve of one node. `slopeFactor` (F of the wedge on sloping ground) and
// `wedge` (formed again only when the friction angle changes) are carried from node to node.
SiltNode evaluate_node(PyContext& ctx, const PyPoint& point, double& slopeFactor,
                       SandWedge& wedge) {
  SiltNode node;
  CementedSiltParameters& in = node.parameters;
  in.width = point.width;
  in.trueDepth = point.trueDepth;
  in.strength = undrained_strength_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag).value;
  in.unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
  node.frictionDegrees = friction_angle_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag);
  in.frictionAngle = node.frictionDegrees * kRadiansPerDegree;
  // k comes after strength, unit weight and friction, since its default needs all three.
  in.k = layer_k(ctx, point, in, node.frictionDegrees);

  // Zero cohesion is tolerated exactly at the layer's top depth. It is an error only below it.
  if (in.strength < 1e-10 && point.depth > ctx.model.layers[point.layer].topDepth) {
    fail_cohesion(ctx, point.layer, point.depth, in.strength);
  }
  // Unlike cohesion, friction is checked at every node including the top.
  if (in.frictionAngle < 1e-10) fail_friction(ctx);
  in.slope = ctx.model.slopeMinusBatter;
  // The slope is checked before the wedge is formed, so an invalid slope never reaches sand_wedge.
  check_slope(ctx, point, in);

  wedge = sand_wedge(in.frictionAngle, wedge);
  store_soil_state(ctx, in, wedge);
  in.equivalentDepth = layering_depth(ctx, point);
  in.deflection = point.deflection;
  // F is updated at every node, flat ground included, using the magnitude of tan beta.
  slopeFactor =
      reese_sand_slope_factor(slopeFactor, point.deflection, in.slope, std::abs(wedge.tanBeta));
  in.slopeFactor = slopeFactor;
  // J is taken from the run's soft-clay setting instead of the 0.5 default of the parameters.
  in.j = ctx.py.softClayJ;
  in.cyclic = is_cyclic_loading(ctx.model.options);
  node.curve = cemented_silt_curve(in, wedge);
  return node;
}

// Sums pu over the layer for the layering correction. In the whole-layer case it stores half of (3
// c b + pu) times the first layer thickness; for example, c = 10, b = 2, pu = 100 and thickness 4
// give 0.5 × 160 × 4 = 320. Otherwise it adds trapezoids between nodes and a rectangle to the
// layer bottom at the last node.
void add_resistance(PyContext& ctx, const PyPoint& point, const SiltNode& node, double previous) {
  const double pu = node.curve.ultimate;
  if (resistance_over_whole_layer(ctx, point.layer)) {
    const double c = node.parameters.strength;
    const double b = node.parameters.width;
    set_layer_resistance(ctx, point.layer, 0.5 * (3.0 * c * b + pu) * first_layer_thickness(ctx));
    return;
  }
  if (!point.first) {
    add_layer_resistance(ctx, point.layer, trapezoid_share(previous, pu, ctx.pile.grid.increment));
  }
  if (point.last) add_layer_resistance(ctx, point.layer, distance_to_layer_bottom(ctx, point) * pu);
}

// The strain factor of the node, or its default from the cohesion: reported, not used by the curve.
double printed_strain_factor(const PyContext& ctx, const PyPoint& point, double strength) {
  // A positive input wins. Otherwise the default from cohesion is used, and under general units
  // value_or hands back the non-positive input itself.
  const double input = strain_factor_at(ctx.model, ctx.tip_depth(), point.depth);
  if (input > 0.0) return input;
  return cemented_silt_default_strain_factor(strength, ctx.model.options.unitSystem)
      .value_or(input);
}

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const SiltNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const CementedSiltParameters& in = node.parameters;
  const CementedSiltCurve& curve = node.curve;
  results::PrintedPyCurve record = printed_py_record(point, kCementedSilt, "cemented silt",
                                                     is_cyclic_loading(ctx.model.options));
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below ground surface", point.trueDepth, 3, units.length);
  add_py_value(record, "Equivalent Depth, x", in.equivalentDepth, 3, units.length);
  add_py_value(record, "Pile Diameter, B", in.width, 3, units.length);
  add_py_value(record, "Cohesion, c", in.strength, 3, units.forcePerArea);
  add_py_value(record, "Angle of Friction, phi", node.frictionDegrees, 3, "deg.");
  add_py_value(record, "Avg. Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  add_py_value(record, "k (interp. from input)", in.k, 3, units.forcePerVolume);
  add_py_value(record, "Epsilon50 (interp.)", printed_strain_factor(ctx, point, in.strength), 5);
  add_py_value(record, "x/B ratio", in.equivalentDepth / in.width, 3);
  add_py_value(record, "A parameter = fn(x/B)", curve.factorA, 3);
  // B is computed only for the printout; the curve uses A alone.
  add_py_value(record, "B parameter = fn(x/B)",
               reese_coefficient(in.equivalentDepth, in.width, reese_b_row(in.cyclic)), 3);
  add_py_value(record, "m", curve.lineSlope, 3);
  add_py_value(record, "n", curve.exponent, 3);
  add_py_value(record, "Cbar", cemented_silt_parabola_coefficient(curve), 5);
  add_py_value(record, "yk", curve.yk, 5, units.length);
  add_py_value(record, "Pu", curve.ultimate, 3, units.forcePerLength);
  add_py_value(record, "Pc", curve.frictional.governing, 3, units.forcePerLength);
  add_py_value(record, "ym = b/60", curve.ym, 5, units.length);
  add_py_value(record, "pm", curve.intermediate, 3, units.forcePerLength);
  add_py_value(record, "yu = 3b/80", curve.yu, 5, units.length);
  add_py_value(record, "Pu,c", curve.cohesive, 3, units.forcePerLength);
  add_py_value(record, "Pu,phi", curve.frictional.governing, 3, units.forcePerLength);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  // The printed points apply the node's multipliers to cemented_silt_p at the sample deflections.
  set_py_points(record, sample_py_curve(point.depth, kCementedSilt, cemented_silt_samples(curve),
                                        point.pMultiplier, point.yMultiplier,
                                        [&curve](double u) { return cemented_silt_p(curve, u); }));
  return record;
}

}  // namespace

// slopeFactor, wedge and previousUltimate persist across the layer's nodes, so F and the
// trapezoids depend on node order.
void generate_cemented_silt(PyContext& ctx, int layer) {
  double slopeFactor = 0.0;
  SandWedge wedge;
  double previousUltimate = 0.0;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    begin_layer_resistance(ctx, point);
    const SiltNode node = evaluate_node(ctx, point, slopeFactor, wedge);
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, node));
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        ctx, point, cemented_silt_modulus(node.curve, u, point.pMultiplier, point.yMultiplier),
        true);
    // The trapezoid uses the previous node's pu, which is updated only after this call.
    add_resistance(ctx, point, node, previousUltimate);
    mark_layer_curve(ctx, layer, node.curve.ultimate);
    previousUltimate = node.curve.ultimate;
  });
}

}  // namespace korva
