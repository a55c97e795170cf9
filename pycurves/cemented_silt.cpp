/*
 * Builds the cemented silt p-y curve from one node's parameters. The Reese sand ultimate from the
 * wedge and the capped Matlock cohesive resistance combine into pu and pm. shape_curve then
 * derives the line slope m, the exponent n and the meeting point yk. cemented_silt_p, the modulus,
 * the parabola coefficient and the print samples all read those fields, so cemented_silt_curve
 * must run first. The default strain factor and default k are looked up in strength bands whose
 * limits depend on the unit system.
 */
#include "pycurves/cemented_silt.hpp"

#include <algorithm>
#include <cmath>

#include "model/codes.hpp"
#include "pile/empirical_factors.hpp"
#include "pycurves/sand_reese.hpp"

namespace korva {

namespace {

// Slopes at or below this magnitude count as flat ground, and the clay slope factor is skipped.
constexpr double kTinySlope = 1e-20;

double cohesive_ultimate(const CementedSiltParameters& in) {
  const double b = in.width;
  const double c = in.strength;
  // Np = 3 + gamma x / c + J x / b. For example, c = 10, b = 2, gamma = 1, x = 20 and J = 0.5 give
  // Np = 3 + 2 + 5 = 10. That reaches the cap, so the result is 9 c b = 180.
  double np = 3.0 + in.unitWeight * in.equivalentDepth / c + in.j * in.equivalentDepth / b;
  if (std::abs(in.slope) > kTinySlope) np *= clay_ground_slope_factor(in.deflection, in.slope);
  // A zero cohesion makes Np infinite or undefined: the capped branch gives 0.
  return np < 9.0 ? np * c * b : 9.0 * c * b;
}

// The parabola through (ym, pm) meets the initial line kx u where kx u = pm (u / ym)^(1/n), that
// is at yk = ym (pm / (kx ym))^(n / (n - 1)).
void shape_curve(CementedSiltCurve& curve, double equivalentDepth, double width) {
  // With a negative equivalent depth only yk is set. lineSlope and exponent keep their zero
  // values, so cemented_silt_p never takes the parabola branch.
  if (equivalentDepth < 0.0) {
    curve.yk = 2.0 * width;
    return;
  }
  // m is the slope of the straight segment from (ym, pm) to (yu, pu).
  curve.lineSlope = (curve.ultimate - curve.intermediate) / (curve.yu - curve.ym);
  // For example, b = 60 gives ym = 1 and yu = 2.25. With pm = 15 and pu = 20, m = 5 / 1.25 = 4 and
  // n = 15 / 4 = 3.75.
  curve.exponent = curve.intermediate / (curve.lineSlope * curve.ym);
  const double n = curve.exponent;
  // A zero kx gives yk = 0 instead of dividing by zero inside the power.
  curve.yk = curve.initialSlope == 0.0
                 ? 0.0
                 : curve.ym * std::pow(curve.intermediate / (curve.initialSlope * curve.ym),
                                       n / (n - 1.0));
}

}  // namespace

// Forms the wedge from the friction angle here, for callers that carry no wedge between nodes.
CementedSiltCurve cemented_silt_curve(const CementedSiltParameters& in) {
  return cemented_silt_curve(in, sand_wedge(in.frictionAngle));
}

CementedSiltCurve cemented_silt_curve(const CementedSiltParameters& in, const SandWedge& wedge) {
  CementedSiltCurve curve;
  // The wedge resistance uses both depths: the equivalent depth and the true depth. It also uses
  // the slope and the slope factor F carried from the previous node.
  curve.frictional = sand_ultimate_resistance(
      wedge, {in.width, in.unitWeight, in.equivalentDepth, in.trueDepth, in.slope, in.slopeFactor});
  curve.cohesive = cohesive_ultimate(in);
  curve.factorA = reese_coefficient(in.equivalentDepth, in.width, reese_a_row(in.cyclic));
  const double ps = curve.frictional.governing;
  curve.ultimate = curve.factorA * ps + curve.cohesive;
  curve.intermediate = 1.5 * (ps + curve.cohesive);
  curve.ym = in.width / 60.0;
  curve.yu = 3.0 * in.width / 80.0;
  // kx grows linearly with the equivalent depth, so it is zero at x_eq = 0.
  curve.initialSlope = in.k * in.equivalentDepth;
  shape_curve(curve, in.equivalentDepth, in.width);
  return curve;
}

double cemented_silt_parabola_coefficient(const CementedSiltCurve& curve) {
  // A zero n, as left by the negative-depth path, returns 0 instead of dividing by zero in 1/n.
  if (curve.exponent == 0.0) return 0.0;
  return curve.intermediate / std::pow(curve.ym, 1.0 / curve.exponent);
}

double cemented_silt_p(const CementedSiltCurve& curve, double u) {
  const double line = curve.initialSlope * u;
  // Zero and negative deflections also fall here, so they return kx u directly.
  if (u <= curve.yk) return line;
  double p = 0.0;
  // Branches are tested from the far end: beyond yu the curve is flat at pu, and between ym and yu
  // it is the straight line. Below ym it is the parabola; with a zero exponent p stays 0.
  if (u > curve.yu) {
    p = curve.ultimate;
  } else if (u > curve.ym) {
    p = curve.intermediate + curve.lineSlope * (u - curve.ym);
  } else if (curve.exponent != 0.0) {
    p = curve.intermediate * std::pow(u / curve.ym, 1.0 / curve.exponent);
  }
  // The curve never rises above the initial line, even past yk.
  return std::min(p, line);
}

double cemented_silt_modulus(const CementedSiltCurve& curve, double u, double pMultiplier,
                             double yMultiplier) {
  // Returning kx avoids the 0/0 that the secant would form at zero deflection.
  if (u < 1e-14) return curve.initialSlope;
  return secant_modulus(cemented_silt_p(curve, u), u, pMultiplier, yMultiplier);
}

PySamples cemented_silt_samples(const CementedSiltCurve& curve) {
  // Index 1 keeps the zero from value-initialisation. With ym = 1, indices 2 to 13 run from 1/12
  // up to 1.
  PySamples u{};
  const double step = curve.ym / 12.0;
  for (int k = 2; k <= 13; ++k) u[k] = (k - 1) * step;
  u[14] = curve.yu;
  const double growth = widened(0.05f) * curve.yu;
  for (int k = 15; k <= 17; ++k) u[k] = curve.yu + (k - 14) * growth;
  return u;
}

std::optional<double> cemented_silt_default_strain_factor(double strength, int32_t unitSystem) {
  static constexpr double kLimitsUs[] = {widened(3.47222f), widened(6.9444f), widened(27.8889f)};
  static constexpr double kLimitsSi[] = {widened(23.9401f), widened(47.8803f), widened(191.521f)};
  static constexpr double kValues[] = {widened(0.02f), widened(0.01f), widened(0.005f),
                                       widened(0.004f)};
  // General units have no table, so the caller gets no value.
  if (unitSystem != kUsCustomary && unitSystem != kSi) return std::nullopt;
  const auto& limits = unitSystem == kUsCustomary ? kLimitsUs : kLimitsSi;
  int band = 0;
  while (band < 3 && strength >= limits[band]) ++band;
  return kValues[band];
}

double cemented_silt_default_k(double strength, double frictionDegrees, double unitWeight,
                               bool cyclic, int32_t unitSystem) {
  static constexpr double kCohesiveLimitsUs[] = {widened(6.94f), widened(13.88f), widened(27.78f)};
  static constexpr double kCohesiveLimitsSi[] = {widened(47.8927f), widened(95.7854f),
                                                 widened(191.5708f)};
  // Static and cyclic values of each strength band.
  static constexpr double kCohesiveUs[2][4] = {{250.0, 500.0, 1000.0, 2000.0},
                                               {100.0, 200.0, 400.0, 800.0}};
  static constexpr double kCohesiveSi[2][4] = {
      {67861.796875, 135723.59375, 271447.1875, 542894.375},
      {27144.7109375, 54289.3984375, 108578.8984375, 217157.703125}};
  // Friction bands phi <= 30, 30 < phi <= 36, phi > 36; dense (heavier) and loose soil.
  static constexpr double kFrictionalUs[2][3] = {{25.0, 90.0, 225.0}, {20.0, 60.0, 125.0}};
  static constexpr double kFrictionalSi[2][3] = {
      {6786.18017578125, 24430.240234375, 61075.6015625},
      {5428.93994140625, 16286.830078125, 33930.8984375}};
  // General units give 0. The generator stops with error 73 before reaching this.
  if (unitSystem != kUsCustomary && unitSystem != kSi) return 0.0;
  const bool us = unitSystem == kUsCustomary;
  const auto& limits = us ? kCohesiveLimitsUs : kCohesiveLimitsSi;
  int band = 0;
  while (band < 3 && strength >= limits[band]) ++band;
  // The row is chosen by cyclic loading and the column by the strength band, counted as in the
  // strain factor.
  const double cohesive = (us ? kCohesiveUs : kCohesiveSi)[cyclic ? 1 : 0][band];
  const int frictionBand = frictionDegrees <= 30.0 ? 0 : (frictionDegrees <= 36.0 ? 1 : 2);
  // Unit weight above the threshold selects the dense row 0. Weight at or below it selects the
  // loose row 1.
  const bool heavy = unitWeight > (us ? widened(0.045f) : widened(12.225f));
  const double frictional = (us ? kFrictionalUs : kFrictionalSi)[heavy ? 0 : 1][frictionBand];
  // The default k is the sum of the cohesive and frictional table values.
  return cohesive + frictional;
}

}  // namespace korva
