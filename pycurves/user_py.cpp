/*
 * Evaluates user-input p-y curves. user_curve_p walks one curve's piecewise-linear points, and
 * user_py_node weights the layer's top and bottom curves by the node's depth. user_py_p and
 * user_py_modulus then blend the two curves with that weight. A node outside the two curve depths
 * has no weight and gives zero p. Points run from index 1 to numPoints, capped at
 * kMaxUserPyPoints.
 */
#include "pycurves/user_py.hpp"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr double kSameDepth = 1e-6;

int point_count(const UserPyCurve& curve) {
  return curve.numPoints < kMaxUserPyPoints ? curve.numPoints : kMaxUserPyPoints;
}

// Interpolates between two values with the node's depth weight.
double between(const UserPyNode& node, double top, double bottom) {
  // Callers check the weight first; an empty weight would give the top value.
  const double w = node.weight.value_or(0.0);
  return top + (bottom - top) * w;
}

double secant_of_second_point(const UserPyCurve& curve) {
  // y[2] > 0 holds for any curve that user_curve_fault accepts, because y2 > y1 >= 0.
  return curve.p[2] / curve.y[2];
}

}  // namespace

double user_curve_p(const UserPyCurve& curve, double u) {
  const int n = point_count(curve);
  if (n < 1) return 0.0;
  // Below the first point p rises linearly from the origin; when y1 = 0 this branch is reached
  // only for u <= 0 and gives p1.
  if (u <= curve.y[1]) return curve.y[1] > 0.0 ? curve.p[1] * u / curve.y[1] : curve.p[1];
  if (u > curve.y[n]) return curve.p[n];
  int k = 2;
  while (k < n && u > curve.y[k]) ++k;
  const double y0 = curve.y[k - 1];
  const double y1 = curve.y[k];
  return curve.p[k - 1] + (u - y0) * (curve.p[k] - curve.p[k - 1]) / (y1 - y0);
}

std::optional<double> user_curve_weight(const UserPyCurve& top, const UserPyCurve& bottom,
                                        double x) {
  // Nodes at the layer's ends may differ from the curve depths by rounding.
  const double tolerance = kSameDepth * std::max(1.0, std::abs(bottom.depth));
  if (x < top.depth - tolerance || x > bottom.depth + tolerance) return std::nullopt;
  // Coinciding depths give weight 0, so the top curve alone is used.
  if (bottom.depth - top.depth <= kSameDepth) return 0.0;
  // The clamp covers nodes that fall within the tolerance just outside the two depths.
  return std::clamp((x - top.depth) / (bottom.depth - top.depth), 0.0, 1.0);
}

UserPyNode user_py_node(const UserPyCurve& top, const UserPyCurve& bottom, double x) {
  UserPyNode node;
  node.top = &top;
  node.bottom = &bottom;
  node.weight = user_curve_weight(top, bottom, x);
  if (!node.weight) return node;
  node.initialSlope = between(node, secant_of_second_point(top), secant_of_second_point(bottom));
  node.lastP = between(node, top.p[point_count(top)], bottom.p[point_count(bottom)]);
  return node;
}

double user_py_p(const UserPyNode& node, double u) {
  if (!node.weight) return 0.0;
  return between(node, user_curve_p(*node.top, u), user_curve_p(*node.bottom, u));
}

double user_py_modulus(const UserPyNode& node, double u, double pMultiplier, double yMultiplier) {
  if (u < 1e-14) return node.initialSlope;
  return secant_modulus(user_py_p(node, u), u, pMultiplier, yMultiplier);
}

PySamples user_py_samples(double width) {
  static constexpr float kFactors[] = {0.00625F, 0.0125F,  0.01875F, 0.025F,   0.03125F,
                                       0.0375F,  0.04375F, 0.05F,    0.05625F, 0.0625F,
                                       0.06875F, 0.075F,   0.2F,     0.375F};
  PySamples u{};
  // This sample is a fixed 0.001 that is not scaled by the width; u[0] and u[1] stay zero.
  u[2] = widened(0.001f);
  for (int k = 3; k <= 16; ++k) u[k] = widened(kFactors[static_cast<size_t>(k - 3)]) * width;
  u[17] = 0.5 * width;
  return u;
}

std::optional<std::string> user_curve_fault(const UserPyCurve& curve) {
  const int n = point_count(curve);
  if (n < 2) return "it has fewer than two points";
  if (curve.y[1] < 0.0) return "its first deflection is negative";
  for (int k = 2; k <= n; ++k) {
    // Written as a negation, so equal deflections and NaN both fail.
    if (!(curve.y[k] > curve.y[k - 1])) {
      return "its deflections do not increase from point " + std::to_string(k - 1) + " to point " +
             std::to_string(k);
    }
  }
  return std::nullopt;
}

}  // namespace korva
