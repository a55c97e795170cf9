// What every p-y criterion shares: the printed curve record, the secant soil modulus handed to
// the solver, the sampling of a curve for the report, and small rules several criteria use
// (ground-slope factor for clays, initial modulus interpolated within a layer).
//
// Internal units throughout: pounds and inches (US customary) or kilonewtons and metres (SI).
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "model/analysis_model.hpp"

namespace korva {

// Many thresholds and coefficients of the criteria are single-precision values; writing them as
// float literals widened to double keeps the exact numbers the curves were calibrated with.
constexpr double widened(float value) {
  return value;
}

// Every printed p-y curve has 17 points.
inline constexpr int kPyCurvePoints = 17;

// Deflections at which a criterion samples its curve for the report, 1-based.
using PySamples = Indexed<double, kPyCurvePoints>;

// One printed p-y curve: y_k = ymult * u_k and p_k = pmult * p(u_k), k = 1..count.
struct PyCurve {
  double depth = 0.0;     // printed depth below the pile head
  int32_t criterion = 0;  // soil type index of the layer (SoilTypeIndex)
  int32_t count = 0;      // number of valid points
  Indexed<double, kPyCurvePoints> y{};
  Indexed<double, kPyCurvePoints> p{};
  // Points the report marks with an asterisk (sand: p limited by the initial line k * x * y).
  Indexed<bool, kPyCurvePoints> marked{};
};

// Samples `curve(u)` at the deflections `u` and scales by the p- and y-multipliers.
template <typename Curve>
PyCurve sample_py_curve(double depth, int32_t criterion, const PySamples& u, double pMultiplier,
                        double yMultiplier, Curve&& curve) {
  PyCurve result;
  result.depth = depth;
  result.criterion = criterion;
  result.count = kPyCurvePoints;
  for (int k = 1; k <= kPyCurvePoints; ++k) {
    result.y[k] = yMultiplier * u[k];
    result.p[k] = pMultiplier * curve(u[k]);
  }
  return result;
}

// Deflection of the pile relative to the soil, in the curve's own scale: |y - ys| / ymult.
inline double curve_deflection(double pileDeflection, double soilMovement, double yMultiplier) {
  return std::abs(pileDeflection - soilMovement) / yMultiplier;
}

// Secant modulus of the multiplied curve at u > 0: pmult * p / (ymult * u).
inline double secant_modulus(double p, double u, double pMultiplier, double yMultiplier) {
  return pMultiplier * p / (yMultiplier * u);
}

// Report line of a secant modulus that is not a number (the node number follows, except in the
// small-deflection branch of a criterion).
inline constexpr std::string_view kModulusNotANumber =
    "The computed value of soil modulus is not-a-number for node ";

// Ground-slope factor of the clay criteria, applied to their shallow ultimate resistance.
// With D the node's deflection and S the effective slope (radians): D and S of the same sign
// (beyond 1e-20) give 1 / (1 + tan|S|); of opposite signs 1 / (1 - tan|S|), written as
// halfRoot2 * cos|S| / cos(|S| + pi/4); otherwise 1. The soft clay family uses the
// single-precision root of one half, stiff clay with free water the double one.
inline constexpr double kHalfRoot2Single = widened(0.70710677f);
inline constexpr double kHalfRoot2 = 0.7071067811865476;
double clay_ground_slope_factor(double deflection, double slope,
                                double halfRoot2 = kHalfRoot2Single);

// Initial modulus of subgrade reaction of a layer at depth x: the top value when top and bottom
// are equal, otherwise linear between the layer's top and bottom depths.
double interpolated_layer_k(double kTop, double kBottom, double topDepth, double bottomDepth,
                            double x);

// Trapezoid share of a node's ultimate resistance in the layer resistance sum.
inline double trapezoid_share(double previous, double current, double increment) {
  return (previous + current) * increment / 2.0;
}

}  // namespace korva
