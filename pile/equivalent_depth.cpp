#include "pile/equivalent_depth.hpp"

#include <algorithm>
#include <cmath>

#include "model/codes.hpp"
#include "pile/empirical_factors.hpp"
#include "pile/pile_state.hpp"

namespace korva {

namespace {

// Resistance sums below this (a single-precision constant) count as no resistance.
constexpr double kNegligibleSum = 0.01F;
constexpr double kOverflowingSum = 1.0e20;
constexpr double kOverflowReplacement = 100.0;
// Soft clay's empirical J; the J criterion takes its own from the soil state.
constexpr double kSoftClayJFactor = 0.5;
constexpr double kCyclicSoftClayFactor = 0.72;
constexpr int kStiffClaySteps = 50;
constexpr int kSandSteps = 500;
// Reese's A for the flow-around (deep) resistance.
constexpr double kDeepSandA = 0.88;

double square(double v) {
  return v * v;
}

// Sum of the resistance of the layers above `layer`, negligible sums cleared.
double resistance_above(LayeringState& layering, int layer) {
  double total = 0.0;
  for (int m = 1; m < layer; ++m) {
    if (layering.resistanceSum[m] < kNegligibleSum) layering.resistanceSum[m] = 0.0;
    total += layering.resistanceSum[m];
    if (total > kOverflowingSum) total = kOverflowReplacement;
  }
  return total;
}

// Depth below the layer top at which the Matlock resistance 3 b c + (b g + J c) x, capped at
// 9 b c below Xr, integrates to `sum`.
double soft_clay_depth(const NodeSoilState& s, double j, bool cyclic, double sum) {
  const double b = s.pileWidth;
  const double c = s.strength;
  const double growth = b * s.averageUnitWeight + j * c;
  const double xr = 6.0 * b * c / growth;
  const double deep = 9.0 * b * c * (cyclic ? kCyclicSoftClayFactor : 1.0);
  const double toXr = cyclic
                          ? kCyclicSoftClayFactor * (1.5 * xr * b * c + square(xr) * growth / 3.0)
                          : xr * (3.0 * b * c + 0.5 * xr * growth);
  if (sum > toXr) return xr + (sum - toXr) / deep;
  const double q = 0.5 * growth;
  return (std::sqrt(square(3.0 * b * c) + 4.0 * sum * q) - 3.0 * b * c) * 0.5 / q;
}

// The residual resistance of stiff clay with free water, integrated step by step to xt.
double stiff_clay_with_water_depth(const NodeSoilState& s, bool cyclic, double sum) {
  const double b = s.pileWidth;
  const double c = s.strength;
  const double ca = s.averageStrength;
  const double g = s.averageUnitWeight;
  const double xt = (11.0 * c - 2.0 * ca) * b / (g * b + 2.83 * ca);
  const double dx = xt / kStiffClaySteps;
  double total = 0.0;
  double residual = 0.0;
  for (int n = 1; n <= kStiffClaySteps; ++n) {
    const double x = n * dx;
    const double as = stiff_clay_as(x / b);
    const double ac = stiff_clay_ac(x / b);
    residual = cyclic ? 0.936 * ac - 0.4182 * as : 0.5 * std::sqrt(6.0 * as) - 0.411 - 0.75 * as;
    const double previous = total;
    total += dx * residual * ((g * x + 2.0 * ca) * b + 2.83 * x * ca);
    if (total > sum) return x - dx * (total - sum) / (total - previous);
  }
  return xt + (sum - total) / (11.0 * c * residual * b);
}

// Welch and Reese resistance 3 b ca + (g b + 0.5 ca) x up to Xr, 9 b c below.
double stiff_clay_without_water_depth(const NodeSoilState& s, double sum) {
  const double b = s.pileWidth;
  const double c = s.strength;
  const double ca = s.averageStrength;
  const double g = s.averageUnitWeight;
  const double xr = (9.0 * c - 3.0 * ca) * b / (0.5 * ca + g * b);
  const double toXr = ((0.25 * xr + 3.0 * b) * ca + 0.5 * g * xr * b) * xr;
  if (sum > toXr) return xr + (sum - toXr) / (9.0 * b * c);
  const double q = 0.25 * ca + 0.5 * g * b;
  return (std::sqrt(square(3.0 * b * ca) + 4.0 * sum * q) - 3.0 * b * ca) / (2.0 * q);
}

// Wedge resistance g b^2 (C r^2 + (Kp - Ka) r), r = x / b, meets the flow-around resistance
// Dd g b x at the transition depth xt.
struct Wedge {
  double shallow = 0.0;  // C
  double deep = 0.0;     // Dd
  double linear = 0.0;   // Kp - Ka
  double transition = 0.0;
};

Wedge wedge_of(const NodeSoilState& s) {
  const double tanPhi = std::tan(s.frictionAngle);
  const double tanAlpha = std::tan(s.alpha);
  const double tanBeta = std::tan(s.beta);
  Wedge w;
  w.shallow =
      tanBeta * (s.kp * tanAlpha +
                 s.k0 * (tanPhi * std::sin(s.beta) * (1.0 / std::cos(s.alpha) + 1.0) - tanAlpha));
  w.deep = square(s.kp) * (s.kp + s.k0 * tanPhi) - s.ka;
  w.linear = s.kp - s.ka;
  w.transition = (w.deep - w.linear) * s.pileWidth / w.shallow;
  return w;
}

double wedge_resistance(const NodeSoilState& s, const Wedge& w, bool cyclic, double x) {
  const double b = s.pileWidth;
  const double r = x / b;
  return reese_coefficient(x, b, reese_a_row(cyclic)) * s.averageUnitWeight * b * b *
         (w.shallow * r * r + w.linear * r);
}

double sand_depth(const NodeSoilState& s, bool cyclic, double sum) {
  const Wedge w = wedge_of(s);
  const double dx = w.transition / kSandSteps;
  double total = 0.0;
  double previousResistance = 0.0;
  for (int n = 1; n <= kSandSteps; ++n) {
    const double x = n * dx;
    const double resistance = wedge_resistance(s, w, cyclic, x);
    const double previous = total;
    total += (previousResistance + resistance) * dx / 2.0;
    previousResistance = resistance;
    if (total > sum) return x - dx * (total - sum) / (total - previous);
  }
  const double deep = kDeepSandA * s.trueDepth * w.deep * s.averageUnitWeight * s.pileWidth;
  return w.transition + (sum - total) / deep;
}

// Cemented silt adds the cohesive resistance (g b + 0.5 c) x + 3 b c to the sand wedge.
double cemented_silt_depth(const NodeSoilState& s, bool cyclic, double sum) {
  const Wedge w = wedge_of(s);
  const double b = s.pileWidth;
  const double c = s.strength;
  const double dx = w.transition / kSandSteps;
  double total = 0.0;
  for (int n = 1; n <= kSandSteps; ++n) {
    const double x = n * dx;
    const double resistance =
        (s.averageUnitWeight * b + 0.5 * c) * x + wedge_resistance(s, w, cyclic, x) + 3.0 * b * c;
    const double previous = total;
    total += resistance * dx;
    if (total > sum) return x - dx * (total - sum) / (total - previous);
  }
  const double deep = kDeepSandA * s.trueDepth * w.deep * s.averageUnitWeight * b + 9.0 * b * c;
  return w.transition + (sum - total) / deep;
}

}  // namespace

void equivalent_top_depth(LayeringState& layering, const NodeSoilState& s, int layer, int typeIndex,
                          bool cyclic) {
  const double sum = resistance_above(layering, layer);
  double depth = 0.0;
  switch (typeIndex) {
    case kSoftClay:
      depth = soft_clay_depth(s, kSoftClayJFactor, cyclic, sum);
      break;
    case kSoftClayJ:
      depth = soft_clay_depth(s, s.jFactor, cyclic, sum);
      break;
    case kStiffClayWithWater:
      depth = stiff_clay_with_water_depth(s, cyclic, sum);
      break;
    case kStiffClayWithoutWater:
    case kStiffClayWithoutWaterK:
      depth = stiff_clay_without_water_depth(s, sum);
      break;
    case kSandReese:
    case kApiSand:
      depth = sand_depth(s, cyclic, sum);
      break;
    case kCementedSilt:
      depth = cemented_silt_depth(s, cyclic, sum);
      break;
    default:
      return;
  }
  // A layer whose resistance does not grow with depth (zero strength or width at its top)
  // has no equivalent depth; it keeps its true depth.
  layering.equivalentTopDepth[layer] = std::isfinite(depth) ? depth : s.trueDepth;
}

double equivalent_depth_at(const AnalysisModel& model, const LayeringState& layering, int layer,
                           double x) {
  constexpr double kAboveHead = -1.0e-8;
  const bool layerAboveHead = model.layers[1].bottomDepth < kAboveHead ||
                              (model.numLayers >= 2 && model.layers[2].bottomDepth < kAboveHead);
  if (layerAboveHead) return x - model.layers[1].topDepth;
  if (layer == 1 || layering.rockAboveCount != 0) return x - model.groundSurfaceDepth;
  return x - model.layers[layer].topDepth + layering.equivalentTopDepth[layer];
}

}  // namespace korva
