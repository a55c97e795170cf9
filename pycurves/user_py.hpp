// User-input p-y curves: two curves per layer, one at its top and one at its bottom, each a list
// of (y, p) points; a node's curve is interpolated linearly in depth between them.
#pragma once

#include <optional>
#include <string>

#include "model/analysis_model.hpp"
#include "pycurves/py_curve.hpp"

namespace korva {

// p of one curve at deflection u: linear between the points that bracket u, the last p beyond
// the last point, and linear from the origin to the first point when the curve starts above
// y = 0.
double user_curve_p(const UserPyCurve& curve, double u);

// Interpolation weight of depth x between the two curves: 0 at the top curve, 1 at the bottom;
// empty outside the two depths (the node then has no resistance). Curves at the same depth
// (within 1e-6) give 0.
std::optional<double> user_curve_weight(const UserPyCurve& top, const UserPyCurve& bottom,
                                        double x);

struct UserPyNode {
  const UserPyCurve* top = nullptr;
  const UserPyCurve* bottom = nullptr;
  std::optional<double> weight;
  double initialSlope = 0.0;  // p2 / y2 of each curve, interpolated in depth
  double lastP = 0.0;         // pn of each curve, interpolated in depth
};
UserPyNode user_py_node(const UserPyCurve& top, const UserPyCurve& bottom, double x);
double user_py_p(const UserPyNode& node, double u);
// S0 below a deflection of 1e-14 (no multipliers), else pmult p / (ymult u).
double user_py_modulus(const UserPyNode& node, double u, double pMultiplier, double yMultiplier);
// 0, 0.001, b times 0.00625 .. 0.075 in steps of 0.00625, 0.2, 0.375, and 0.5 b.
PySamples user_py_samples(double width);

// What makes a curve unusable, or empty when it can be used: fewer than two points, a negative
// first deflection, or deflections that do not increase from point to point.
std::optional<std::string> user_curve_fault(const UserPyCurve& curve);

// A layer whose curves cannot be used.
inline constexpr int kUserPyCurveError = 75;

}  // namespace korva
