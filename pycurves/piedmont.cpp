/*
 * Builds the Piedmont residual soil p-y curve. An initial modulus is scaled from a field test
 * value, then the curve is linear below y0, reduced by a logarithmic factor up to y1 and held at
 * the ultimate value beyond. piedmont_curve must build the curve before p, the modulus or the
 * samples are taken from it.
 */
#include "pycurves/piedmont.hpp"

#include <cmath>

#include "model/codes.hpp"

namespace korva {

namespace {

constexpr double kUltimateFactor = 0.21632074170043247;
constexpr double kLogFactor = 0.21624703162973105;

}  // namespace

double piedmont_initial_modulus(int32_t fieldTest, double testValue, int32_t unitSystem) {
  // Any other unit system gives a modulus of 0, before the test type is even looked at.
  if (unitSystem != kUsCustomary && unitSystem != kSi) return 0.0;
  switch (fieldTest) {
    case kSpt:
      return (unitSystem == kUsCustomary ? 22.0 : 151.68465995788574) * testValue;
    case kCpt:
      return widened(0.118f) * testValue;
    case kDmt:
      return widened(0.076f) * testValue;
    case kPmt:
      return widened(0.235f) * testValue;
    default:
      return 0.0;
  }
}

PiedmontCurve piedmont_curve(double initialModulus, double width) {
  PiedmontCurve curve;
  curve.initialModulus = initialModulus;
  curve.width = width;
  curve.y0 = widened(0.001f) * width;
  curve.y1 = widened(0.0375f) * width;
  curve.ultimate = kUltimateFactor * initialModulus * width * curve.y1;
  return curve;
}

double piedmont_p(const PiedmontCurve& curve, double u) {
  const double line = curve.initialModulus * curve.width * u;
  if (u < curve.y0) return line;
  // At u = y0 = 0.001 b the argument of the log is 1000 * 0.001 = 1, so the log term is 0 and this
  // branch starts on the straight line.
  if (u < curve.y1) return line * (1.0 - kLogFactor * std::log(1000.0 * u / curve.width));
  return curve.ultimate;
}

double piedmont_modulus(const PiedmontCurve& curve, double u, double pMultiplier,
                        double yMultiplier) {
  if (u < widened(1e-14f)) return curve.initialModulus * curve.width / yMultiplier;
  return secant_modulus(piedmont_p(curve, u), u, pMultiplier, yMultiplier);
}

PySamples piedmont_samples(const PiedmontCurve& curve) {
  PySamples u{};
  const double step = (curve.y1 - curve.y0) / 14.0;
  u[2] = curve.y0;
  // With step = (y1 - y0) / 14, k = 3 to 15 places y0 + step up to y0 + 13 step, so the next
  // entry, y1, lies one step further on.
  for (int k = 3; k <= 15; ++k) u[k] = curve.y0 + (k - 2) * step;
  u[16] = curve.y1;
  u[17] = widened(1.05f) * curve.y1;
  return u;
}

}  // namespace korva
