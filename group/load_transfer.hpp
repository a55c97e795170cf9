// Axial load-transfer curves of offshore pile practice: shaft friction against local pile
// displacement (t-z) and end bearing against tip displacement (Q-z), with the unit shaft friction
// and end bearing of clays (alpha method) and sands (beta method with limiting values).
//
// Stresses and lengths are in the units of the caller (psi and inches, or kPa and metres); the
// limiting values of sands are kept in kPa and converted by `kpaToStress`, the stress units'
// value of 1 kPa.
#pragma once

#include <vector>

namespace korva::group {

// Resistance against displacement, straight between its points and constant beyond the last one.
// A two-way curve resists pull-out as it resists push-in (odd in the displacement); a one-way
// curve (end bearing) gives nothing to a tip pulled up.
struct LoadTransferCurve {
  std::vector<double> displacement;  // ascending, the first one 0
  std::vector<double> resistance;    // at each displacement, the first one 0
  bool oneWay = false;

  double at(double z) const;
  // Resistance over displacement at z; at z = 0 the slope of the first segment.
  double secant(double z) const;
};

// Adhesion factor of a clay: psi = cu / sigma'v, alpha = 0.5 psi^-0.5 (psi <= 1) or
// 0.5 psi^-0.25 (psi > 1), never above 1.
double clay_alpha(double undrainedShear, double effectiveVerticalStress);
// Unit shaft friction of a clay, alpha cu.
double clay_shaft_friction(double undrainedShear, double effectiveVerticalStress);
// Unit end bearing of a clay, 9 cu.
double clay_end_bearing(double undrainedShear);

// The shaft and tip parameters of a sand from its friction angle: pile-soil friction angle
// delta = phi - 5 degrees, beta = K tan(delta) with K = 0.8 for an open-ended (unplugged) pile and
// 1.0 for a plugged or closed-ended one, and the limiting shaft friction, bearing factor Nq and
// limiting end bearing of the density class whose delta (15, 20, 25, 30, 35 degrees) is the
// largest not above the sand's (the first class below 20 degrees).
struct SandAxialParameters {
  double beta = 0.0;
  double shaftFrictionLimitKpa = 0.0;
  double bearingFactor = 0.0;
  double endBearingLimitKpa = 0.0;
};
SandAxialParameters sand_axial_parameters(double frictionAngleDegrees, bool plugged);
// Unit shaft friction min(beta sigma'v, limit) and end bearing min(Nq sigma'v, limit).
double sand_shaft_friction(const SandAxialParameters& sand, double effectiveVerticalStress,
                           double kpaToStress);
double sand_end_bearing(const SandAxialParameters& sand, double effectiveVerticalStress,
                        double kpaToStress);

// Clay t-z: t/tmax = 0.30, 0.50, 0.75, 0.90, 1.00 at z/D = 0.0016, 0.0031, 0.0057, 0.0080,
// 0.0100, falling to the residual ratio at z/D = 0.02 and staying there.
LoadTransferCurve clay_tz_curve(double peakFriction, double diameter, double residualRatio = 0.9);
// Sand t-z: straight to the peak at a displacement of 0.1 in (2.54 mm), then constant.
// `peakDisplacement` is 0.1 in the caller's length units (0.1 for inches, 0.00254 for metres).
LoadTransferCurve sand_tz_curve(double peakFriction, double peakDisplacement);
// Q-z: Q/Qp = 0.25, 0.50, 0.75, 0.90, 1.00 at z/D = 0.002, 0.013, 0.042, 0.073, 0.10, then
// constant; one-way.
LoadTransferCurve tip_qz_curve(double tipCapacity, double diameter);

}  // namespace korva::group
