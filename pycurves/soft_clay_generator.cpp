// Generator of soft clay layers ("SoftClay", Matlock 1970): evaluates the clay's properties at
// every node, hands the secant modulus of the cube-root curve to the solver and keeps the layer's
// resistance sum for the layering correction; in print mode it reports the curve. The soft clay
// with J criterion runs the same generator with its own variant (J from the profile, wording).
#include "pycurves/soft_clay_generator.hpp"

#include <iterator>
#include <optional>
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/soft_clay.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Ground surface above the pile head: layer 1's resistance is then taken over its whole thickness.
constexpr double kGroundAboveHead = -0.00001;

struct SoftClayPoint {
  SoftClayParameters parameters;
  SoftClayCurve curve;
};

void fail_cohesion(PyContext& ctx, const PyPoint& point, double strength,
                   const SoftClayVariant& variant) {
  const PyPointRange range = py_point_range(ctx, point.layer);
  CohesionErrorPlace place;
  place.layer = point.layer;
  place.node = point.node;
  place.firstNode = range.first;
  place.lastNode = range.last;
  place.depth = point.depth;
  place.strength = strength;
  place.pileLength = ctx.model.pileLength;
  for (const std::string& line : soft_clay_cohesion_error_text(place, false, variant.jFromProfile))
    ctx.diag.message_line(line);
  for (const std::string& line : soft_clay_cohesion_error_text(place, true, variant.jFromProfile))
    ctx.report.line(line);
  fail_input(ctx.diag, variant.jFromProfile ? kSoftClayJCohesionError : kSoftClayCohesionError);
}

// The soil state of the node being evaluated, as its properties give it.
void set_soil_state(PyContext& ctx, const SoftClayParameters& in) {
  NodeSoilState& soil = ctx.pile.soil;
  soil.pileWidth = in.width;
  soil.strength = in.strength;
  soil.averageUnitWeight = in.unitWeight;
  soil.jFactor = in.j;
  soil.trueDepth = in.trueDepth;
}

// Properties at the depth, with the soil state, warning and checks they give; `warning` is the
// strength warning recorded (0 for none).
SoftClayParameters node_parameters(PyContext& ctx, const PyPoint& point,
                                   const SoftClayVariant& variant, int& warning) {
  const int32_t units = ctx.model.options.unitSystem;
  SoftClayParameters in;
  in.width = point.width;
  const UndrainedStrength strength =
      undrained_strength_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag);
  in.strength = strength.value;
  in.unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
  in.j = variant.jFromProfile ? j_factor_at(ctx.model, ctx.tip_depth(), point.depth)
                              : ctx.py.softClayJ;
  in.trueDepth = point.trueDepth;
  in.slope = ctx.model.slopeMinusBatter;
  in.deflection = point.deflection;
  in.cyclic = is_cyclic_loading(ctx.model.options);
  set_soil_state(ctx, in);

  warning = soft_clay_strength_warning(in.strength, units, strength.onInterface);
  if (warning != 0) ctx.diag.record_warning(-warning);

  in.strainFactor = strain_factor_at(ctx.model, ctx.tip_depth(), point.depth);
  if (in.strainFactor <= 0.0) {
    const std::optional<double> fallback = soft_clay_default_strain_factor(in.strength, units);
    // General units have no default: the strain factor must be given.
    if (!fallback) stop_run(ctx.diag, 99);
    in.strainFactor = *fallback;
  }
  if (soft_clay_cohesion_error(in.strength, point.first))
    fail_cohesion(ctx, point, in.strength, variant);
  return in;
}

// Properties, checks and curve of one node; `warning` as for `node_parameters`.
SoftClayPoint evaluate_point(PyContext& ctx, const PyPoint& point, const SoftClayVariant& variant,
                             int& warning) {
  SoftClayParameters in = node_parameters(ctx, point, variant, warning);
  in.equivalentDepth = layering_depth(ctx, point);
  return {in, soft_clay_curve(in)};
}

// The same for a node of the analysis. The first pass of a load case evaluates the node and keeps
// what holds over the passes; later passes give back the soil state and warning it left, find the
// equivalent depth (which depends on the layers above) and form the curve again only when that
// depth, or on sloping ground the deflection, is not the one the kept curve was formed for.
SoftClayPoint evaluate_analysis_point(PyContext& ctx, const PyPoint& point,
                                      const SoftClayVariant& variant) {
  SoftClayNodeCache& kept = ctx.py.softClayNodes[static_cast<size_t>(point.node)];
  const int32_t build = ctx.pile.grid.build;
  if (kept.gridBuild != build || kept.criterion != variant.criterion) {
    int warning = 0;
    const SoftClayPoint node = evaluate_point(ctx, point, variant, warning);
    kept.gridBuild = build;
    kept.criterion = variant.criterion;
    kept.warning = warning;
    kept.parameters.store(node.parameters);
    kept.curve.store(node.curve);
    return node;
  }
  const SoftClayParameters before = kept.parameters.load();
  SoftClayParameters in = before;
  in.deflection = point.deflection;
  set_soil_state(ctx, in);
  if (kept.warning != 0) ctx.diag.record_warning(-kept.warning);
  in.equivalentDepth = layering_depth(ctx, point);
  const bool sameCurve = in.equivalentDepth == before.equivalentDepth &&
                         (in.slope == 0.0 || in.deflection == before.deflection);
  if (sameCurve) return {in, kept.curve.load()};
  const SoftClayPoint node{in, soft_clay_curve(in)};
  kept.parameters.store(in);
  kept.curve.store(node.curve);
  return node;
}

void store_response(PyContext& ctx, const PyPoint& point, const SoftClayCurve& curve) {
  const double u = relative_deflection(point);
  const bool limiting = soft_clay_uses_limiting_modulus(curve, u);
  set_soil_response(ctx, point, soft_clay_modulus(curve, u, point.pMultiplier, point.yMultiplier),
                    !limiting);
}

void add_resistance(PyContext& ctx, const PyPoint& point, const SoftClayPoint& current,
                    const SoftClayCurve& previous) {
  const AnalysisModel& model = ctx.model;
  if (model.groundSurfaceDepth < kGroundAboveHead && point.layer == 1) {
    const double thickness = model.layers[1].bottomDepth - model.layers[1].topDepth;
    set_layer_resistance(
        ctx, point.layer,
        soft_clay_resistance_above_head(current.parameters.width, current.parameters.strength,
                                        current.curve, thickness));
    return;
  }
  if (point.first) return;
  const double h = ctx.pile.grid.increment;
  add_layer_resistance(ctx, point.layer, soft_clay_resistance_share(previous, current.curve, h));
  if (point.last) add_layer_resistance(ctx, point.layer, soft_clay_closing_share(current.curve, h));
}

// Scales and unit texts of the depth, strength and unit weight lines: the internal units, or, for
// the J variant in US customary units, feet and pounds per square and cubic foot.
struct HeadLineUnits {
  double depthScale = 1.0;
  double strengthScale = 1.0;
  double unitWeightScale = 1.0;
  std::string depth;
  std::string strength;
  std::string unitWeight;
};

HeadLineUnits head_line_units(const PyContext& ctx, const SoftClayVariant& variant) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  HeadLineUnits head{1.0, 1.0, 1.0, units.length, units.forcePerArea, units.forcePerVolume};
  if (!variant.feetInHeadLines || ctx.model.options.unitSystem != kUsCustomary) return head;
  const std::string feet(trim_right(ctx.labels.depth));
  const std::string perFoot = std::string(trim_right(ctx.labels.forceShort)) + "/" + feet;
  return {1.0 / 12.0, 144.0, 1728.0, feet, perFoot + "**2", perFoot + "**3"};
}

// The values the report states with a printed curve, in its order.
void add_parameters(results::PrintedPyCurve& record, const PyContext& ctx, const PyPoint& point,
                    const SoftClayPoint& node, const SoftClayVariant& variant) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const HeadLineUnits head = head_line_units(ctx, variant);
  const SoftClayParameters& in = node.parameters;
  const SoftClayCurve& curve = node.curve;
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth * head.depthScale, 3, head.depth);
  add_py_value(record, "Depth below ground surface", point.trueDepth * head.depthScale, 3,
               head.depth);
  add_py_slope_angles(record, ctx.model);
  add_py_value(record, "Equivalent Depth", in.equivalentDepth * head.depthScale, 3, head.depth);
  add_py_value(record, "Pile Diameter", in.width, 3, units.length);
  add_py_value(record, "Cohesion, c", in.strength * head.strengthScale, 3, head.strength);
  add_py_value(record, "Avg Eff Unit Weight", in.unitWeight * head.unitWeightScale, 5,
               head.unitWeight);
  add_py_value(record, "Epsilon50 parameter", in.strainFactor, 5);
  add_py_value(record, variant.jLabel, in.j, 3);
  add_py_value(record, "Transition Depth Xr", curve.transitionDepth, 3, units.length);
  add_py_value(record, "pu_s", curve.shallowUltimate, 3, units.forcePerLength);
  add_py_value(record, "pu_d", curve.deepUltimate, 3, units.forcePerLength);
  add_py_value(record, "Y50", curve.y50, 5, units.length);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  if (reports_cyclic_loading(ctx.model.options)) {
    add_py_value(record, "Number of cycles of loading", ctx.model.options.numCycles, 0);
    add_py_value(record, "Xr", curve.transitionDepth, 3, units.length);
  }
}

// The record of the curve printed at `point`: its values, its points and the small-deflection
// note under every row past the first whose deflection is below 0.00001 y50.
results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const SoftClayPoint& node, const SoftClayVariant& variant) {
  results::PrintedPyCurve record = printed_py_record(point, variant.criterion, variant.name,
                                                     reports_cyclic_loading(ctx.model.options));
  add_parameters(record, ctx, point, node, variant);
  const SoftClayCurve& curve = node.curve;
  set_py_points(record, soft_clay_printed_curve(curve, point.depth, point.pMultiplier,
                                                point.yMultiplier, variant.criterion));
  const PySamples u = soft_clay_samples(curve.y50);
  const std::string modulusUnit = py_unit_texts(ctx.labels).forcePerArea;
  for (int k = 2; k <= kPyCurvePoints; ++k) {
    if (soft_clay_uses_limiting_modulus(curve, u[k]))
      add_py_note(record, results::PyNote::kSmallDeflection, k, curve.limitingModulus, modulusUnit);
  }
  return record;
}

}  // namespace

void generate_soft_clay_family(PyContext& ctx, int layer, const SoftClayVariant& variant) {
  SoftClayCurve previous;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    begin_layer_resistance(ctx, point);
    if (is_print_mode(ctx.py)) {
      int warning = 0;
      report_printed_curve(
          ctx, printed_record(ctx, point, evaluate_point(ctx, point, variant, warning), variant));
      return;
    }
    const SoftClayPoint node = evaluate_analysis_point(ctx, point, variant);
    store_response(ctx, point, node.curve);
    add_resistance(ctx, point, node, previous);
    mark_layer_curve(ctx, layer, node.curve.y50);
    previous = node.curve;
  });
}

void generate_soft_clay(PyContext& ctx, int layer) {
  static constexpr SoftClayVariant kMatlock{
      .criterion = kSoftClay,
      .name = "soft clay",
      .jLabel = "J",
      .jFromProfile = false,
      .feetInHeadLines = false,
  };
  generate_soft_clay_family(ctx, layer, kMatlock);
}

}  // namespace korva
