// Generator of massive rock layers ("MassRock", Liang et al. 2009): evaluates the unit weight,
// the intact rock's strength and modulus and the pile's bending stiffness at every node and hands
// the secant modulus of the hyperbolic curve to the solver (soil movements enter the deflection
// but put no load on the pile); in print mode it reports the curve.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/massive_rock.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/weak_rock.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

[[noreturn]] void fail_equal_depths(PyContext& ctx, int layer) {
  ctx.diag.mark_failed(fmt::format("RUN{:05d}", kRockLayerThicknessError),
                       200 + kRockLayerThicknessError);
  TextFile& report = ctx.report;
  report.line("**** Runtime Error No. 20 ****");
  report.line();
  report.line("Problem:  The top and bottom elevations for massive rock layer are equal.");
  report.line("          The top and bottom elevations for layer " + default_integer(layer) +
              " = " + exponent_field(ctx.model.layers[layer].topDepth, 12, 4));
  report.line();
  report.line("Solution: Correct the input data for elevations defining the massive rock layer.");
  report.line();
  stop_run(ctx.diag, 200 + kRockLayerThicknessError);
}

double intact_modulus(PyContext& ctx, const PyPoint& point) {
  const SoilLayer& soil = ctx.model.layers[point.layer];
  if (soil.topDepth == soil.bottomDepth) fail_equal_depths(ctx, point.layer);
  return soil.kTop + (point.depth - soil.topDepth) * (soil.kBottom - soil.kTop) /
                         (soil.bottomDepth - soil.topDepth);
}

// Bending stiffness of the pile at the point: the node's current value, or for a printed depth
// that of the nearest node of the solution.
double bending_stiffness_at(const PyContext& ctx, const PyPoint& point) {
  const NodeGrid& grid = ctx.pile.grid;
  if (!is_print_mode(ctx.py)) return grid.bendingStiffness[point.node];
  if (grid.numNodes < 1 || !(grid.increment > 0.0)) return grid.bendingStiffness[1];
  const long nearest = std::lround(point.distance / grid.increment) + 1;
  return grid.bendingStiffness[static_cast<int>(std::clamp<long>(nearest, 1, grid.numNodes))];
}

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const MassiveRockParameters& in,
                                       const MassiveRockCurve& curve) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  results::PrintedPyCurve record = printed_py_record(point, kMassiveRock, "massive rock", false);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below ground surface", point.trueDepth, 3, units.length);
  add_py_value(record, "Pile Diameter", in.width, 3, units.length);
  add_py_value(record, "Uniaxial compressive strength", in.strength, 3, units.forcePerArea);
  add_py_value(record, "Avg. Eff. Unit Weight", in.unitWeight, 5, units.forcePerVolume);
  add_py_value(record, "m sub i", kMassiveRockMi, 3);
  add_py_value(record, "Geological Strength Index GSI", kMassiveRockGsi, 5);
  add_py_value(record, "Poisson's Ratio", kMassiveRockPoisson, 3);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  set_py_points(record, sample_py_curve(point.depth, kMassiveRock, massive_rock_samples(in.width),
                                        point.pMultiplier, point.yMultiplier,
                                        [&curve](double u) { return massive_rock_p(curve, u); }));
  return record;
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

void generate_massive_rock(PyContext& ctx, int layer) {
  InitialSlopeMemo initialSlope;
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    MassiveRockParameters in;
    in.width = point.width;
    in.unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
    in.strength = undrained_strength_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag).value;
    in.intactModulus = intact_modulus(ctx, point);
    in.bendingStiffness = bending_stiffness_at(ctx, point);
    in.trueDepth = point.trueDepth;
    in.unitSystem = ctx.model.options.unitSystem;
    const MassiveRockCurve curve = massive_rock_curve(in, initialSlope.of(in));
    NodeSoilState& soil = ctx.pile.soil;
    soil.pileWidth = in.width;
    soil.strength = in.strength;
    soil.averageUnitWeight = in.unitWeight;
    soil.beta = curve.beta;
    soil.trueDepth = in.trueDepth;
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, in, curve));
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        ctx, point, massive_rock_modulus(curve, u, point.pMultiplier, point.yMultiplier), false);
    mark_layer_curve(ctx, layer, curve.ultimate);
  });
}

}  // namespace korva
