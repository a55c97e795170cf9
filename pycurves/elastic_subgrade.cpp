/*
 * Spaces the print deflections of the elastic subgrade line evenly from zero.
 */
#include "pycurves/elastic_subgrade.hpp"

namespace korva {

PySamples elastic_subgrade_samples(double width) {
  PySamples u{};
  for (int k = 1; k <= kPyCurvePoints; ++k) u[k] = (k - 1) * width / 8.0;
  return u;
}

}  // namespace korva
