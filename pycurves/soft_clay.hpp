// Soft clay after Matlock (1970): the cube-root p-y curve with its static and cyclic branches,
// the ultimate resistance from the wedge factor Np capped at 9, default strain factors, the
// limiting modulus for very small deflections and the 17 printed sample deflections.
//
// Every function here is pure: the generator of the layer evaluates the soil properties, makes the
// checks and writes the report; these functions give it the numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/codes.hpp"
#include "pycurves/py_curve.hpp"
#include "pycurves/soft_clay_values.hpp"

namespace korva {

// Xr = max(2.5 b, 6 b c / (g' b + J c)).
double soft_clay_transition_depth(double width, double strength, double unitWeight, double j);
// Np = 3 + g' z / c + J z / b (before the ground-slope factor and the cap at 9).
double soft_clay_bearing_factor(double width, double strength, double unitWeight, double j,
                                double depth);

SoftClayCurve soft_clay_curve(const SoftClayParameters& parameters);

// p(u) for u >= 0, without multipliers.
double soft_clay_p(const SoftClayCurve& curve, double u);
// Below this deflection the curve is replaced by its limiting modulus.
bool soft_clay_uses_limiting_modulus(const SoftClayCurve& curve, double u);
// Secant modulus for the solver at the relative deflection u = |y - ys| / ymult: the limiting
// modulus (no multipliers) below 0.00001 y50, otherwise pmult p / (ymult u).
double soft_clay_modulus(const SoftClayCurve& curve, double u, double pMultiplier,
                         double yMultiplier);

// The 17 printed deflections: 0, 0.008 y50, 0.25 y50 .. 3 y50, 8 y50, 8.2 y50, 8.4 y50.
PySamples soft_clay_samples(double y50);
PyCurve soft_clay_printed_curve(const SoftClayCurve& curve, double depth, double pMultiplier,
                                double yMultiplier, int32_t criterion = kSoftClay);

// Default epsilon-50 from the strength when the input gives none; none with general units.
std::optional<double> soft_clay_default_strain_factor(double strength, int32_t unitSystem);

// Layer resistance sum: the share of the segment ending at `current` (static: pu; cyclic: pc,
// and pr as well while the node is above Xr), the closing share of the last node (pu times the
// increment), and the sum of a layer 1 that starts above the pile head.
double soft_clay_resistance_share(const SoftClayCurve& previous, const SoftClayCurve& current,
                                  double increment);
double soft_clay_closing_share(const SoftClayCurve& last, double increment);
double soft_clay_resistance_above_head(double width, double strength, const SoftClayCurve& curve,
                                       double layerThickness);

// Checks of the generator.
inline constexpr int kSoftClayStrengthWarningUs = 3041;
inline constexpr int kSoftClayStrengthWarningSi = 3042;
// 3041 / 3042 for a strength above 1,250 psf (59.85 kPa), 0 otherwise; nothing at an interface.
int soft_clay_strength_warning(double strength, int32_t unitSystem, bool atInterface);
// Input Data Error 12 (71 for "SoftClyJ"): a strength below 1e-10 at any node after the first.
inline constexpr int kSoftClayCohesionError = 12;
inline constexpr int kSoftClayJCohesionError = 71;
bool soft_clay_cohesion_error(double strength, bool firstNodeOfLayer);

// Where Input Data Error 12 (or 71) was found, for its text.
struct CohesionErrorPlace {
  int32_t layer = 0;
  int32_t node = 0;
  int32_t firstNode = 0;
  int32_t lastNode = 0;
  double depth = 0.0;
  double strength = 0.0;
  double pileLength = 0.0;
};
// The error's lines: the message-file layout, or the report layout that also gives the pile
// length and the layer's top and bottom nodes. `withJ` selects the "SoftClyJ" wording.
std::vector<std::string> soft_clay_cohesion_error_text(const CohesionErrorPlace& place,
                                                       bool forReport, bool withJ = false);

// Lines of the note after a printed row whose deflection is below 0.00001 y50; the limiting
// modulus (E12.4) and its unit follow the second line, the third closes the sentence.
inline constexpr std::string_view kSmallDeflectionWarningLines[] = {
    "",
    "**** Warning ****",
    "",
    "The pile deflection is less than 0.00001*Y50.",
    "Korva used the limiting value of soil modulus (= ",
};
inline constexpr std::string_view kSmallDeflectionClosing =
    ") when computing the p-y curve for soft clay.";
inline constexpr std::string_view kSmallDeflectionClosingWithJ =
    ") when computing the p-y curve for soft clay with J.";

}  // namespace korva
