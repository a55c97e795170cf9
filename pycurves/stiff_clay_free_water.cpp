/*
 * Builds the p-y curve for stiff clay below free water from one node's properties and supplies it
 * to the generator. stiff_clay_water_curve computes As, Ac, the ultimate and residual resistances
 * and the initial slope once per node. The p function, the modulus and the printed samples all
 * read that curve. The static and cyclic branches are piecewise, each piece meeting the next at
 * its break, and p is always capped by the line kx u. Default epsilon-50 and k come from the
 * strength class of c, and the layer average, resistance shares and input checks serve the
 * generator's per-node loop.
 */
#include "pycurves/stiff_clay_free_water.hpp"

#include <algorithm>
#include <cmath>

#include "model/codes.hpp"
#include "pile/empirical_factors.hpp"
#include "pycurves/stiff_clay_k.hpp"

namespace korva {

namespace {

// Slopes no larger than this count as level ground, so the slope factor stays 1 and pct is not
// scaled.
constexpr double kSlopeTolerance = 1e-20;
// Below this deflection no secant p/u is formed, which avoids dividing by a zero u, and the
// initial slope kx is returned instead.
constexpr double kTinyDeflection = 1e-14;
constexpr double kWedgeFactor = widened(2.83f);
constexpr double kCyclicScale = widened(4.1f);
// These set the cyclic branch's break points and slopes: the peak sits at 0.45 yp, the rise ends
// at 0.6 yp, a straight drop runs to 1.8 yp, and the value is constant beyond.
constexpr double kCyclicPeak = widened(0.45f);
constexpr double kCyclicPeakEnd = widened(0.6f);
constexpr double kCyclicResidualStart = widened(1.8f);
constexpr double kCyclicDrop = widened(0.085f);
constexpr double kCyclicResidualDrop = widened(0.102f);

// Strength class limits of the defaults: 1,000, 2,000 and 4,000 psf and their kPa values.
constexpr double kClassLimitsUs[3] = {widened(6.944445f), widened(13.88889f), widened(27.77778f)};
constexpr double kClassLimitsSi[3] = {widened(47.88026f), widened(95.76052f), widened(191.52104f)};
constexpr double kDefaultStrainFactors[] = {widened(0.011f), widened(0.007f), widened(0.005f),
                                            widened(0.004f)};

// Warning limits: 500 and 8,000 psf and their kPa values.
constexpr double kLowStrengthUs = widened(3.472222f);
constexpr double kHighStrengthUs = widened(55.55556f);
constexpr double kLowStrengthSi = widened(23.94013f);
constexpr double kHighStrengthSi = widened(383.0421f);

bool has_defaults(int32_t unitSystem) {
  return unitSystem == kUsCustomary || unitSystem == kSi;
}

// General units would get the SI limits here, but both callers test has_defaults first, so that
// case never reaches a lookup.
const double (&class_limits(int32_t unitSystem))[3] {
  return unitSystem == kUsCustomary ? kClassLimitsUs : kClassLimitsSi;
}

// Static branch, with u measured against a = As y50: a square-root rise to a, that rise less a
// 1.25-power term to 6a, a straight drop of slope 0.0625 pc / y50 to 18a, then a constant. At 6a
// the power term is 0.055 * 5^1.25, about 0.411, so the pieces meet. At 18a the drop has reached
// 0.0625 * 12 As = 0.75 As, which gives the final constant, equal to residualFactor times pc.
double static_branch(const StiffClayWaterCurve& curve, double u) {
  const double pc = curve.ultimate;
  const double y50 = curve.y50;
  const double a = curve.as * y50;
  const double peak = 0.5 * std::sqrt(6.0 * curve.as);
  if (u <= a) return 0.5 * pc * std::sqrt(u / y50);
  if (u <= 6.0 * a) return pc * (0.5 * std::sqrt(u / y50) - 0.055 * std::pow(u / a - 1.0, 1.25));
  if (u <= 18.0 * a) return peak * pc - 0.411 * pc - 0.0625 * pc * (u - 6.0 * a) / y50;
  return peak * pc - 0.75 * curve.as * pc - 0.411 * pc;
}

// Cyclic branch: it rises to Ac pc at the peak 0.45 yp. At 0.6 yp the power term is
// (0.15/0.45)^2.5, about 0.064, giving 0.936 Ac pc where the linear drop starts. By 1.8 yp that
// drop is 0.085 * 1.2 = 0.102 times pc yp / y50, the constant residual. The abs keeps the power
// defined below the peak, and u = 0 gives 0.
double cyclic_branch(const StiffClayWaterCurve& curve, double u) {
  const double pc = curve.ultimate;
  const double y50 = curve.y50;
  const double yp = kCyclicScale * curve.as * y50;
  if (u <= kCyclicPeakEnd * yp) {
    const double peak = kCyclicPeak * yp;
    return curve.ac * pc * (1.0 - std::pow(std::abs((u - peak) / peak), 2.5));
  }
  if (u <= kCyclicResidualStart * yp) {
    return 0.936 * curve.ac * pc - kCyclicDrop * pc * (u - kCyclicPeakEnd * yp) / y50;
  }
  return 0.936 * curve.ac * pc - kCyclicResidualDrop * pc * yp / y50;
}

}  // namespace

StiffClayWaterCurve stiff_clay_water_curve(const StiffClayWaterParameters& in) {
  StiffClayWaterCurve curve;
  const double b = in.width;
  const double x = in.equivalentDepth;
  const double ca = in.averageStrength;
  curve.cyclic = in.cyclic;
  // Ac is computed for static loading too, where only the printed report shows it.
  curve.as = stiff_clay_as(x / b);
  curve.ac = stiff_clay_ac(x / b);
  // At x_eq = 0 pct reduces to 2 ca b, the same surface value the above-head resistance uses; the
  // slope factor scales pct only, never pcd.
  curve.shallowUltimate = 2.0 * ca * b + (in.unitWeight * b + kWedgeFactor * ca) * x;
  if (std::abs(in.slope) > kSlopeTolerance) {
    curve.slopeFactor = clay_ground_slope_factor(in.deflection, in.slope, kHalfRoot2);
    curve.shallowUltimate *= curve.slopeFactor;
  }
  curve.deepUltimate = 11.0 * in.strength * b;
  curve.ultimate = std::min(curve.shallowUltimate, curve.deepUltimate);
  curve.y50 = in.strainFactor * b;
  // Each residual factor equals its branch's constant tail (cyclic: 0.102 * 4.1 As = 0.4182 As),
  // so pr is the uncapped curve's value at large u.
  curve.residualFactor = in.cyclic ? 0.936 * curve.ac - 0.4182 * curve.as
                                   : 0.5 * std::sqrt(6.0 * curve.as) - 0.411 - 0.75 * curve.as;
  curve.residual = curve.residualFactor * curve.ultimate;
  // kx uses the equivalent depth, so at x_eq = 0 the cap min(p, kx u) leaves no positive
  // resistance.
  curve.initialSlope = in.k * x;
  return curve;
}

double stiff_clay_water_p(const StiffClayWaterCurve& curve, double u) {
  const double p = curve.cyclic ? cyclic_branch(curve, u) : static_branch(curve, u);
  return std::min(p, curve.initialSlope * u);
}

double stiff_clay_water_modulus(const StiffClayWaterCurve& curve, double u, double pMultiplier,
                                double yMultiplier) {
  if (u < kTinyDeflection) return curve.initialSlope;
  return secant_modulus(stiff_clay_water_p(curve, u), u, pMultiplier, yMultiplier);
}

double stiff_clay_water_static_scale(const StiffClayWaterCurve& curve) {
  return curve.as * curve.y50;
}

double stiff_clay_water_cyclic_scale(const StiffClayWaterCurve& curve) {
  return kCyclicScale * curve.as * curve.y50;
}

// Index 0 is left at 0, and indices 1 to 13 start at 0. Index 13 lands on 6a (static) or 0.6 yp
// (cyclic), and 18a or 1.8 yp is also sampled, so each printed curve passes through its break
// points.
PySamples stiff_clay_water_samples(const StiffClayWaterCurve& curve) {
  PySamples u{};
  if (curve.cyclic) {
    const double yp = stiff_clay_water_cyclic_scale(curve);
    for (int k = 1; k <= 13; ++k) u[k] = (k - 1) * 0.05 * yp;
    u[14] = 1.0 * yp;
    u[15] = 1.4 * yp;
    u[16] = 1.8 * yp;
    u[17] = 1.9 * yp;
  } else {
    const double a = stiff_clay_water_static_scale(curve);
    for (int k = 1; k <= 13; ++k) u[k] = (k - 1) * 0.5 * a;
    u[14] = 10.0 * a;
    u[15] = 14.0 * a;
    u[16] = 18.0 * a;
    u[17] = 19.0 * a;
  }
  return u;
}

PyCurve stiff_clay_water_printed_curve(const StiffClayWaterCurve& curve, double depth,
                                       double pMultiplier, double yMultiplier) {
  // The lambda returns p without multipliers; sample_py_curve receives the multipliers as separate
  // arguments.
  return sample_py_curve(depth, kStiffClayWithWater, stiff_clay_water_samples(curve), pMultiplier,
                         yMultiplier, [&curve](double u) { return stiff_clay_water_p(curve, u); });
}

std::optional<double> stiff_clay_water_default_strain_factor(double strength, int32_t unitSystem) {
  if (!has_defaults(unitSystem)) return std::nullopt;
  // The class is always 0 to 3, matching the four table entries; a strength equal to a limit falls
  // in the higher class.
  return kDefaultStrainFactors[stiff_clay_strength_class(strength, class_limits(unitSystem))];
}

std::optional<double> stiff_clay_water_default_k(double strength, bool cyclic, int32_t unitSystem) {
  if (!has_defaults(unitSystem)) return std::nullopt;
  return stiff_clay_default_k(stiff_clay_strength_class(strength, class_limits(unitSystem)), cyclic,
                              unitSystem);
}

LayerAverageStrength start_layer_average_strength(double depth, double strength) {
  // First and previous depth both start at the node's depth, with an empty integral.
  return {depth, depth, strength, 0.0};
}

double add_to_layer_average_strength(LayerAverageStrength& average, double depth, double strength) {
  // Example: a first node at depth 10 with c 2 and the next at 12 with c 4. The integral gains 0.5
  // (2 + 4) 2 = 6, the span is 2, and the returned average is 3.
  average.integral += 0.5 * (average.previousStrength + strength) * (depth - average.previousDepth);
  average.previousDepth = depth;
  average.previousStrength = strength;
  const double span = depth - average.firstDepth;
  // At the first node (no span yet) the average is the node's own strength.
  return span > 0.0 ? average.integral / span : strength;
}

double stiff_clay_water_resistance_share(const StiffClayWaterCurve& previous,
                                         const StiffClayWaterCurve& current, double increment) {
  return trapezoid_share(previous.residual, current.residual, increment);
}

double stiff_clay_water_closing_share(const StiffClayWaterCurve& last, double distanceToBottom) {
  return distanceToBottom * last.residual;
}

double stiff_clay_water_resistance_above_head(double width, double averageStrength,
                                              const StiffClayWaterCurve& curve,
                                              double layerThickness) {
  // Averages the surface value 2 ca b (without slope factor) with the node's pc and multiplies by
  // the thickness.
  return 0.5 * (2.0 * averageStrength * width + curve.ultimate) * layerThickness;
}

int stiff_clay_water_strength_warning(double strength, int32_t unitSystem, bool atInterface) {
  // Interface nodes are never warned, and general units have no limits and return 0; the codes are
  // positive, and the generator records them negated.
  if (atInterface) return 0;
  if (unitSystem == kUsCustomary) {
    if (strength < kLowStrengthUs) return 3051;
    if (strength > kHighStrengthUs) return 3052;
  } else if (unitSystem == kSi) {
    if (strength < kLowStrengthSi) return 3053;
    if (strength > kHighStrengthSi) return 3054;
  }
  return 0;
}

bool stiff_clay_water_cohesion_error(double strength, bool firstNodeOfLayer) {
  // The layer's first node is exempt, so a zero strength there passes this check.
  return !firstNodeOfLayer && strength < 1e-10;
}

}  // namespace korva
