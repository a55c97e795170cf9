// Generator of layers with user-input p-y curves ("User p-y"): interpolates in depth between the
// curves given at the layer's top and bottom, hands the secant modulus to the solver and keeps
// the layer's resistance sum for the layers below; in print mode it reports the interpolated
// curve. Curves that cannot be used end the run with an input error.
#include <string>
#include <vector>

#include "pile/error_text.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/user_py.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

void check_curve(PyContext& ctx, int layer, const UserPyCurve& curve, bool top) {
  const std::optional<std::string> fault = user_curve_fault(curve);
  if (!fault) return;
  const std::vector<std::string> lines = {
      "**** Input Data Error No. 75 ****",
      "",
      "Problem:  The user-input p-y curve at the " + std::string(top ? "top" : "bottom") +
          " of layer " + std::to_string(layer) + " cannot be used:",
      "          " + *fault + ".",
      "",
      "Solution:  Give each curve at least two points, starting at a deflection of zero or more,",
      "           with deflections that increase from each point to the next.",
  };
  fail_criterion_input(ctx.diag, lines, kUserPyCurveError);
}

// Depths in feet with US customary units.
results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       const UserPyNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const bool us = ctx.model.options.unitSystem == kUsCustomary;
  const double depthScale = us ? 1.0 / 12.0 : 1.0;
  const std::string depthUnit = us ? std::string(trim_right(ctx.labels.depth)) : units.length;
  results::PrintedPyCurve record = printed_py_record(point, kUserPy, "user-input p-y curve", false);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth * depthScale, 3, depthUnit);
  add_py_value(record, "Depth below ground surface", point.trueDepth * depthScale, 3, depthUnit);
  add_py_value(record, "Pile diameter", point.width, 3, units.length);
  add_py_value(record, "p-multiplier", point.pMultiplier, 3);
  add_py_value(record, "y-multiplier", point.yMultiplier, 3);
  set_py_points(
      record, sample_py_curve(point.depth, kUserPy, user_py_samples(point.width), point.pMultiplier,
                              point.yMultiplier, [&node](double u) { return user_py_p(node, u); }));
  return record;
}

}  // namespace

void generate_user_py(PyContext& ctx, int layer) {
  const SoilProfile& profile = ctx.model.soilProfile;
  const UserPyCurve& top = profile.userPyCurve[static_cast<size_t>(2 * layer - 1)];
  const UserPyCurve& bottom = profile.userPyCurve[static_cast<size_t>(2 * layer)];
  check_curve(ctx, layer, top, true);
  check_curve(ctx, layer, bottom, false);
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    begin_layer_resistance(ctx, point);
    const UserPyNode node = user_py_node(top, bottom, point.depth);
    ctx.pile.soil.pileWidth = point.width;
    ctx.pile.soil.trueDepth = point.trueDepth;
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, node));
      return;
    }
    const double u = relative_deflection(point);
    set_soil_response_unchecked(
        ctx, point, user_py_modulus(node, u, point.pMultiplier, point.yMultiplier), true);
    add_layer_resistance(ctx, layer, ctx.pile.grid.increment * node.lastP);
    mark_layer_curve(ctx, layer, node.lastP);
  });
}

}  // namespace korva
