// Generators of stiff clay layers above the water table (Welch and Reese 1972): "StfClyAW", the
// quarter-power curve alone, and "StfClyAK", the same curve bounded by the initial line k x y.
// Both evaluate the clay's properties at every node, hand the secant modulus to the solver and
// keep the layer's resistance sum for the layering correction; in print mode they report the
// curve with its parameters.
#include <numbers>
#include <optional>
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/stiff_clay_no_free_water.hpp"

namespace korva {

namespace {

// These must equal the thresholds in stiff_clay_no_water_modulus, or the small-deflection flag
// will disagree with the branch the modulus takes.
constexpr double kLimitingFraction = 0.00002;  // "StfClyAW": of the pile width
constexpr double kTinyDeflection = 1e-14;      // "StfClyAK"

// Keeps the inputs next to the curve so that print mode can report both.
struct StiffClayNode {
  StiffClayNoWaterParameters parameters;
  StiffClayNoWaterCurve curve;
  double trueDepth = 0.0;
};

// Reads c at the node, fails the input with error 13 on a zero cohesion and records any strength
// warning; the returned c feeds both the curve and the defaults.
double node_strength(PyContext& ctx, const PyPoint& point, bool withK) {
  const UndrainedStrength strength =
      undrained_strength_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag);
  const double c = strength.value;
  if (stiff_clay_no_water_cohesion_error(c, point.first)) {
    const auto text = stiff_clay_no_water_cohesion_error_text(withK);
    fail_criterion_input(ctx.diag, text, kStiffClayNoWaterCohesionError);
  }
  const bool atInterface = strength.onInterface;
  if (const int warning = stiff_clay_no_water_strength_warning(c, ctx.model.options.unitSystem,
                                                               atInterface, withK)) {
    // Warnings are recorded as negative codes, for example -3061.
    ctx.diag.record_warning(-warning);
  }
  return c;
}

// Epsilon-50 of the profile, or the default of the strength class. General units have none: the
// strain factor must then be given, else the run stops.
double node_strain_factor(PyContext& ctx, const PyPoint& point, double c) {
  // A strain factor of zero or below means the profile gives none.
  const double given = strain_factor_at(ctx.model, ctx.tip_depth(), point.depth);
  if (given > 0.0) return given;
  const std::optional<double> fallback =
      stiff_clay_no_water_default_strain_factor(c, ctx.model.options.unitSystem);
  // Code 99 is used when general units leave no default strain factor.
  if (!fallback) stop_run(ctx.diag, 99);
  return *fallback;
}

// "StfClyAK": the layer's k, or the default of the strength class when the top k is exactly 0
// (none with general units, where the input value stands).
double node_k(PyContext& ctx, const PyPoint& point, double c) {
  // The layer's k at this depth serves as-is unless the layer's top k is exactly zero.
  const double k = stiff_clay_layer_k(ctx, point.layer, point.depth);
  if (ctx.model.layers[point.layer].kTop != 0.0) return k;
  return stiff_clay_no_water_default_k(c, is_cyclic_loading(ctx.model.options),
                                       ctx.model.options.unitSystem)
      .value_or(k);
}

// Fills the curve parameters and mirrors each value into ctx.pile.soil. Strength is read first
// because the default strain factor and k depend on it.
StiffClayNode evaluate_node(PyContext& ctx, const PyPoint& point, bool withK) {
  StiffClayNode node;
  StiffClayNoWaterParameters& in = node.parameters;
  in.width = point.width;
  in.strength = node_strength(ctx, point, withK);
  NodeSoilState& soil = ctx.pile.soil;
  soil.pileWidth = in.width;
  soil.strength = in.strength;
  // The layering correction reads the strength of the layer's first node as its average.
  if (point.first) soil.averageStrength = in.strength;
  in.unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
  soil.averageUnitWeight = in.unitWeight;
  in.strainFactor = node_strain_factor(ctx, point, in.strength);
  in.initialLine = withK;
  if (withK) in.k = node_k(ctx, point, in.strength);

  node.trueDepth = point.trueDepth;
  soil.trueDepth = node.trueDepth;
  in.equivalentDepth = layering_depth(ctx, point);

  // The curve sees the ground slope minus the pile batter, not the slope alone.
  in.slope = ctx.model.slopeMinusBatter;
  in.deflection = point.deflection;
  in.cyclic = is_cyclic_loading(ctx.model.options);
  in.cycles = ctx.model.options.numCycles;
  // The finished curve is evaluated once per node and then only read.
  node.curve = stiff_clay_no_water_curve(in);
  return node;
}

void store_response(PyContext& ctx, const PyPoint& point, const StiffClayNoWaterCurve& curve) {
  const double u = relative_deflection(point);
  // Below these deflections the modulus comes from the small-deflection branch, and the flag
  // passed is false.
  const bool smallDeflection =
      curve.initialLine ? u < kTinyDeflection : u < kLimitingFraction * curve.width;
  set_soil_response(ctx, point,
                    stiff_clay_no_water_modulus(curve, u, point.pMultiplier, point.yMultiplier),
                    !smallDeflection);
}

void add_resistance(PyContext& ctx, const PyPoint& point, const StiffClayNoWaterCurve& current,
                    const StiffClayNoWaterCurve& previous) {
  // This branch replaces the layer's sum with the above-head value and skips the node shares.
  if (resistance_over_whole_layer(ctx, point.layer)) {
    // The average strength from the ground surface enters this sum only.
    const double ca = average_strength(ctx.model, ctx.tip_depth(), point.depth, ctx.diag);
    set_layer_resistance(ctx, point.layer,
                         stiff_clay_no_water_resistance_above_head(current.width, ca, current,
                                                                   first_layer_thickness(ctx)));
    return;
  }
  // The first node has no previous curve, so the default-built previous is never used.
  if (!point.first) {
    add_layer_resistance(
        ctx, point.layer,
        stiff_clay_no_water_resistance_share(previous, current, ctx.pile.grid.increment));
  }
  // Only the last node adds the remainder down to the layer bottom.
  if (point.last) {
    add_layer_resistance(
        ctx, point.layer,
        stiff_clay_no_water_closing_share(current, distance_to_layer_bottom(ctx, point)));
  }
}

// "StfClyAW": lengths with two characters of the length unit.
void add_parameters_without_k(results::PrintedPyCurve& record, const PyContext& ctx,
                              const PyPoint& point, const StiffClayNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  // Keeps only the first two characters of the length unit text.
  const std::string length = units.length.substr(0, 2);
  const StiffClayNoWaterParameters& in = node.parameters;
  const StiffClayNoWaterCurve& curve = node.curve;
  const AnalysisModel& model = ctx.model;
  // Angles are held in radians and printed in degrees.
  constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, length);
  add_py_value(record, "Depth below ground surface", node.trueDepth, 3, length);
  add_py_value(record, "Ground Slope Angle", model.groundSlopeAngle * kDegreesPerRadian, 3,
               "degrees");
  add_py_value(record, "Pile Batter Angle", model.pileBatterAngle * kDegreesPerRadian, 3,
               "degrees");
  add_py_value(record, "Effective Slope", model.slopeMinusBatter * kDegreesPerRadian, 3, "degrees");
  add_py_value(record, "Equivalent Depth", in.equivalentDepth, 3, length);
  add_py_value(record, "Diameter", in.width, 3, length);
  add_py_value(record, "Undrained cohesion, c", in.strength, 5, units.forcePerArea);
  add_py_value(record, "Average Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  add_py_value(record, "Epsilon-50", in.strainFactor, 5);
  add_py_value(record, "Pct", curve.shallowUltimate, 3, units.forcePerLength);
  add_py_value(record, "Pcd", curve.deepUltimate, 3, units.forcePerLength);
  add_py_value(record, "Pu", curve.ultimate, 3, units.forcePerLength);
  add_py_value(record, "y50", curve.y50, 5, units.length);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  if (is_cyclic_loading(model.options))
    add_py_value(record, "Number of cycles of loading", model.options.numCycles, 0);
}

// Unlike the other criterion, this prints the full length unit, adds k and omits the slope angles.
void add_parameters_with_k(results::PrintedPyCurve& record, const PyContext& ctx,
                           const PyPoint& point, const StiffClayNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const StiffClayNoWaterParameters& in = node.parameters;
  const StiffClayNoWaterCurve& curve = node.curve;
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below ground surface", node.trueDepth, 3, units.length);
  add_py_value(record, "Equivalent Depth", in.equivalentDepth, 3, units.length);
  add_py_value(record, "Diameter", in.width, 3, units.length);
  add_py_value(record, "Undrained cohesion, c", in.strength, 5, units.forcePerArea);
  add_py_value(record, "Average Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  // k is printed with no decimals.
  add_py_value(record, "k", in.k, 0, units.forcePerVolume);
  add_py_value(record, "Epsilon-50", in.strainFactor, 5);
  add_py_value(record, "Pct", curve.shallowUltimate, 3, units.forcePerLength);
  add_py_value(record, "Pcd", curve.deepUltimate, 3, units.forcePerLength);
  add_py_value(record, "Pu", curve.ultimate, 3, units.forcePerLength);
  add_py_value(record, "y50", curve.y50, 5, units.length);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  if (is_cyclic_loading(ctx.model.options))
    add_py_value(record, "Number of Cycles of Loading", ctx.model.options.numCycles, 0);
}

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const StiffClayNode& node, bool withK) {
  // The criterion code is used both for the record and for sampling the curve.
  const int32_t criterion = withK ? kStiffClayWithoutWaterK : kStiffClayWithoutWater;
  results::PrintedPyCurve record = printed_py_record(
      point, criterion, withK ? "stiff clay w/o free water with k" : "stiff clay w/o free water",
      is_cyclic_loading(ctx.model.options));
  if (withK) {
    add_parameters_with_k(record, ctx, point, node);
  } else {
    add_parameters_without_k(record, ctx, point, node);
  }
  set_py_points(record,
                stiff_clay_no_water_printed_curve(node.curve, point.depth, point.pMultiplier,
                                                  point.yMultiplier, criterion));
  return record;
}

// In print mode each node is only reported, so no response, resistance or previous curve is kept.
// Otherwise previous is updated last, after the node's trapezoid share has used it.
void generate(PyContext& ctx, int layer, bool withK) {
  StiffClayNoWaterCurve previous;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    begin_layer_resistance(ctx, point);
    const StiffClayNode node = evaluate_node(ctx, point, withK);
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, node, withK));
      return;
    }
    store_response(ctx, point, node.curve);
    add_resistance(ctx, point, node.curve, previous);
    // The layer is marked with this node's y50.
    mark_layer_curve(ctx, layer, node.curve.y50);
    previous = node.curve;
  });
}

}  // namespace

void generate_stiff_clay_without_water(PyContext& ctx, int layer) {
  // The quarter-power curve alone, with no initial line.
  generate(ctx, layer, false);
}

void generate_stiff_clay_without_water_k(PyContext& ctx, int layer) {
  // The same curve, bounded by the initial line k x_eq y.
  generate(ctx, layer, true);
}

}  // namespace korva
