// Generator of stiff clay layers below free water ("StfClyBW", Reese, Cox and Koop 1975):
// evaluates the clay's properties at every node, with the average strength from the ground
// surface in the first layer and over the layer's own nodes below it, hands the secant modulus of
// the static or cyclic curve to the solver and keeps the layer's resistance sum for the layering
// correction; in print mode it reports the curve with its parameters.
#include <optional>
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/stiff_clay_free_water.hpp"

namespace korva {

namespace {

// Keeps one node's inputs together with the curve built from them, so the print and the resistance
// sum read the same values.
struct StiffClayNode {
  StiffClayWaterParameters parameters;
  StiffClayWaterCurve curve;
  double trueDepth = 0.0;
};

// Reads c at the node, raises Input Data Error 14 for a near-zero strength after the layer's first
// node, and records any strength warning as a negated code unless the depth lies on an interface.
double node_strength(PyContext& ctx, const PyPoint& point) {
  const UndrainedStrength strength =
      undrained_strength_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag);
  const double c = strength.value;
  const int32_t units = ctx.model.options.unitSystem;
  if (stiff_clay_water_cohesion_error(c, point.first)) {
    fail_criterion_input(ctx.diag, kStiffClayWaterCohesionErrorLines, kStiffClayWaterCohesionError);
  }
  const bool atInterface = strength.onInterface;
  if (const int warning = stiff_clay_water_strength_warning(c, units, atInterface)) {
    ctx.diag.record_warning(-warning);
  }
  return c;
}

// Average strength: from the ground surface in layer 1 (at the node's distance along the pile),
// otherwise over the layer's own nodes from its first.
double node_average_strength(PyContext& ctx, const PyPoint& point, double c,
                             LayerAverageStrength& layerAverage) {
  if (point.layer == 1)
    return average_strength(ctx.model, ctx.tip_depth(), point.distance, ctx.diag);
  // layerAverage is restarted at each layer's first node, so an average below layer 1 never
  // includes nodes of another layer.
  if (point.first) {
    layerAverage = start_layer_average_strength(point.depth, c);
    return c;
  }
  return add_to_layer_average_strength(layerAverage, point.depth, c);
}

// The layer's k, or the default of the strength class when the top k is not positive (none with
// general units, where the input value stands).
double node_k(PyContext& ctx, const PyPoint& point, double c) {
  // The layer's k is evaluated first so that general units, which have no default, keep it.
  const double k = stiff_clay_layer_k(ctx, point.layer, point.depth);
  // Only the layer's top k is tested; a positive top keeps the layer's k at every node of that
  // layer.
  if (ctx.model.layers[point.layer].kTop > 0.0) return k;
  const std::optional<double> fallback = stiff_clay_water_default_k(
      c, is_cyclic_loading(ctx.model.options), ctx.model.options.unitSystem);
  return fallback.value_or(k);
}

// c is evaluated first because the average strength, the default k and the default epsilon-50 all
// depend on it. The curve is built last, from the complete parameters.
StiffClayNode evaluate_node(PyContext& ctx, const PyPoint& point,
                            LayerAverageStrength& layerAverage) {
  StiffClayNode node;
  StiffClayWaterParameters& in = node.parameters;
  in.width = point.width;
  in.strength = node_strength(ctx, point);
  in.unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
  in.averageStrength = node_average_strength(ctx, point, in.strength, layerAverage);
  in.k = node_k(ctx, point, in.strength);
  node.trueDepth = point.trueDepth;
  in.strainFactor = strain_factor_at(ctx.model, ctx.tip_depth(), point.depth);
  if (in.strainFactor <= 0.0) {
    in.strainFactor =
        stiff_clay_water_default_strain_factor(in.strength, ctx.model.options.unitSystem)
            .value_or(in.strainFactor);
  }

  // The node's width, strengths, unit weight and depth are stored in the pile's shared soil state
  // before layering_depth is called with the same context.
  NodeSoilState& soil = ctx.pile.soil;
  soil.pileWidth = in.width;
  soil.strength = in.strength;
  soil.averageStrength = in.averageStrength;
  soil.averageUnitWeight = in.unitWeight;
  soil.trueDepth = node.trueDepth;
  in.equivalentDepth = layering_depth(ctx, point);

  in.slope = ctx.model.slopeMinusBatter;
  in.deflection = point.deflection;
  in.cyclic = is_cyclic_loading(ctx.model.options);
  node.curve = stiff_clay_water_curve(in);
  return node;
}

void add_resistance(PyContext& ctx, const PyPoint& point, const StiffClayNode& current,
                    const StiffClayWaterCurve& previous) {
  // When this holds, the layer's resistance is set once from the above-head formula with the first
  // layer's thickness, replacing any sum, and the per-node shares are skipped.
  if (resistance_over_whole_layer(ctx, point.layer)) {
    const StiffClayWaterParameters& in = current.parameters;
    set_layer_resistance(
        ctx, point.layer,
        stiff_clay_water_resistance_above_head(in.width, in.averageStrength, current.curve,
                                               first_layer_thickness(ctx)));
    return;
  }
  // The first node has no earlier curve in this layer, so it adds no trapezoid; a one-node layer
  // gets only the closing share.
  if (!point.first) {
    add_layer_resistance(
        ctx, point.layer,
        stiff_clay_water_resistance_share(previous, current.curve, ctx.pile.grid.increment));
  }
  if (point.last) {
    add_layer_resistance(
        ctx, point.layer,
        stiff_clay_water_closing_share(current.curve, distance_to_layer_bottom(ctx, point)));
  }
}

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const StiffClayNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const StiffClayWaterParameters& in = node.parameters;
  const StiffClayWaterCurve& curve = node.curve;
  const bool cyclic = is_cyclic_loading(ctx.model.options);
  results::PrintedPyCurve record =
      printed_py_record(point, kStiffClayWithWater, "stiff clay with free water", cyclic);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below ground surface", node.trueDepth, 3, units.length);
  add_py_value(record, "Equivalent Depth", in.equivalentDepth, 3, units.length);
  add_py_value(record, "Diameter", in.width, 3, units.length);
  add_py_value(record, "c (at curve depth)", in.strength, 3, units.forcePerArea);
  add_py_value(record, "Avergage c", in.averageStrength, 3, units.forcePerArea);
  add_py_value(record, "Average Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  add_py_value(record, "k", in.k, 3, units.forcePerVolume);
  add_py_value(record, "Epsilon50", in.strainFactor, 5);
  add_py_value(record, "y50", curve.y50, 3, units.length);
  add_py_value(record, "As", curve.as, 3);
  // Ac is printed for static loading too, labelled as not used.
  add_py_value(record, cyclic ? "Ac" : "Ac (not used)", curve.ac, 5);
  add_py_value(record, "pct", curve.shallowUltimate, 3, units.forcePerLength);
  add_py_value(record, "pcd", curve.deepUltimate, 3, units.forcePerLength);
  add_py_value(record, "pc", curve.ultimate, 3, units.forcePerLength);
  add_py_value(record, "pu", curve.residual, 3, units.forcePerLength);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  if (cyclic) {
    add_py_value(record, "Number of Cycles of Loading", ctx.model.options.numCycles, 0);
  }
  set_py_points(record, stiff_clay_water_printed_curve(node.curve, point.depth, point.pMultiplier,
                                                       point.yMultiplier));
  return record;
}

}  // namespace

// Runs once per layer, so layerAverage and previous start empty for each layer. In print mode a
// node is only reported: no modulus, resistance or layer mark is set, and previous is not
// advanced. Otherwise the secant modulus at the node's relative deflection goes to the solver and
// the resistance share is added. The layer is then marked with y50, and the curve becomes previous
// for the next node's trapezoid.
void generate_stiff_clay_with_water(PyContext& ctx, int layer) {
  LayerAverageStrength layerAverage;
  StiffClayWaterCurve previous;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    begin_layer_resistance(ctx, point);
    const StiffClayNode node = evaluate_node(ctx, point, layerAverage);
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, node));
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response(
        ctx, point, stiff_clay_water_modulus(node.curve, u, point.pMultiplier, point.yMultiplier));
    add_resistance(ctx, point, node, previous);
    mark_layer_curve(ctx, layer, node.curve.y50);
    previous = node.curve;
  });
}

}  // namespace korva
