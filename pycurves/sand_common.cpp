/*
 * Forms the wedge geometry of one friction angle and turns it into the sand ultimate resistances.
 * sand_wedge computes the earth-pressure coefficients and trigonometric terms once, so the
 * resistance of every node with that angle reuses them. sand_ultimate_resistance chooses Ka (the
 * level value, or the sloped one when |slope| exceeds 1e-10) and computes the shallow wedge at the
 * equivalent depth, in its level or sloping form. It then computes flow around the pile at the
 * true depth and keeps the smaller of the two. The slope factor F that the sloping wedge divides
 * by comes from the two slope-factor functions, each of which falls back to the node's previous F.
 */
#include "pycurves/sand_common.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/codes.hpp"

namespace korva {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kAtRest = widened(0.4f);
// Threshold for the sign tests of deflection and slope in the slope factors.
constexpr double kTinyDeflection = 1e-14;

double square(double v) {
  return v * v;
}

// Pst on level ground: the wedge of Reese, Cox and Koop at depth x.
double level_wedge(const SandWedge& w, double ka, double b, double unitWeight, double x) {
  const double tPhi = w.tanPhi;
  const double tAlpha = w.tanAlpha;
  const double tBeta = w.tanBeta;
  const double sBeta = w.sinBeta;
  return unitWeight * x *
         (w.k0 * x * tPhi * sBeta / (w.tanBetaMinusPhi * w.cosAlpha) +
          tBeta / w.tanBetaMinusPhi * (b + x * tBeta * tAlpha) +
          w.k0 * x * tBeta * (tPhi * sBeta - tAlpha) - ka * b);
}

// Pst on ground of slope s with the wedge factor f.
double sloping_wedge(const SandWedge& w, double ka, double b, double unitWeight, double x, double s,
                     double f) {
  const double tPhi = w.tanPhi;
  const double tAlpha = w.tanAlpha;
  const double tBeta = w.tanBeta;
  const double sBeta = w.sinBeta;
  // r = tan s tan beta / F, and g = 1 + (4r - 3) r^2 scales the K0 terms; for example, r = 0.5
  // gives g = 1 + (2 - 3) * 0.25 = 0.75.
  const double r = std::tan(s) * tBeta / f;
  const double g = 1.0 + (4.0 * r - 3.0) * r * r;
  return unitWeight * x *
         (w.k0 * x * tPhi * sBeta * g / (w.cosAlpha * w.tanBetaMinusPhi) +
          tBeta / w.tanBetaMinusPhi * (b + x * tAlpha * tBeta / f) / f - ka * b +
          g * w.k0 * x * tBeta * (tPhi * sBeta - tAlpha));
}

// Psd: flow around the pile at the true depth z, always with the level-ground Ka.
double flow_around(const SandWedge& w, double b, double unitWeight, double z) {
  // Uses the level-ground w.ka even on sloping ground, unlike the wedge.
  return b * unitWeight * z * (w.ka * (w.tanBeta8 - 1.0) + w.k0 * w.tanPhi * w.tanBeta4);
}

}  // namespace

SandWedge sand_wedge(double frictionAngle) {
  SandWedge w;
  w.frictionAngle = frictionAngle;
  w.alpha = frictionAngle / 2.0;
  w.beta = kPi / 4.0 + frictionAngle / 2.0;
  w.k0 = kAtRest;
  // For phi = 30 degrees, tan(45 - 15 degrees) squared gives Ka = 1/3, and tan(60 degrees) squared
  // gives Kp = 3.
  w.ka = square(std::tan(kPi / 4.0 - frictionAngle / 2.0));
  w.kp = square(std::tan(w.beta));
  w.tanPhi = std::tan(frictionAngle);
  w.tanAlpha = std::tan(w.alpha);
  w.tanBeta = std::tan(w.beta);
  w.sinBeta = std::sin(w.beta);
  w.cosAlpha = std::cos(w.alpha);
  w.tanBetaMinusPhi = std::tan(w.beta - frictionAngle);
  w.tanBeta4 = std::pow(w.tanBeta, 4);
  w.tanBeta8 = std::pow(w.tanBeta, 8);
  return w;
}

SandWedge sand_wedge(double frictionAngle, const SandWedge& cached) {
  // Every formed wedge has k0 = 0.4, so k0 == 0 marks a default-constructed wedge that must not be
  // reused. The angle must match exactly.
  if (cached.frictionAngle == frictionAngle && cached.k0 != 0.0) return cached;
  return sand_wedge(frictionAngle);
}

double sand_shallow_coefficient(const SandWedge& w) {
  return w.tanBeta * (w.kp * w.tanAlpha +
                      w.k0 * (w.tanPhi * w.sinBeta * (1.0 / w.cosAlpha + 1.0) - w.tanAlpha));
}

double sand_side_coefficient(const SandWedge& w) {
  return w.kp - w.ka;
}

double sand_deep_coefficient(const SandWedge& w) {
  return w.kp * w.kp * (w.kp + w.k0 * w.tanPhi) - w.ka;
}

double sand_slope_margin(double frictionAngle, double slope) {
  // Becomes negative once |slope| is steeper than phi, and the square root in the active
  // coefficient then yields not-a-number.
  return square(std::cos(std::abs(slope))) - square(std::cos(frictionAngle));
}

double sloping_ground_active_coefficient(double slope, double margin) {
  const double cosS = std::cos(std::abs(slope));
  const double root = std::sqrt(margin);  // not a number when the slope exceeds phi
  return cosS * (cosS - root) / (cosS + root);
}

double reese_sand_slope_factor(double previous, double deflection, double slope, double tanBeta) {
  const double s = std::abs(slope);
  // Level ground has no sense of deflection against the slope, so F is left unchanged.
  if (s <= 1e-15) return previous;
  const double t = std::tan(s) * tanBeta;
  // A deflection of 0 counts as below, so deflection 0 on slope 0.1 gives 1 - t. Only a value of
  // exactly 1e-14 is neither above nor below.
  const bool dAbove = deflection > kTinyDeflection;
  const bool dBelow = deflection < kTinyDeflection;
  const bool sAbove = slope > kTinyDeflection;
  const bool sBelow = slope < kTinyDeflection;
  if ((dAbove && sAbove) || (dBelow && sBelow)) return 1.0 + t;
  if ((dAbove && sBelow) || (dBelow && sAbove)) return 1.0 - t;
  return previous;  // a deflection or slope of exactly 1e-14
}

double api_sand_slope_factor(double previous, double deflection, double slope, double tanBeta) {
  const double t = std::tan(std::abs(slope)) * tanBeta;
  // A nonzero deflection within 1e-14 keeps the previous F. Exactly zero on a slope above 1e-14
  // gives 1 + t, where the Reese form gives 1 - t.
  if (std::abs(deflection) > kTinyDeflection) {
    return (deflection > 0.0) == (slope > 0.0) ? 1.0 + t : 1.0 - t;
  }
  if (deflection == 0.0 && slope > kTinyDeflection) return 1.0 + t;
  return previous;
}

SandUltimate sand_ultimate_resistance(const SandWedge& wedge, const SandResistanceInput& in) {
  SandUltimate result;
  const double s = std::abs(in.slope);
  const double f = in.slopeFactor;
  result.activeSloped = wedge.ka;
  // Below 1e-10 of slope, the level Ka stands in for the sloped one.
  if (s > 1e-10) {
    result.activeSloped =
        sloping_ground_active_coefficient(s, sand_slope_margin(wedge.frictionAngle, s));
  }
  const double b = in.width;
  const double x = in.equivalentDepth;
  result.shallow = level_wedge(wedge, result.activeSloped, b, in.unitWeight, x);
  // The sloping wedge divides by F, so it needs F above 1e-20.
  if (s > 1e-15 && f > 1e-20) {
    result.shallow = sloping_wedge(wedge, result.activeSloped, b, in.unitWeight, x, s, f);
  }
  result.deep = flow_around(wedge, b, in.unitWeight, in.trueDepth);
  // On sloping ground, an F of 1e-10 or less replaces the wedge by flow around the pile. This
  // overrides any sloping wedge computed from an F between 1e-20 and 1e-10.
  if (f <= 1e-10 && s > 1e-10) result.shallow = result.deep;
  // std::min keeps a wedge value that is not a number, so that the modulus check catches it.
  result.governing = std::min(result.shallow, result.deep);
  return result;
}

std::optional<double> default_sand_k(double frictionAngle, double unitWeight, int32_t unitSystem) {
  const double degrees = frictionAngle * 180.0 / kPi;
  // Friction angles up to 40 degrees use the power law of degrees, and steeper angles use a fixed
  // value.
  const bool loose = degrees <= 40.0;
  if (unitSystem == kUsCustomary) {
    return loose ? widened(1.2098290e-7f) * std::pow(degrees, widened(5.694468f))
                 : widened(160.54745f);
  }
  // Any unit system other than these two yields no default.
  if (unitSystem != kSi) return std::nullopt;
  // With SI units, the unit weight chooses between two sets of constants.
  if (unitWeight > widened(12.225f)) {
    return loose ? widened(4.1417488e-6f) * std::pow(degrees, widened(6.416118f))
                 : widened(78739.0f);
  }
  return loose ? widened(3.2840464e-5f) * std::pow(degrees, widened(5.694468f))
               : widened(43580.148f);
}

}  // namespace korva
