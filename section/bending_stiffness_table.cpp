/*
 * Secant bending stiffness read off one section's moment-curvature curve, and the bracket of a
 * thrust list in which an axial thrust falls; both walk 1-based tables linearly.
 */
#include "section/bending_stiffness_table.hpp"

#include <cmath>

namespace korva {

double secant_stiffness(const MomentCurvatureCurve& curve, double moment, double curvature,
                        bool& beyondTable) {
  beyondTable = false;
  const int n = curve.numPoints;
  if (n < 1) return 0.0;
  const double phi = std::fabs(curvature);
  if (std::fabs(moment) <= curve.moment[1] || phi <= curve.curvature[1]) return curve.stiffness[1];
  if (phi > curve.curvature[static_cast<size_t>(n)]) {
    beyondTable = true;
    return curve.moment[static_cast<size_t>(n)] / phi;
  }
  // The first point with curvature at or above phi ends the search; e.g. curvatures 0.001 and
  // 0.002 with moments 100 and 150 give at phi 0.0015 the moment 125 and a secant of about 83333.
  int j = 2;
  while (j < n && curve.curvature[static_cast<size_t>(j)] < phi) ++j;
  const auto lo = static_cast<size_t>(j - 1), hi = static_cast<size_t>(j);
  const double span = curve.curvature[hi] - curve.curvature[lo];
  const double fraction = span > 0.0 ? (phi - curve.curvature[lo]) / span : 1.0;
  const double interpolated = curve.moment[lo] + fraction * (curve.moment[hi] - curve.moment[lo]);
  return interpolated / phi;
}

int locate_thrust(const EiThrustList& thrusts, double q) {
  const int n = thrusts.count;
  if (n < 1 || q < thrusts.thrust[1]) return 1;
  if (q >= thrusts.thrust[static_cast<size_t>(n)]) return n;
  int i = 1;
  while (i < n && thrusts.thrust[static_cast<size_t>(i + 1)] <= q) ++i;
  return i;
}

}  // namespace korva
