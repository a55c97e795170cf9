// Cemented silt, a soil with both cohesion and friction: the ultimate resistance is the Reese sand
// resistance (wedge and flow around the pile) scaled by A plus the Matlock cohesive resistance,
// and the curve has the Reese sand shape (initial line k x, parabola, straight line, pu).
// Pure functions; the generator evaluates the properties, makes the checks and writes the report.
#pragma once

#include <cstdint>
#include <optional>

#include "pycurves/py_curve.hpp"
#include "pycurves/sand_common.hpp"

namespace korva {

struct CementedSiltParameters {
  double width = 0.0;            // b
  double strength = 0.0;         // c
  double unitWeight = 0.0;       // average effective unit weight
  double frictionAngle = 0.0;    // phi, radians
  double k = 0.0;                // initial modulus of subgrade reaction
  double equivalentDepth = 0.0;  // x_eq
  double trueDepth = 0.0;        // z
  double slope = 0.0;            // effective slope, radians
  double slopeFactor = 0.0;      // F of the sand wedge, carried from node to node
  double deflection = 0.0;       // node deflection, for the sense of the clay slope factor
  double j = 0.5;                // Matlock J
  bool cyclic = false;
};

struct CementedSiltCurve {
  SandUltimate frictional;    // Pst, Psd, Ps
  double cohesive = 0.0;      // pu,c
  double factorA = 0.0;       // A (B, printed only, is left to the report)
  double ultimate = 0.0;      // pu = A Ps + pu,c
  double intermediate = 0.0;  // pm = 1.5 (Ps + pu,c)
  double ym = 0.0;            // b / 60
  double yu = 0.0;            // 3 b / 80
  double lineSlope = 0.0;     // m
  double exponent = 0.0;      // n
  double yk = 0.0;            // where the initial line meets the parabola
  double initialSlope = 0.0;  // kx = k x_eq
};

CementedSiltCurve cemented_silt_curve(const CementedSiltParameters& parameters);
// The same with the wedge of the node's friction angle already formed.
CementedSiltCurve cemented_silt_curve(const CementedSiltParameters& parameters,
                                      const SandWedge& wedge);
// The parabola p = C u^(1/n) through (ym, pm), evaluated as pm (u / ym)^(1/n); C is reported.
double cemented_silt_parabola_coefficient(const CementedSiltCurve& curve);
double cemented_silt_p(const CementedSiltCurve& curve, double u);
// kx below a relative deflection of 1e-14 (no multipliers), else pmult p / (ymult u).
double cemented_silt_modulus(const CementedSiltCurve& curve, double u, double pMultiplier,
                             double yMultiplier);
// 0, ym/12 .. ym, yu, 1.05 yu, 1.10 yu, 1.15 yu.
PySamples cemented_silt_samples(const CementedSiltCurve& curve);

// Default strain factor (printed only) and default k (cohesive plus frictional part); none with
// general units.
std::optional<double> cemented_silt_default_strain_factor(double strength, int32_t unitSystem);
double cemented_silt_default_k(double strength, double frictionDegrees, double unitWeight,
                               bool cyclic, int32_t unitSystem);

// Errors: 48 cohesion, 10 friction angle, 11 slope against friction (input); 23 (runtime).
inline constexpr int kCementedSiltCohesionError = 48;
inline constexpr int kCementedSiltFrictionError = 10;
inline constexpr int kCementedSiltSlopeInputError = 11;
inline constexpr int kCementedSiltSlopeRuntimeError = 23;
// A layer with the default k in a run with general units (no default exists there).
inline constexpr int kCementedSiltDefaultKError = 73;

}  // namespace korva
