// Generator of API sand layers ("API Sand", API RP-2A 1987): evaluates the sand's properties at
// every node, checks the friction angle and the ground slope, hands the secant modulus of the
// hyperbolic-tangent curve to the solver and keeps the layer's resistance sum for the layering
// correction; in print mode it reports the curve with its parameters.
#include <cmath>
#include <numbers>
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/api_sand.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Converts the friction angle, which the model gives in degrees, to the radians the curve uses.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// One node's evaluation, shared by the print path and the solver path. The degrees and the
// default-k flag are kept only for the report.
struct ApiSandNode {
  ApiSandParameters parameters;
  ApiSandCurve curve;
  double frictionDegrees = 0.0;
  bool defaultK = false;
};

// Properties, checks and curve of one node (printed depth). `slopeFactor` (F of the wedge on
// sloping ground) and `wedge` (formed again only when the friction angle changes) are carried
// from node to node.
ApiSandNode evaluate_node(PyContext& ctx, const PyPoint& point, double& slopeFactor,
                          SandWedge& wedge) {
  ApiSandNode node;
  ApiSandParameters& in = node.parameters;
  in.width = point.width;
  in.unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
  // The angle is kept in degrees for the warning check and the printout. Only its radian form
  // feeds the curve.
  node.frictionDegrees = friction_angle_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag);
  in.frictionAngle = node.frictionDegrees * kRadiansPerDegree;

  // A nonzero check only records a warning, passed as the negated code, and evaluation continues.
  if (api_sand_friction_warning(node.frictionDegrees) != 0) {
    ctx.diag.record_warning(-kApiSandFrictionWarning);
  }
  // k is fetched before the friction error check. useDefault is remembered so the printout can add
  // the default-k note.
  const SandLayerK k = sand_layer_k(ctx, point.layer, point.depth);
  node.defaultK = k.useDefault;
  // fail_criterion_input ends the run, as the [[noreturn]] failure helpers of the cemented silt
  // generator rely on.
  if (api_sand_friction_error(in.frictionAngle, point.first)) {
    fail_criterion_input(ctx.diag, api_sand_friction_error_text(point.layer),
                         kApiSandFrictionError);
  }

  // The wedge must be formed before the soil state is stored, because store_sand_soil_state
  // records this node's wedge.
  wedge = sand_wedge(in.frictionAngle, wedge);
  in.trueDepth = point.trueDepth;
  store_sand_soil_state(ctx, in.width, in.unitWeight, in.trueDepth, wedge);
  // The equivalent depth from the layering correction drives the curve. The true depth stays with
  // the wedge state.
  in.equivalentDepth = layering_depth(ctx, point);

  in.slope = ctx.model.slopeMinusBatter;
  // On flat ground no slope check runs, and slopeFactor keeps its previous value, which is 0 until
  // a sloping node updates it.
  if (api_sand_sloping(in.slope)) {
    if (api_sand_slope_error(in.frictionAngle, in.slope, point.layer)) {
      fail_criterion_input(ctx.diag, api_sand_slope_error_text(point.layer), kApiSandSlopeError);
    }
    // F is updated from the previous node's F, the sign of this node's deflection, the slope and
    // tan beta.
    slopeFactor = api_sand_slope_factor(slopeFactor, point.deflection, in.slope, wedge.tanBeta);
  }
  in.slopeFactor = slopeFactor;

  in.k = k.value;
  // A zero k counts as not given and is replaced by the default from the friction angle and unit
  // weight.
  if (in.k == 0.0) in.k = default_sand_k_or_stop(ctx, in.frictionAngle, in.unitWeight);
  in.cyclic = is_cyclic_loading(ctx.model.options);
  node.curve = api_sand_curve(in, wedge);
  return node;
}

// Accumulates the layer's resistance integral node by node. When the whole layer is handled at
// once, half of current times the first layer thickness is stored; for example, current = 12 and
// thickness = 3 give 18. Otherwise each node after the first adds the trapezoid share over the
// grid increment. The last node adds a rectangle down to the layer bottom.
void add_resistance(PyContext& ctx, const PyPoint& point, double current, double previous) {
  if (resistance_over_whole_layer(ctx, point.layer)) {
    set_layer_resistance(ctx, point.layer, 0.5 * current * first_layer_thickness(ctx));
    return;
  }
  if (!point.first) {
    add_layer_resistance(ctx, point.layer,
                         trapezoid_share(previous, current, ctx.pile.grid.increment));
  }
  if (point.last) {
    add_layer_resistance(ctx, point.layer, distance_to_layer_bottom(ctx, point) * current);
  }
}

// Collects the node's inputs and curve values for the report. The printed points come from
// api_sand_printed_curve with the node's depth and multipliers.
results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const ApiSandNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const ApiSandParameters& in = node.parameters;
  const ApiSandCurve& curve = node.curve;
  results::PrintedPyCurve record =
      printed_py_record(point, kApiSand, "API sand", is_cyclic_loading(ctx.model.options));
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below ground surface", point.trueDepth, 3, units.length);
  add_py_slope_angles(record, ctx.model);
  add_py_value(record, "Equivalent Depth (see note)", in.equivalentDepth, 3, units.length);
  add_py_value(record, "Diameter", in.width, 3, units.length);
  add_py_value(record, "Friction Angle phi", node.frictionDegrees, 3, "deg.");
  add_py_value(record, "Avg. Eff. Unit Wt.", in.unitWeight, 5, units.forcePerVolume);
  add_py_value(record, "A", curve.factorA, 5);
  add_py_value(record, "k", in.k, 3, units.forcePerVolume);
  add_py_value(record, "C1", curve.c1, 5);
  add_py_value(record, "C2", curve.c2, 5);
  add_py_value(record, "C3", curve.c3, 5);
  add_py_value(record, "Pus", curve.shallowUltimate, 3, units.forcePerLength);
  add_py_value(record, "Pud", curve.deepUltimate, 3, units.forcePerLength);
  add_py_value(record, "Pu", curve.ultimate, 3, units.forcePerLength);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  // Only one of the below-rock or equivalent-depth notes is added, chosen by whether any rock lies
  // above.
  add_py_note(record,
              ctx.pile.layering.rockAboveCount > 0 ? results::PyNote::kBelowRock
                                                   : results::PyNote::kEquivalentDepth,
              0);
  // The default-k note appears only when sand_layer_k reported useDefault.
  if (node.defaultK) add_py_note(record, results::PyNote::kDefaultK, 0);
  set_py_points(record, api_sand_printed_curve(curve, ctx.model.options.unitSystem, point.depth,
                                               point.pMultiplier, point.yMultiplier));
  return record;
}

}  // namespace

// slopeFactor, wedge and previousResistance live across the loop, so each node sees the previous
// node's values. All three start from zero or default values at the layer's first node.
void generate_api_sand(PyContext& ctx, int layer) {
  double slopeFactor = 0.0;
  SandWedge wedge;
  double previousResistance = 0.0;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    // Starts the node's resistance bookkeeping before evaluation, in both print and solver modes.
    begin_layer_resistance(ctx, point);
    const ApiSandNode node = evaluate_node(ctx, point, slopeFactor, wedge);
    // Print mode returns right after reporting. No soil response, resistance sum or layer mark is
    // made.
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, node));
      return;
    }
    // The secant modulus is taken at the node's relative deflection with its p and y multipliers.
    const double u = relative_deflection(point);
    set_soil_response(ctx, point,
                      api_sand_modulus(node.curve, u, point.pMultiplier, point.yMultiplier));
    // This reference resistance feeds both the layer sum and the layer mark.
    const double resistance = api_sand_reference_resistance(node.curve);
    add_resistance(ctx, point, resistance, previousResistance);
    mark_layer_curve(ctx, layer, resistance);
    // Kept so the next node's trapezoid uses this node as its upper end.
    previousResistance = resistance;
  });
}

}  // namespace korva
