/*
 * Builds the Reese sand p-y curve of a node and evaluates it for the solver, the printed table and
 * the layer resistance sum. reese_sand_curve takes the ultimate resistance from the shared wedge
 * code and scales it by A and B. It then sets ym and yu from the width and the initial slope from
 * k and the equivalent depth. fit_branches must run before shape_of, because the shape is read
 * from the yk it fits. reese_sand_point picks the branch for a deflection; the modulus, sample and
 * printed-curve functions build on it, while the share functions read only pu.
 */
#include "pycurves/sand_reese.hpp"

#include <array>
#include <cmath>
#include <cstddef>

#include "pile/empirical_factors.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

constexpr double kTinyDeflection = 1e-14;

ReeseSandShape shape_of(double yk, double ym, double yu) {
  // For b = 1, ym = 0.0167 and yu = 0.0375: yk = 0.01 gives shape 1, yk = 0.02 gives shape 2, and
  // yk = 0.05 gives shape 3. A not-a-number yk fails every test and gives 0.
  if (yk < ym && ym < yu) return kReeseShapeFull;
  if (ym <= yk && yk < yu) return kReeseShapeNoParabola;
  if (yk > yu) return kReeseShapeLineToUltimate;
  return kReeseShapeUndefined;
}

// Parabola and straight line through (ym, pm) and (yu, pu), and where the parabola meets k x y.
void fit_branches(ReeseSandCurve& curve) {
  const double pm = curve.intermediate;
  const double ym = curve.ym;
  // Set in every case, since the straight-line branch and the sampling both read it.
  curve.lineSlope = (curve.ultimate - pm) / (curve.yu - ym);
  if (curve.equivalentDepth < 0.0) {
    // Above the ground line there is no parabola to meet: the initial line runs to 2 b.
    curve.yk = 2.0 * curve.width;
    return;
  }
  // yk stays 0, which lies below ym, so the shape is still reported as 1.
  if (curve.equivalentDepth == 0.0) return;  // n = C = yk = pk = 0: a curve of zeros
  curve.exponent = pm / (curve.lineSlope * ym);
  curve.parabola = pm / std::pow(ym, 1.0 / curve.exponent);
  // Equating C y^(1/n) with kx y gives y^(1 - 1/n) = C / kx, hence this exponent n / (n - 1).
  curve.yk = std::pow(curve.parabola / curve.initialSlope, curve.exponent / (curve.exponent - 1.0));
  curve.pk = curve.parabola * std::pow(curve.yk, 1.0 / curve.exponent);
}

}  // namespace

ReeseSandCurve reese_sand_curve(const ReeseSandParameters& in) {
  return reese_sand_curve(in, sand_wedge(in.frictionAngle));
}

ReeseSandCurve reese_sand_curve(const ReeseSandParameters& in, const SandWedge& wedge) {
  ReeseSandCurve curve;
  const double b = in.width;
  curve.width = b;
  curve.equivalentDepth = in.equivalentDepth;
  curve.wedge = wedge;
  curve.resistance = sand_ultimate_resistance(
      curve.wedge, {b, in.unitWeight, in.equivalentDepth, in.trueDepth, in.slope, in.slopeFactor});
  curve.factorA = reese_coefficient(in.equivalentDepth, b, reese_a_row(in.cyclic));
  curve.factorB = reese_coefficient(in.equivalentDepth, b, reese_b_row(in.cyclic));
  curve.ultimate = curve.factorA * curve.resistance.governing;
  curve.intermediate = curve.factorB * curve.resistance.governing;
  // For b = 0.6, ym = 0.01 and yu = 0.0225.
  curve.ym = b / 60.0;
  curve.yu = 3.0 * b / 80.0;
  curve.initialSlope = in.k * in.equivalentDepth;
  fit_branches(curve);
  curve.shape = shape_of(curve.yk, curve.ym, curve.yu);
  return curve;
}

ReeseSandPoint reese_sand_point(const ReeseSandCurve& curve, double u) {
  const double line = curve.initialSlope * u;
  ReeseSandPoint point;
  // Below both yk and ym, the branch is the initial line; above ym, it is the straight line up to
  // yu and pu beyond. Otherwise (yk < u <= ym) it is the parabola, which is guarded against n = 0
  // from a zero equivalent depth.
  if (u <= curve.yk && u < curve.ym) {
    point.branch = line;
  } else if (u > curve.ym) {
    point.branch =
        u > curve.yu ? curve.ultimate : curve.intermediate + curve.lineSlope * (u - curve.ym);
  } else {
    point.branch = curve.exponent == 0.0 ? 0.0 : curve.parabola * std::pow(u, 1.0 / curve.exponent);
  }
  // p is the lower of the initial line and the branch value, and it is marked linear whenever the
  // line gives it.
  point.linear = (u <= curve.yk && u < curve.ym) || line < point.branch;
  point.p = point.linear ? line : point.branch;
  return point;
}

double reese_sand_modulus(const ReeseSandCurve& curve, double u, double pMultiplier,
                          double yMultiplier) {
  // Avoids dividing by a near-zero deflection; the multipliers are not applied to this value.
  if (u < kTinyDeflection) return curve.initialSlope;
  return secant_modulus(reese_sand_p(curve, u), u, pMultiplier, yMultiplier);
}

PySamples reese_sand_samples(const ReeseSandCurve& curve) {
  const double b = curve.width;
  const double yk = curve.yk;
  const double ym = curve.ym;
  const double yu = curve.yu;
  // Sample 1 stays at the origin for every shape, and shape 0 leaves all samples at 0.
  PySamples u{};
  switch (curve.shape) {
    case kReeseShapeFull:
      // Ten equal steps of (ym - yk)/11 fill samples 3 to 12 between yk and ym.
      u[2] = yk;
      for (int k = 3; k <= 12; ++k) u[k] = yk + (k - 2) * (ym - yk) / 11.0;
      u[13] = ym;
      // With ym = 8b/480 and yu = 18b/480, 13b/480 lies midway between them. The last two samples
      // lie 2.5% and 5% beyond yu.
      u[14] = 13.0 * b / 480.0;
      u[15] = yu;
      u[16] = yu * (1.0 + widened(0.025f));
      u[17] = yu * (1.0 + 2.0 * widened(0.025f));
      break;
    case kReeseShapeNoParabola: {
      // Where kx y meets the extension of the straight line, p = pu + m (u - yu).
      const double yi =
          (curve.ultimate - curve.lineSlope * yu) / (curve.initialSlope - curve.lineSlope);
      u[2] = yi;
      for (int k = 3; k <= 14; ++k) u[k] = yi + (k - 2) * (yu - yi) / 11.0;
      u[15] = yu;
      u[16] = yu + 0.5 * b;
      u[17] = yu + b;
      break;
    }
    case kReeseShapeLineToUltimate: {
      // Where the initial line reaches pu. Samples 2 to 15 step to it in fourteenths.
      const double y3 = curve.ultimate / curve.initialSlope;
      for (int k = 2; k <= 15; ++k) u[k] = (k - 1) * y3 / 14.0;
      u[16] = y3 + 0.5 * b;
      u[17] = y3 + b;
      break;
    }
    case kReeseShapeUndefined:
      break;
  }
  return u;
}

ReeseSandPrintedCurve reese_sand_printed_curve(const ReeseSandCurve& curve, double depth,
                                               double pMultiplier, double yMultiplier) {
  const PySamples samples = reese_sand_samples(curve);
  ReeseSandPrintedCurve printed;
  PyCurve& out = printed.curve;
  out.depth = depth;
  out.criterion = kSandReese;
  out.count = kPyCurvePoints;
  const double toUltimate = curve.ultimate / curve.initialSlope;
  for (int k = 1; k <= kPyCurvePoints; ++k) {
    double u = samples[k];
    const ReeseSandPoint point = reese_sand_point(curve, u);
    double p = point.p;
    // A branch above the initial line means the printed p is kx u, which is capped by the line.
    const bool capped = point.branch > curve.initialSlope * u;
    // These two capped samples are not marked, since they are replaced by points on pu.
    if (capped && (k == 16 || k == 17)) {
      // The last two samples show where the initial line reaches pu instead.
      u = (k == 16 ? 0.0 : curve.width) + toUltimate;
      p = curve.ultimate;
    } else {
      out.marked[k] = point.linear;
    }
    // Any capped sample, or any linear one after the origin, calls for the footnote.
    if (capped || (point.linear && k >= 2)) printed.footnote = true;
    // Both multipliers scale the printed values only, not the curve's stored pu, pm or kx.
    out.y[k] = yMultiplier * u;
    out.p[k] = pMultiplier * p;
  }
  return printed;
}

double reese_sand_resistance_share(const ReeseSandCurve& previous, const ReeseSandCurve& current,
                                   double increment) {
  // Uses the pu of adjacent nodes over the node increment.
  return trapezoid_share(previous.ultimate, current.ultimate, increment);
}

double reese_sand_closing_share(const ReeseSandCurve& last, double distanceToBottom) {
  return distanceToBottom * last.ultimate;
}

double reese_sand_resistance_above_head(const ReeseSandCurve& curve, double layerThickness) {
  return 0.5 * curve.ultimate * layerThickness;
}

bool reese_sand_friction_error(double frictionAngle) {
  return frictionAngle < 1e-10;
}

int reese_sand_friction_warning(double frictionAngleDegrees) {
  return frictionAngleDegrees < 20.0 || frictionAngleDegrees > 48.0 ? kReeseSandFrictionWarning : 0;
}

bool reese_sand_slope_error(double frictionAngle, double slope, int32_t layer) {
  // Applied only in layer 1: the slope is rejected once it is within 1e-10 of phi or steeper.
  return layer == 1 && sand_slope_margin(frictionAngle, slope) < 1e-10;
}

// The layer number is formatted by default_integer into the fourth line.
std::vector<std::string> reese_sand_slope_error_text(int32_t layer) {
  return {
      "**** Input Data Error No. 9 ****",
      "",
      "An error was found in the input data when computing a p-y curve using ",
      "the Reese sand criteria for layer " + default_integer(layer) + ".",
      "",
      "Problem:  The angle of the ground slope can not be greater than the ",
      "internal friction angle of the sand.",
      "",
      "Solution:  Set the value for slope angle to be less than the angle of friction.",
  };
}

}  // namespace korva
