// Generator of stiff clay layers below free water ("StfClyBW", Reese, Cox and Koop 1975):
// evaluates the clay's properties at every node, with the average strength from the ground
// surface in the first layer and over the layer's own nodes below it, hands the secant modulus of
// the static or cyclic curve to the solver and keeps the layer's resistance sum for the layering
// correction; in print mode it reports the curve with its parameters.
#include <optional>
#include <string>

#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/stiff_clay_free_water.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

struct StiffClayNode {
  StiffClayWaterParameters parameters;
  StiffClayWaterCurve curve;
  double trueDepth = 0.0;
};

double node_strength(Run& run, const PyPoint& point) {
  const double c = fn_c(run, point.depth);
  const int32_t units = run.model.options.unitSystem;
  if (stiff_clay_water_cohesion_error(c, point.first)) {
    fail_criterion_input(run, kStiffClayWaterCohesionErrorLines, kStiffClayWaterCohesionError);
  }
  const bool atInterface = is_set(run.pile.layering.interfaceFlag);
  if (const int warning = stiff_clay_water_strength_warning(c, units, atInterface)) {
    record_warning(run.messages.warnings, -warning);
  }
  return c;
}

// Average strength: from the ground surface in layer 1 (at the node's distance along the pile),
// otherwise over the layer's own nodes from its first.
double node_average_strength(Run& run, const PyPoint& point, double c,
                             LayerAverageStrength& layerAverage) {
  if (point.layer == 1) return average_strength(run, point.distance);
  if (point.first) {
    layerAverage = start_layer_average_strength(point.depth, c);
    return c;
  }
  return add_to_layer_average_strength(layerAverage, point.depth, c);
}

// The layer's k, or the default of the strength class when the top k is not positive (none with
// general units, where the input value stands).
double node_k(Run& run, const PyPoint& point, double c) {
  const double k = stiff_clay_layer_k(run, point.layer, point.depth);
  if (run.model.layers[point.layer].kTop > 0.0) return k;
  const std::optional<double> fallback =
      stiff_clay_water_default_k(c, is_cyclic_loading(run), run.model.options.unitSystem);
  return fallback.value_or(k);
}

StiffClayNode evaluate_node(Run& run, const PyPoint& point, LayerAverageStrength& layerAverage) {
  StiffClayNode node;
  StiffClayWaterParameters& in = node.parameters;
  in.width = point.width;
  in.strength = node_strength(run, point);
  in.unitWeight = average_unit_weight(run, point.depth);
  in.averageStrength = node_average_strength(run, point, in.strength, layerAverage);
  in.k = node_k(run, point, in.strength);
  node.trueDepth = point.trueDepth;
  in.strainFactor = strain_factor_at(run, point.depth);
  if (in.strainFactor <= 0.0) {
    in.strainFactor =
        stiff_clay_water_default_strain_factor(in.strength, run.model.options.unitSystem)
            .value_or(in.strainFactor);
  }

  NodeSoilState& soil = run.pile.soil;
  soil.pileWidth = in.width;
  soil.strength = in.strength;
  soil.averageStrength = in.averageStrength;
  soil.averageUnitWeight = in.unitWeight;
  soil.trueDepth = node.trueDepth;
  in.equivalentDepth = layering_depth(run, point);

  in.slope = run.model.slopeMinusBatter;
  in.deflection = point.deflection;
  in.cyclic = is_cyclic_loading(run);
  node.curve = stiff_clay_water_curve(in);
  return node;
}

void add_resistance(Run& run, const PyPoint& point, const StiffClayNode& current,
                    const StiffClayWaterCurve& previous) {
  if (resistance_over_whole_layer(run, point.layer)) {
    const StiffClayWaterParameters& in = current.parameters;
    set_layer_resistance(
        run, point.layer,
        stiff_clay_water_resistance_above_head(in.width, in.averageStrength, current.curve,
                                               first_layer_thickness(run)));
    return;
  }
  if (!point.first) {
    add_layer_resistance(
        run, point.layer,
        stiff_clay_water_resistance_share(previous, current.curve, run.pile.grid.increment));
  }
  if (point.last) {
    add_layer_resistance(
        run, point.layer,
        stiff_clay_water_closing_share(current.curve, distance_to_layer_bottom(run, point)));
  }
}

void write_parameters(Run& run, const PyPoint& point, const StiffClayNode& node) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  const StiffClayWaterParameters& in = node.parameters;
  const StiffClayWaterCurve& curve = node.curve;
  const bool cyclic = is_cyclic_loading(run);
  write_py_title(run,
                 cyclic ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay with Free Water"
                        : "p-y Curve Computed Using Static Criteria for Stiff Clay with Free "
                          "Water");
  write_py_integer_parameter(run, "Soil Layer Number", point.layer);
  write_py_parameter(run, "Depth below pile head", point.depth, 3, units.length);
  write_py_parameter(run, "Depth below ground surface", node.trueDepth, 3, units.length);
  write_py_parameter(run, "Equivalent Depth", in.equivalentDepth, 3, units.length);
  write_py_parameter(run, "Diameter", in.width, 3, units.length);
  write_py_parameter(run, "c (at curve depth)", in.strength, 3, units.forcePerArea);
  write_py_parameter(run, "Avergage c", in.averageStrength, 3, units.forcePerArea);
  write_py_parameter(run, "Average Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  write_py_parameter(run, "k", in.k, 3, units.forcePerVolume);
  write_py_parameter(run, "Epsilon50", in.strainFactor, 5);
  write_py_parameter(run, "y50", curve.y50, 3, units.length);
  write_py_parameter(run, "As", curve.as, 3);
  write_py_parameter(run, cyclic ? "Ac" : "Ac (not used)", curve.ac, 5);
  write_py_parameter(run, "pct", curve.shallowUltimate, 3, units.forcePerLength);
  write_py_parameter(run, "pcd", curve.deepUltimate, 3, units.forcePerLength);
  write_py_parameter(run, "pc", curve.ultimate, 3, units.forcePerLength);
  write_py_parameter(run, "pu", curve.residual, 3, units.forcePerLength);
  write_py_parameter(run, "p-multiplier", point.pMultiplier, 5);
  write_py_parameter(run, "y-multiplier", point.yMultiplier, 5);
  if (cyclic) {
    write_py_parameter(run, "Number of Cycles of Loading", run.model.options.numCycles, 0);
  }
  run.files.report.line();
}

void write_printed(Run& run, const PyPoint& point, const StiffClayNode& node) {
  write_parameters(run, point, node);
  const bool cyclic = is_cyclic_loading(run);
  const PyCurve curve =
      stiff_clay_water_printed_curve(node.curve, point.depth, point.pMultiplier, point.yMultiplier);
  const PyUnitTexts units = py_unit_texts(run.labels);
  TextFile& report = run.files.report;
  report.line("        y, " + units.length + "             p," + units.forcePerLength);
  report.line("----------------    -----------------");
  PyPlotTexts texts;
  texts.line7 = "stiff clay with free water";
  texts.line8 = cyclic ? "cyclic stiff clay w/water" : "static stiff clay with free water";
  write_py_line7(run, curve.depth, curve.count, point.node, texts);
  for (int k = 1; k <= curve.count; ++k) {
    if (cyclic) {
      write_fixed_table_row(run, curve.y[k], curve.p[k]);
    } else {
      write_py_table_row(run, curve.y[k], curve.p[k]);
    }
    write_py_line8(run, curve.y[k], curve.p[k], k, texts);
  }
}

}  // namespace

void generate_stiff_clay_with_water(Run& run, int layer) {
  LayerAverageStrength layerAverage;
  StiffClayWaterCurve previous;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    begin_layer_resistance(run, point);
    const StiffClayNode node = evaluate_node(run, point, layerAverage);
    if (is_print_mode(run)) {
      write_printed(run, point, node);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response(
        run, point, stiff_clay_water_modulus(node.curve, u, point.pMultiplier, point.yMultiplier));
    add_resistance(run, point, node, previous);
    mark_layer_curve(run, layer, node.curve.y50);
    previous = node.curve;
  });
}

}  // namespace korva
