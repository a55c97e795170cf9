// Generator of elastic subgrade layers ("Elast SG"): the modulus of subgrade reaction
// interpolated at every node gives a deflection-independent spring to the solver; in print mode
// it reports the straight line to twice the pile width.
#include "pile/error_text.hpp"
#include "pycurves/elastic_subgrade.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

void write_printed(PyContext& ctx, const PyPoint& point, double subgradeModulus) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  write_py_title(ctx.report, "p-y Curve for Elastic Subgrade");
  write_tabbed_integer(ctx.report, "Soil Layer Number", point.layer);
  write_tabbed_parameter(ctx.report, "Depth below pile head", point.depth, 3, units.length);
  write_tabbed_parameter(ctx.report, "Depth below Ground Surface", point.trueDepth, 3,
                         units.length);
  write_tabbed_parameter(ctx.report, "Shaft Diameter", point.width, 3, units.length);
  write_tabbed_parameter(ctx.report, "Elastic Subgrade Modulus", subgradeModulus, 3,
                         units.forcePerVolume);
  write_tabbed_parameter(ctx.report, "p-multiplier", point.pMultiplier, 5);
  write_tabbed_parameter(ctx.report, "y-multiplier", point.yMultiplier, 5);
  ctx.report.line();
  write_short_table_header(ctx.report, ctx.labels);
  const double b = point.width;
  const PyCurve printed = sample_py_curve(
      point.depth, kElasticSubgrade, elastic_subgrade_samples(b), point.pMultiplier,
      point.yMultiplier, [&](double u) { return elastic_subgrade_p(subgradeModulus, b, u); });
  PyPlotTexts texts;
  texts.line7 = "elastic subgrade soil";
  texts.line8 = "elastic subgrade";
  texts.line8PointWidth = kDefaultIntegerWidth;
  write_printed_points(ctx.report, ctx.plot, printed, texts, point.node);
}

}  // namespace

void generate_elastic_subgrade(PyContext& ctx, int layer) {
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    const double ks =
        layer_column_at(ctx, ctx.model.soilProfile.subgradeModulus, layer, point.depth);
    ctx.pile.soil.pileWidth = point.width;
    ctx.pile.soil.trueDepth = point.trueDepth;
    if (is_print_mode(ctx.py)) {
      write_printed(ctx, point, ks);
      return;
    }
    set_soil_response_unchecked(
        ctx, point, elastic_subgrade_modulus(ks, point.width, point.pMultiplier, point.yMultiplier),
        true);
    mark_layer_curve(ctx, layer, ks);
  });
}

}  // namespace korva
