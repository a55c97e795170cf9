// Generator of soft clay layers ("SoftClay", Matlock 1970): evaluates the clay's properties at
// every node, hands the secant modulus of the cube-root curve to the solver and keeps the layer's
// resistance sum for the layering correction; in print mode it reports the curve. The soft clay
// with J criterion runs the same generator with its own variant (J from the profile, wording).
#include "pycurves/soft_clay_generator.hpp"

#include <iterator>
#include <optional>
#include <string>

#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/soft_clay.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Ground surface above the pile head: layer 1's resistance is then taken over its whole thickness.
constexpr double kGroundAboveHead = -0.00001;

struct SoftClayPoint {
  SoftClayParameters parameters;
  SoftClayCurve curve;
};

void fail_cohesion(Run& run, const PyPoint& point, double strength,
                   const SoftClayVariant& variant) {
  const PyPointRange range = py_point_range(run, point.layer);
  CohesionErrorPlace place;
  place.layer = point.layer;
  place.node = point.node;
  place.firstNode = range.first;
  place.lastNode = range.last;
  place.depth = point.depth;
  place.strength = strength;
  place.pileLength = run.model.pileLength;
  for (const std::string& line : soft_clay_cohesion_error_text(place, false, variant.jFromProfile))
    run.files.message.line(line);
  for (const std::string& line : soft_clay_cohesion_error_text(place, true, variant.jFromProfile))
    run.files.report.line(line);
  fail_input(run, variant.jFromProfile ? kSoftClayJCohesionError : kSoftClayCohesionError);
}

// The soil state of the node being evaluated, as its properties give it.
void set_soil_state(Run& run, const SoftClayParameters& in) {
  NodeSoilState& soil = run.pile.soil;
  soil.pileWidth = in.width;
  soil.strength = in.strength;
  soil.averageUnitWeight = in.unitWeight;
  soil.jFactor = in.j;
  soil.trueDepth = in.trueDepth;
}

// Properties at the depth, with the soil state, warning and checks they give; `warning` is the
// strength warning recorded (0 for none).
SoftClayParameters node_parameters(Run& run, const PyPoint& point, const SoftClayVariant& variant,
                                   int& warning) {
  const int32_t units = run.model.options.unitSystem;
  SoftClayParameters in;
  in.width = point.width;
  in.strength = fn_c(run, point.depth);
  const bool atInterface = is_set(run.pile.layering.interfaceFlag);
  in.unitWeight = average_unit_weight(run, point.depth);
  in.j = variant.jFromProfile ? j_factor_at(run, point.depth) : run.py.softClayJ;
  in.trueDepth = point.trueDepth;
  in.slope = run.model.slopeMinusBatter;
  in.deflection = point.deflection;
  in.cyclic = is_cyclic_loading(run);
  set_soil_state(run, in);

  warning = soft_clay_strength_warning(in.strength, units, atInterface);
  if (warning != 0) record_warning(run.messages.warnings, -warning);

  in.strainFactor = strain_factor_at(run, point.depth);
  if (in.strainFactor <= 0.0) {
    const std::optional<double> fallback = soft_clay_default_strain_factor(in.strength, units);
    // General units have no default: the strain factor must be given.
    if (!fallback) stop_run(run, 99);
    in.strainFactor = *fallback;
  }
  if (soft_clay_cohesion_error(in.strength, point.first))
    fail_cohesion(run, point, in.strength, variant);
  return in;
}

// Properties, checks and curve of one node; `warning` as for `node_parameters`.
SoftClayPoint evaluate_point(Run& run, const PyPoint& point, const SoftClayVariant& variant,
                             int& warning) {
  SoftClayParameters in = node_parameters(run, point, variant, warning);
  in.equivalentDepth = layering_depth(run, point);
  return {in, soft_clay_curve(in)};
}

// The same for a node of the analysis. The first pass of a load case evaluates the node and keeps
// what holds over the passes; later passes give back the soil state and warning it left, find the
// equivalent depth (which depends on the layers above) and form the curve again only when that
// depth, or on sloping ground the deflection, is not the one the kept curve was formed for.
SoftClayPoint evaluate_analysis_point(Run& run, const PyPoint& point,
                                      const SoftClayVariant& variant) {
  SoftClayNodeCache& kept = run.py.softClayNodes[static_cast<size_t>(point.node)];
  const int32_t build = run.pile.grid.build;
  if (kept.gridBuild != build || kept.criterion != variant.criterion) {
    int warning = 0;
    const SoftClayPoint node = evaluate_point(run, point, variant, warning);
    kept.gridBuild = build;
    kept.criterion = variant.criterion;
    kept.warning = warning;
    kept.interfaceFlag = run.pile.layering.interfaceFlag;
    kept.parameters.store(node.parameters);
    kept.curve.store(node.curve);
    return node;
  }
  const SoftClayParameters before = kept.parameters.load();
  SoftClayParameters in = before;
  in.deflection = point.deflection;
  set_soil_state(run, in);
  run.pile.layering.interfaceFlag = kept.interfaceFlag;
  if (kept.warning != 0) record_warning(run.messages.warnings, -kept.warning);
  in.equivalentDepth = layering_depth(run, point);
  const bool sameCurve = in.equivalentDepth == before.equivalentDepth &&
                         (in.slope == 0.0 || in.deflection == before.deflection);
  if (sameCurve) return {in, kept.curve.load()};
  const SoftClayPoint node{in, soft_clay_curve(in)};
  kept.parameters.store(in);
  kept.curve.store(node.curve);
  return node;
}

void store_response(Run& run, const PyPoint& point, const SoftClayCurve& curve) {
  const double u = relative_deflection(point);
  const bool limiting = soft_clay_uses_limiting_modulus(curve, u);
  set_soil_response(run, point, soft_clay_modulus(curve, u, point.pMultiplier, point.yMultiplier),
                    !limiting);
}

void add_resistance(Run& run, const PyPoint& point, const SoftClayPoint& current,
                    const SoftClayCurve& previous) {
  const AnalysisModel& model = run.model;
  if (model.groundSurfaceDepth < kGroundAboveHead && point.layer == 1) {
    const double thickness = model.layers[1].bottomDepth - model.layers[1].topDepth;
    set_layer_resistance(
        run, point.layer,
        soft_clay_resistance_above_head(current.parameters.width, current.parameters.strength,
                                        current.curve, thickness));
    return;
  }
  if (point.first) return;
  const double h = run.pile.grid.increment;
  add_layer_resistance(run, point.layer, soft_clay_resistance_share(previous, current.curve, h));
  if (point.last) add_layer_resistance(run, point.layer, soft_clay_closing_share(current.curve, h));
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

HeadLineUnits head_line_units(const Run& run, const SoftClayVariant& variant) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  HeadLineUnits head{1.0, 1.0, 1.0, units.length, units.forcePerArea, units.forcePerVolume};
  if (!variant.feetInHeadLines || run.model.options.unitSystem != kUsCustomary) return head;
  const std::string feet(trim_right(run.labels.depth));
  const std::string perFoot = std::string(trim_right(run.labels.forceShort)) + "/" + feet;
  return {1.0 / 12.0, 144.0, 1728.0, feet, perFoot + "**2", perFoot + "**3"};
}

void write_parameters(Run& run, const PyPoint& point, const SoftClayPoint& node,
                      const SoftClayVariant& variant) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  const HeadLineUnits head = head_line_units(run, variant);
  const SoftClayParameters& in = node.parameters;
  const SoftClayCurve& curve = node.curve;
  write_py_title(run, reports_cyclic_loading(run) ? variant.cyclicTitle : variant.staticTitle);
  write_py_integer_parameter(run, "Soil Layer Number", point.layer);
  write_py_parameter(run, "Depth below pile head", point.depth * head.depthScale, 3, head.depth);
  write_py_parameter(run, "Depth below ground surface", point.trueDepth * head.depthScale, 3,
                     head.depth);
  write_py_slope_angles(run);
  write_py_parameter(run, "Equivalent Depth", in.equivalentDepth * head.depthScale, 3, head.depth);
  write_py_parameter(run, "Pile Diameter", in.width, 3, units.length);
  write_py_parameter(run, "Cohesion, c", in.strength * head.strengthScale, 3, head.strength);
  write_py_parameter(run, "Avg Eff Unit Weight", in.unitWeight * head.unitWeightScale, 5,
                     head.unitWeight);
  write_py_parameter(run, "Epsilon50 parameter", in.strainFactor, 5);
  write_py_parameter(run, variant.jLabel, in.j, 3);
  write_py_parameter(run, "Transition Depth Xr", curve.transitionDepth, 3, units.length);
  write_py_parameter(run, "pu_s", curve.shallowUltimate, 3, units.forcePerLength);
  write_py_parameter(run, "pu_d", curve.deepUltimate, 3, units.forcePerLength);
  write_py_parameter(run, "Y50", curve.y50, 5, units.length);
  write_py_parameter(run, "p-multiplier", point.pMultiplier, 5);
  write_py_parameter(run, "y-multiplier", point.yMultiplier, 5);
  if (reports_cyclic_loading(run)) {
    write_py_parameter(run, "Number of cycles of loading", run.model.options.numCycles, 0);
    write_py_parameter(run, "Xr", curve.transitionDepth, 3, units.length);
  }
}

void write_printed(Run& run, const PyPoint& point, const SoftClayPoint& node,
                   const SoftClayVariant& variant) {
  write_parameters(run, point, node, variant);
  const SoftClayCurve& curve = node.curve;
  const PySamples u = soft_clay_samples(curve.y50);
  const std::string modulusUnit = py_unit_texts(run.labels).forcePerArea;
  const PyCurve printed = soft_clay_printed_curve(curve, point.depth, point.pMultiplier,
                                                  point.yMultiplier, variant.criterion);
  PyPlotTexts texts;
  texts.line7 = variant.line7;
  texts.line8 = "soft clay";
  texts.line7Wording = variant.line7Wording;
  write_printed_curve(run, printed, texts, point.node, [&](int k) {
    if (k < 2 || !soft_clay_uses_limiting_modulus(curve, u[k])) return;
    write_small_deflection_note(run, curve.limitingModulus, modulusUnit, variant.smallDeflection);
  });
}

}  // namespace

void write_small_deflection_note(Run& run, double limitingModulus, std::string_view unit,
                                 std::string_view closing) {
  TextFile& report = run.files.report;
  const size_t last = std::size(kSmallDeflectionWarningLines) - 1;
  for (size_t i = 0; i < last; ++i) report.line(kSmallDeflectionWarningLines[i]);
  report.line(std::string(kSmallDeflectionWarningLines[last]) +
              exponent_field(limitingModulus, 12, 4) + " " + std::string(unit));
  report.line(closing);
}

void generate_soft_clay_family(Run& run, int layer, const SoftClayVariant& variant) {
  SoftClayCurve previous;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    begin_layer_resistance(run, point);
    if (is_print_mode(run)) {
      int warning = 0;
      write_printed(run, point, evaluate_point(run, point, variant, warning), variant);
      return;
    }
    const SoftClayPoint node = evaluate_analysis_point(run, point, variant);
    store_response(run, point, node.curve);
    add_resistance(run, point, node, previous);
    mark_layer_curve(run, layer, node.curve.y50);
    previous = node.curve;
  });
}

void generate_soft_clay(Run& run, int layer) {
  static constexpr SoftClayVariant kMatlock{
      .criterion = kSoftClay,
      .staticTitle =
          "p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions",
      .cyclicTitle =
          "p-y Curve Computed Using the Soft Clay Criteria for Cyclic Loading Conditions",
      .jLabel = "J",
      .line7 = "soft clay",
      .line7Wording = ", no. p-y points on curve no. ",
      .smallDeflection = kSmallDeflectionClosing,
      .jFromProfile = false,
      .feetInHeadLines = false,
  };
  generate_soft_clay_family(run, layer, kMatlock);
}

}  // namespace korva
