/*
 * Builds the API sand p-y curve for one node and evaluates it. `api_sand_curve` runs once per
 * node: it takes the wedge coefficients and computes the shallow, deep and governing ultimate
 * resistances, factor A and the initial slope, storing them all in an `ApiSandCurve`. `api_sand_p`
 * reads that struct, and the modulus, reference resistance and printed samples are all built on
 * it. Flat ground uses closed forms here, while sloping ground hands the resistances to
 * `sand_ultimate_resistance`. The checks only return codes or flags and the texts only return
 * lines, so the caller reports them.
 */
#include "pycurves/api_sand.hpp"

#include <algorithm>
#include <cmath>

#include "report/fields.hpp"

namespace korva {

namespace {

// Equivalent depths below this count as the ground surface, where `api_sand_p` returns 0.
constexpr double kSurfaceDepth = 1e-10;
constexpr double kTinyDeflection = 1e-14;
constexpr double kPiOver16 = 0.19634954084936207;
constexpr double kCyclicA = widened(0.9f);

}  // namespace

bool api_sand_sloping(double slope) {
  return std::abs(slope) > 1e-10;
}

double api_sand_factor_a(double equivalentDepth, double width, bool cyclic) {
  if (cyclic) return kCyclicA;
  // For static loading with x_eq = b, A = 3 - 0.8 = 2.2; with x_eq = 3b, 3 - 2.4 = 0.6 is raised
  // to the 0.9 floor.
  return std::max(kCyclicA, 3.0 - widened(0.8f) * equivalentDepth / width);
}

ApiSandCurve api_sand_curve(const ApiSandParameters& in) {
  return api_sand_curve(in, sand_wedge(in.frictionAngle));
}

ApiSandCurve api_sand_curve(const ApiSandParameters& in, const SandWedge& wedge) {
  ApiSandCurve curve;
  const double b = in.width;
  const double x = in.equivalentDepth;
  curve.width = b;
  curve.equivalentDepth = x;
  curve.wedge = wedge;
  curve.c1 = sand_shallow_coefficient(curve.wedge);
  curve.c2 = sand_side_coefficient(curve.wedge);
  curve.c3 = sand_deep_coefficient(curve.wedge);
  if (api_sand_sloping(in.slope)) {
    const SandUltimate ultimate = sand_ultimate_resistance(
        curve.wedge, {b, in.unitWeight, x, in.trueDepth, in.slope, in.slopeFactor});
    curve.shallowUltimate = ultimate.shallow;
    curve.deepUltimate = ultimate.deep;
    curve.ultimate = ultimate.governing;
  } else {
    // The shallow value uses the equivalent depth and the deep value the true depth. Because Pus
    // grows with x² and Pud only with depth, the shallow wedge governs near the surface.
    curve.shallowUltimate = (curve.c1 * x + curve.c2 * b) * x * in.unitWeight;
    curve.deepUltimate = curve.c3 * b * in.trueDepth * in.unitWeight;
    curve.ultimate = std::min(curve.shallowUltimate, curve.deepUltimate);
  }
  curve.factorA = api_sand_factor_a(x, b, in.cyclic);
  // kx is zero at the surface and grows linearly with the equivalent depth.
  curve.initialSlope = in.k * x;
  return curve;
}

double api_sand_p(const ApiSandCurve& curve, double u) {
  // At the ground surface, and in a weightless sand, there is no resistance (and tanh(0/0)).
  if (curve.equivalentDepth < kSurfaceDepth || curve.ultimate == 0.0) return 0.0;
  const double capacity = curve.factorA * curve.ultimate;
  // Since tanh stays below 1, p never exceeds A pu, and its slope at u = 0 equals kx.
  return capacity * std::tanh(curve.initialSlope * u / capacity);
}

double api_sand_modulus(const ApiSandCurve& curve, double u, double pMultiplier,
                        double yMultiplier) {
  // Below this the secant p/u would be 0/0, so the initial tangent is returned with no multipliers
  // applied.
  if (u < kTinyDeflection) return curve.initialSlope;
  return secant_modulus(api_sand_p(curve, u), u, pMultiplier, yMultiplier);
}

double api_sand_reference_resistance(const ApiSandCurve& curve) {
  // For example, a 24 in pile is read at u = 0.9 in.
  return api_sand_p(curve, 3.0 * curve.width / 80.0);
}

PySamples api_sand_samples(const ApiSandCurve& curve, int32_t unitSystem) {
  double step = unitSystem == kSi ? widened(0.00127f) : widened(0.05f);
  if (curve.initialSlope != 0.0) {
    // Sixteen steps of (pi/16) A pu / kx put the 17th point at pi A pu / kx, where tanh(pi) is
    // about 0.996 and the curve is nearly flat. The kx check avoids division by zero.
    step = kPiOver16 * curve.factorA * curve.ultimate / curve.initialSlope;
  }
  PySamples u{};
  // Index 0 stays 0 because the samples are 1-based.
  for (int k = 1; k <= kPyCurvePoints; ++k) u[k] = (k - 1) * step;
  return u;
}

PyCurve api_sand_printed_curve(const ApiSandCurve& curve, int32_t unitSystem, double depth,
                               double pMultiplier, double yMultiplier) {
  return sample_py_curve(depth, kApiSand, api_sand_samples(curve, unitSystem), pMultiplier,
                         yMultiplier, [&curve](double u) { return api_sand_p(curve, u); });
}

int api_sand_friction_warning(double frictionAngleDegrees) {
  return frictionAngleDegrees < 20.0 || frictionAngleDegrees > 48.0 ? kApiSandFrictionWarning : 0;
}

bool api_sand_friction_error(double frictionAngle, bool firstNodeOfLayer) {
  // The first node of a layer is exempt from this check.
  return !firstNodeOfLayer && frictionAngle < 1e-10;
}

bool api_sand_slope_error(double frictionAngle, double slope, int32_t layer) {
  // Only layer 1 is checked.
  return layer == 1 && api_sand_sloping(slope) && sand_slope_margin(frictionAngle, slope) < 1e-10;
}

std::vector<std::string> api_sand_friction_error_text(int32_t layer) {
  return {
      "**** Input Data Error No. 1 ****",
      "",
      "An error was detected in the input data when computing a p-y.",
      "curve using the API sand criteria for layer " + default_integer(layer) + ".",
      "",
      "Problem:  A zero was input for the friction angle for sand.",
      "",
      "Solution:  Check the friction angle values and revise the ",
      "data to correct this problem.",
      "",
  };
}

std::vector<std::string> api_sand_slope_error_text(int32_t layer) {
  return {
      "**** Input Data Error No. 2 ****",
      "",
      "An error was detected in the input data when computing a p-y.",
      "curve using the API criteria for sand for layer " + default_integer(layer) + ".",
      "",
      "Problem:  The angle of the ground slope can not be greater ",
      "than the internal friction angle of the sand.",
      "",
      "Solution:  Set the value for slope angle to be less than ",
      "the angle of friction.",
  };
}

}  // namespace korva
