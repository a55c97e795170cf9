#include "pycurves/massive_rock.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/codes.hpp"

namespace korva {

namespace {

constexpr double kPi = std::numbers::pi;

// Hoek-Brown constants of the rock mass (mi = 6, GSI = 42): mb = mi e^((GSI-100)/28),
// s = e^((GSI-100)/9), a = 0.5 + (e^(-GSI/15) - e^(-20/3)) / 6.
const double kMb = 6.0 * std::exp(-2.0714285714285716);
const double kS = std::exp(-6.444444444444445);
const double kA = 0.5 + (std::exp(-2.8) - 0.001272633788175881) * 0.1666666716337204;
// Rock mass modulus Em = Ei / 100 e^(GSI/21.7), and the initial slope factor e^(-2 nu).
const double kMassModulusFactor = std::exp(1.9354838029190344) / 100.0;
const double kSlopeFactor = std::exp(-0.800000011920929);
// Earth-pressure coefficient of the wedge, 1 - sin(45) with the angle taken in radians.
const double kWedgeCoefficient = 1.0 - std::sin(45.0);

constexpr double kSurfaceDepthUs = widened(0.0001f);
constexpr double kSurfaceDepthSi = widened(2.54e-6f);
constexpr double kLeastStress = widened(0.00001f);
constexpr double kFlowAroundStrength = widened(0.45f);
constexpr double kSlopeExponent = widened(0.284f);
constexpr double kInverseSqrt2 = 0.5 * std::numbers::sqrt2;

double stress_depth(double z, int32_t unitSystem) {
  if (z != 0.0) return z;
  if (unitSystem == kUsCustomary) return kSurfaceDepthUs;
  if (unitSystem == kSi) return kSurfaceDepthSi;
  return z;
}

}  // namespace

double massive_rock_mass_modulus(double intactModulus) {
  return intactModulus * kMassModulusFactor;
}

double massive_rock_initial_slope(double massModulus, double bendingStiffness, double b,
                                  int32_t unitSystem) {
  // The width enters against a reference of one foot (0.3048 m).
  const double perReference = unitSystem == kSi ? 1.0 / widened(0.3048f) : 1.0 / 12.0;
  return kSlopeFactor * massModulus *
         std::pow(bendingStiffness / (massModulus * b * b * b * b), kSlopeExponent) *
         (b * perReference);
}

MassiveRockCurve massive_rock_curve(const MassiveRockParameters& in) {
  return massive_rock_curve(
      in, massive_rock_initial_slope(massive_rock_mass_modulus(in.intactModulus),
                                     in.bendingStiffness, in.width, in.unitSystem));
}

MassiveRockCurve massive_rock_curve(const MassiveRockParameters& in, double initialSlope) {
  MassiveRockCurve curve;
  const double b = in.width;
  const double g = in.unitWeight;
  const double z = in.trueDepth;
  const double sci = in.strength;
  const double sv = g * stress_depth(z, in.unitSystem);
  curve.majorStress = sv + sci * std::pow(kMb * sv / sci + kS, kA);
  const double delta = curve.majorStress - sv;
  // Equivalent Mohr-Coulomb friction angle and cohesion (Balmer).
  const double sn = sv + delta * delta / (2.0 * delta + 0.5 * kMb * sci);
  const double inverseDelta = 1.0 / delta;
  const double tau = (sn - sv) * std::sqrt(1.0 + 0.5 * kMb * sci * inverseDelta);
  // cos phi = r = 2 tau / delta; every angle of the wedge follows from r by the half-angle
  // formulas: with s = sin(phi/2), c = cos(phi/2), beta = pi/4 + phi/2 and alpha = pi/4 - phi/2
  // have sin beta = (c + s)/sqrt 2, cos beta = (c - s)/sqrt 2, tan beta = (c + s)/(c - s) and
  // tan alpha = 1 / tan beta, and tan phi = 2 s c / r.
  const double r = 2.0 * tau * inverseDelta;
  const double phi = kPi / 2.0 - std::asin(r);
  curve.frictionAngle = phi;
  curve.beta = kPi / 4.0 + phi / 2.0;
  const double sinHalf = std::sqrt(0.5 * (1.0 - r));
  const double cosHalf = std::sqrt(0.5 * (1.0 + r));
  const double inverseCosHalf = 1.0 / cosHalf;
  const double tanHalf = sinHalf * inverseCosHalf;
  const double sum = cosHalf + sinHalf;
  const double difference = cosHalf - sinHalf;
  const double sinBeta = sum * kInverseSqrt2;
  const double cosBeta = difference * kInverseSqrt2;
  const double tanBeta = sum / difference;
  const double tanAlpha = difference / sum;
  const double tanPhi = 2.0 * sinHalf * cosHalf / r;
  const double c = tau - sn * tanPhi;
  curve.cohesion = c;
  const double sb = std::max(sv, kLeastStress);
  const double k = kWedgeCoefficient;
  const double q = 0.5 * g * z + sb;
  const double t1 = (k * q * tanPhi + c) * z * tanBeta * inverseCosHalf;
  const double t2 = c * (b + 2.0 * z * tanBeta * tanHalf);
  const double t3 = z * k * q * tanBeta * inverseCosHalf;
  const double n = tanBeta * ((sb + g * z) * b + (2.0 * sb + g * z) * z * tanBeta * tanHalf) +
                   2.0 * t1 * cosBeta * cosHalf + t2;
  const double f = n / (sinBeta - tanPhi * cosBeta);
  curve.flowAround =
      b * (kPi / 4.0 * curve.majorStress - std::pow(tanAlpha * tanAlpha, sb) +
           2.0 * c * std::abs(tanAlpha) + 2.0 * (kFlowAroundStrength * std::sqrt(sci)) / 3.0);
  curve.wedge = sinBeta * (2.0 * t1 * cosHalf + tanPhi * f + t2 / cosBeta) + cosBeta * f -
                2.0 * t3 * sinHalf -
                std::max(0.0, k * b * (g * z - 2.0 * c * std::abs(tanBeta) + sb));
  curve.ultimate = std::min(curve.flowAround, curve.wedge);
  curve.massModulus = massive_rock_mass_modulus(in.intactModulus);
  curve.initialSlope = initialSlope;
  return curve;
}

double massive_rock_p(const MassiveRockCurve& curve, double u) {
  if (!(u > 0.0)) return 0.0;
  return u / (1.0 / curve.initialSlope + u / curve.ultimate);
}

double massive_rock_modulus(const MassiveRockCurve& curve, double u, double pMultiplier,
                            double yMultiplier) {
  // The curve's tangent at the origin: p / u tends to Ki.
  if (u < 1e-14) return curve.initialSlope / yMultiplier;
  // p / u = 1 / (1/Ki + u/pu): the secant modulus without forming p.
  return pMultiplier / (yMultiplier * (1.0 / curve.initialSlope + u / curve.ultimate));
}

PySamples massive_rock_samples(double width) {
  PySamples u{};
  const double yr = widened(0.005f) * width;
  const double step = yr / 15.0;
  for (int k = 2; k <= 16; ++k) u[k] = (k - 1) * step;
  u[17] = widened(1.2f) * yr;
  return u;
}

}  // namespace korva
