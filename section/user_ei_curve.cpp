/*
 * Builds a moment-curvature curve from one thrust's input moment-stiffness pairs by linear
 * interpolation, and finds the input thrust nearest a given one; the tables and curves count from
 * 1.
 */
#include "section/user_ei_curve.hpp"

#include <algorithm>
#include <cmath>

namespace korva {

void refine_user_ei_curve(const UserEiTable& table, int k, double scale,
                          MomentCurvatureCurve& curve) {
  const auto t = static_cast<size_t>(k);
  const int given = std::clamp(table.numPoints[t], 0, kMaxUserEiPoints);
  // Input points, with a zero-moment point in front when the first moment is not zero.
  std::array<double, kMaxUserEiPoints + 2> m{}, ei{};
  int b = 0;
  if (given > 0 && table.moment[t][1] != 0.0) {
    m[0] = 0.0;
    ei[0] = table.bendingStiffness[t][1];
    b = 1;
  }
  for (int p = 1; p <= given && b < kMaxCurvaturePoints; ++p) {
    m[static_cast<size_t>(b)] = table.moment[t][static_cast<size_t>(p)];
    ei[static_cast<size_t>(b++)] = table.bendingStiffness[t][static_cast<size_t>(p)];
  }
  const int segments = b - 1;
  // Each segment gets `parts` evenly spaced points from its lower end, and the last point is added
  // once, so n = segments × parts + 1 stays within kMaxCurvaturePoints. With parts = 3, moments 0
  // to 30 give 0, 10 and 20, and 30 starts the next segment.
  const int parts = segments > 0 ? (kMaxCurvaturePoints - b) / segments : 0;
  int n = 0;
  const auto add = [&](double moment, double stiffness) {
    const auto j = static_cast<size_t>(++n);
    curve.moment[j] = moment * scale;
    curve.stiffness[j] = stiffness * scale;
    curve.curvature[j] = stiffness != 0.0 ? moment / stiffness : 0.0;
  };
  // With no segment, or no room for one point per segment, the points go in as given. With no
  // point at all, n and the capacity stay 0.
  if (parts < 1) {
    for (int p = 0; p < b; ++p) add(m[static_cast<size_t>(p)], ei[static_cast<size_t>(p)]);
  } else {
    for (int s = 0; s < segments; ++s) {
      const auto lo = static_cast<size_t>(s), hi = lo + 1;
      for (int q = 0; q < parts; ++q) {
        const double f = static_cast<double>(q) / parts;
        add(m[lo] + f * (m[hi] - m[lo]), ei[lo] + f * (ei[hi] - ei[lo]));
      }
    }
    add(m[static_cast<size_t>(b - 1)], ei[static_cast<size_t>(b - 1)]);
  }
  curve.numPoints = n;
  curve.nominalMomentCapacity = n > 0 ? curve.moment[static_cast<size_t>(n)] : 0.0;
}

int nearest_user_thrust(const UserEiTable& table, double thrust) {
  int best = 1;
  for (int k = 2; k <= std::min(table.numThrusts, kMaxUserEiThrusts); ++k) {
    // Strict '<' keeps the earlier index on a tie: thrusts 100 and 200 and a thrust of 150 give 1.
    // With one thrust or none the answer is 1.
    if (std::fabs(table.thrust[static_cast<size_t>(k)] - thrust) <
        std::fabs(table.thrust[static_cast<size_t>(best)] - thrust)) {
      best = k;
    }
  }
  return best;
}

}  // namespace korva
