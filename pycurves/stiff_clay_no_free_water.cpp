/*
 * Builds one node's stiff clay p-y curve from its parameters and then evaluates it.
 * stiff_clay_no_water_curve fixes pu, y50, the cyclic stretch and the optional initial line once,
 * and the p, modulus, sample and printed-curve functions only read that struct. The default strain
 * factor and k pick a strength class from the limits of the unit system, and give nothing for
 * units other than US customary and SI. The remaining functions return layer resistance shares,
 * warning codes and the cohesion error lines, and keep no state between calls.
 */
#include "pycurves/stiff_clay_no_free_water.hpp"

#include <algorithm>
#include <cmath>

#include "pycurves/stiff_clay_k.hpp"

namespace korva {

namespace {

// A slope within this of zero counts as level ground, so slopeFactor stays 1 and pct is left
// unscaled.
constexpr double kSlopeTolerance = 1e-20;
// Coefficient of log10 N in the cyclic stretch; for N = 10 the stretch is 1 + 0.6 x 1 = 1.6.
constexpr double kCycleCoefficient = widened(0.6f);
constexpr double kLimitingFraction = 0.00002;  // of the pile width, "StfClyAW"
constexpr double kTinyDeflection = 1e-14;      // "StfClyAK"

// Strength class limits of the defaults: 1,000, 2,000 and 4,000 psf and their kPa values.
constexpr double kClassLimitsUs[3] = {widened(6.94f), widened(13.88f), widened(27.78f)};
constexpr double kClassLimitsSi[3] = {widened(47.8927f), widened(95.7854f), widened(191.5708f)};
// Four entries against three class limits, indexed by the class that stiff_clay_strength_class
// returns.
constexpr double kDefaultStrainFactors[] = {widened(0.011f), widened(0.007f), widened(0.005f),
                                            widened(0.004f)};

// Warning limits: 500 and 8,000 psf and their kPa values.
constexpr double kLowStrengthUs = widened(3.472222f);
constexpr double kHighStrengthUs = widened(55.55556f);
constexpr double kLowStrengthSi = widened(23.94f);
constexpr double kHighStrengthSi = widened(383.04f);

// Only these two unit systems carry default tables; any other gets no default strain factor or k.
bool has_defaults(int32_t unitSystem) {
  return unitSystem == kUsCustomary || unitSystem == kSi;
}

// Every unit system other than US customary gets the SI limits here, so callers reach this only
// after has_defaults.
const double (&class_limits(int32_t unitSystem))[3] {
  return unitSystem == kUsCustomary ? kClassLimitsUs : kClassLimitsSi;
}

// Quarter-power branch 0.5 pu (u / (y50 stretch))^0.25: at u = y50 stretch it gives 0.5 pu, and at
// u = 16 y50 stretch it gives pu, since 16^0.25 = 2.
double quarter_power(const StiffClayNoWaterCurve& curve, double u) {
  return 0.5 * curve.ultimate * std::pow(u / (curve.y50 * curve.cycleStretch), 0.25);
}

}  // namespace

StiffClayNoWaterCurve stiff_clay_no_water_curve(const StiffClayNoWaterParameters& in) {
  StiffClayNoWaterCurve curve;
  const double b = in.width;
  const double c = in.strength;
  curve.width = b;
  curve.cyclic = in.cyclic;
  curve.initialLine = in.initialLine;
  // Shallow wedge resistance grows with x_eq; for c = 1, b = 10, unit weight 0.1 and x_eq = 20 it
  // is 30 + (1 + 0.5) x 20 = 60.
  curve.shallowUltimate = 3.0 * c * b + (in.unitWeight * b + 0.5 * c) * in.equivalentDepth;
  // The slope factor scales only pct; pcd never sees it.
  if (std::abs(in.slope) > kSlopeTolerance) {
    curve.slopeFactor = clay_ground_slope_factor(in.deflection, in.slope);
    curve.shallowUltimate *= curve.slopeFactor;
  }
  curve.deepUltimate = 9.0 * c * b;
  // With the numbers above pcd = 90, so pu = 60; pct governs until it grows past 9 c b.
  curve.ultimate = std::min(curve.shallowUltimate, curve.deepUltimate);
  curve.y50 = 2.5 * in.strainFactor * b;
  // Without the initial line initialSlope stays 0 and p never reads it.
  if (in.initialLine) curve.initialSlope = in.k * in.equivalentDepth;
  // Cyclic loading always comes with N >= 2; fewer than one cycle is taken as one.
  curve.cycles = std::max(in.cycles, 1.0);
  // Static curves keep a stretch of 1; a cyclic N of 1 also gives 1, because log10 1 = 0.
  if (in.cyclic) curve.cycleStretch = 1.0 + kCycleCoefficient * std::log10(curve.cycles);
  return curve;
}

double stiff_clay_no_water_ultimate_deflection(const StiffClayNoWaterCurve& curve) {
  // For N = 10 the cyclic curve reaches pu at 16 x 1.6 = 25.6 y50.
  return 16.0 * curve.y50 * curve.cycleStretch;
}

double stiff_clay_no_water_p(const StiffClayNoWaterCurve& curve, double u) {
  double p = 0.0;
  // Cyclic: the stretched quarter-power branch, capped at pu once it passes 16 y50 stretch.
  if (curve.cyclic) {
    p = std::min(curve.ultimate, quarter_power(curve, u));
  } else {
    // Static: the stretch is 1 here, so the branch meets pu exactly at 16 y50 and stays flat
    // beyond.
    p = u <= 16.0 * curve.y50 ? quarter_power(curve, u) : curve.ultimate;
  }
  // The lower of the initial line and the curve governs, so the line k x_eq u takes over near zero
  // wherever it is the smaller value.
  if (curve.initialLine) p = std::min(p, curve.initialSlope * u);
  return p;
}

double stiff_clay_no_water_limiting_modulus(const StiffClayNoWaterCurve& curve) {
  const double u = kLimitingFraction * curve.width;
  // Equals p(u) / u of the static branch at u = 0.00002 b, rewritten as 0.5 pu (y50 / u)^0.75 /
  // y50; the cyclic stretch does not enter.
  return 0.5 * curve.ultimate * std::pow(curve.y50 / u, 0.75) / curve.y50;
}

double stiff_clay_no_water_modulus(const StiffClayNoWaterCurve& curve, double u, double pMultiplier,
                                   double yMultiplier) {
  // The initial line criterion returns kx only below 1e-14. The other criterion returns the
  // limiting modulus below 0.00002 b. Every other case takes the secant of p at u.
  if (curve.initialLine) {
    if (u < kTinyDeflection) return curve.initialSlope;
  } else if (u < kLimitingFraction * curve.width) {
    return stiff_clay_no_water_limiting_modulus(curve);
  }
  return secant_modulus(stiff_clay_no_water_p(curve, u), u, pMultiplier, yMultiplier);
}

PySamples stiff_clay_no_water_samples(const StiffClayNoWaterCurve& curve) {
  constexpr double kFractions[] = {0.0,
                                   widened(0.00001f),
                                   widened(0.00005f),
                                   widened(0.0001f),
                                   widened(0.0005f),
                                   widened(0.001f),
                                   widened(0.005f),
                                   widened(0.01f),
                                   widened(0.025f),
                                   widened(0.05f),
                                   widened(0.075f),
                                   widened(0.1f),
                                   widened(0.25f),
                                   widened(0.5f),
                                   1.0};
  const double y50 = curve.y50;
  PySamples u{};
  // u[0] stays zero, and u[1] is zero as well because the first fraction is 0; u[15] lands on 16
  // y50.
  for (int k = 1; k <= 15; ++k) u[k] = kFractions[k - 1] * 16.0 * y50;
  // Cyclic end point for N = 10: 1.25 x (16 + 9.6) y50 = 32 y50; the static end is 16.8 y50.
  u[17] = curve.cyclic ? 1.25 * (16.0 + 9.6 * std::log10(curve.cycles)) * y50 : 16.8 * y50;
  // Needs u[17], which is why the end point is set first; the static midpoint is 16.4 y50.
  u[16] = (16.0 * y50 + u[17]) / 2.0;
  return u;
}

PyCurve stiff_clay_no_water_printed_curve(const StiffClayNoWaterCurve& curve, double depth,
                                          double pMultiplier, double yMultiplier,
                                          int32_t criterion) {
  return sample_py_curve(depth, criterion, stiff_clay_no_water_samples(curve), pMultiplier,
                         yMultiplier,
                         [&curve](double u) { return stiff_clay_no_water_p(curve, u); });
}

std::optional<double> stiff_clay_no_water_default_strain_factor(double strength,
                                                                int32_t unitSystem) {
  // General units give no default; the caller must then have a strain factor from the input.
  if (!has_defaults(unitSystem)) return std::nullopt;
  return kDefaultStrainFactors[stiff_clay_strength_class(strength, class_limits(unitSystem))];
}

std::optional<double> stiff_clay_no_water_default_k(double strength, bool cyclic,
                                                    int32_t unitSystem) {
  if (!has_defaults(unitSystem)) return std::nullopt;
  return stiff_clay_default_k(stiff_clay_strength_class(strength, class_limits(unitSystem)), cyclic,
                              unitSystem);
}

double stiff_clay_no_water_resistance_share(const StiffClayNoWaterCurve& previous,
                                            const StiffClayNoWaterCurve& current,
                                            double increment) {
  return trapezoid_share(previous.ultimate, current.ultimate, increment);
}

double stiff_clay_no_water_closing_share(const StiffClayNoWaterCurve& last,
                                         double distanceToBottom) {
  // A rectangle of the last node's pu over the rest of the layer below it.
  return distanceToBottom * last.ultimate;
}

double stiff_clay_no_water_resistance_above_head(double width, double averageStrength,
                                                 const StiffClayNoWaterCurve& curve,
                                                 double layerThickness) {
  // Mean of 3 ca b and the node's pu, times the thickness; for ca = 1, b = 10, pu = 60 and
  // thickness 2 it gives 0.5 x (30 + 60) x 2 = 90.
  return 0.5 * (3.0 * averageStrength * width + curve.ultimate) * layerThickness;
}

int stiff_clay_no_water_strength_warning(double strength, int32_t unitSystem, bool atInterface,
                                         bool initialLine) {
  // Nodes on a layer interface never warn.
  if (atInterface) return 0;
  // For example, the initial line criterion in SI with a strength above the high limit returns
  // 3260 + 4 = 3264.
  const int base = initialLine ? 3260 : 3060;
  if (unitSystem == kUsCustomary) {
    if (strength < kLowStrengthUs) return base + 1;
    if (strength > kHighStrengthUs) return base + 2;
  } else if (unitSystem == kSi) {
    if (strength < kLowStrengthSi) return base + 3;
    if (strength > kHighStrengthSi) return base + 4;
  }
  return 0;
}

bool stiff_clay_no_water_cohesion_error(double strength, bool firstNodeOfLayer) {
  // The first node of a layer is exempt, so a zero strength there passes.
  return !firstNodeOfLayer && strength < 1e-10;
}

std::vector<std::string_view> stiff_clay_no_water_cohesion_error_text(bool initialLine) {
  std::vector<std::string_view> lines = {
      "**** Input Data Error No. 13 ****",
      "",
      "An error was detected in the input data.",
      "Problem:  Zero was input for cohesion of stiff clay without free water.",
      "",
  };
  // The initial line criterion splits the solution sentence over two lines.
  if (initialLine) {
    lines.push_back("Solution:  Please check the values of soil shear strength and revise ");
    lines.push_back("the input data.");
  } else {
    lines.push_back(
        "Solution:  Please check the values of soil shear strength and revise the input data.");
  }
  lines.push_back("");
  return lines;
}

}  // namespace korva
