// The stiff clay criterion below free water. Its empirical factors As, which scales the static
// curve, and Ac, the cyclic one, are functions of the depth in pile widths, r = x / b
// (`pile/empirical_factors.hpp`).
//
// The curve itself (Reese, Cox and Koop, 1975): static and cyclic families scaled by As and Ac,
// bounded by the initial line k x y, with the ultimate resistance pc the smaller of a shallow
// wedge and 11 c b. Pure functions: the generator evaluates the soil properties, makes the checks
// and writes the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pycurves/py_curve.hpp"

namespace korva {

struct StiffClayWaterParameters {
  double width = 0.0;            // b
  double strength = 0.0;         // c at the depth
  double averageStrength = 0.0;  // ca (from the ground surface in layer 1, else over the layer)
  double unitWeight = 0.0;       // average effective unit weight from the ground surface
  double strainFactor = 0.0;     // epsilon-50, already defaulted when the input has none
  double k = 0.0;                // initial modulus of subgrade reaction, already defaulted
  double equivalentDepth = 0.0;  // x_eq (z in layer 1)
  double slope = 0.0;            // effective ground slope, radians
  double deflection = 0.0;       // node deflection deciding the sense of the slope factor
  bool cyclic = false;
};

struct StiffClayWaterCurve {
  double as = 0.0;               // As at x_eq / b
  double ac = 0.0;               // Ac at x_eq / b
  double slopeFactor = 1.0;      // g applied to pct (1 on level ground)
  double shallowUltimate = 0.0;  // pct = (2 ca b + (g' b + 2.83 ca) x_eq) g
  double deepUltimate = 0.0;     // pcd = 11 c b
  double ultimate = 0.0;         // pc = min(pct, pcd)
  double y50 = 0.0;              // epsilon50 b
  double residualFactor = 0.0;   // v
  double residual = 0.0;         // pr = v pc, printed as "pu"
  double initialSlope = 0.0;     // kx = k x_eq
  bool cyclic = false;
};

StiffClayWaterCurve stiff_clay_water_curve(const StiffClayWaterParameters& parameters);

// p(u) for u >= 0, without multipliers, bounded by kx u.
double stiff_clay_water_p(const StiffClayWaterCurve& curve, double u);
// Secant modulus for the solver: kx below 1e-14 (no multipliers), else pmult p / (ymult u).
double stiff_clay_water_modulus(const StiffClayWaterCurve& curve, double u, double pMultiplier,
                                double yMultiplier);
// Deflection scales of the two families: As y50 (static) and yp = 4.1 As y50 (cyclic).
double stiff_clay_water_static_scale(const StiffClayWaterCurve& curve);
double stiff_clay_water_cyclic_scale(const StiffClayWaterCurve& curve);

// Printed deflections: static 0 to 6 As y50 in halves, then 10, 14, 18 and 19 As y50;
// cyclic 0 to 0.6 yp in twentieths, then 1.0, 1.4, 1.8 and 1.9 yp.
PySamples stiff_clay_water_samples(const StiffClayWaterCurve& curve);
PyCurve stiff_clay_water_printed_curve(const StiffClayWaterCurve& curve, double depth,
                                       double pMultiplier, double yMultiplier);

// Defaults when the input gives none (top k <= 0, epsilon-50 <= 0); none with general units,
// where the input value stands.
std::optional<double> stiff_clay_water_default_strain_factor(double strength, int32_t unitSystem);
std::optional<double> stiff_clay_water_default_k(double strength, bool cyclic, int32_t unitSystem);

// Average strength over the nodes of a layer below the first: trapezoids of c over the vertical
// depths from the layer's first node (where ca = c).
struct LayerAverageStrength {
  double firstDepth = 0.0;
  double previousDepth = 0.0;
  double previousStrength = 0.0;
  double integral = 0.0;
};
LayerAverageStrength start_layer_average_strength(double depth, double strength);
// Adds the node at `depth` and returns its average strength.
double add_to_layer_average_strength(LayerAverageStrength& average, double depth, double strength);

// Layer resistance sum: trapezoid of pr between nodes, pr times the distance to the layer bottom
// at the last node, and 0.5 (2 ca b + pc) times the thickness for a layer 1 above the pile head.
double stiff_clay_water_resistance_share(const StiffClayWaterCurve& previous,
                                         const StiffClayWaterCurve& current, double increment);
double stiff_clay_water_closing_share(const StiffClayWaterCurve& last, double distanceToBottom);
double stiff_clay_water_resistance_above_head(double width, double averageStrength,
                                              const StiffClayWaterCurve& curve,
                                              double layerThickness);

// Strength warnings (none at an interface): 3051 US below 500 psf, 3052 US above 8,000 psf,
// 3053 / 3054 the SI limits.
int stiff_clay_water_strength_warning(double strength, int32_t unitSystem, bool atInterface);
// Input Data Error 14: a strength below 1e-10 at any node after the first of the layer.
inline constexpr int kStiffClayWaterCohesionError = 14;
bool stiff_clay_water_cohesion_error(double strength, bool firstNodeOfLayer);
inline constexpr std::string_view kStiffClayWaterCohesionErrorLines[] = {
    "**** Input Data Error No. 14 ****",
    "",
    "An error was detected in the input data used to compute p-y curves in ",
    "stiff clay with free water.",
    "",
    "Problem:  Zero was input for the cohesion of a stiff clay. ",
    "",
    "Solution:  Check and compare the values of shear strength and revise the ",
    "input so that the strength values are correct for the soil types specified.",
    "",
};

}  // namespace korva
