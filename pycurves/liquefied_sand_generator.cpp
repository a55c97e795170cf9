// Generator of liquefied sand layers ("Liq Sand", Rollins et al. 2005): evaluates the depth and
// diameter in metres at every node, hands the secant modulus of the power-law curve to the
// solver and keeps the layer's resistance sum for the layers below; in print mode it reports the
// curve. The fit is metric: a run in general units cannot use it and ends with an input error.
#include <string>

#include "pile/soil_properties.hpp"
#include "pycurves/liquefied_sand.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// A liquefied sand layer in a run with general units.
constexpr int kLiquefiedSandUnitsError = 72;

[[noreturn]] void fail_general_units(Run& run, int layer) {
  const std::string where = "Problem:  Soil layer " + std::to_string(layer) +
                            " is a liquefied sand, whose p-y curves are defined only in";
  const std::string_view lines[] = {
      "**** Input Data Error No. 72 ****",
      "",
      where,
      "          US customary or SI units, and general units were selected.",
      "",
      "Solution:  Select US customary or SI units, or describe the layer with another criterion.",
  };
  fail_criterion_input(run, lines, kLiquefiedSandUnitsError);
}

void write_printed(Run& run, const PyPoint& point, const LiquefiedSandCurve& curve,
                   double unitWeight) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  TextFile& report = run.files.report;
  report.blank_lines(2);
  report.line("p-y Curve Computed Using Liquefied Sand Criteria");
  report.blank_lines(2);
  write_tabbed_parameter(run, "Depth below ground surface", point.trueDepth, 3, units.length);
  write_tabbed_parameter(run, "Depth below ground surface in meters", curve.depthMetres, 3, "m");
  write_tabbed_parameter(run, "Pile Diameter", point.width, 3, units.length);
  write_tabbed_parameter(run, "Pile Diameter in meters ", curve.widthMetres, 3, "m");
  write_tabbed_parameter(run, "Gamma Avg                 ", unitWeight, 5, units.forcePerVolume);
  write_py_exponent_parameter(run, "A ", curve.a, 5, {}, kTabbedLabelWidth);
  write_tabbed_parameter(run, "B ", curve.b, 5);
  write_tabbed_parameter(run, "C ", curve.c, 5);
  write_tabbed_parameter(run, "Pd", curve.diameterFactor, 5);
  write_tabbed_parameter(run, "Upper limit Pu            ", curve.ultimate, 3,
                         units.forcePerLength);
  write_tabbed_parameter(run, "p-multiplier              ", point.pMultiplier, 5);
  write_tabbed_parameter(run, "y-multiplier              ", point.yMultiplier, 5);
  report.line();
  if (curve.depthMetres > kLiquefiedSandDepthLimit) {
    report.line("NOTE: This p-y curve is deeper than the depth of 6.0 meters recommended by");
    report.line("Rollins, et al. (2005)");
    report.line();
  }
  report.line("        y, " + units.length + "            p, " + units.forcePerLength);
  report.line("----------------    -----------------");
  const PyCurve printed =
      sample_py_curve(point.depth, kLiquefiedSand,
                      liquefied_sand_samples(run.model.options.unitSystem), point.pMultiplier,
                      point.yMultiplier, [&curve](double u) { return liquefied_sand_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "liquefied sand";
  texts.line8 = "liquefied sand";
  texts.line8Blanks = 20;
  write_printed_points(run, printed, texts, point.node);
  report.line();
}

}  // namespace

void generate_liquefied_sand(Run& run, int layer) {
  const int32_t units = run.model.options.unitSystem;
  if (units != kUsCustomary && units != kSi) fail_general_units(run, layer);
  // The curve is calibrated for the first cycles: a run without a number of cycles takes one.
  if (run.model.options.numCycles <= 0.0) run.model.options.numCycles = 1.0;
  double previousUltimate = 0.0;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    begin_layer_resistance(run, point);
    const double unitWeight = average_unit_weight(run, point.depth);
    NodeSoilState& soil = run.pile.soil;
    soil.pileWidth = point.width;
    soil.averageUnitWeight = unitWeight;
    const double depthMetres =
        liquefied_sand_depth_metres(point.trueDepth, unitWeight, layer == 1, units);
    const LiquefiedSandCurve curve = liquefied_sand_curve(point.width, depthMetres, units);
    if (is_print_mode(run)) {
      write_printed(run, point, curve, unitWeight);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        run, point, liquefied_sand_modulus(curve, u, point.pMultiplier, point.yMultiplier), true);
    if (!point.first) {
      add_layer_resistance(
          run, layer, trapezoid_share(previousUltimate, curve.ultimate, run.pile.grid.increment));
    }
    if (point.last) {
      add_layer_resistance(run, layer, distance_to_layer_bottom(run, point) * curve.ultimate);
    }
    mark_layer_curve(run, layer, curve.ultimate);
    previousUltimate = curve.ultimate;
  });
}

}  // namespace korva
