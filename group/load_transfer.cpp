/*
 * Evaluates piecewise-linear load-transfer curves, and builds them from soil strength together
 * with the unit friction and end bearing that scale them. Each curve builder goes through scaled,
 * which multiplies fixed displacement ratios by the diameter (or peak displacement) and fixed
 * resistance ratios by the peak value. at and secant then read any of these curves.
 */
#include "group/load_transfer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace korva::group {

double LoadTransferCurve::at(double z) const {
  // Fewer than two points make no curve, which resists nothing.
  if (displacement.size() < 2) return 0.0;
  // For pull-out, a one-way curve gives 0 and a two-way curve mirrors push-in.
  if (z < 0.0) return oneWay ? 0.0 : -at(-z);
  if (z >= displacement.back()) return resistance.back();
  // Here z is at least the first displacement (0) and below the last, so k lies in 1 to size-1 and
  // points k-1 and k bracket z. Example: a tip curve with D 1 and Qp 100 at z 0.0075 lies halfway
  // between 0.002 (25) and 0.013 (50), giving 37.5.
  const auto upper = std::upper_bound(displacement.begin(), displacement.end(), z);
  const auto k = static_cast<size_t>(upper - displacement.begin());
  const double share = (z - displacement[k - 1]) / (displacement[k] - displacement[k - 1]);
  return resistance[k - 1] + share * (resistance[k] - resistance[k - 1]);
}

double LoadTransferCurve::secant(double z) const {
  if (displacement.size() < 2 || displacement[1] <= 0.0) return 0.0;
  // The ratio has no value at zero, so the first segment's slope serves as the initial stiffness.
  if (z == 0.0) return resistance[1] / displacement[1];
  return at(z) / z;
}

double clay_alpha(double undrainedShear, double effectiveVerticalStress) {
  // No strength or no effective stress gives alpha 0. Example: cu 50 and sigma'v 100 give psi 0.5
  // and alpha 0.707, while psi 0.2 gives 1.118, which is cut to 1.
  if (undrainedShear <= 0.0) return 0.0;
  if (effectiveVerticalStress <= 0.0) return 0.0;
  const double psi = undrainedShear / effectiveVerticalStress;
  const double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 * std::pow(psi, -0.25);
  return std::min(alpha, 1.0);
}

double clay_shaft_friction(double undrainedShear, double effectiveVerticalStress) {
  return clay_alpha(undrainedShear, effectiveVerticalStress) * undrainedShear;
}

double clay_end_bearing(double undrainedShear) {
  return 9.0 * undrainedShear;
}

namespace {

struct SandClass {
  double delta, shaftLimitKpa, nq, bearingLimitKpa;
};
// Loose sand-silt to dense sand, by pile-soil friction angle.
constexpr std::array<SandClass, 5> kSandClasses = {{{15.0, 47.8, 8.0, 1900.0},
                                                    {20.0, 67.0, 12.0, 2900.0},
                                                    {25.0, 81.3, 20.0, 4800.0},
                                                    {30.0, 95.7, 40.0, 9600.0},
                                                    {35.0, 114.8, 50.0, 12000.0}}};

}  // namespace

SandAxialParameters sand_axial_parameters(double frictionAngleDegrees, bool plugged) {
  const double delta = frictionAngleDegrees - 5.0;
  SandClass chosen = kSandClasses[0];
  for (const SandClass& c : kSandClasses) {
    // The classes ascend in delta, so the last one not above the sand's delta wins, and a delta
    // under 15 keeps the first. Example: phi 32 gives delta 27, the 25-degree class with Nq 20,
    // and beta = 0.8 tan 27° ≈ 0.41 unplugged.
    if (delta >= c.delta) chosen = c;
  }
  const double k = plugged ? 1.0 : 0.8;
  const double beta = delta > 0.0 ? k * std::tan(delta * std::numbers::pi / 180.0) : 0.0;
  return {beta, chosen.shaftLimitKpa, chosen.nq, chosen.bearingLimitKpa};
}

double sand_shaft_friction(const SandAxialParameters& sand, double effectiveVerticalStress,
                           double kpaToStress) {
  // A negative effective stress is taken as zero, giving no friction.
  const double stress = std::max(effectiveVerticalStress, 0.0);
  return std::min(sand.beta * stress, sand.shaftFrictionLimitKpa * kpaToStress);
}

double sand_end_bearing(const SandAxialParameters& sand, double effectiveVerticalStress,
                        double kpaToStress) {
  const double stress = std::max(effectiveVerticalStress, 0.0);
  return std::min(sand.bearingFactor * stress, sand.endBearingLimitKpa * kpaToStress);
}

namespace {

LoadTransferCurve scaled(const std::vector<double>& zRatios, const std::vector<double>& rRatios,
                         double zScale, double rScale, bool oneWay) {
  LoadTransferCurve curve;
  curve.oneWay = oneWay;
  // Both ratio lists are walked by the same index, so they must be the same length.
  for (size_t k = 0; k < zRatios.size(); ++k) {
    curve.displacement.push_back(zRatios[k] * zScale);
    curve.resistance.push_back(rRatios[k] * rScale);
  }
  return curve;
}

}  // namespace

LoadTransferCurve clay_tz_curve(double peakFriction, double diameter, double residualRatio) {
  return scaled({0.0, 0.0016, 0.0031, 0.0057, 0.0080, 0.0100, 0.0200},
                {0.0, 0.30, 0.50, 0.75, 0.90, 1.00, residualRatio}, diameter, peakFriction, false);
}

LoadTransferCurve sand_tz_curve(double peakFriction, double peakDisplacement) {
  return scaled({0.0, 1.0}, {0.0, 1.0}, peakDisplacement, peakFriction, false);
}

LoadTransferCurve tip_qz_curve(double tipCapacity, double diameter) {
  return scaled({0.0, 0.002, 0.013, 0.042, 0.073, 0.100}, {0.0, 0.25, 0.50, 0.75, 0.90, 1.00},
                diameter, tipCapacity, true);
}

}  // namespace korva::group
