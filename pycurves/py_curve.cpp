/*
 * Implements two shared p-y rules. The first is the clay ground-slope factor, chosen by comparing
 * the signs of deflection and slope with a 1e-20 tolerance. The second is a layer's initial
 * modulus, interpolated linearly in depth.
 */
#include "pycurves/py_curve.hpp"

#include <cmath>
#include <numbers>

namespace korva {

double clay_ground_slope_factor(double deflection, double slope, double halfRoot2) {
  constexpr double kSignTolerance = 1e-20;
  const double magnitude = std::abs(slope);
  const bool bothPositive = deflection > kSignTolerance && slope > kSignTolerance;
  const bool bothNegative = deflection < -kSignTolerance && slope < -kSignTolerance;
  const bool opposite = (deflection > kSignTolerance && slope < -kSignTolerance) ||
                        (deflection < -kSignTolerance && slope > kSignTolerance);
  if (bothPositive || bothNegative) return 1.0 / (1.0 + std::tan(magnitude));
  if (opposite) {
    return halfRoot2 * std::cos(magnitude) / std::cos(magnitude + std::numbers::pi / 4.0);
  }
  return 1.0;
}

double interpolated_layer_k(double kTop, double kBottom, double topDepth, double bottomDepth,
                            double x) {
  if (kTop == kBottom) return kTop;
  // For example, kTop 100, kBottom 200, depths 0 to 10 and x 4 give 100 + 100 * 4 / 10 = 140.
  return kTop + (kBottom - kTop) * (x - topDepth) / (bottomDepth - topDepth);
}

}  // namespace korva
