// Generator of massive rock layers ("MassRock", Liang et al. 2009): evaluates the unit weight,
// the intact rock's strength and modulus and the pile's bending stiffness at every node and hands
// the secant modulus of the hyperbolic curve to the solver (soil movements enter the deflection
// but put no load on the pile); in print mode it reports the curve.
#include <algorithm>
#include <cmath>
#include <string>

#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/massive_rock.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/weak_rock.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr size_t kLabelWidth = 30;

[[noreturn]] void fail_equal_depths(Run& run, int layer) {
  mark_run_failed(run.messages, run.files.report, runtime_error_key(kRockLayerThicknessError), 200 + kRockLayerThicknessError);
  TextFile& report = run.files.report;
  report.line("**** Runtime Error No. 20 ****");
  report.line();
  report.line("Problem:  The top and bottom elevations for massive rock layer are equal.");
  report.line("          The top and bottom elevations for layer " + default_integer(layer) +
              " = " + exponent_field(run.model.layers[layer].topDepth, 12, 4));
  report.line();
  report.line("Solution: Correct the input data for elevations defining the massive rock layer.");
  report.line();
  stop_run(run, 200 + kRockLayerThicknessError);
}

double intact_modulus(Run& run, const PyPoint& point) {
  const SoilLayer& soil = run.model.layers[point.layer];
  if (soil.topDepth == soil.bottomDepth) fail_equal_depths(run, point.layer);
  return soil.kTop + (point.depth - soil.topDepth) * (soil.kBottom - soil.kTop) /
                         (soil.bottomDepth - soil.topDepth);
}

// Bending stiffness of the pile at the point: the node's current value, or for a printed depth
// that of the nearest node of the solution.
double bending_stiffness_at(const Run& run, const PyPoint& point) {
  const NodeGrid& grid = run.pile.grid;
  if (!is_print_mode(run)) return grid.bendingStiffness[point.node];
  if (grid.numNodes < 1 || !(grid.increment > 0.0)) return grid.bendingStiffness[1];
  const long nearest = std::lround(point.distance / grid.increment) + 1;
  return grid.bendingStiffness[static_cast<int>(std::clamp<long>(nearest, 1, grid.numNodes))];
}

void write_printed(Run& run, const PyPoint& point, const MassiveRockParameters& in,
                   const MassiveRockCurve& curve) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  TextFile& report = run.files.report;
  write_py_title(run,
                 "p-y Curve Computed Using the Criteria for Massive Rock by Liang, et al., 2009");
  report.line(padded("Soil Layer Number", kLabelWidth) + "= " + integer_field(point.layer, 10));
  write_py_parameter(run, "Depth below pile head", point.depth, 3, units.length, kLabelWidth);
  write_py_parameter(run, "Depth below ground surface", point.trueDepth, 3, units.length,
                     kLabelWidth);
  write_py_parameter(run, "Pile Diameter", in.width, 3, units.length, kLabelWidth);
  write_py_parameter(run, "Uniaxial compressive strength", in.strength, 3, units.forcePerArea,
                     kLabelWidth);
  write_py_parameter(run, "Avg. Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume,
                     kLabelWidth);
  write_py_parameter(run, "m sub i", kMassiveRockMi, 3, {}, kLabelWidth);
  write_py_parameter(run, "Geological Strength Index GSI", kMassiveRockGsi, 5, {}, kLabelWidth);
  write_py_parameter(run, "Poisson's Ratio", kMassiveRockPoisson, 3, {}, kLabelWidth);
  write_py_parameter(run, "p-multiplier", point.pMultiplier, 5, {}, kLabelWidth);
  write_py_parameter(run, "y-multiplier", point.yMultiplier, 5, {}, kLabelWidth);
  std::string header = "     y, " + units.length;
  pad_to_column(header, 25);
  header += "p, " + units.forcePerLength;
  report.line(header);
  report.line("----------------    -----------------");
  const PyCurve printed =
      sample_py_curve(point.depth, kMassiveRock, massive_rock_samples(in.width), point.pMultiplier,
                      point.yMultiplier, [&curve](double u) { return massive_rock_p(curve, u); });
  PyPlotTexts texts;
  texts.line7 = "massive rock";
  texts.line8 = "Massive Rock";
  write_printed_points(run, printed, texts, point.node);
}

// Ki of the previous node, formed again only when the rock modulus, the pile's bending stiffness
// or its width changes.
struct InitialSlopeMemo {
  double massModulus = -1.0;
  double bendingStiffness = -1.0;
  double width = -1.0;
  double value = 0.0;

  double of(const MassiveRockParameters& in) {
    const double modulus = massive_rock_mass_modulus(in.intactModulus);
    if (modulus != massModulus || in.bendingStiffness != bendingStiffness || in.width != width) {
      massModulus = modulus;
      bendingStiffness = in.bendingStiffness;
      width = in.width;
      value = massive_rock_initial_slope(modulus, in.bendingStiffness, in.width, in.unitSystem);
    }
    return value;
  }
};

}  // namespace

void generate_massive_rock(Run& run, int layer) {
  InitialSlopeMemo initialSlope;
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    MassiveRockParameters in;
    in.width = point.width;
    in.unitWeight = average_unit_weight(run, point.depth);
    in.strength = fn_c(run, point.depth);
    in.intactModulus = intact_modulus(run, point);
    in.bendingStiffness = bending_stiffness_at(run, point);
    in.trueDepth = point.trueDepth;
    in.unitSystem = run.model.options.unitSystem;
    const MassiveRockCurve curve = massive_rock_curve(in, initialSlope.of(in));
    NodeSoilState& soil = run.pile.soil;
    soil.pileWidth = in.width;
    soil.strength = in.strength;
    soil.averageUnitWeight = in.unitWeight;
    soil.beta = curve.beta;
    soil.trueDepth = in.trueDepth;
    if (is_print_mode(run)) {
      write_printed(run, point, in, curve);
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        run, point, massive_rock_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    mark_layer_curve(run, layer, curve.ultimate);
  });
}

}  // namespace korva
