/*
 * Evaluates the loess curve from a cone tip resistance. The resistance is first reduced near the
 * pile head, then `loess_curve` turns it into an ultimate resistance that falls with the number of
 * cycles. That ultimate resistance and the unit system's yr give the initial modulus. `loess_p`,
 * `loess_modulus` and `loess_samples` all read the finished `LoessCurve`.
 */
#include "pycurves/loess.hpp"

#include <algorithm>
#include <cmath>

#include "model/codes.hpp"

namespace korva {

double loess_reference_deflection(int32_t unitSystem) {
  return unitSystem == kUsCustomary ? widened(0.117f) : widened(0.0029718f);
}

bool loess_cone_resistance_adjusted(double width, double distance) {
  return 2.0 * width > distance;
}

double loess_adjusted_cone_resistance(double coneResistance, double width, double distance) {
  if (!loess_cone_resistance_adjusted(width, distance)) return coneResistance;
  // Example: b = 1, s = 0.5 gives qc times 0.5 + 0.25 = 0.75; at the head (s = 0) the factor is
  // 0.5.
  return coneResistance * (0.5 + distance / (2.0 * width));
}

LoessCurve loess_curve(double width, double adjustedConeResistance, double cycles,
                       int32_t unitSystem) {
  LoessCurve curve;
  curve.yr = loess_reference_deflection(unitSystem);
  curve.coneResistance = adjustedConeResistance;
  curve.ultimateUnit = widened(0.409f) * adjustedConeResistance;
  // Negative cycles count by magnitude and fewer than one count as one, so ln N >= 0 and the
  // divisor is at least 1; N = 10 gives 1 + 0.24 * 2.303 = 1.553, about 64% of b pu0.
  const double n = std::max(std::abs(cycles), 1.0);
  curve.ultimate = width * curve.ultimateUnit / (1.0 + widened(0.24f) * std::log(n));
  curve.initialModulus = curve.ultimate / curve.yr;
  return curve;
}

double loess_p(const LoessCurve& curve, double u) {
  const double r = u / curve.yr;
  // At u = yr, r = 1 and the denominator is 2 + 0.1/e = 2.037, so p is about 0.49 pu; as r grows p
  // tends to Ei yr = pu.
  return curve.initialModulus * u / (1.0 + r * (1.0 + widened(0.1f) * std::exp(-r)));
}

double loess_modulus(const LoessCurve& curve, double u, double pMultiplier, double yMultiplier) {
  // Zero and negative deflections both take the tangent at the origin, which avoids 0/0.
  if (u <= 0.0) return pMultiplier * curve.initialModulus / yMultiplier;
  return secant_modulus(loess_p(curve, u), u, pMultiplier, yMultiplier);
}

PySamples loess_samples(const LoessCurve& curve) {
  static constexpr double kFactors[] = {0.0, 0.25, 0.5,  0.75, 1.0,  1.5,  2.0,  3.0, 4.0,
                                        6.0, 8.0,  12.0, 16.0, 23.0, 30.0, 40.0, 50.0};
  PySamples u{};
  // Slot 0 stays zero; slots 1 to kPyCurvePoints take the factors in order.
  for (int k = 1; k <= kPyCurvePoints; ++k) u[k] = kFactors[static_cast<size_t>(k - 1)] * curve.yr;
  return u;
}

bool loess_cycles_error(double cycles) {
  // The 10.1 threshold lets exactly 10 cycles pass; the sign is ignored, matching `loess_curve`.
  return std::abs(cycles) > widened(10.1f);
}

}  // namespace korva
