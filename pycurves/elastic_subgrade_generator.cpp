// Generator of elastic subgrade layers ("Elast SG"): the modulus of subgrade reaction
// interpolated at every node gives a deflection-independent spring to the solver; in print mode
// it reports the straight line to twice the pile width.
#include "pycurves/elastic_subgrade.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generator_support.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

void write_printed(Run& run, const PyPoint& point, double subgradeModulus) {
  const PyUnitTexts units = py_unit_texts(run.labels);
  write_py_title(run, "p-y Curve for Elastic Subgrade");
  write_tabbed_integer(run, "Soil Layer Number", point.layer);
  write_tabbed_parameter(run, "Depth below pile head", point.depth, 3, units.length);
  write_tabbed_parameter(run, "Depth below Ground Surface", point.trueDepth, 3, units.length);
  write_tabbed_parameter(run, "Shaft Diameter", point.width, 3, units.length);
  write_tabbed_parameter(run, "Elastic Subgrade Modulus", subgradeModulus, 3, units.forcePerVolume);
  write_tabbed_parameter(run, "p-multiplier", point.pMultiplier, 5);
  write_tabbed_parameter(run, "y-multiplier", point.yMultiplier, 5);
  run.files.report.line();
  write_short_table_header(run);
  const double b = point.width;
  const PyCurve printed = sample_py_curve(
      point.depth, kElasticSubgrade, elastic_subgrade_samples(b), point.pMultiplier,
      point.yMultiplier, [&](double u) { return elastic_subgrade_p(subgradeModulus, b, u); });
  PyPlotTexts texts;
  texts.line7 = "elastic subgrade soil";
  texts.line8 = "elastic subgrade";
  texts.line8PointWidth = kDefaultIntegerWidth;
  write_printed_points(run, printed, texts, point.node);
}

}  // namespace

void generate_elastic_subgrade(Run& run, int layer) {
  for_each_py_point(run, layer, [&](const PyPoint& point) {
    const double ks =
        layer_column_at(run, run.model.soilProfile.subgradeModulus, layer, point.depth);
    run.pile.soil.pileWidth = point.width;
    run.pile.soil.trueDepth = point.trueDepth;
    if (is_print_mode(run)) {
      write_printed(run, point, ks);
      return;
    }
    set_soil_response_unchecked(
        run, point, elastic_subgrade_modulus(ks, point.width, point.pMultiplier, point.yMultiplier),
        true);
    mark_layer_curve(run, layer, ks);
  });
}

}  // namespace korva
