// Elastic pile sections (type 11) and elastic sections with plastic moment capacities (type 12):
// shape, modulus and the dimensions, areas and inertias at the top and bottom of the section.
#include <fmt/format.h>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// The top value is read before the bottom value, so the order of these calls is the order of the
// rows in the input.
void read_top_and_bottom(InputContext& in, double& top, double& bottom) {
  top = read_real_row(in);
  bottom = read_real_row(in);
}

// Reads four rows: top area, bottom area, top inertia, bottom inertia.
void read_areas_and_inertias(InputContext& in, ElasticSectionProperties& e) {
  read_top_and_bottom(in, e.topArea, e.bottomArea);
  read_top_and_bottom(in, e.topInertia, e.bottomInertia);
}

// An H-pile gives one depth, one area and one inertia row, and each value is stored for both the
// top and the bottom.
void read_h_pile(InputContext& in, ElasticSectionProperties& e) {
  e.topWidth = read_real_row(in);
  e.topDimension = e.bottomDimension = read_real_row(in);
  e.flangeThickness = read_real_row(in);
  e.webThickness = read_real_row(in);
  e.topArea = e.bottomArea = read_real_row(in);
  e.topInertia = e.bottomInertia = read_real_row(in);
}

}  // namespace

// The drilled hole diameter is read for the embedded pole only, and the flange and web
// thicknesses are lengths like the other dimensions.
void convert_elastic_section_from_si(PileSection& section) {
  // Each call divides again, so it must run exactly once for each section read in SI units.
  ElasticSectionProperties& e = section.elastic;
  if (e.shape == kShapeEmbeddedPole) section.diameter /= 1000.0;
  for (double* length : {&e.topDimension, &e.bottomDimension, &e.topWidth, &e.bottomWidth,
                         &e.flangeThickness, &e.webThickness}) {
    *length /= 1000.0;
  }
  // Areas are divided by 1000 squared and inertias by 1000 to the fourth: 2.5e5 mm² becomes 0.25
  // m², and 8.0e9 mm⁴ becomes 0.008 m⁴.
  e.topArea /= 1.0e6;
  e.bottomArea /= 1.0e6;
  e.topInertia /= 1.0e12;
  e.bottomInertia /= 1.0e12;
}

namespace {

// Rows come in a fixed order: shape, modulus, plastic moments (only with withPlasticMoments), then
// geometry chosen by shape. All values stay in input units until the final conversion.
void read_elastic_rows(InputContext& in, int i, bool withPlasticMoments) {
  PileSection& section = in.model.sections[static_cast<size_t>(i)];
  ElasticSectionProperties& e = section.elastic;
  e.shape = read_integer_row(in);
  // A code outside the range from kShapeRectangular to kShapeEmbeddedPole is reported along with
  // the list of valid codes.
  if (e.shape < kShapeRectangular || e.shape > kShapeEmbeddedPole) {
    fail_unknown_code(
        in,
        fmt::format("The cross-sectional shape of elastic Section {} is {}, which is not a "
                    "defined shape.",
                    i, e.shape),
        "Use shape 1 (rectangular), 2 (circular), 3 (pipe), 4 (strong H-pile), 5 (weak H-pile) "
        "or 6 (embedded pole).");
  }
  e.elasticModulus = read_real_row(in);
  const bool hPile = e.shape == kShapeStrongHPile || e.shape == kShapeWeakHPile;
  if (withPlasticMoments) {
    e.topPlasticMoment = read_real_row(in);
    // H-piles give a single plastic moment row, which is used for the bottom as well; every other
    // shape reads a separate bottom row.
    e.bottomPlasticMoment = hPile ? e.topPlasticMoment : read_real_row(in);
  }
  if (hPile) {
    read_h_pile(in, e);
  } else {
    read_top_and_bottom(in, e.topWidth, e.bottomWidth);
    // Only kShapeRectangular and kShapeCircularPipe read top and bottom depth rows; the other
    // shapes that are not H-piles read widths, areas and inertias only.
    if (e.shape == kShapeRectangular || e.shape == kShapeCircularPipe) {
      read_top_and_bottom(in, e.topDimension, e.bottomDimension);
    }
    read_areas_and_inertias(in, e);
    if (e.shape == kShapeEmbeddedPole) section.diameter = read_real_row(in);
  }
  // The conversion runs after every row has been read, so it covers the values from both section
  // types.
  if (in.model.options.unitSystem == kSi) convert_elastic_section_from_si(section);
}

}  // namespace

// This entry and read_elastic_plastic_section differ only in their progress line and in whether
// plastic moment rows are read.
void read_elastic_section(InputContext& in, int i) {
  in.message.line(
      fmt::format("Reading elastic section properties for Section {}", default_integer(i)));
  read_elastic_rows(in, i, false);
}

void read_elastic_plastic_section(InputContext& in, int i) {
  in.message.line(
      fmt::format("Reading elastic-plastic section properties for Section {}", default_integer(i)));
  read_elastic_rows(in, i, true);
}

}  // namespace korva
