// Generator of elastic subgrade layers ("Elast SG"): the modulus of subgrade reaction
// interpolated at every node gives a deflection-independent spring to the solver; in print mode
// it reports the straight line to twice the pile width.
#include "pile/error_text.hpp"
#include "pycurves/elastic_subgrade.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// The record is never flagged cyclic. Its points are the straight line p = Ks b u at the sample
// deflections, scaled by the node's multipliers.
results::PrintedPyCurve printed_record(const PyContext& ctx, const PyPoint& point,
                                       double subgradeModulus) {
  const PyUnitTexts units = py_unit_texts(ctx.labels);
  results::PrintedPyCurve record =
      printed_py_record(point, kElasticSubgrade, "elastic subgrade soil", false);
  add_py_integer(record, "Soil Layer Number", point.layer);
  add_py_value(record, "Depth below pile head", point.depth, 3, units.length);
  add_py_value(record, "Depth below Ground Surface", point.trueDepth, 3, units.length);
  add_py_value(record, "Shaft Diameter", point.width, 3, units.length);
  add_py_value(record, "Elastic Subgrade Modulus", subgradeModulus, 3, units.forcePerVolume);
  add_py_value(record, "p-multiplier", point.pMultiplier, 5);
  add_py_value(record, "y-multiplier", point.yMultiplier, 5);
  const double b = point.width;
  set_py_points(record, sample_py_curve(point.depth, kElasticSubgrade, elastic_subgrade_samples(b),
                                        point.pMultiplier, point.yMultiplier, [&](double u) {
                                          return elastic_subgrade_p(subgradeModulus, b, u);
                                        }));
  return record;
}

}  // namespace

void generate_elastic_subgrade(PyContext& ctx, int layer) {
  for_each_py_point(ctx, layer, [&](const PyPoint& point) {
    // Ks is read from the layer's subgrade-modulus column at each node's depth.
    const double ks =
        layer_column_at(ctx, ctx.model.soilProfile.subgradeModulus, layer, point.depth);
    // Width and true depth go into the soil state before the print branch, so both modes record
    // them.
    ctx.pile.soil.pileWidth = point.width;
    ctx.pile.soil.trueDepth = point.trueDepth;
    if (is_print_mode(ctx.py)) {
      report_printed_curve(ctx, printed_record(ctx, point, ks));
      return;
    }
    set_soil_response_unchecked(
        ctx, point, elastic_subgrade_modulus(ks, point.width, point.pMultiplier, point.yMultiplier),
        true);
    // The layer is marked with Ks itself. No layer resistance sum is kept for this soil.
    mark_layer_curve(ctx, layer, ks);
  });
}

}  // namespace korva
