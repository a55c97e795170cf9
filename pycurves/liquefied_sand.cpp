/*
 * Evaluates the liquefied sand p-y curve from a fit made in metric units. The depth is first
 * turned into metres, then a, b, c and a diameter factor come from depth and width. pu is the fit
 * at 150 mm, capped. liquefied_sand_p converts US deflections to millimetres and results to lb/in,
 * and SI deflections from metres. Under general units only depth, width and unit system are set,
 * and p is always 0.
 */
#include "pycurves/liquefied_sand.hpp"

#include <algorithm>
#include <cmath>

#include "model/codes.hpp"

namespace korva {

namespace {

constexpr double kMetresPerInch = widened(0.0254f);
constexpr double kMillimetresPerInch = widened(25.4f);
// 10 kN/m3 in pounds per cubic inch.
constexpr double kReferenceUnitWeightUs = 0.036839600652456284;
constexpr double kReferenceUnitWeightSi = 10.0;
// kN/m to lb/in, and 15 kN/m in lb/in.
constexpr double kPoundsPerInchPerKnPerM = widened(5.710147f);
constexpr double kUltimateCapUs = widened(85.65221f);
constexpr double kUltimateCapSi = 15.0;
// Deflection of the ultimate resistance, millimetres.
constexpr double kUltimateDeflectionMm = 150.0;
// Secant taken at zero deflection: 0.1 mm in the run's units.
constexpr double kStartingDeflectionUs = 0.1 / 25.4;
constexpr double kStartingDeflectionSi = 0.0001;

// The metric fit is defined only for US customary and SI runs.
bool metric_fit_applies(int32_t unitSystem) {
  return unitSystem == kUsCustomary || unitSystem == kSi;
}

// Resistance of the fit, kN/m, at a deflection in millimetres.
double fit_kn_per_m(const LiquefiedSandCurve& curve, double millimetres) {
  return curve.a * curve.diameterFactor * std::pow(curve.b * millimetres, curve.c);
}

}  // namespace

double liquefied_sand_depth_metres(double trueDepth, double unitWeight, bool firstLayer,
                                   int32_t unitSystem) {
  const bool us = unitSystem == kUsCustomary;
  // The first layer uses the true depth directly, converted from inches for US. Deeper layers
  // scale it by unit weight over the reference; for example, SI with gamma = 20 and z = 3 gives 6
  // m.
  if (firstLayer) return us ? kMetresPerInch * trueDepth : trueDepth;
  if (us) return kMetresPerInch * (unitWeight * trueDepth / kReferenceUnitWeightUs);
  return unitWeight * trueDepth / kReferenceUnitWeightSi;
}

LiquefiedSandCurve liquefied_sand_curve(double width, double depthMetres, int32_t unitSystem) {
  LiquefiedSandCurve curve;
  curve.unitSystem = unitSystem;
  curve.depthMetres = depthMetres;
  const bool us = unitSystem == kUsCustomary;
  curve.widthMetres = us ? kMetresPerInch * width : width;
  // General units return here with a, b, c, the diameter factor and pu untouched.
  if (!metric_fit_applies(unitSystem)) return curve;
  // Adding 1 m keeps the powers finite at zero depth. At depth 0 the base is 1, so a = 3e-7 and b
  // and c equal their leading factors.
  const double base = depthMetres + 1.0;
  curve.a = 3e-7 * std::pow(base, widened(6.05f));
  curve.b = widened(2.8f) * std::pow(base, widened(0.11f));
  curve.c = widened(2.85f) * std::pow(base, widened(-0.41f));
  // The log of a narrow width is negative, so this factor falls as the pile narrows and can reach
  // zero or below.
  curve.diameterFactor = widened(3.81f) * std::log(curve.widthMetres) + widened(5.6f);
  const double at150 = fit_kn_per_m(curve, kUltimateDeflectionMm);
  // The fit at 150 mm is converted to lb/in for US runs before it meets the cap.
  curve.ultimate = us ? std::min(kUltimateCapUs, kPoundsPerInchPerKnPerM * at150)
                      : std::min(kUltimateCapSi, at150);
  return curve;
}

double liquefied_sand_p(const LiquefiedSandCurve& curve, double u) {
  if (!metric_fit_applies(curve.unitSystem)) return 0.0;
  if (curve.unitSystem == kUsCustomary) {
    // US deflections in inches become millimetres, and the kN/m result becomes lb/in, before the
    // cap is applied.
    return std::min(curve.ultimate,
                    kPoundsPerInchPerKnPerM * fit_kn_per_m(curve, kMillimetresPerInch * u));
  }
  // SI deflections in metres become millimetres; the result stays in kN/m.
  return std::min(curve.ultimate, fit_kn_per_m(curve, 1000.0 * u));
}

double liquefied_sand_modulus(const LiquefiedSandCurve& curve, double u, double pMultiplier,
                              double yMultiplier) {
  // A zero or negative deflection is replaced by 0.1 mm in the run's units, so the secant never
  // divides by zero.
  if (u <= 0.0) {
    u = curve.unitSystem == kUsCustomary ? kStartingDeflectionUs : kStartingDeflectionSi;
  }
  return secant_modulus(liquefied_sand_p(curve, u), u, pMultiplier, yMultiplier);
}

PySamples liquefied_sand_samples(int32_t unitSystem) {
  // Each table holds 17 deflections read by index k - 1. The SI table is in metres and the other
  // in inches.
  static constexpr float kMetres[] = {0.0F,   0.003F, 0.0065F, 0.01F,  0.0125F, 0.015F,
                                      0.03F,  0.045F, 0.06F,   0.075F, 0.09F,   0.1F,
                                      0.115F, 0.125F, 0.14F,   0.15F,  0.1575F};
  static constexpr double kInches[] = {0.0,
                                       0.125,
                                       0.25,
                                       0.375,
                                       0.5,
                                       1.0,
                                       1.5,
                                       2.0,
                                       2.5,
                                       3.0,
                                       3.5,
                                       4.0,
                                       4.5,
                                       5.0,
                                       5.5,
                                       5.905511856079102,
                                       6.200787544250488};
  PySamples u{};
  for (int k = 1; k <= kPyCurvePoints; ++k) {
    const auto i = static_cast<size_t>(k - 1);
    // Any system other than SI, general units included, takes the inch table.
    u[k] = unitSystem == kSi ? widened(kMetres[i]) : kInches[i];
  }
  return u;
}

}  // namespace korva
