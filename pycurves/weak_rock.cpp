/*
 * Builds the weak-rock p-y curve from WeakRockParameters. It then evaluates the resistance and the
 * secant modulus at a deflection, sets the deflections sampled for the printed curve, and returns
 * warning codes for a strength or k_rm outside its range. weak_rock_curve comes first, and the
 * other functions read only the WeakRockCurve it returns.
 */
#include "pycurves/weak_rock.hpp"

#include <algorithm>
#include <cmath>

#include "model/codes.hpp"

namespace korva {

namespace {

constexpr double kRqdFactor = widened(0.0066666668f);
constexpr double kDeepFactor = widened(5.2f);
constexpr double kShallowGrowth = widened(1.4f);
constexpr double kInitialLineExponent = widened(1.333f);
constexpr double kPlateauFactor = 16.0;

}  // namespace

WeakRockCurve weak_rock_curve(const WeakRockParameters& in) {
  WeakRockCurve curve;
  const double b = in.width;
  // With the header's 1 - RQD / 150, an RQD of 60 gives 0.6, and an RQD of 0 leaves the strength
  // unreduced.
  curve.strengthReduction = 1.0 - kRqdFactor * in.rqd;
  const double base = curve.strengthReduction * in.strength * b;
  // The two branches meet at xr = 3 b: the shallow one gives base * (1 + 1.4 * 3) = 5.2 base and
  // Eir * (100 + 400) = 500 Eir.
  if (in.depthInRock > 3.0 * b) {
    curve.ultimate = kDeepFactor * base;
    curve.initialModulus = 500.0 * in.massModulus;
  } else {
    curve.ultimate = base * (1.0 + kShallowGrowth * in.depthInRock / b);
    curve.initialModulus = in.massModulus * (100.0 + 400.0 * in.depthInRock / (3.0 * b));
  }
  curve.yrm = in.krm * b;
  curve.yu = 3.0 * b / 80.0;
  // Solving Kir y = 0.5 pu (y / yrm)^0.25 gives y^0.75 = pu / (2 yrm^0.25 Kir), and the exponent
  // of about 4/3 recovers y, so yA is where the straight line meets the quarter-power branch.
  curve.ya = std::pow(curve.ultimate / (2.0 * std::pow(curve.yrm, 0.25) * curve.initialModulus),
                      kInitialLineExponent);
  return curve;
}

double weak_rock_p(const WeakRockCurve& curve, double u) {
  if (u < curve.ya) return curve.initialModulus * u;
  // 0.5 pu (y / yrm)^0.25 reaches pu at y = 16 yrm, and beyond that the cap holds.
  return std::min(curve.ultimate, 0.5 * curve.ultimate * std::pow(u / curve.yrm, 0.25));
}

double weak_rock_modulus(const WeakRockCurve& curve, double u, double pMultiplier,
                         double yMultiplier) {
  // Returns Kir unchanged on the initial line, without applying either multiplier.
  if (u < curve.ya) return curve.initialModulus;
  return secant_modulus(weak_rock_p(curve, u), u, pMultiplier, yMultiplier);
}

PySamples weak_rock_samples(const WeakRockCurve& curve) {
  static constexpr float kFractions[] = {0.02F, 0.04F, 0.06F, 0.08F, 0.1F, 0.2F, 0.3F,
                                         0.4F,  0.5F,  0.6F,  0.7F,  0.8F, 0.9F};
  PySamples u{};
  const double plateau = kPlateauFactor * curve.yrm;
  u[2] = curve.ya;
  for (int k = 3; k <= 15; ++k) {
    u[k] = curve.ya + widened(kFractions[static_cast<size_t>(k - 3)]) * (plateau - curve.ya);
  }
  u[16] = plateau;
  // The last sample lies past the plateau, so the printed curve shows a flat stretch at pu.
  u[17] = 20.0 * curve.yrm;
  return u;
}

int weak_rock_strength_warning(double strength, int32_t unitSystem) {
  if (unitSystem == kUsCustomary) {
    // Only one code is returned: a low value is tested before a high one, and a unit system other
    // than these two gives 0.
    if (strength < 100.0) return 3071;
    if (strength > 1000.0) return 3072;
  } else if (unitSystem == kSi) {
    if (strength < 689.5) return 3073;
    if (strength > 6895.0) return 3074;
  }
  return 0;
}

int weak_rock_krm_warning(double krm) {
  if (krm < widened(0.00005f)) return 316;
  if (krm > widened(0.0005f)) return 317;
  return 0;
}

}  // namespace korva
