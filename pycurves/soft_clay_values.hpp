// The values of a soft clay p-y curve: the properties at a node and the curve they form. Plain
// data, so that the run record can keep them for a node over the passes of a load case.
#pragma once

namespace korva {

// Empirical factor J of the Matlock criterion (the "SoftClyJ" criterion reads it per layer).
inline constexpr double kMatlockJ = 0.5;

struct SoftClayParameters {
  double width = 0.0;            // b, pile width
  double strength = 0.0;         // c, undrained shear strength at the depth
  double unitWeight = 0.0;       // average effective unit weight from the ground surface
  double strainFactor = 0.0;     // epsilon-50, already defaulted when the input has none
  double j = kMatlockJ;          // empirical factor J
  double trueDepth = 0.0;        // z, depth below the ground surface
  double equivalentDepth = 0.0;  // x_eq, depth with the layering correction (z in layer 1)
  double slope = 0.0;            // effective ground slope, radians
  double deflection = 0.0;       // node deflection deciding the sense of the slope factor
  bool cyclic = false;
};

// Everything the curve needs once the node's properties are known.
struct SoftClayCurve {
  double bearingFactor = 0.0;    // Np, after the ground-slope factor
  double slopeFactor = 1.0;      // g (1 on level ground)
  double y50 = 0.0;              // 2.5 * epsilon50 * b
  double transitionDepth = 0.0;  // Xr
  double ultimate = 0.0;         // pu
  double shallowUltimate = 0.0;  // pu_s as printed: (3 + g'x_eq/c + J x_eq/b) b c
  double deepUltimate = 0.0;     // pu_d = 9 c b
  double cyclicPlateau = 0.0;    // pc = 0.7211 pu
  double cyclicResidual = 0.0;   // pr = pc x_eq / Xr
  double limitingModulus = 0.0;  // Es,lim, tangent of the curve at 0.00001 y50
  double equivalentDepth = 0.0;
  bool cyclic = false;
};

}  // namespace korva
