// Vuggy limestone (strong rock): a trilinear curve scaled by the rock's strength, steep up to
// yA = 0.0004 b, then rising to b cr at yB, and after the rock fails only the residual resistance
// of the overburden, 0.5 g' b z. Pure functions; the generator evaluates the properties.
#pragma once

#include <cstdint>

#include "pycurves/py_curve.hpp"

namespace korva {

struct VuggyLimestoneCurve {
  double halfStrength = 0.0;  // cr = qu / 2
  double ya = 0.0;            // 0.0004 b
  double pa = 0.0;            // 0.8 b cr
  double yb = 0.0;            // where the second line reaches b cr
  double residual = 0.0;      // 0.5 g' b z beyond yB
};

VuggyLimestoneCurve vuggy_limestone_curve(double width, double strength, double unitWeight,
                                          double trueDepth);
double vuggy_limestone_p(const VuggyLimestoneCurve& curve, double u);
// 2000 cr / ymult below a deflection of 1e-14 (no p-multiplier), else pmult p / (ymult u).
double vuggy_limestone_modulus(const VuggyLimestoneCurve& curve, double u, double pMultiplier,
                               double yMultiplier);
// 0, yA, then 14 steps of (yB - yA) / 15 and yB.
PySamples vuggy_limestone_samples(const VuggyLimestoneCurve& curve);

// Warning 308: strength outside 1,000 to 2,500 psi (6,895 to 17,237.5 kPa); none in general units.
inline constexpr int kVuggyLimestoneStrengthWarning = 308;
bool vuggy_limestone_strength_warning(double strength, int32_t unitSystem);

}  // namespace korva
