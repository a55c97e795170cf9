/*
 * Holds the numbers of Matlock's soft clay p-y curve. soft_clay_curve turns one node's parameters
 * into a SoftClayCurve once: y50, Xr, Np, pu, the cyclic plateau and residual, and the limiting
 * modulus. soft_clay_p and soft_clay_modulus then read that record for each deflection. The
 * resistance shares read the ultimate and cyclic fields of two consecutive curves, so a caller
 * must keep the previous node's curve. No state is shared between calls.
 */
#include "pycurves/soft_clay.hpp"

#include <cmath>

#include "report/fields.hpp"

namespace korva {

namespace {

// Cube root of the Matlock curve, as the single-precision third.
constexpr double kThird = 0.3333333432674408;
// 0.5 * 3^(1/3): the cyclic plateau as a fraction of pu (the static curve at 3 y50).
constexpr double kCyclicPlateauFactor = 0.7211247682571411;
// Tangent of the static curve at u = 0.00001 y50, as pu * kTangentFactor / (kTangentSpan * y50).
constexpr double kTangentFactor = 0.01077217236161232;
constexpr double kTangentSpan = 2.9999999242136255e-05;
constexpr double kLimitingFraction = 0.00001;
constexpr double kSlopeTolerance = 1e-20;

// Strength limits of the default strain factor: 500, 1,000 and 4,000 psf and their kPa values
// (2,000 psf is also a class boundary, but both sides give 0.005).
constexpr double kStrainLimitsUs[] = {3.472222328186035, 6.94444465637207, 27.77777862548828};
constexpr double kStrainLimitsSi[] = {23.940128326416016, 47.88025665283203, 191.52102661132812};
constexpr double kDefaultStrainFactors[] = {widened(0.02f), widened(0.01f), widened(0.005f),
                                            widened(0.004f)};

// 1,250 psf and its kPa value.
constexpr double kStrengthLimitUs = 8.68055534362793;
constexpr double kStrengthLimitSi = 59.85032272338867;

}  // namespace

// Worked example: b = 1, c = 1, g' = 0.5, J = 0.5 gives 6 / (0.5 + 0.5) = 6, which beats 2.5 and
// becomes Xr.
double soft_clay_transition_depth(double width, double strength, double unitWeight, double j) {
  const double minimum = 2.5 * width;
  const double xr = 6.0 * width * strength / (unitWeight * width + j * strength);
  // A weightless, strengthless soil gives 0/0: the minimum then holds.
  return xr > minimum ? xr : minimum;
}

// Np grows linearly with depth. With g' = 0.5, c = 1, J = 0.5, b = 1 and z = 2 it is 3 + 1 + 1 =
// 5. That is below 9, so pu would be 5 c b.
double soft_clay_bearing_factor(double width, double strength, double unitWeight, double j,
                                double depth) {
  return 3.0 + unitWeight * depth / strength + j * depth / width;
}

SoftClayCurve soft_clay_curve(const SoftClayParameters& in) {
  SoftClayCurve curve;
  const double b = in.width;
  const double c = in.strength;
  curve.cyclic = in.cyclic;
  curve.equivalentDepth = in.equivalentDepth;
  // y50 = 2.5 epsilon50 b; for example epsilon50 = 0.01 and b = 2 give 0.05.
  curve.y50 = 2.5 * in.strainFactor * b;
  curve.transitionDepth = soft_clay_transition_depth(b, c, in.unitWeight, in.j);
  curve.bearingFactor = soft_clay_bearing_factor(b, c, in.unitWeight, in.j, in.trueDepth);
  // Only a slope above the tolerance changes Np; otherwise slopeFactor keeps the value the curve
  // was built with.
  if (std::abs(in.slope) > kSlopeTolerance) {
    curve.slopeFactor = clay_ground_slope_factor(in.deflection, in.slope);
    curve.bearingFactor *= curve.slopeFactor;
  }
  curve.deepUltimate = 9.0 * c * b;
  // A zero strength gives an infinite or undefined Np: the capped branch then gives pu = 0.
  curve.ultimate = curve.bearingFactor < 9.0 ? curve.bearingFactor * c * b : curve.deepUltimate;
  // Uses the equivalent depth rather than the true depth, and is not capped at 9, unlike pu above.
  curve.shallowUltimate =
      soft_clay_bearing_factor(b, c, in.unitWeight, in.j, in.equivalentDepth) * b * c;
  curve.cyclicPlateau = kCyclicPlateauFactor * curve.ultimate;
  // Scales the plateau by z_eq / Xr, so a node at z_eq = 3 with Xr = 6 keeps half of pc.
  curve.cyclicResidual = curve.cyclicPlateau * in.equivalentDepth / curve.transitionDepth;
  curve.limitingModulus = curve.ultimate * kTangentFactor / (kTangentSpan * curve.y50);
  return curve;
}

bool soft_clay_uses_limiting_modulus(const SoftClayCurve& curve, double u) {
  return u < kLimitingFraction * curve.y50;
}

// At 3 y50 the cube-root branch gives 0.5 pu times 3^(1/3), which equals the cyclic plateau, so
// the cyclic curve starts without a jump. At 8 y50 it gives 0.5 pu times 2 = pu, so the static
// curve meets its flat ultimate without a jump.
double soft_clay_p(const SoftClayCurve& curve, double u) {
  const double y50 = curve.y50;
  if (soft_clay_uses_limiting_modulus(curve, u)) return curve.limitingModulus * u;
  const double cubeRootBranch = 0.5 * curve.ultimate * std::pow(u / y50, kThird);
  if (u <= 3.0 * y50) return cubeRootBranch;
  if (!curve.cyclic) return u <= 8.0 * y50 ? cubeRootBranch : curve.ultimate;
  const double pc = curve.cyclicPlateau;
  const double pr = curve.cyclicResidual;
  // A node at or below Xr keeps the plateau at every larger deflection; only nodes above Xr fall
  // to the residual.
  if (curve.equivalentDepth >= curve.transitionDepth) return pc;
  // Straight line from pc at 3 y50 to pr at 15 y50; at u = 9 y50 the fraction is 6/12, midway
  // between them.
  if (u <= 15.0 * y50) return pc + (pr - pc) * (u - 3.0 * y50) / (12.0 * y50);
  return pr;
}

double soft_clay_modulus(const SoftClayCurve& curve, double u, double pMultiplier,
                         double yMultiplier) {
  // Returns the initial tangent itself instead of dividing p by u, which at u = 0 would be 0/0.
  if (soft_clay_uses_limiting_modulus(curve, u)) return curve.limitingModulus;
  return secant_modulus(soft_clay_p(curve, u), u, pMultiplier, yMultiplier);
}

// Index 0 is left at zero and unused. Indices 3 to 14 step by 0.25 y50, from 0.25 y50 to 3 y50.
PySamples soft_clay_samples(double y50) {
  PySamples u{};
  u[1] = 0.0;
  u[2] = widened(0.008f) * y50;
  for (int k = 3; k <= 14; ++k) u[k] = (k - 2) * 0.25 * y50;
  u[15] = 8.0 * y50;
  u[16] = widened(8.2f) * y50;
  u[17] = widened(8.4f) * y50;
  return u;
}

PyCurve soft_clay_printed_curve(const SoftClayCurve& curve, double depth, double pMultiplier,
                                double yMultiplier, int32_t criterion) {
  return sample_py_curve(depth, criterion, soft_clay_samples(curve.y50), pMultiplier, yMultiplier,
                         [&curve](double u) { return soft_clay_p(curve, u); });
}

// The band counts the limits the strength reaches. A US strength of 5 reaches only the first limit
// (3.47), giving band 1 and 0.01. Anything below the first limit gives 0.02.
std::optional<double> soft_clay_default_strain_factor(double strength, int32_t unitSystem) {
  if (unitSystem != kUsCustomary && unitSystem != kSi) return std::nullopt;
  const auto& limits = unitSystem == kUsCustomary ? kStrainLimitsUs : kStrainLimitsSi;
  int band = 0;
  while (band < 3 && strength >= limits[band]) ++band;
  return kDefaultStrainFactors[band];
}

double soft_clay_resistance_share(const SoftClayCurve& previous, const SoftClayCurve& current,
                                  double increment) {
  if (!current.cyclic) return trapezoid_share(previous.ultimate, current.ultimate, increment);
  double share = trapezoid_share(previous.cyclicPlateau, current.cyclicPlateau, increment);
  // The test reads only the current node's depths, so both trapezoid ends follow its side of Xr.
  if (current.equivalentDepth < current.transitionDepth) {
    share += trapezoid_share(previous.cyclicResidual, current.cyclicResidual, increment);
  }
  return share;
}

double soft_clay_closing_share(const SoftClayCurve& last, double increment) {
  return last.ultimate * increment;
}

double soft_clay_resistance_above_head(double width, double strength, const SoftClayCurve& curve,
                                       double layerThickness) {
  // Trapezoid from 3 b c, which is Np = 3 at zero depth, to pu. For example b = 1, c = 1, pu = 5
  // and a thickness of 2 give (3 + 5) * 0.5 * 2 = 8.
  return (3.0 * width * strength + curve.ultimate) * 0.5 * layerThickness;
}

int soft_clay_strength_warning(double strength, int32_t unitSystem, bool atInterface) {
  // A strength read at a layer interface never warns, whatever its size or unit system.
  if (atInterface) return 0;
  if (unitSystem == kUsCustomary && strength > kStrengthLimitUs) return kSoftClayStrengthWarningUs;
  if (unitSystem == kSi && strength > kStrengthLimitSi) return kSoftClayStrengthWarningSi;
  return 0;
}

bool soft_clay_cohesion_error(double strength, bool firstNodeOfLayer) {
  // The first node of a layer is exempt; at any later node, zero, a negative value or anything
  // below 1e-10 is an error.
  return !firstNodeOfLayer && strength < 1e-10;
}

std::vector<std::string> soft_clay_cohesion_error_text(const CohesionErrorPlace& place,
                                                       bool forReport, bool withJ) {
  const int number = withJ ? kSoftClayJCohesionError : kSoftClayCohesionError;
  std::vector<std::string> lines = {
      "**** Input Data Error No. " + std::to_string(number) + " ****",
      "",
      "An error was detected that is related to an incompatibility between the input ",
      "data defining soil layering and soil shear strength values when computing a ",
      "p-y curve using the Matlock soft clay criteria.",
      "",
      withJ
          ? "Problem:  A negative or zero value of cohesion was input for a soft clay soil with J."
          : "Problem:  A negative or zero value of cohesion was input for a soft clay soil.",
      "",
      "Solution:  Please compare the depth values for soil layering and soil shear ",
      "strength values and revise the input data.",
      "",
  };
  // The message-file layout stops at this line. The report layout appends the pile length to it
  // and adds ITOP and IBOT on a further line.
  std::string where = "Layer no. = " + default_integer(place.layer) +
                      ", Node no. = " + default_integer(place.node) +
                      ", Top node in layer = " + default_integer(place.firstNode) +
                      ", Elevation = " + fixed_field(place.depth, 10, 3) +
                      ", c(x) = " + fixed_field(place.strength, 10, 3);
  if (!forReport) {
    lines.push_back(std::move(where));
    return lines;
  }
  lines.push_back(where + ", Pile length = " + fixed_field(place.pileLength, 10, 3));
  lines.push_back(", ITOP = " + default_integer(place.firstNode) +
                  ", IBOT = " + default_integer(place.lastNode));
  return lines;
}

}  // namespace korva
