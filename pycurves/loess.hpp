// Loess: a hyperbola-like curve p = Ei y / (1 + (y/yr)(1 + 0.1 e^(-y/yr))) whose ultimate
// resistance follows from the cone tip resistance and falls with the logarithm of the number of
// loading cycles. Pure functions; the generator evaluates the properties.
#pragma once

#include <cstdint>

#include "pycurves/py_curve.hpp"

namespace korva {

struct LoessCurve {
  double coneResistance = 0.0;  // qc, depth-adjusted near the head
  double ultimateUnit = 0.0;    // pu0 = 0.409 qc
  double ultimate = 0.0;        // pu = b pu0 / (1 + 0.24 ln N)
  double initialModulus = 0.0;  // Ei = pu / yr
  double yr = 0.0;              // reference deflection
};

// Reference deflection: 0.117 in, or 0.0029718 in metres (SI and general units).
double loess_reference_deflection(int32_t unitSystem);
// qc times (0.5 + s / (2 b)) where the node lies less than two diameters below the head.
double loess_adjusted_cone_resistance(double coneResistance, double width, double distance);
bool loess_cone_resistance_adjusted(double width, double distance);
// Fewer than one cycle counts as the first cycle.
LoessCurve loess_curve(double width, double adjustedConeResistance, double cycles,
                       int32_t unitSystem);
double loess_p(const LoessCurve& curve, double u);
// pmult p / (ymult u); at u = 0 its limit pmult Ei / ymult.
double loess_modulus(const LoessCurve& curve, double u, double pMultiplier, double yMultiplier);
// yr times 0, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 12, 16, 23, 30, 40, 50.
PySamples loess_samples(const LoessCurve& curve);

// Input Data Error 70: more than 10 cycles (|N| > 10.1).
bool loess_cycles_error(double cycles);

}  // namespace korva
