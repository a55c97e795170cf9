// Reese sand p-y curves checked against hand computation (worked on a calculator from the wedge
// and flow-around expressions).
//
// Reference node (US customary): phi = 35 deg, b = 24 in, g' = 0.036 lb/in^3, x_eq = z = 48 in
// (x/b = 2: static A = 1.48, B = 1.05), k = 90 lb/in^3.
//   alpha = 17.5, beta = 62.5 deg; K0 = 0.4; Ka = tan^2 27.5 = 0.270990; Kp = tan^2 62.5 = 3.690172
//   Pst = 388.1811 lb/in (wedge)     Psd = 2230.9221 lb/in (flow around)     Ps = Pst
//   pu = 1.48 Ps = 574.5081;  pm = 1.05 Ps = 407.5902;  ym = b/60 = 0.4 in;  yu = 3b/80 = 0.9 in
//   m = (pu - pm)/(yu - ym) = 333.8358;  n = pm/(m ym) = 3.052326;  C = pm/ym^(1/n) = 550.2961
//   kx = 90 * 48 = 4320;  yk = (C/kx)^(n/(n-1)) = 0.0466742 in;  pk = C yk^(1/n) = 201.6326
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pycurves/sand_reese.hpp"

namespace korva {
namespace {

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

ReeseSandParameters reference_node(double k = 90.0) {
  ReeseSandParameters in;
  in.width = 24.0;
  in.unitWeight = 0.036;
  in.frictionAngle = radians(35.0);
  in.k = k;
  in.equivalentDepth = 48.0;
  in.trueDepth = 48.0;
  return in;
}

TEST(ReeseSand, CharacteristicPointsOfTheStaticCurve) {
  const ReeseSandCurve curve = reese_sand_curve(reference_node());
  EXPECT_NEAR(curve.resistance.shallow, 388.1811, 1e-3);
  EXPECT_NEAR(curve.resistance.deep, 2230.9221, 1e-3);
  EXPECT_DOUBLE_EQ(curve.resistance.governing, curve.resistance.shallow);
  EXPECT_NEAR(curve.factorA, 1.48, 1e-12);
  EXPECT_NEAR(curve.factorB, 1.05, 1e-12);
  EXPECT_NEAR(curve.ultimate, 574.5081, 1e-3);
  EXPECT_NEAR(curve.intermediate, 407.5902, 1e-3);
  EXPECT_DOUBLE_EQ(curve.ym, 0.4);
  EXPECT_DOUBLE_EQ(curve.yu, 0.9);
  EXPECT_NEAR(curve.lineSlope, 333.8358, 1e-3);
  EXPECT_NEAR(curve.exponent, 3.052326, 1e-5);
  EXPECT_NEAR(curve.parabola, 550.2961, 1e-3);
  EXPECT_DOUBLE_EQ(curve.initialSlope, 4320.0);
  EXPECT_NEAR(curve.yk, 0.0466742, 1e-6);
  EXPECT_NEAR(curve.pk, 201.6326, 1e-3);
  EXPECT_EQ(curve.shape, kReeseShapeFull);
}

TEST(ReeseSand, EachBranchOfTheCurve) {
  const ReeseSandCurve curve = reese_sand_curve(reference_node());
  // Initial line: 4320 * 0.01 = 43.2.
  EXPECT_NEAR(reese_sand_p(curve, 0.01), 43.2, 1e-9);
  EXPECT_TRUE(reese_sand_point(curve, 0.01).linear);
  // Parabola: 550.2961 * 0.2^(1/3.052326) = 324.7884.
  EXPECT_NEAR(reese_sand_p(curve, 0.2), 324.7884, 1e-3);
  EXPECT_FALSE(reese_sand_point(curve, 0.2).linear);
  // The parabola passes through (ym, pm); the straight line through (yu, pu).
  EXPECT_NEAR(reese_sand_p(curve, 0.4), 407.5902, 1e-3);
  EXPECT_NEAR(reese_sand_p(curve, 0.6), 407.5902 + 333.8358 * 0.2, 1e-3);  // 474.3573
  EXPECT_NEAR(reese_sand_p(curve, 0.9), 574.5081, 1e-3);
  EXPECT_DOUBLE_EQ(reese_sand_p(curve, 5.0), curve.ultimate);
  EXPECT_EQ(reese_sand_p(curve, 0.0), 0.0);
}

TEST(ReeseSand, CyclicRowsOfTheCoefficientTable) {
  // x/b = 2, cyclic: A = 1.03, B = 0.82; pu = 399.8266, pm = 318.3085, n = 4.880952.
  ReeseSandParameters in = reference_node();
  in.cyclic = true;
  const ReeseSandCurve curve = reese_sand_curve(in);
  EXPECT_NEAR(curve.ultimate, 399.8266, 1e-3);
  EXPECT_NEAR(curve.intermediate, 318.3085, 1e-3);
  EXPECT_NEAR(curve.exponent, 4.880952, 1e-5);
  EXPECT_NEAR(curve.yk, 0.0476493, 1e-6);
}

TEST(ReeseSand, DeepNodesUseFlowAroundAtTrueDepth) {
  // x_eq = 480 in (x/b = 20: A = 0.88, B = 0.50): Pst = 26056.08.
  // z = 480: Psd = 22309.22 governs, pu = 19632.11. z = 240: Psd = 11154.61, pu = 9816.06.
  ReeseSandParameters in = reference_node();
  in.equivalentDepth = 480.0;
  in.trueDepth = 480.0;
  ReeseSandCurve curve = reese_sand_curve(in);
  EXPECT_NEAR(curve.resistance.shallow, 26056.08, 1e-2);
  EXPECT_NEAR(curve.ultimate, 19632.11, 1e-2);
  in.trueDepth = 240.0;
  curve = reese_sand_curve(in);
  EXPECT_NEAR(curve.resistance.deep, 11154.61, 1e-2);
  EXPECT_NEAR(curve.ultimate, 9816.06, 1e-2);
}

TEST(ReeseSand, SecantModulus) {
  const ReeseSandCurve curve = reese_sand_curve(reference_node());
  // Zero relative deflection: kx, whatever the multipliers.
  EXPECT_DOUBLE_EQ(reese_sand_modulus(curve, 0.0, 0.5, 2.0), 4320.0);
  // u = 0.6: 0.5 * 474.3573 / (2 * 0.6) = 197.6489
  EXPECT_NEAR(reese_sand_modulus(curve, 0.6, 0.5, 2.0), 197.6489, 1e-3);
}

TEST(ReeseSand, GroundSurfaceGivesCurveOfZeros) {
  ReeseSandParameters in = reference_node();
  in.equivalentDepth = 0.0;
  in.trueDepth = 0.0;
  const ReeseSandCurve curve = reese_sand_curve(in);
  EXPECT_EQ(curve.exponent, 0.0);
  EXPECT_EQ(curve.yk, 0.0);
  const ReeseSandPrintedCurve printed = reese_sand_printed_curve(curve, 0.0, 1.0, 1.0);
  for (int k = 1; k <= 17; ++k) EXPECT_EQ(printed.curve.p[k], 0.0) << "point " << k;
  for (const double u : {0.0, 0.1, 0.5, 2.0}) EXPECT_EQ(reese_sand_p(curve, u), 0.0);
}

TEST(ReeseSand, PrintedCurveWithParabola) {
  const ReeseSandCurve curve = reese_sand_curve(reference_node());
  const ReeseSandPrintedCurve printed = reese_sand_printed_curve(curve, 48.0, 1.0, 1.0);
  const PyCurve& c = printed.curve;
  ASSERT_EQ(c.count, 17);
  EXPECT_EQ(c.criterion, kSandReese);
  // u2 = yk, u3..u12 in eleven steps towards ym, u13 = ym, u14 = 13 b / 480 = 0.65,
  // u15 = yu, u16 = 1.025 yu, u17 = 1.05 yu.
  EXPECT_NEAR(c.y[2], 0.0466742, 1e-6);
  EXPECT_NEAR(c.y[7], 0.0466742 + 5.0 * (0.4 - 0.0466742) / 11.0, 1e-6);
  EXPECT_DOUBLE_EQ(c.y[13], 0.4);
  EXPECT_DOUBLE_EQ(c.y[14], 0.65);
  EXPECT_DOUBLE_EQ(c.y[15], 0.9);
  EXPECT_NEAR(c.y[16], 0.9225, 1e-7);
  EXPECT_NEAR(c.y[17], 0.945, 1e-7);
  EXPECT_NEAR(c.p[2], 201.6326, 1e-3);  // pk, on the initial line
  EXPECT_NEAR(c.p[13], 407.5902, 1e-3);
  EXPECT_NEAR(c.p[14], 407.5902 + 333.8358 * 0.25, 1e-3);  // 491.0492
  for (int k = 15; k <= 17; ++k) EXPECT_NEAR(c.p[k], 574.5081, 1e-3);
  // Sample 2 lies on the initial line: it is marked and the table gets the footnote.
  EXPECT_TRUE(c.marked[2]);
  EXPECT_FALSE(c.marked[7]);
  EXPECT_TRUE(printed.footnote);
}

TEST(ReeseSand, PrintedCurveWithoutParabola) {
  // k = 20: kx = 960, yk = 0.437088 lies between ym and yu. The initial line meets the straight
  // line at yi = (pu - m yu)/(kx - m) = (574.5081 - 300.4522)/(960 - 333.8358) = 0.4376741.
  const ReeseSandCurve curve = reese_sand_curve(reference_node(20.0));
  EXPECT_NEAR(curve.yk, 0.437088, 1e-6);
  ASSERT_EQ(curve.shape, kReeseShapeNoParabola);
  const PySamples u = reese_sand_samples(curve);
  EXPECT_NEAR(u[2], 0.4376741, 1e-6);
  EXPECT_NEAR(u[8], 0.4376741 + 6.0 * (0.9 - 0.4376741) / 11.0, 1e-6);
  EXPECT_DOUBLE_EQ(u[15], 0.9);
  EXPECT_DOUBLE_EQ(u[16], 12.9);  // yu + b/2
  EXPECT_DOUBLE_EQ(u[17], 24.9);  // yu + b
}

TEST(ReeseSand, PrintedCurveOfInitialLineToUltimate) {
  // k = 10: kx = 480, yk = 1.2254 > yu; y3 = pu / kx = 574.5081 / 480 = 1.196892.
  const ReeseSandCurve curve = reese_sand_curve(reference_node(10.0));
  ASSERT_EQ(curve.shape, kReeseShapeLineToUltimate);
  const ReeseSandPrintedCurve printed = reese_sand_printed_curve(curve, 48.0, 0.5, 2.0);
  const PyCurve& c = printed.curve;
  EXPECT_NEAR(c.y[8], 2.0 * 7.0 * 1.196892 / 14.0, 1e-5);
  EXPECT_NEAR(c.p[8], 0.5 * 480.0 * 1.196892 / 2.0, 1e-3);  // on the initial line, k x y
  EXPECT_TRUE(c.marked[8]);
  EXPECT_NEAR(c.y[15], 2.0 * 1.196892, 1e-5);
  EXPECT_NEAR(c.y[16], 2.0 * (1.196892 + 12.0), 1e-5);
  EXPECT_NEAR(c.y[17], 2.0 * (1.196892 + 24.0), 1e-5);
  EXPECT_NEAR(c.p[17], 0.5 * 574.5081, 1e-3);
}

TEST(ReeseSand, PrintedSamplesCappedByTheInitialLine) {
  // A curve whose initial line is too flat for its branches: samples above k x y are printed
  // on the line and marked; samples 16 and 17 move to where the line reaches pu.
  ReeseSandCurve curve;
  curve.width = 24.0;
  curve.ym = 0.4;
  curve.yu = 0.9;
  curve.yk = 0.1;
  curve.ultimate = 500.0;
  curve.intermediate = 300.0;
  curve.lineSlope = 400.0;
  curve.exponent = 2.0;
  curve.parabola = 300.0 / std::sqrt(0.4);
  curve.initialSlope = 100.0;
  curve.equivalentDepth = 10.0;
  curve.shape = kReeseShapeFull;
  const ReeseSandPrintedCurve printed = reese_sand_printed_curve(curve, 10.0, 1.0, 1.0);
  const PyCurve& c = printed.curve;
  // Sample 3 at 0.1 + 0.3/11 = 0.127273: parabola 474.34 sqrt(u) = 169.2 > 12.7273 = k x y.
  EXPECT_NEAR(c.p[3], 100.0 * (0.1 + 0.3 / 11.0), 1e-9);
  EXPECT_TRUE(c.marked[3]);
  // Samples 16 and 17: u = pu/kx = 5 and b + pu/kx = 29, p = pu, not marked.
  EXPECT_DOUBLE_EQ(c.y[16], 5.0);
  EXPECT_DOUBLE_EQ(c.y[17], 29.0);
  EXPECT_DOUBLE_EQ(c.p[16], 500.0);
  EXPECT_DOUBLE_EQ(c.p[17], 500.0);
  EXPECT_FALSE(c.marked[16]);
  EXPECT_FALSE(c.marked[17]);
  EXPECT_TRUE(printed.footnote);
}

TEST(ReeseSand, Checks) {
  EXPECT_TRUE(reese_sand_friction_error(0.0));
  EXPECT_TRUE(reese_sand_friction_error(5e-11));
  EXPECT_FALSE(reese_sand_friction_error(radians(1.0)));
  EXPECT_EQ(reese_sand_friction_warning(15.0), 302);
  EXPECT_EQ(reese_sand_friction_warning(49.0), 302);
  EXPECT_EQ(reese_sand_friction_warning(35.0), 0);
  // Slope 20 deg with phi 30 deg is fine; with phi 15 deg it is an error in layer 1 only.
  EXPECT_FALSE(reese_sand_slope_error(radians(30.0), radians(20.0), 1));
  EXPECT_TRUE(reese_sand_slope_error(radians(15.0), radians(20.0), 1));
  EXPECT_FALSE(reese_sand_slope_error(radians(15.0), radians(20.0), 2));
  EXPECT_FALSE(reese_sand_slope_error(radians(30.0), 0.0, 1));
}

TEST(ReeseSand, SlopeErrorText) {
  const std::vector<std::string> expected = {
      "**** Input Data Error No. 9 ****",
      "",
      "An error was found in the input data when computing a p-y curve using ",
      "the Reese sand criteria for layer            1.",
      "",
      "Problem:  The angle of the ground slope can not be greater than the ",
      "internal friction angle of the sand.",
      "",
      "Solution:  Set the value for slope angle to be less than the angle of friction.",
  };
  EXPECT_EQ(reese_sand_slope_error_text(1), expected);
}

TEST(ReeseSand, LayerResistanceShares) {
  ReeseSandCurve upper;
  upper.ultimate = 300.0;
  ReeseSandCurve lower;
  lower.ultimate = 500.0;
  EXPECT_DOUBLE_EQ(reese_sand_resistance_share(upper, lower, 6.0), 2400.0);
  EXPECT_DOUBLE_EQ(reese_sand_closing_share(lower, 3.0), 1500.0);
  EXPECT_DOUBLE_EQ(reese_sand_resistance_above_head(lower, 10.0), 2500.0);
}

TEST(ReeseSand, CurvePropertiesOverParameterTable) {
  for (const double phiDegrees : {28.0, 35.0, 41.0}) {
    for (const double depth : {1.0, 12.0, 60.0, 200.0, 1200.0}) {
      for (const double b : {6.0, 24.0, 72.0}) {
        for (const double k : {5.0, 60.0, 225.0}) {
          for (const bool isCyclic : {false, true}) {
            ReeseSandParameters in = reference_node(k);
            in.frictionAngle = radians(phiDegrees);
            in.width = b;
            in.equivalentDepth = depth;
            in.trueDepth = depth;
            in.cyclic = isCyclic;
            const ReeseSandCurve curve = reese_sand_curve(in);
            SCOPED_TRACE(::testing::Message() << "phi " << phiDegrees << " x " << depth << " b "
                                              << b << " k " << k << (isCyclic ? " cyclic" : ""));
            EXPECT_NE(curve.shape, kReeseShapeUndefined);
            EXPECT_EQ(reese_sand_p(curve, 0.0), 0.0);
            const double end = 2.0 * std::max(curve.yu, curve.ultimate / curve.initialSlope);
            double previous = 0.0;
            for (double u = end * 1e-6; u < end; u *= 1.2) {
              const double p = reese_sand_p(curve, u);
              EXPECT_GE(p, previous * (1.0 - 1e-12)) << "u " << u;
              EXPECT_LE(p, curve.ultimate * (1.0 + 1e-12)) << "u " << u;
              const double modulus = reese_sand_modulus(curve, u, 1.0, 1.0);
              EXPECT_TRUE(std::isfinite(modulus) && modulus > 0.0) << "u " << u;
              previous = p;
            }
            EXPECT_DOUBLE_EQ(reese_sand_p(curve, end), curve.ultimate);
            // The printed samples never run backwards by more than the one step at yu of
            // the curve without parabola.
            const PySamples u = reese_sand_samples(curve);
            for (int s = 2; s <= 17; ++s) {
              if (curve.shape == kReeseShapeNoParabola && s == 15) continue;
              EXPECT_GE(u[s], u[s - 1]) << "sample " << s;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace korva
