// Piedmont residual soil: the initial modulus comes from a field test (SPT, CPT, dilatometer or
// pressuremeter), the curve is linear to y0 = 0.001 b, logarithmic to y1 = 0.0375 b and constant
// beyond. Pure functions; the generator evaluates the field test values.
#pragma once

#include <cstdint>

#include "pycurves/py_curve.hpp"

namespace korva {

struct PiedmontCurve {
  double initialModulus = 0.0;  // Ei
  double width = 0.0;           // b
  double y0 = 0.0;              // 0.001 b
  double y1 = 0.0;              // 0.0375 b
  double ultimate = 0.0;        // pu
};

// Ei from the test value of the given field test type; 0 with general units or an unknown test.
double piedmont_initial_modulus(int32_t fieldTest, double testValue, int32_t unitSystem);
PiedmontCurve piedmont_curve(double initialModulus, double width);
double piedmont_p(const PiedmontCurve& curve, double u);
// Ei b / ymult below a deflection of 1e-14 (no p-multiplier), else pmult p / (ymult u).
double piedmont_modulus(const PiedmontCurve& curve, double u, double pMultiplier,
                        double yMultiplier);
// 0, y0, 13 steps of (y1 - y0) / 14, y1, 1.05 y1.
PySamples piedmont_samples(const PiedmontCurve& curve);

}  // namespace korva
