// The wedge geometry of the sand criteria (Reese sand, API sand, and the cohesionless part of
// cemented silt): earth-pressure coefficients from the friction angle, the ultimate resistance of
// the shallow wedge and of flow around the pile, their form on sloping ground, and the default
// initial modulus of subgrade reaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pycurves/py_curve.hpp"

namespace korva {

struct SandWedge {
  double frictionAngle = 0.0;  // phi, radians
  double alpha = 0.0;          // phi / 2
  double beta = 0.0;           // pi/4 + phi/2
  double k0 = 0.0;             // at-rest coefficient, 0.4
  double ka = 0.0;             // active coefficient on level ground, tan^2(pi/4 - phi/2)
  double kp = 0.0;             // passive coefficient, tan^2(beta)
  // Trigonometric terms of the wedge, formed once with the angle: the resistances of every node
  // of a layer with one friction angle share them.
  double tanPhi = 0.0;
  double tanAlpha = 0.0;
  double tanBeta = 0.0;
  double sinBeta = 0.0;
  double cosAlpha = 0.0;
  double tanBetaMinusPhi = 0.0;
  double tanBeta4 = 0.0;  // tan^4(beta)
  double tanBeta8 = 0.0;  // tan^8(beta)
};

SandWedge sand_wedge(double frictionAngle);
// The wedge of `frictionAngle`: `cached` itself when it was formed with the same angle (and is
// not the empty wedge), else a new one. Lets a generator form the wedge once per layer.
SandWedge sand_wedge(double frictionAngle, const SandWedge& cached);

// Coefficients of the level-ground ultimate resistances (per unit weight): shallow
// (C1 x + C2 b) x g' and deep C3 b z g'.
double sand_shallow_coefficient(const SandWedge& wedge);  // C1, also C of the layering correction
double sand_side_coefficient(const SandWedge& wedge);     // C2 = Kp - Ka
double sand_deep_coefficient(const SandWedge& wedge);     // C3 = Kp^2 (Kp + K0 tan phi) - Ka

// m = cos^2 s - cos^2 phi for the effective slope s: the ground may not be steeper than phi.
double sand_slope_margin(double frictionAngle, double slope);
// Active coefficient on ground of slope s: cos s (cos s - sqrt m) / (cos s + sqrt m).
double sloping_ground_active_coefficient(double slope, double margin);

// Factor F of the wedge on sloping ground (1 +- tan s tan beta by the sense of deflection against
// the slope), each criterion with its own reading of a deflection near zero. Both keep
// `previous` when the sense cannot be told.
double reese_sand_slope_factor(double previous, double deflection, double slope, double tanBeta);
double api_sand_slope_factor(double previous, double deflection, double slope, double tanBeta);

// Ultimate resistance of the wedge and of flow around the pile.
struct SandUltimate {
  double shallow = 0.0;       // Pst, at the equivalent depth
  double deep = 0.0;          // Psd, at the true depth
  double governing = 0.0;     // Ps = min(Pst, Psd)
  double activeSloped = 0.0;  // Ka used by the wedge (the level value on level ground)
};
struct SandResistanceInput {
  double width = 0.0;            // b
  double unitWeight = 0.0;       // average effective unit weight
  double equivalentDepth = 0.0;  // x_eq
  double trueDepth = 0.0;        // z
  double slope = 0.0;            // effective slope, radians (signed)
  double slopeFactor = 0.0;      // F of the node
};
SandUltimate sand_ultimate_resistance(const SandWedge& wedge, const SandResistanceInput& input);

// Default k (force per length cubed) from the friction angle and unit weight; none with general
// units (Runtime Error 13).
std::optional<double> default_sand_k(double frictionAngle, double unitWeight, int32_t unitSystem);

// Runtime Error 13 (default k with general units), to the report and the message file.
inline constexpr int kDefaultSandKError = 13;
inline constexpr std::string_view kDefaultSandKErrorLines[] = {
    "",
    "",
    "**** Runtime Error No. 13 ****",
    "",
    "Problem:  General units have been selected for use in computations in      ",
    "combination with default values of k for a layer classified as API sand    ",
    "criteria. This combination of data cannot be used because Korva cannot     ",
    "compute default values of subgrade modulus in general units.               ",
    "",
    "Solution:  You must select either US customary for SI units for the        ",
    "units of computation to use a default value for subgrade subgrade modulus  ",
    "for the API sand criteria or enter an appropriate proper value by entering ",
    "a non-zero for k.",
};

// Soil and pile data of one node of a sand layer, shared by both sand criteria.
struct SandParameters {
  double width = 0.0;            // b
  double unitWeight = 0.0;       // average effective unit weight from the ground surface
  double frictionAngle = 0.0;    // phi, radians
  double k = 0.0;                // initial modulus of subgrade reaction (defaulted when 0)
  double equivalentDepth = 0.0;  // x_eq (z in layer 1)
  double trueDepth = 0.0;        // z, depth below the ground surface
  double slope = 0.0;            // effective ground slope, radians
  double slopeFactor = 0.0;      // F, carried from node to node (the criterion's slope factor)
  bool cyclic = false;
};

}  // namespace korva
