// Stiff clay above the water table after Welch and Reese (1972): the quarter-power curve
// p = 0.5 pu (y/y50)^0.25 reaching pu at 16 y50, its cyclic stretch by 1 + 0.6 log10 N, and, for
// the criterion with an initial modulus ("StfClyAK"), the bound by the initial line k x y.
// The criterion without it ("StfClyAW") uses a limiting modulus for very small deflections.
//
// Pure functions: the generator evaluates the soil properties, makes the checks and writes the
// report.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/codes.hpp"
#include "pycurves/py_curve.hpp"

namespace korva {

struct StiffClayNoWaterParameters {
  double width = 0.0;            // b
  double strength = 0.0;         // c at the depth
  double unitWeight = 0.0;       // average effective unit weight from the ground surface
  double strainFactor = 0.0;     // epsilon-50, already defaulted when the input has none
  double equivalentDepth = 0.0;  // x_eq (z in layer 1)
  double slope = 0.0;            // effective ground slope, radians
  double deflection = 0.0;       // node deflection deciding the sense of the slope factor
  bool cyclic = false;
  double cycles = 1.0;       // number of cycles N (used when cyclic)
  bool initialLine = false;  // "StfClyAK": bound the curve by k x_eq y
  double k = 0.0;            // initial modulus of subgrade reaction ("StfClyAK")
};

struct StiffClayNoWaterCurve {
  double slopeFactor = 1.0;      // g applied to pct (1 on level ground)
  double shallowUltimate = 0.0;  // pct = (3 c b + (g' b + 0.5 c) x_eq) g
  double deepUltimate = 0.0;     // pcd = 9 c b
  double ultimate = 0.0;         // pu = min(pct, pcd)
  double y50 = 0.0;              // 2.5 epsilon50 b
  double initialSlope = 0.0;     // kx = k x_eq ("StfClyAK")
  double cycles = 1.0;           // N, at least 1
  double cycleStretch = 1.0;     // 1 + 0.6 log10 N when cyclic, else 1
  double width = 0.0;
  bool cyclic = false;
  bool initialLine = false;
};

StiffClayNoWaterCurve stiff_clay_no_water_curve(const StiffClayNoWaterParameters& parameters);

// p(u) for u >= 0, without multipliers.
double stiff_clay_no_water_p(const StiffClayNoWaterCurve& curve, double u);
// Deflection at which the curve reaches pu: 16 y50 (1 + 0.6 log10 N).
double stiff_clay_no_water_ultimate_deflection(const StiffClayNoWaterCurve& curve);
// "StfClyAW": secant of the static curve at 0.00002 b, used below that deflection.
double stiff_clay_no_water_limiting_modulus(const StiffClayNoWaterCurve& curve);
// Secant modulus for the solver at u = |y - ys| / ymult. "StfClyAW": the limiting modulus below
// 0.00002 b; "StfClyAK": kx below 1e-14; neither takes the multipliers there.
double stiff_clay_no_water_modulus(const StiffClayNoWaterCurve& curve, double u, double pMultiplier,
                                   double yMultiplier);

// Printed deflections: f 16 y50 for f = 0 .. 1 (15 values), then the midpoint to the last, and
// the last: 16.8 y50 (static) or 1.25 (16 + 9.6 log10 N) y50 (cyclic).
PySamples stiff_clay_no_water_samples(const StiffClayNoWaterCurve& curve);
PyCurve stiff_clay_no_water_printed_curve(const StiffClayNoWaterCurve& curve, double depth,
                                          double pMultiplier, double yMultiplier,
                                          int32_t criterion);

// Defaults when the input gives none: epsilon-50 and ("StfClyAK", top k of 0) k; none with
// general units.
std::optional<double> stiff_clay_no_water_default_strain_factor(double strength,
                                                                int32_t unitSystem);
std::optional<double> stiff_clay_no_water_default_k(double strength, bool cyclic,
                                                    int32_t unitSystem);

// Layer resistance sum: trapezoid of pu between nodes, the closing share of the last node
// (pu times the distance to the layer bottom) and the sum of a layer 1 above the pile head.
double stiff_clay_no_water_resistance_share(const StiffClayNoWaterCurve& previous,
                                            const StiffClayNoWaterCurve& current, double increment);
double stiff_clay_no_water_closing_share(const StiffClayNoWaterCurve& last,
                                         double distanceToBottom);
double stiff_clay_no_water_resistance_above_head(double width, double averageStrength,
                                                 const StiffClayNoWaterCurve& curve,
                                                 double layerThickness);

// Strength warnings (none at an interface): "StfClyAW" 3061 US below 500 psf, 3062 US above
// 8,000 psf, 3063 / 3064 the SI limits; "StfClyAK" 3261 .. 3264 in the same order.
int stiff_clay_no_water_strength_warning(double strength, int32_t unitSystem, bool atInterface,
                                         bool initialLine);
// Input Data Error 13: a strength below 1e-10 at any node after the first of the layer.
inline constexpr int kStiffClayNoWaterCohesionError = 13;
bool stiff_clay_no_water_cohesion_error(double strength, bool firstNodeOfLayer);
// Its lines (message and report files alike); the two criteria wrap the solution differently.
std::vector<std::string_view> stiff_clay_no_water_cohesion_error_text(bool initialLine);

}  // namespace korva
