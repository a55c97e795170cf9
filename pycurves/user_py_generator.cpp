// Generator of layers with user-input p-y curves ("User p-y"): interpolates in depth between the
// curves given at the layer's top and bottom, hands the secant modulus to the solver and keeps
// the layer's resistance sum for the layers below; in print mode it reports the interpolated
// curve. Curves that cannot be used end the run with an input error.
#include <string>
#include <vector>

#include "pile/error_text.hpp"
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

void write_printed(PyContext& ctx, const PyPoint& point, const UserPyNode& node) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  const bool us = ctx.model.options.unitSystem == kUsCustomary;
  const double depthScale = us ? 1.0 / 12.0 : 1.0;
  const std::string depthUnit = us ? std::string(trim_right(ctx.labels.depth)) : units.length;
  write_py_title(ctx.report, "p-y Curve Computed by Interpolation Between User-input Curves");
  write_py_integer_parameter(ctx.report, "Soil Layer Number", point.layer);
  write_py_parameter(ctx.report, "Depth below pile head", point.depth * depthScale, 3, depthUnit);
  write_py_parameter(ctx.report, "Depth below ground surface", point.trueDepth * depthScale, 3,
                     depthUnit);
  write_py_parameter(ctx.report, "Pile diameter", point.width, 3, units.length);
  write_py_parameter(ctx.report, "p-multiplier", point.pMultiplier, 3);
  write_py_parameter(ctx.report, "y-multiplier", point.yMultiplier, 3);
  TextFile& report = ctx.report;
  std::string header = "      y, " + units.length;
  pad_to_column(header, 25);
  header += "p, " + units.forcePerLength;
  report.line();
  report.line(header);
  report.line("----------------    ----------------");
  const PyCurve printed =
      sample_py_curve(point.depth, kUserPy, user_py_samples(point.width), point.pMultiplier,
                      point.yMultiplier, [&node](double u) { return user_py_p(node, u); });
  PyPlotTexts texts;
  texts.line7 = "user-input p-y curve";
  texts.line8 = "user-input p-y curve";
  texts.line8Blanks = 20;
  write_py_line7(ctx.plot, printed.depth, printed.count, point.node, texts);
  for (int k = 1; k <= printed.count; ++k) {
    report.line(fixed_field(printed.y[k], 15, 4) + "     " + fixed_field(printed.p[k], 15, 4));
    write_py_line8(ctx.plot, printed.y[k], printed.p[k], k, texts);
  }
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
      write_printed(ctx, point, node);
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
