// Weak rock after Reese (1997): an initial straight line of slope Kir up to yA, then a
// quarter-power branch 0.5 pu (y / yrm)^0.25 capped at pu (reached at 16 yrm). The ultimate
// resistance and the initial modulus grow with the depth below the top of the rock down to three
// diameters. Pure functions; the generator evaluates the properties and makes the checks.
#pragma once

#include <cstdint>

#include "pycurves/py_curve.hpp"

namespace korva {

struct WeakRockParameters {
  double width = 0.0;        // b
  double strength = 0.0;     // qu, uniaxial compressive strength
  double rqd = 0.0;          // percent
  double massModulus = 0.0;  // Eir, initial rock mass modulus
  double krm = 0.0;          // k_rm, strain factor of the rock
  double depthInRock = 0.0;  // xr, below the top of the rock mass
};

struct WeakRockCurve {
  double strengthReduction = 0.0;  // alpha_r = 1 - RQD / 150
  double ultimate = 0.0;           // pu
  double initialModulus = 0.0;     // Kir
  double yrm = 0.0;                // k_rm b
  double ya = 0.0;                 // end of the initial line
  double yu = 0.0;                 // 3 b / 80, printed
};

WeakRockCurve weak_rock_curve(const WeakRockParameters& parameters);
double weak_rock_p(const WeakRockCurve& curve, double u);
// Kir on the initial line (no multipliers), else pmult p / (ymult u).
double weak_rock_modulus(const WeakRockCurve& curve, double u, double pMultiplier,
                         double yMultiplier);
// 0, yA, yA + f (16 yrm - yA) for f = 0.02 .. 0.9, 16 yrm, 20 yrm.
PySamples weak_rock_samples(const WeakRockCurve& curve);

// Warning codes of the checks: strength outside 100 to 1000 psi (3071, 3072) or 689.5 to 6895
// kPa (3073, 3074), and k_rm outside 0.00005 to 0.0005 (316, 317); 0 when none applies.
int weak_rock_strength_warning(double strength, int32_t unitSystem);
int weak_rock_krm_warning(double krm);

inline constexpr int kWeakRockStrengthError = 62;       // qu <= 0
inline constexpr int kWeakRockStrengthBelowError = 16;  // qu < 1e-10 below the layer's top node
inline constexpr int kWeakRockKrmError = 63;            // k_rm <= 0
inline constexpr int kWeakRockYrmError = 22;            // runtime: yrm <= 0
inline constexpr int kRockLayerThicknessError = 20;     // runtime: top and bottom depths equal

}  // namespace korva
