// Generator of sand layers after Reese, Cox and Koop ("Sand"): evaluates the sand's properties at
// every node, checks the friction angle and the ground slope, hands the secant modulus of the
// four-branch curve to the solver and keeps the layer's resistance sum for the layering
// correction; in print mode it reports the curve with its parameters.
#include <cmath>
#include <numbers>
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/sand_reese.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTinyDeflection = 1e-14;
// Beyond this slope the wedge uses the active coefficient of sloping ground.
constexpr double kSlopingGround = 1e-10;

struct SandNode {
  ReeseSandParameters parameters;
  ReeseSandCurve curve;
  double frictionDegrees = 0.0;
  bool defaultK = false;
};

void check_friction_angle(PyContext& ctx, double frictionAngle, double degrees) {
  if (reese_sand_friction_error(frictionAngle)) {
    write_message_lines(ctx.diag, kReeseSandFrictionErrorLines);
    fail_input(ctx.diag, kReeseSandFrictionError);
  }
  if (reese_sand_friction_warning(degrees) != 0) {
    write_message_lines(ctx.diag, kReeseSandFrictionWarningLines);
    ctx.diag.record_warning(-kReeseSandFrictionWarning);
  }
}

void check_slope(PyContext& ctx, double frictionAngle, double slope, int layer) {
  if (!reese_sand_slope_error(frictionAngle, slope, layer)) return;
  fail_criterion_input(ctx.diag, reese_sand_slope_error_text(layer), kReeseSandSlopeError);
}

// The wedge quantities the layering correction reads; on sloping ground the wedge's active
// coefficient is that of the slope until the flow-around resistance resets it.
void fill_soil_state(PyContext& ctx, const ReeseSandParameters& in, const SandWedge& wedge) {
  store_sand_soil_state(ctx, in.width, in.unitWeight, in.trueDepth, wedge);
  NodeSoilState& soil = ctx.pile.soil;
  const double s = std::abs(in.slope);
  if (s > kSlopingGround) {
    soil.ka = sloping_ground_active_coefficient(s, sand_slope_margin(wedge.frictionAngle, s));
  }
}

// Properties, checks and curve of one node (printed depth). `slopeFactor` (F of the wedge on
// sloping ground) and `wedge` (formed again only when the friction angle changes) are carried
// from node to node.
SandNode evaluate_node(PyContext& ctx, const PyPoint& point, double& slopeFactor,
                       SandWedge& wedge) {
  SandNode node;
  ReeseSandParameters& in = node.parameters;
  in.width = point.width;
  in.unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
  node.frictionDegrees = friction_angle_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag);
  in.frictionAngle = node.frictionDegrees * kRadiansPerDegree;

  const SandLayerK k = sand_layer_k(ctx, point.layer, point.depth);
  node.defaultK = k.useDefault;
  in.k = k.useDefault ? default_sand_k_or_stop(ctx, in.frictionAngle, in.unitWeight) : k.value;

  check_friction_angle(ctx, in.frictionAngle, node.frictionDegrees);
  in.slope = ctx.model.slopeMinusBatter;
  check_slope(ctx, in.frictionAngle, in.slope, point.layer);

  wedge = sand_wedge(in.frictionAngle, wedge);
  in.trueDepth = point.trueDepth;
  fill_soil_state(ctx, in, wedge);
  in.equivalentDepth = layering_depth(ctx, point);
  ctx.pile.soil.ka = wedge.ka;

  slopeFactor = reese_sand_slope_factor(slopeFactor, point.deflection, in.slope, wedge.tanBeta);
  in.slopeFactor = slopeFactor;
  in.cyclic = is_cyclic_loading(ctx.model.options);
  node.curve = reese_sand_curve(in, wedge);
  return node;
}

// Secant modulus with the criterion's own guards: a modulus that is not a number ends the run
// with 99 and names the node; the initial slope used at zero deflection ends it with 229.
void store_response(PyContext& ctx, const PyPoint& point, const ReeseSandCurve& curve) {
  const double u = relative_deflection(point);
  const double modulus = reese_sand_modulus(curve, u, point.pMultiplier, point.yMultiplier);
  if (std::isnan(modulus)) {
    if (u < kTinyDeflection) {
      ctx.report.line(kModulusNotANumber);
      stop_run(ctx.diag, 229);
    }
    ctx.report.line(std::string(kReeseSandModulusNotANumber) + default_integer(point.node));
    stop_run(ctx.diag, 99);
  }
  set_soil_response(ctx, point, modulus);
}

void add_resistance(PyContext& ctx, const PyPoint& point, const ReeseSandCurve& current,
                    const ReeseSandCurve& previous) {
  if (resistance_over_whole_layer(ctx, point.layer)) {
    set_layer_resistance(ctx, point.layer,
                         reese_sand_resistance_above_head(current, first_layer_thickness(ctx)));
    return;
  }
  if (!point.first) {
    add_layer_resistance(ctx, point.layer,
                         reese_sand_resistance_share(previous, current, ctx.pile.grid.increment));
  }
  if (point.last) {
    add_layer_resistance(ctx, point.layer,
                         reese_sand_closing_share(current, distance_to_layer_bottom(ctx, point)));
  }
}

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const SandNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const ReeseSandParameters& in = node.parameters;
  const ReeseSandCurve& curve = node.curve;
  const bool cyclic = is_cyclic_loading(ctx.model.options);
  results::PrintedPyCurve record = printed_py_record(point, kSandReese, "sand", cyclic);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below ground surface", point.trueDepth, 3, units.length);
  add_py_slope_angles(record, ctx.model);
  add_py_value(record, "Equivalent Depth (see note)", in.equivalentDepth, 3, units.length);
  add_py_value(record, "Pile Diameter, b", in.width, 3, units.length);
  add_py_value(record, "Angle of Friction", node.frictionDegrees, 3, "degrees");
  add_py_value(record, "Avg. Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  add_py_value(record, "kpy", in.k, 3, units.forcePerVolume);
  add_py_value(record, "K active", curve.wedge.ka, 3);
  add_py_value(record, "K passive", curve.wedge.kp, 3);
  add_py_value(record, "K0", curve.wedge.k0, 3);
  const SandUltimate& ps = curve.resistance;
  add_py_value(record, "Pst", ps.shallow, 3, units.forcePerLength);
  add_py_value(record, "Psd", ps.deep, 3, units.forcePerLength);
  add_py_value(record,
               ps.deep > ps.shallow ? "Ps = Pst (shallow controls)" : "Ps = Psd (deep controls)",
               ps.governing, 3, units.forcePerLength);
  add_py_value(record, cyclic ? "A (cyclic)" : "A (static)", curve.factorA, 4);
  add_py_value(record, cyclic ? "B (cyclic)" : "B (static)", curve.factorB, 4);
  add_py_value(record, "C = pm/(ym^(1/n))", curve.parabola, 4);
  add_py_value(record, "n = pm/(m ym)", curve.exponent, 4);
  add_py_value(record, "m = (pu-pm)/(yu-ym)", curve.lineSlope, 4);
  add_py_value(record, "yk = [c/(kx)]^(n/(n-1))", curve.yk, 4, units.length);
  add_py_value(record, "pk", curve.pk, 3, units.forcePerLength);
  add_py_value(record, "ym = b/60", curve.ym, 4, units.length);
  add_py_value(record, "pm = B ps", curve.intermediate, 3, units.forcePerLength);
  add_py_value(record, "yu = 3b/80", curve.yu, 4, units.length);
  add_py_value(record, "pu = A Ps", curve.ultimate, 3, units.forcePerLength);
  add_py_value(record, "Es,lim", curve.initialSlope, 3, units.forcePerLengthPerLength);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  add_py_note(record,
              ctx.pile.layering.rockAboveCount > 0 ? results::PyNote::kBelowRock
                                                   : results::PyNote::kEquivalentDepth,
              0);
  const ReeseSandPrintedCurve printed =
      reese_sand_printed_curve(curve, point.depth, point.pMultiplier, point.yMultiplier);
  set_py_points(record, printed.curve);
  if (printed.footnote) add_py_note(record, results::PyNote::kInitialLinePoints, 0);
  if (node.defaultK) add_py_note(record, results::PyNote::kDefaultK, 0);
  return record;
}

}  // namespace

void generate_sand(PyContext& ctx, int layer) {
  double slopeFactor = 0.0;
  SandWedge wedge;
  ReeseSandCurve previous;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    begin_layer_resistance(ctx, point);
    const SandNode node = evaluate_node(ctx, point, slopeFactor, wedge);
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, node));
      return;
    }
    store_response(ctx, point, node.curve);
    add_resistance(ctx, point, node.curve, previous);
    mark_layer_curve(ctx, layer, node.curve.ultimate);
    previous = node.curve;
  });
}

}  // namespace korva
