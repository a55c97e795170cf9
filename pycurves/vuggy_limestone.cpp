/*
 * Builds the trilinear vuggy-limestone p-y curve from a shaft width, compressive strength, unit
 * weight and depth. It then evaluates the resistance and the secant modulus at a deflection, sets
 * the deflections sampled for the printed curve, and checks the strength range for each unit
 * system. vuggy_limestone_curve comes first, and the other functions read only the curve it
 * returns.
 */
#include "pycurves/vuggy_limestone.hpp"

#include "model/codes.hpp"

namespace korva {

namespace {

constexpr double kInitialSlope = 2000.0;  // times cr
constexpr double kSecondSlope = 100.0;    // times cr
constexpr double kYaFactor = widened(0.0004f);
constexpr double kPaFactor = widened(0.8f);

}  // namespace

VuggyLimestoneCurve vuggy_limestone_curve(double width, double strength, double unitWeight,
                                          double trueDepth) {
  VuggyLimestoneCurve curve;
  const double cr = strength / 2.0;
  curve.halfStrength = cr;
  curve.ya = kYaFactor * width;
  curve.pa = kPaFactor * width * cr;
  // Found where pa + 100 cr (yb - ya) equals b cr. For example, b = 1 and qu = 2 give cr = 1, ya
  // of about 0.0004, pa of about 0.8 and yb of about 0.2 / 100 + 0.0004 = 0.0024.
  curve.yb = (width * cr - curve.pa) / (kSecondSlope * cr) + curve.ya;
  curve.residual = 0.5 * unitWeight * width * trueDepth;
  return curve;
}

double vuggy_limestone_p(const VuggyLimestoneCurve& curve, double u) {
  const double cr = curve.halfStrength;
  // At ya this line gives 2000 cr * 0.0004 b = 0.8 b cr, which is pa, so the first two lines meet.
  if (u < curve.ya) return kInitialSlope * cr * u;
  if (u <= curve.yb) return curve.pa + kSecondSlope * cr * (u - curve.ya);
  return curve.residual;
}

double vuggy_limestone_modulus(const VuggyLimestoneCurve& curve, double u, double pMultiplier,
                               double yMultiplier) {
  if (u < 1e-14) return kInitialSlope * curve.halfStrength / yMultiplier;
  return secant_modulus(vuggy_limestone_p(curve, u), u, pMultiplier, yMultiplier);
}

PySamples vuggy_limestone_samples(const VuggyLimestoneCurve& curve) {
  PySamples u{};
  const double step = (curve.yb - curve.ya) / 15.0;
  // Indices 2 to 16 run from ya in equal steps, and index 17 adds yb, one step past index 16;
  // indices below 2 stay zero.
  for (int k = 2; k <= 16; ++k) u[k] = curve.ya + (k - 2) * step;
  u[17] = curve.yb;
  return u;
}

bool vuggy_limestone_strength_warning(double strength, int32_t unitSystem) {
  if (unitSystem == kUsCustomary) return strength < 1000.0 || strength > 2500.0;
  if (unitSystem == kSi) return strength < 6895.0 || strength > 17237.5;
  return false;
}

}  // namespace korva
