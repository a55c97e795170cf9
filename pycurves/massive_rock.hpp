// Massive rock after Liang et al. (2009): a hyperbolic curve p = y / (1/Ki + y/pu) whose initial
// slope comes from the rock mass modulus and the pile's bending stiffness, and whose ultimate
// resistance is the smaller of a wedge and a flow-around resistance computed with the friction
// angle and cohesion equivalent to the Hoek-Brown strength at the overburden stress. The rock
// mass is fixed at mi = 6, GSI = 42 and a Poisson's ratio of 0.4.
#pragma once

#include <cstdint>

#include "pycurves/py_curve.hpp"

namespace korva {

inline constexpr double kMassiveRockMi = 6.0;
inline constexpr double kMassiveRockGsi = 42.0;
inline constexpr double kMassiveRockPoisson = 0.4;

struct MassiveRockParameters {
  double width = 0.0;             // b
  double strength = 0.0;          // sigma_ci, uniaxial compressive strength of the intact rock
  double unitWeight = 0.0;        // average effective unit weight
  double intactModulus = 0.0;     // Ei
  double bendingStiffness = 0.0;  // E I of the pile at the node
  double trueDepth = 0.0;         // z
  int32_t unitSystem = 0;
};

struct MassiveRockCurve {
  double majorStress = 0.0;    // sigma_1 at sigma_3 = g' z
  double frictionAngle = 0.0;  // phi', radians
  double cohesion = 0.0;       // c'
  double beta = 0.0;           // pi/4 + phi'/2
  double flowAround = 0.0;     // Pf
  double wedge = 0.0;          // Pw
  double ultimate = 0.0;       // pu = min(Pf, Pw)
  double massModulus = 0.0;    // Em
  double initialSlope = 0.0;   // Ki
};

MassiveRockCurve massive_rock_curve(const MassiveRockParameters& parameters);
// The same with Ki already formed by massive_rock_initial_slope: the nodes of a uniform pile in
// uniform rock share it.
MassiveRockCurve massive_rock_curve(const MassiveRockParameters& parameters, double initialSlope);
// Em = Ei / 100 e^(GSI/21.7), and Ki = e^(-2 nu) Em (EI / (Em b^4))^0.284 (b / 1 ft).
double massive_rock_mass_modulus(double intactModulus);
double massive_rock_initial_slope(double massModulus, double bendingStiffness, double width,
                                  int32_t unitSystem);
double massive_rock_p(const MassiveRockCurve& curve, double u);
// Ki / ymult, the tangent at the origin, below a deflection of 1e-14 (no p-multiplier), else
// pmult p / (ymult u).
double massive_rock_modulus(const MassiveRockCurve& curve, double u, double pMultiplier,
                            double yMultiplier);
// 0, then 15 steps of 0.005 b / 15, and 0.006 b.
PySamples massive_rock_samples(double width);

}  // namespace korva
