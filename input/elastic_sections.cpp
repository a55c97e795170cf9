// Elastic pile sections (type 11) and elastic sections with plastic moment capacities (type 12):
// shape, modulus and the dimensions, areas and inertias at the top and bottom of the section.
#include <fmt/format.h>

#include "input/input_file.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

void read_top_and_bottom(Run& run, double& top, double& bottom) {
  top = read_real_row(run);
  bottom = read_real_row(run);
}

void read_areas_and_inertias(Run& run, ElasticSectionProperties& e) {
  read_top_and_bottom(run, e.topArea, e.bottomArea);
  read_top_and_bottom(run, e.topInertia, e.bottomInertia);
}

void read_h_pile(Run& run, ElasticSectionProperties& e) {
  e.topWidth = read_real_row(run);
  e.topDimension = e.bottomDimension = read_real_row(run);
  e.flangeThickness = read_real_row(run);
  e.webThickness = read_real_row(run);
  e.topArea = e.bottomArea = read_real_row(run);
  e.topInertia = e.bottomInertia = read_real_row(run);
}

}  // namespace

// The drilled hole diameter is read for the embedded pole only, and the flange and web
// thicknesses are lengths like the other dimensions.
void convert_elastic_section_from_si(PileSection& section) {
  ElasticSectionProperties& e = section.elastic;
  if (e.shape == kShapeEmbeddedPole) section.diameter /= 1000.0;
  for (double* length : {&e.topDimension, &e.bottomDimension, &e.topWidth, &e.bottomWidth,
                         &e.flangeThickness, &e.webThickness}) {
    *length /= 1000.0;
  }
  e.topArea /= 1.0e6;
  e.bottomArea /= 1.0e6;
  e.topInertia /= 1.0e12;
  e.bottomInertia /= 1.0e12;
}

namespace {

void read_elastic_rows(Run& run, int i, bool withPlasticMoments) {
  PileSection& section = run.model.sections[static_cast<size_t>(i)];
  ElasticSectionProperties& e = section.elastic;
  e.shape = read_integer_row(run);
  if (e.shape < kShapeRectangular || e.shape > kShapeEmbeddedPole) {
    fail_unknown_code(
        run,
        fmt::format("The cross-sectional shape of elastic Section {} is {}, which is not a "
                    "defined shape.",
                    i, e.shape),
        "Use shape 1 (rectangular), 2 (circular), 3 (pipe), 4 (strong H-pile), 5 (weak H-pile) "
        "or 6 (embedded pole).");
  }
  e.elasticModulus = read_real_row(run);
  const bool hPile = e.shape == kShapeStrongHPile || e.shape == kShapeWeakHPile;
  if (withPlasticMoments) {
    e.topPlasticMoment = read_real_row(run);
    e.bottomPlasticMoment = hPile ? e.topPlasticMoment : read_real_row(run);
  }
  if (hPile) {
    read_h_pile(run, e);
  } else {
    read_top_and_bottom(run, e.topWidth, e.bottomWidth);
    if (e.shape == kShapeRectangular || e.shape == kShapeCircularPipe) {
      read_top_and_bottom(run, e.topDimension, e.bottomDimension);
    }
    read_areas_and_inertias(run, e);
    if (e.shape == kShapeEmbeddedPole) section.diameter = read_real_row(run);
  }
  if (run.model.options.unitSystem == kSi) convert_elastic_section_from_si(section);
}

}  // namespace

void read_elastic_section(Run& run, int i) {
  run.files.message.line(
      fmt::format("Reading elastic section properties for Section {}", default_integer(i)));
  read_elastic_rows(run, i, false);
}

void read_elastic_plastic_section(Run& run, int i) {
  run.files.message.line(
      fmt::format("Reading elastic-plastic section properties for Section {}", default_integer(i)));
  read_elastic_rows(run, i, true);
}

}  // namespace korva
