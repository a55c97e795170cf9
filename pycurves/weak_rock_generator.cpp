// Generator of weak rock layers ("WeakRock", Reese 1997): evaluates the rock's strength, RQD,
// mass modulus and k_rm at every node with their checks, measures the depth below the top of the
// rock mass, and hands the secant modulus of the curve to the solver; in print mode it reports the
// curve. Rock takes no part in the layering correction of the layers below.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/weak_rock.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Added to the depth below the rock's top so that a node at the top lies inside the rock.
constexpr double kInsideRock = 0.00000001;

// Holds one node's inputs, its curve and its unit weight, so that the print path and the solver
// path use the same values.
struct WeakRockNode {
  WeakRockParameters parameters;
  WeakRockCurve curve;
  double unitWeight = 0.0;
};

// Marked noreturn, so it depends on fail_criterion_input never returning to its caller.
[[noreturn]] void fail_both_files(PyContext& ctx, const std::vector<std::string>& lines,
                                  int number) {
  fail_criterion_input(ctx.diag, lines, number);
}

// Writes the lines to both the message output and the report before fail_runtime ends the run with
// the given number.
[[noreturn]] void fail_runtime_both_files(PyContext& ctx, const std::vector<std::string>& lines,
                                          int number) {
  write_message_lines(ctx.diag, lines);
  write_lines(ctx.report, lines);
  fail_runtime(ctx.diag, number);
}

// Interface nodes skip both the range warning and the error. Warnings are recorded negated, and
// the warning comes before the error: a qu of 0 in US units records -3071 and then fails with
// error 62.
void check_strength(PyContext& ctx, const PyPoint& point, double qu, bool atInterface) {
  if (!atInterface) {
    if (const int warning = weak_rock_strength_warning(qu, ctx.model.options.unitSystem)) {
      ctx.diag.record_warning(-warning);
    }
    if (qu <= 0.0) {
      fail_both_files(
          ctx,
          {"**** Input Data Error No. 62 ****", "",
           "Problem:   The input value for compressive strength is less than or equal "
           "to zero.",
           "", "Solution:  Check the input values for layer " + default_integer(point.layer)},
          kWeakRockStrengthError);
    }
  }
}

// The first node of the layer is exempt. This check still covers interface nodes that
// check_strength skipped, and its threshold is 1e-10 rather than zero.
void check_strength_below_top(PyContext& ctx, const PyPoint& point, double qu) {
  if (point.first || qu >= 1e-10) return;
  fail_both_files(ctx,
                  {"**** Input Data Error No. 16 ****", "",
                   "An error was detected when computing the p-y curve for weak rock.",
                   "Problem:   The input value for the compressive strength of a weak rock was ",
                   "           input as negative or zero (0).", "",
                   "Solution:  Check the depth values for soil layering and soil shear strength ",
                   "           values and correct the input data.", ""},
                  kWeakRockStrengthBelowError);
}

// The key is the error number zero-padded to five digits, "RUN00020", and both mark_failed and
// stop_run receive 220. The run is marked failed before the report lines are written and the run
// is stopped.
[[noreturn]] void fail_equal_depths(PyContext& ctx) {
  ctx.diag.mark_failed(fmt::format("RUN{:05d}", kRockLayerThicknessError),
                       200 + kRockLayerThicknessError);
  TextFile& report = ctx.report;
  report.line("**** Runtime Error No. 20 ****");
  report.line();
  report.line("Problem:  The top and bottom elevations for weak rock layer are equal.");
  report.line("Solution: Correct the input data for elevations defining weak rock layer.");
  report.line();
  stop_run(ctx.diag, 200 + kRockLayerThicknessError);
}

// Interpolates the modulus linearly with depth between the layer's top and bottom values. For
// example, top 10 and bottom 20 with kTop 1000 and kBottom 2000 give 1500 at depth 15. Equal
// depths are rejected first because the interpolation divides by their difference.
double mass_modulus(PyContext& ctx, const PyPoint& point) {
  const SoilLayer& soil = ctx.model.layers[point.layer];
  if (soil.topDepth == soil.bottomDepth) fail_equal_depths(ctx);
  return soil.kTop + (point.depth - soil.topDepth) * (soil.kBottom - soil.kTop) /
                         (soil.bottomDepth - soil.topDepth);
}

// A k_rm of zero or less writes the error to both outputs and fails the run with key "INP00163"
// and code 163. The range warning is checked only after that test.
double checked_krm(PyContext& ctx, const PyPoint& point) {
  const double krm = krm_at(ctx.model, ctx.tip_depth(), point.depth);
  if (krm <= 0.0) {
    const std::vector<std::string> lines = {
        "**** Input Data Error No. 63 ****",
        "",
        "Problem:  The input value for k_rm for weak rock is less than or equal to zero.",
        "",
        "Solution: Check the input values for layer " + default_integer(point.layer),
        "",
    };
    write_message_lines(ctx.diag, lines);
    write_lines(ctx.report, lines);
    // This error's key carries the code, not the error number.
    fail_run(ctx.diag, "INP00163", 100 + kWeakRockKrmError);
  }
  if (const int warning = weak_rock_krm_warning(krm)) ctx.diag.record_warning(-warning);
  return krm;
}

// Depth below the top of the rock: from the top of this layer, plus every layer directly above
// that is itself weak rock or vuggy limestone.
double depth_in_rock(const PyContext& ctx, const PyPoint& point) {
  const AnalysisModel& model = ctx.model;
  // kInsideRock lifts a node lying exactly at the layer top to a small positive depth in rock.
  double xr = point.depth + kInsideRock - model.layers[point.layer].topDepth;
  // Walks upward through adjacent rock layers and stops at the first other type; index 0 is never
  // visited. For example, if layer 3 is weak rock from 20 to 30 and layer 2 is vuggy limestone
  // from 10 to 20 above sand, a node at 25 gets 5 + 1e-8 + 10.
  for (int above = point.layer - 1; above >= 1; --above) {
    const SoilLayer& layer = model.layers[above];
    if (layer.typeIndex != kWeakRock && layer.typeIndex != kVuggyLimestone) break;
    xr += layer.bottomDepth - layer.topDepth;
  }
  return xr;
}

// Each check may end the run, so the order of these steps decides which error is reported first.
// The checks run in this order: strength, then equal layer depths inside mass_modulus, then
// strength below the top, then k_rm. The pile's soil state is written only after every check has
// passed.
WeakRockNode evaluate_node(PyContext& ctx, const PyPoint& point) {
  WeakRockNode node;
  WeakRockParameters& in = node.parameters;
  in.width = point.width;
  const UndrainedStrength strength =
      undrained_strength_at(ctx.model, ctx.tip_depth(), point.depth, ctx.diag);
  in.strength = strength.value;
  check_strength(ctx, point, in.strength, strength.onInterface);
  in.rqd = rqd_at(ctx.model, point.depth, ctx.diag);
  in.massModulus = mass_modulus(ctx, point);
  check_strength_below_top(ctx, point, in.strength);
  node.unitWeight = average_unit_weight(ctx.model, point.depth, ctx.diag);
  in.krm = checked_krm(ctx, point);
  in.depthInRock = depth_in_rock(ctx, point);
  node.curve = weak_rock_curve(in);
  // yrm is k_rm times the width, so this also catches a width of zero or less.
  if (node.curve.yrm <= 0.0) {
    fail_runtime_both_files(
        ctx,
        {"**** Runtime Error No. 22 ****", "",
         "An error was detected when computing the p-y curve for weak rock.     ",
         "Problem:  The input value for k_rm is less than or equal to 0. ", "",
         "Solution:  Check the input values for the week rock properties in the soil layer " +
             default_integer(point.layer),
         ""},
        kWeakRockYrmError);
  }
  // The negated comparison is also true for a NaN ratio, for example 0 / 0. It only writes a
  // message line, and evaluation goes on.
  if (!(node.curve.ultimate / node.curve.initialModulus > 0.0)) {
    ctx.diag.message_line("ERROR 2 BEFORE EQN 11");
  }
  NodeSoilState& soil = ctx.pile.soil;
  soil.pileWidth = in.width;
  soil.strength = in.strength;
  soil.averageUnitWeight = node.unitWeight;
  soil.trueDepth = point.trueDepth;
  return node;
}

results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const WeakRockNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const WeakRockParameters& in = node.parameters;
  const WeakRockCurve& curve = node.curve;
  results::PrintedPyCurve record = printed_py_record(point, kWeakRock, "weak rock", false);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below ground surface", point.trueDepth, 3, units.length);
  add_py_value(record, "Diameter", in.width, 3, units.length);
  add_py_value(record, "Unconfined Compressive Strength", in.strength, 3, units.forcePerArea);
  add_py_value(record, "Gamma Avg", node.unitWeight, 5, units.forcePerVolume);
  add_py_value(record, "Xr", in.depthInRock, 3, units.length);
  add_py_value(record, "RQD", in.rqd, 3, "%");
  add_py_value(record, "Eir", in.massModulus, 0, units.forcePerArea);
  add_py_value(record, "Pu", curve.ultimate, 3, units.forcePerLength);
  add_py_value(record, "k_rm", in.krm, 5);
  add_py_exponent(record, "K_ir", curve.initialModulus, 5, units.forcePerArea);
  add_py_value(record, "Alpha_r", curve.strengthReduction, 3);
  add_py_value(record, "Yu", curve.yu, 5, units.length);
  add_py_value(record, "Yrm", curve.yrm, 5, units.length);
  add_py_exponent(record, "Y_A", curve.ya, 4, units.length);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  // The sampled points come from weak_rock_samples and are evaluated with the same curve that the
  // solver uses.
  set_py_points(record, sample_py_curve(point.depth, kWeakRock, weak_rock_samples(curve),
                                        point.pMultiplier, point.yMultiplier,
                                        [&curve](double u) { return weak_rock_p(curve, u); }));
  return record;
}

}  // namespace

void generate_weak_rock(PyContext& ctx, int layer) {
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    const WeakRockNode node = evaluate_node(ctx, point);
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, node));
      return;
    }
    // Unlike vuggy limestone, the soil movement of the point stays in the relative deflection
    // here.
    const double u = relative_deflection(point);
    // Like the check in evaluate_node, this only writes a message, including when u / yrm is NaN,
    // and the modulus is still set.
    if (u >= node.curve.ya && !(u / node.curve.yrm > 0.0)) ctx.diag.message_line("ERROR 3");
    set_soil_response_unchecked(
        ctx, point, weak_rock_modulus(node.curve, u, point.pMultiplier, point.yMultiplier), true);
    // The layer is marked with the ultimate resistance pu.
    mark_layer_curve(ctx, layer, node.curve.ultimate);
  });
}

}  // namespace korva
