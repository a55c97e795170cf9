// The Reese sand criterion. The ultimate resistance of the wedge and flow-around mechanisms is
// scaled by the empirical factor A (ultimate) and B (at ym), which depend on the depth in pile
// diameters and on the loading (their tables: `pile/empirical_factors.hpp`).
//
// The curve itself (Reese, Cox and Koop, 1974): an initial line k x y, a parabola C y^(1/n) from
// yk to ym, a straight line from (ym, pm) to (yu, pu) and pu beyond, with pu = A Ps, pm = B Ps
// and Ps the smaller of the wedge and flow-around resistances. Pure functions: the generator
// evaluates the soil properties, makes the checks and writes the report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pycurves/py_curve.hpp"
#include "pycurves/sand_common.hpp"

namespace korva {

using ReeseSandParameters = SandParameters;

// Which branches the curve has, by where yk lies: 1 when yk < ym < yu (all four), 2 when
// ym <= yk < yu (initial line, then the straight line), 3 when yk > yu (initial line to pu),
// 0 otherwise (yk equal to yu, or not a number).
enum ReeseSandShape : int32_t {
  kReeseShapeUndefined = 0,
  kReeseShapeFull = 1,
  kReeseShapeNoParabola = 2,
  kReeseShapeLineToUltimate = 3,
};

struct ReeseSandCurve {
  SandWedge wedge;
  SandUltimate resistance;    // Pst, Psd, Ps and the active coefficient of the wedge
  double factorA = 0.0;       // A (static or cyclic row)
  double factorB = 0.0;       // B
  double ultimate = 0.0;      // pu = A Ps
  double intermediate = 0.0;  // pm = B Ps
  double ym = 0.0;            // b / 60
  double yu = 0.0;            // 3 b / 80
  double lineSlope = 0.0;     // m = (pu - pm) / (yu - ym)
  double exponent = 0.0;      // n = pm / (m ym)
  double parabola = 0.0;      // C = pm / ym^(1/n)
  double yk = 0.0;            // (C / kx)^(n / (n - 1)), where the initial line meets the parabola
  double pk = 0.0;            // C yk^(1/n)
  double initialSlope = 0.0;  // kx = k x_eq
  double width = 0.0;
  double equivalentDepth = 0.0;
  ReeseSandShape shape = kReeseShapeUndefined;
};

ReeseSandCurve reese_sand_curve(const ReeseSandParameters& parameters);
// The same with the wedge of the node's friction angle already formed.
ReeseSandCurve reese_sand_curve(const ReeseSandParameters& parameters, const SandWedge& wedge);

// A point of the curve: p, the value of its branch before the bound by the initial line, and
// whether the initial line k x y gave p (a "linear" point).
struct ReeseSandPoint {
  double p = 0.0;
  double branch = 0.0;
  bool linear = false;
};
ReeseSandPoint reese_sand_point(const ReeseSandCurve& curve, double u);
inline double reese_sand_p(const ReeseSandCurve& curve, double u) {
  return reese_sand_point(curve, u).p;
}
// Secant modulus for the solver: kx below 1e-14 (no multipliers), else pmult p / (ymult u).
// The caller checks the result for not-a-number (run error 99, or 229 below 1e-14).
double reese_sand_modulus(const ReeseSandCurve& curve, double u, double pMultiplier,
                          double yMultiplier);

// The 17 printed deflections of the curve's shape (all 0 for shape 0).
PySamples reese_sand_samples(const ReeseSandCurve& curve);
// The printed curve: a sample whose branch value exceeds k x y is printed as k x y and marked,
// except samples 16 and 17, which move to (pu/kx, pu) and (b + pu/kx, pu); linear samples are
// marked too. `footnote` tells whether the table needs the note on p = k x y.
struct ReeseSandPrintedCurve {
  PyCurve curve;
  bool footnote = false;
};
ReeseSandPrintedCurve reese_sand_printed_curve(const ReeseSandCurve& curve, double depth,
                                               double pMultiplier, double yMultiplier);

// Layer resistance sum: trapezoid of pu between nodes, pu times the distance to the layer
// bottom at the last node, and 0.5 pu times the thickness for a layer 1 above the pile head.
double reese_sand_resistance_share(const ReeseSandCurve& previous, const ReeseSandCurve& current,
                                   double increment);
double reese_sand_closing_share(const ReeseSandCurve& last, double distanceToBottom);
double reese_sand_resistance_above_head(const ReeseSandCurve& curve, double layerThickness);

// Checks of the generator.
// Input Data Error 8: phi below 1e-10 radians (at any node).
inline constexpr int kReeseSandFrictionError = 8;
bool reese_sand_friction_error(double frictionAngle);
// Warning 302: phi outside 20 to 48 degrees (the computation goes on with it).
inline constexpr int kReeseSandFrictionWarning = 302;
int reese_sand_friction_warning(double frictionAngleDegrees);
// Input Data Error 9: in layer 1, ground not flatter than phi (m < 1e-10, level ground included).
inline constexpr int kReeseSandSlopeError = 9;
bool reese_sand_slope_error(double frictionAngle, double slope, int32_t layer);

// Texts: Error 8 (message file), Error 9 for the layer (message file, then report), warning 302
// as written to the message file where it arises, and the not-a-number line (node number follows).
inline constexpr std::string_view kReeseSandFrictionErrorLines[] = {
    "**** Input Data Error No. 8 ****",
    "",
    "An error was detected in the input data for friction angle.",
    "Problem:  Zero was input for the friction angle for a sand when computing ",
    "          a p-y curve using the Reese et al. criteria.",
    "",
    "Solution: Check values of soil strength values and revise the input data.",
};
std::vector<std::string> reese_sand_slope_error_text(int32_t layer);
inline constexpr std::string_view kReeseSandFrictionWarningLines[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable value for friction angle was input for a Reese sand layer. ",
    "The input value is either smaller than 20 degrees or higher than 48 degrees.",
    "The input data should be checked for correctness.",
    "",
    "The input value for friction angle was used in computations.",
};
inline constexpr std::string_view kReeseSandModulusNotANumber =
    "The value of soil modulus computed in Reese Sand is not-a-number for node ";

}  // namespace korva
