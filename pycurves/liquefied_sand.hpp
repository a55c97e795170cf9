// Fully liquefied sand after Rollins et al. (2005): p = A (B y)^C Pd with y in millimetres, p in
// kN/m and depth and diameter in metres, capped at the resistance at 150 mm (at most 15 kN/m).
// The functions take internal units and convert to and from the metric units of the fit.
#pragma once

#include <cstdint>

#include "pycurves/py_curve.hpp"

namespace korva {

struct LiquefiedSandCurve {
  double depthMetres = 0.0;     // zm
  double widthMetres = 0.0;     // bm
  double a = 0.0;               // A = 3e-7 (zm + 1)^6.05
  double b = 0.0;               // B = 2.8 (zm + 1)^0.11
  double c = 0.0;               // C = 2.85 (zm + 1)^-0.41
  double diameterFactor = 0.0;  // Pd = 3.81 ln(bm) + 5.6
  double ultimate = 0.0;        // pu, internal units
  int32_t unitSystem = 0;
};

// Depth in metres used by the fit. In layer 1 it is the depth below the ground surface; deeper,
// the overburden g' z expressed as a depth in a soil of 10 kN/m3.
double liquefied_sand_depth_metres(double trueDepth, double unitWeight, bool firstLayer,
                                   int32_t unitSystem);

// The curve at the node; with general units the fit has no units to work in and every
// coefficient stays 0.
LiquefiedSandCurve liquefied_sand_curve(double width, double depthMetres, int32_t unitSystem);

// p(u) in internal units, u in internal units (inches or metres).
double liquefied_sand_p(const LiquefiedSandCurve& curve, double u);

// Secant modulus pmult p / (ymult u); at u = 0, where the curve starts with zero slope (C > 1),
// the secant of the first 0.1 mm is used so that the solver always has a positive spring.
double liquefied_sand_modulus(const LiquefiedSandCurve& curve, double u, double pMultiplier,
                              double yMultiplier);

// The 17 printed deflections of the unit system (metres for SI, inches otherwise).
PySamples liquefied_sand_samples(int32_t unitSystem);

// The depth beyond which the fit was not calibrated, metres.
inline constexpr double kLiquefiedSandDepthLimit = 6.0;

}  // namespace korva
