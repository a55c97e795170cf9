// API sand (API RP-2A, 1987): p = A pu tanh(k x y / (A pu)), with pu the smaller of the shallow
// wedge and the deep flow-around resistance, both from the sand wedge geometry; sloping ground
// uses the wedge of the Reese criterion.
//
// Pure functions: the generator evaluates the soil properties, makes the checks and writes the
// report.
#pragma once

#include <string>
#include <vector>

#include "model/codes.hpp"
#include "pycurves/py_curve.hpp"
#include "pycurves/sand_common.hpp"

namespace korva {

using ApiSandParameters = SandParameters;

struct ApiSandCurve {
  SandWedge wedge;
  double c1 = 0.0;               // shallow coefficient
  double c2 = 0.0;               // Kp - Ka
  double c3 = 0.0;               // deep coefficient
  double shallowUltimate = 0.0;  // Pus (sloping ground: Pst)
  double deepUltimate = 0.0;     // Pud (sloping ground: Psd)
  double ultimate = 0.0;         // pu
  double factorA = 0.0;          // A
  double initialSlope = 0.0;     // kx = k x_eq
  double equivalentDepth = 0.0;
  double width = 0.0;
};

// Sloping ground is |slope| > 1e-10.
bool api_sand_sloping(double slope);
// A = 0.9 for cyclic loading, max(0.9, 3 - 0.8 x_eq / b) for static loading.
double api_sand_factor_a(double equivalentDepth, double width, bool cyclic);

ApiSandCurve api_sand_curve(const ApiSandParameters& parameters);
// The same with the wedge of the node's friction angle already formed.
ApiSandCurve api_sand_curve(const ApiSandParameters& parameters, const SandWedge& wedge);

// p(u) for u >= 0, without multipliers; 0 at the ground surface (x_eq < 1e-10).
double api_sand_p(const ApiSandCurve& curve, double u);
// Secant modulus for the solver: kx below 1e-14 (no multipliers), else pmult p / (ymult u).
double api_sand_modulus(const ApiSandCurve& curve, double u, double pMultiplier,
                        double yMultiplier);
// The node's value in the layer resistance sum: p at 3 b / 80.
double api_sand_reference_resistance(const ApiSandCurve& curve);

// 17 evenly spaced deflections up to pi A pu / kx (steps of 0.05 in, or 0.00127 m, when kx = 0).
PySamples api_sand_samples(const ApiSandCurve& curve, int32_t unitSystem);
PyCurve api_sand_printed_curve(const ApiSandCurve& curve, int32_t unitSystem, double depth,
                               double pMultiplier, double yMultiplier);

// Checks of the generator.
inline constexpr int kApiSandFrictionWarning = 303;
// 303 when the friction angle lies outside 20 to 48 degrees.
int api_sand_friction_warning(double frictionAngleDegrees);
// Input Data Error 1: phi below 1e-10 radians at any node after the first of the layer.
inline constexpr int kApiSandFrictionError = 1;
bool api_sand_friction_error(double frictionAngle, bool firstNodeOfLayer);
// Input Data Error 2: in layer 1 on sloping ground, a slope not flatter than phi (m < 1e-10).
inline constexpr int kApiSandSlopeError = 2;
bool api_sand_slope_error(double frictionAngle, double slope, int32_t layer);

// Texts of Input Data Errors 1 and 2 for the layer (message file, then report file).
std::vector<std::string> api_sand_friction_error_text(int32_t layer);
std::vector<std::string> api_sand_slope_error_text(int32_t layer);

}  // namespace korva
