// Generators of stiff clay layers above the water table (Welch and Reese 1972): "StfClyAW", the
// quarter-power curve alone, and "StfClyAK", the same curve bounded by the initial line k x y.
// Both evaluate the clay's properties at every node, hand the secant modulus to the solver and
// keep the layer's resistance sum for the layering correction; in print mode they report the
// curve with its parameters.
#include <numbers>
#include <optional>
#include <string>

#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/stiff_clay_no_free_water.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr double kLimitingFraction = 0.00002;  // "StfClyAW": of the pile width
constexpr double kTinyDeflection = 1e-14;      // "StfClyAK"

struct StiffClayNode {
  StiffClayNoWaterParameters parameters;
  StiffClayNoWaterCurve curve;
  double trueDepth = 0.0;
};

double node_strength(Run& run, const PyPoint& point, bool withK) {
  const double c = fn_c(run, point.depth);
  if (stiff_clay_no_water_cohesion_error(c, point.first)) {
    const auto text = stiff_clay_no_water_cohesion_error_text(withK);
    fail_criterion_input(run, text, kStiffClayNoWaterCohesionError);
  }
  const bool atInterface = is_set(run.pile.layering.interfaceFlag);
  if (const int warning = stiff_clay_no_water_strength_warning(c, run.model.options.unitSystem,
                                                               atInterface, withK)) {
    record_warning(run.messages.warnings, -warning);
  }
  return c;
}

// Epsilon-50 of the profile, or the default of the strength class. General units have none: the
// strain factor must then be given, else the run stops.
double node_strain_factor(Run& run, const PyPoint& point, double c) {
  const double given = strain_factor_at(run, point.depth);
  if (given > 0.0) return given;
  const std::optional<double> fallback =
      stiff_clay_no_water_default_strain_factor(c, run.model.options.unitSystem);
  if (!fallback) stop_run(run, 99);
  return *fallback;
}

// "StfClyAK": the layer's k, or the default of the strength class when the top k is exactly 0
// (none with general units, where the input value stands).
double node_k(Run& run, const PyPoint& point, double c) {
  const double k = stiff_clay_layer_k(run, point.layer, point.depth);
  if (run.model.layers[point.layer].kTop != 0.0) return k;
  return stiff_clay_no_water_default_k(c, is_cyclic_loading(run), run.model.options.unitSystem)
      .value_or(k);
}

StiffClayNode evaluate_node(Run& run, const PyPoint& point, bool withK) {
  StiffClayNode node;
  StiffClayNoWaterParameters& in = node.parameters;
  in.width = point.width;
  in.strength = node_strength(run, point, withK);
  NodeSoilState& soil = run.pile.soil;
  soil.pileWidth = in.width;
  soil.strength = in.strength;
  // The layering correction reads the strength of the layer's first node as its average.
  if (point.first) soil.averageStrength = in.strength;
  in.unitWeight = average_unit_weight(run, point.depth);
  soil.averageUnitWeight = in.unitWeight;
  in.strainFactor = node_strain_factor(run, point, in.strength);
  in.initialLine = withK;
  if (withK) in.k = node_k(run, point, in.strength);

  node.trueDepth = point.trueDepth;
  soil.trueDepth = node.trueDepth;
  in.equivalentDepth = layering_depth(run, point);

  in.slope = run.model.slopeMinusBatter;
  in.deflection = point.deflection;
  in.cyclic = is_cyclic_loading(run);
  in.cycles = run.model.options.numCycles;
  node.curve = stiff_clay_no_water_curve(in);
  return node;
}

void store_response(Run& run, const PyPoint& point, const StiffClayNoWaterCurve& curve) {
  const double u = relative_deflection(point);
  const bool smallDeflection =
      curve.initialLine ? u < kTinyDeflection : u < kLimitingFraction * curve.width;
  set_soil_response(run, point,
                    stiff_clay_no_water_modulus(curve, u, point.pMultiplier, point.yMultiplier),
                    !smallDeflection);
}

void add_resistance(Run& run, const PyPoint& point, const StiffClayNoWaterCurve& current,
                    const StiffClayNoWaterCurve& previous) {
  if (resistance_over_whole_layer(run, point.layer)) {
    // The average strength from the ground surface enters this sum only.
    const double ca = average_strength(run, point.depth);
    set_layer_resistance(run, point.layer,
                         stiff_clay_no_water_resistance_above_head(current.width, ca, current,
                                                                   first_layer_thickness(run)));
    return;
  }
  if (!point.first) {
    add_layer_resistance(
        run, point.layer,
        stiff_clay_no_water_resistance_share(previous, current, run.pile.grid.increment));
  }
  if (point.last) {
    add_layer_resistance(
        run, point.layer,
        stiff_clay_no_water_closing_share(current, distance_to_layer_bottom(run, point)));
  }
}

void write_title(Run& run, bool withK) {
  const bool cyclic = is_cyclic_loading(run);
  const std::string_view title =
      cyclic ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water"
             : "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water";
  if (!withK) {
    write_py_title(run, title);
    return;
  }
  TextFile& report = run.files.report;
  report.blank_lines(2);
  report.line(title);
  report.line("With Option of Defining Initial k");
  report.line();
}

// "StfClyAW": labels in 26 columns and a tab to column 56; lengths with two characters of the
// length unit.
void write_parameters_without_k(Run& run, const PyPoint& point, const StiffClayNode& node) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  const std::string length = units.length.substr(0, 2);
  const StiffClayNoWaterParameters& in = node.parameters;
  const StiffClayNoWaterCurve& curve = node.curve;
  const AnalysisModel& model = run.model;
  constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
  write_py_integer_parameter(run, "Soil Layer Number", point.layer, {}, kTabbedLabelWidth);
  write_tabbed_parameter(run, "Depth below pile head", point.depth, 3, length);
  write_tabbed_parameter(run, "Depth below ground surface", node.trueDepth, 3, length);
  write_tabbed_parameter(run, "Ground Slope Angle", model.groundSlopeAngle * kDegreesPerRadian, 3,
                         "degrees");
  write_tabbed_parameter(run, "Pile Batter Angle", model.pileBatterAngle * kDegreesPerRadian, 3,
                         "degrees");
  write_tabbed_parameter(run, "Effective Slope", model.slopeMinusBatter * kDegreesPerRadian, 3,
                         "degrees");
  write_tabbed_parameter(run, "Equivalent Depth", in.equivalentDepth, 3, length);
  write_tabbed_parameter(run, "Diameter", in.width, 3, length);
  write_tabbed_parameter(run, "Undrained cohesion, c", in.strength, 5, units.forcePerArea);
  write_tabbed_parameter(run, "Average Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  write_tabbed_parameter(run, "Epsilon-50", in.strainFactor, 5);
  write_tabbed_parameter(run, "Pct", curve.shallowUltimate, 3, units.forcePerLength);
  write_tabbed_parameter(run, "Pcd", curve.deepUltimate, 3, units.forcePerLength);
  write_tabbed_parameter(run, "Pu", curve.ultimate, 3, units.forcePerLength);
  write_tabbed_parameter(run, "y50", curve.y50, 5, units.length);
  write_tabbed_parameter(run, "p-multiplier", point.pMultiplier, 5);
  write_tabbed_parameter(run, "y-multiplier", point.yMultiplier, 5);
  if (is_cyclic_loading(run)) {
    write_tabbed_parameter(run, "Number of cycles of loading ", model.options.numCycles, 0);
  }
  TextFile& report = run.files.report;
  report.blank_lines(2);
  report.line("        y, " + length + "            p, " + units.forcePerLength);
  report.line("----------------    -----------------");
}

void write_parameters_with_k(Run& run, const PyPoint& point, const StiffClayNode& node) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  const StiffClayNoWaterParameters& in = node.parameters;
  const StiffClayNoWaterCurve& curve = node.curve;
  write_py_integer_parameter(run, "Soil Layer Number", point.layer);
  write_py_parameter(run, "Depth below pile head", point.depth, 3, units.length);
  write_py_parameter(run, "Depth below ground surface", node.trueDepth, 3, units.length);
  write_py_parameter(run, "Equivalent Depth", in.equivalentDepth, 3, units.length);
  write_py_parameter(run, "Diameter", in.width, 3, units.length);
  write_py_parameter(run, "Undrained cohesion, c", in.strength, 5, units.forcePerArea);
  write_py_parameter(run, "Average Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  write_py_parameter(run, "k", in.k, 0, units.forcePerVolume);
  write_py_parameter(run, "Epsilon-50", in.strainFactor, 5);
  write_py_parameter(run, "Pct", curve.shallowUltimate, 3, units.forcePerLength);
  write_py_parameter(run, "Pcd", curve.deepUltimate, 3, units.forcePerLength);
  write_py_parameter(run, "Pu", curve.ultimate, 3, units.forcePerLength);
  write_py_parameter(run, "y50", curve.y50, 5, units.length);
  write_py_parameter(run, "p-multiplier", point.pMultiplier, 5);
  write_py_parameter(run, "y-multiplier", point.yMultiplier, 5);
  TextFile& report = run.files.report;
  if (is_cyclic_loading(run)) {
    write_py_parameter(run, "Number of Cycles of Loading", run.model.options.numCycles, 0);
    report.line();
  }
  report.line("        y, " + units.length + "            p, " + units.forcePerLength);
  report.line("----------------    -----------------");
}

void write_printed(Run& run, const PyPoint& point, const StiffClayNode& node, bool withK) {
  write_title(run, withK);
  if (withK) {
    write_parameters_with_k(run, point, node);
  } else {
    write_parameters_without_k(run, point, node);
  }
  const int32_t criterion = withK ? kStiffClayWithoutWaterK : kStiffClayWithoutWater;
  const PyCurve curve = stiff_clay_no_water_printed_curve(
      node.curve, point.depth, point.pMultiplier, point.yMultiplier, criterion);
  PyPlotTexts texts;
  texts.line7 = withK ? "stiff clay w/o free water with k" : "stiff clay w/o free water";
  texts.line8 = withK ? "stiff clay with k" : "stiff clay w/o water";
  write_py_line7(run, curve.depth, curve.count, point.node, texts);
  for (int k = 1; k <= curve.count; ++k) {
    write_py_table_row(run, curve.y[k], curve.p[k]);
    write_py_line8(run, curve.y[k], curve.p[k], k, texts);
  }
}

void generate(Run& run, int layer, bool withK) {
  StiffClayNoWaterCurve previous;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    begin_layer_resistance(run, point);
    const StiffClayNode node = evaluate_node(run, point, withK);
    if (is_print_mode(run)) {
      write_printed(run, point, node, withK);
      return;
    }
    store_response(run, point, node.curve);
    add_resistance(run, point, node.curve, previous);
    mark_layer_curve(run, layer, node.curve.y50);
    previous = node.curve;
  });
}

}  // namespace

void generate_stiff_clay_without_water(Run& run, int layer) {
  generate(run, layer, false);
}

void generate_stiff_clay_without_water_k(Run& run, int layer) {
  generate(run, layer, true);
}

}  // namespace korva
