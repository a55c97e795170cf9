// API sand p-y curves and the sand wedge they share with the Reese criterion, checked against
// hand computation.
//
// phi = 30 deg: alpha = 15 deg, beta = 60 deg, K0 = 0.4, Ka = tan^2 30 = 1/3, Kp = tan^2 60 = 3.
//   C1 = tan60 (3 tan15 + 0.4 (tan30 sin60 (1/cos15 + 1) - tan15))
//      = 1.7320508 (0.8038476 + 0.4 (0.5 * 2.0352762 - 0.2679492)) = 1.911705
//   C2 = 3 - 1/3 = 2.666667
//   C3 = 9 (3 + 0.4 tan30) - 1/3 = 28.745128
// Reference node (US customary): b = 24 in, g' = 0.036 lb/in^3, x_eq = z = 48 in, k = 90 lb/in^3.
//   Pus = (1.911705*48 + 2.666667*24) * 48 * 0.036 = 155.7618 * 1.728 = 269.1564 lb/in
//   Pud = 28.745128 * 24 * 48 * 0.036 = 1192.1179 lb/in, so pu = Pus
//   A (static) = 3 - 0.8 * 48/24 = 1.4;  A pu = 376.8190;  kx = 90 * 48 = 4320 lb/in^2
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pycurves/api_sand.hpp"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;
double radians(double degrees) {
  return degrees * kPi / 180.0;
}

ApiSandParameters reference_node() {
  ApiSandParameters in;
  in.width = 24.0;
  in.unitWeight = 0.036;
  in.frictionAngle = radians(30.0);
  in.k = 90.0;
  in.equivalentDepth = 48.0;
  in.trueDepth = 48.0;
  return in;
}

TEST(SandWedge, CoefficientsOfThirtyDegrees) {
  const SandWedge w = sand_wedge(radians(30.0));
  EXPECT_NEAR(w.alpha, radians(15.0), 1e-15);
  EXPECT_NEAR(w.beta, radians(60.0), 1e-15);
  EXPECT_EQ(w.k0, static_cast<double>(0.4f));
  EXPECT_NEAR(w.ka, 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(w.kp, 3.0, 1e-14);
  EXPECT_NEAR(sand_shallow_coefficient(w), 1.911705, 2e-6);
  EXPECT_NEAR(sand_side_coefficient(w), 8.0 / 3.0, 1e-14);
  EXPECT_NEAR(sand_deep_coefficient(w), 28.745128, 1e-6);
}

TEST(SandWedge, CarriedWedgeIsFormedAgainForAnotherAngle) {
  const SandWedge thirty = sand_wedge(radians(30.0));
  const SandWedge again = sand_wedge(radians(34.0), thirty);
  EXPECT_EQ(again.frictionAngle, radians(34.0));
  EXPECT_EQ(again.kp, sand_wedge(radians(34.0)).kp);
  EXPECT_EQ(sand_wedge(radians(30.0), thirty).tanBeta, thirty.tanBeta);
  // The empty wedge a generator starts from has an angle of zero but is no wedge of zero degrees.
  const SandWedge zero = sand_wedge(0.0, SandWedge{});
  EXPECT_EQ(zero.k0, static_cast<double>(0.4f));
  EXPECT_NEAR(zero.kp, 1.0, 1e-15);
}

TEST(SandWedge, LevelGroundWedgeEqualsApiShallowResistance) {
  // On level ground the Reese wedge reduces to (C1 x + C2 b) x g' and flow-around to C3 b z g'.
  const SandWedge w = sand_wedge(radians(30.0));
  const SandUltimate level = sand_ultimate_resistance(w, {24.0, 0.036, 48.0, 48.0, 0.0, 0.0});
  EXPECT_NEAR(level.shallow, 269.1564, 1e-3);
  EXPECT_NEAR(level.deep, 1192.1179, 1e-3);
  EXPECT_DOUBLE_EQ(level.governing, level.shallow);
  EXPECT_DOUBLE_EQ(level.activeSloped, w.ka);
}

TEST(SandWedge, SlopingGroundWedge) {
  // Slope 10 deg: m = cos^2 10 - cos^2 30 = 0.9698463 - 0.75 = 0.2198463;
  // Ka = cos10 (cos10 - sqrt m) / (cos10 + sqrt m) = 0.98481 * 0.51593 / 1.45369 = 0.349520.
  const SandWedge w = sand_wedge(radians(30.0));
  const double s = radians(10.0);
  EXPECT_NEAR(sand_slope_margin(w.frictionAngle, s), 0.2198463, 1e-7);
  EXPECT_NEAR(sloping_ground_active_coefficient(s, 0.2198463104), 0.349520, 1e-6);
  // F = 1 + tan10 tan60 = 1.305407 (deflection along the slope) or 1 - 0.305407 = 0.694593;
  // r = tan10 tan60 / F, g = 1 + (4r - 3) r^2; worked out on a calculator from the wedge
  // expression, Pst = 186.795 and 436.733 lb/in at x = 48 in.
  SandResistanceInput in{24.0, 0.036, 48.0, 48.0, s, 1.3054072893};
  EXPECT_NEAR(sand_ultimate_resistance(w, in).shallow, 186.795, 1e-3);
  EXPECT_NEAR(sand_ultimate_resistance(w, in).activeSloped, 0.349520, 1e-6);
  in.slopeFactor = 0.6945927107;
  EXPECT_NEAR(sand_ultimate_resistance(w, in).shallow, 436.733, 1e-3);
  // Flow around always uses the level Ka and the true depth.
  EXPECT_NEAR(sand_ultimate_resistance(w, in).deep, 1192.1179, 1e-3);
  // A factor of zero on sloping ground hands the wedge over to flow around.
  in.slopeFactor = 0.0;
  EXPECT_DOUBLE_EQ(sand_ultimate_resistance(w, in).shallow, sand_ultimate_resistance(w, in).deep);
  // A vanishing slope gives back the level-ground wedge.
  in.slope = 2e-10;
  in.slopeFactor = 1.0;
  EXPECT_NEAR(sand_ultimate_resistance(w, in).shallow, 269.1564, 1e-3);
}

TEST(SandWedge, SlopeFactorSenseRules) {
  const double s = radians(10.0);
  const double t = std::tan(s) * std::tan(radians(60.0));
  const double tanBeta = std::tan(radians(60.0));
  // API: the sense of a deflection beyond 1e-14 against the sign of the slope; a deflection of
  // exactly 0 on a positive slope counts as the same sense; otherwise the previous factor stays.
  EXPECT_DOUBLE_EQ(api_sand_slope_factor(7.0, 0.1, s, tanBeta), 1.0 + t);
  EXPECT_DOUBLE_EQ(api_sand_slope_factor(7.0, -0.1, s, tanBeta), 1.0 - t);
  EXPECT_DOUBLE_EQ(api_sand_slope_factor(7.0, -0.1, -s, tanBeta), 1.0 + t);
  EXPECT_DOUBLE_EQ(api_sand_slope_factor(7.0, 0.0, s, tanBeta), 1.0 + t);
  EXPECT_DOUBLE_EQ(api_sand_slope_factor(7.0, 0.0, -s, tanBeta), 7.0);
  EXPECT_DOUBLE_EQ(api_sand_slope_factor(7.0, 1e-15, s, tanBeta), 7.0);
  // Reese: above and below 1e-14 on both sides, so a zero deflection is "below".
  EXPECT_DOUBLE_EQ(reese_sand_slope_factor(7.0, 0.1, s, tanBeta), 1.0 + t);
  EXPECT_DOUBLE_EQ(reese_sand_slope_factor(7.0, 0.0, -s, tanBeta), 1.0 + t);
  EXPECT_DOUBLE_EQ(reese_sand_slope_factor(7.0, 0.0, s, tanBeta), 1.0 - t);
  EXPECT_DOUBLE_EQ(reese_sand_slope_factor(7.0, -0.1, s, tanBeta), 1.0 - t);
  EXPECT_DOUBLE_EQ(reese_sand_slope_factor(7.0, 1e-14, s, tanBeta), 7.0);
  EXPECT_DOUBLE_EQ(reese_sand_slope_factor(7.0, 0.1, 1e-16, tanBeta), 7.0);
}

TEST(SandWedge, DefaultK) {
  // US customary: 1.2098290e-7 phi^5.694468 up to 40 deg: 35 deg gives 75.05 lb/in^3.
  EXPECT_NEAR(*default_sand_k(radians(35.0), 0.036, kUsCustomary), 75.053, 1e-3);
  EXPECT_EQ(*default_sand_k(radians(41.0), 0.036, kUsCustomary), static_cast<double>(160.54745f));
  // SI: 3.2840464e-5 phi^5.694468 at g' <= 12.225 kN/m^3, 4.1417488e-6 phi^6.416118 above.
  EXPECT_NEAR(*default_sand_k(radians(30.0), 10.0, kSi), 8468.94, 1e-2);
  EXPECT_NEAR(*default_sand_k(radians(30.0), 13.0, kSi), 12432.77, 1e-2);
  EXPECT_EQ(*default_sand_k(radians(45.0), 10.0, kSi), static_cast<double>(43580.148f));
  EXPECT_EQ(*default_sand_k(radians(45.0), 13.0, kSi), static_cast<double>(78739.0f));
  EXPECT_FALSE(default_sand_k(radians(30.0), 10.0, kGeneralUnits).has_value());
  // Each power law meets its constant at 40 deg (to the precision of the constants).
  const double justAbove = radians(40.0001);
  for (const auto& [gamma, units] :
       {std::pair{0.036, kUsCustomary}, std::pair{10.0, kSi}, std::pair{13.0, kSi}}) {
    const double below = *default_sand_k(radians(40.0), gamma, units);
    const double above = *default_sand_k(justAbove, gamma, units);
    EXPECT_NEAR(below / above, 1.0, 1e-5) << "units " << units << " g' " << gamma;
  }
}

TEST(ApiSand, UltimateResistanceAndFactorA) {
  const ApiSandCurve curve = api_sand_curve(reference_node());
  EXPECT_NEAR(curve.c1, 1.911705, 2e-6);
  EXPECT_NEAR(curve.c2, 2.666667, 1e-6);
  EXPECT_NEAR(curve.c3, 28.745128, 1e-6);
  EXPECT_NEAR(curve.shallowUltimate, 269.1564, 1e-3);
  EXPECT_NEAR(curve.deepUltimate, 1192.1179, 1e-3);
  EXPECT_DOUBLE_EQ(curve.ultimate, curve.shallowUltimate);
  EXPECT_NEAR(curve.factorA, 1.4, 1e-7);
  EXPECT_DOUBLE_EQ(curve.initialSlope, 4320.0);
}

TEST(ApiSand, DeepResistanceUsesTrueDepth) {
  // x_eq = 420 in, z = 480 in: Pus = (1.911705*420 + 64) * 420 * 0.036 = 13107.77;
  // Pud = 28.745128 * 24 * 480 * 0.036 = 11921.18 governs.
  ApiSandParameters in = reference_node();
  in.equivalentDepth = 420.0;
  in.trueDepth = 480.0;
  const ApiSandCurve curve = api_sand_curve(in);
  EXPECT_NEAR(curve.shallowUltimate, 13107.77, 1e-2);
  EXPECT_NEAR(curve.ultimate, 11921.18, 1e-2);
}

TEST(ApiSand, FactorAByDepth) {
  // 3 - 0.8 x/b: 3.0 at the surface, 1.0 at x/b = 2.5, 0.9 from x/b = 2.625 on.
  EXPECT_NEAR(api_sand_factor_a(0.0, 24.0, false), 3.0, 1e-15);
  EXPECT_NEAR(api_sand_factor_a(60.0, 24.0, false), 1.0, 1e-7);
  EXPECT_EQ(api_sand_factor_a(63.0, 24.0, false), static_cast<double>(0.9f));
  EXPECT_EQ(api_sand_factor_a(600.0, 24.0, false), static_cast<double>(0.9f));
  EXPECT_EQ(api_sand_factor_a(0.0, 24.0, true), static_cast<double>(0.9f));
}

TEST(ApiSand, HyperbolicTangentCurve) {
  const ApiSandCurve curve = api_sand_curve(reference_node());
  // At u = A pu / kx = 376.8190 / 4320 = 0.0872266 in: p = A pu tanh 1 = 286.9831.
  EXPECT_NEAR(api_sand_p(curve, 0.0872266), 286.9831, 1e-3);
  // At 5 times that: A pu tanh 5 = 376.8190 * 0.9999092 = 376.7848.
  EXPECT_NEAR(api_sand_p(curve, 5.0 * 0.0872266), 376.7848, 1e-3);
  EXPECT_EQ(api_sand_p(curve, 0.0), 0.0);
  // Layer resistance: p at 3 b / 80 = 0.9 in, A pu tanh(10.318) = A pu to 1e-8.
  EXPECT_NEAR(api_sand_reference_resistance(curve), 376.8190, 1e-3);
}

TEST(ApiSand, SecantModulus) {
  const ApiSandCurve curve = api_sand_curve(reference_node());
  EXPECT_DOUBLE_EQ(api_sand_modulus(curve, 0.0, 0.5, 2.0), 4320.0);
  EXPECT_DOUBLE_EQ(api_sand_modulus(curve, 5e-15, 0.5, 2.0), 4320.0);
  // u = 0.0872266: 0.5 * 286.9831 / (2 * 0.0872266) = 143.4916 / 0.1744532 = 822.522
  EXPECT_NEAR(api_sand_modulus(curve, 0.0872266, 0.5, 2.0), 822.522, 1e-2);
}

TEST(ApiSand, GroundSurfaceGivesZeroCurve) {
  ApiSandParameters in = reference_node();
  in.equivalentDepth = 0.0;
  in.trueDepth = 0.0;
  const ApiSandCurve curve = api_sand_curve(in);
  EXPECT_EQ(api_sand_p(curve, 1.0), 0.0);
  EXPECT_EQ(api_sand_reference_resistance(curve), 0.0);
  // kx = 0: steps of 0.05 in (US) or 0.00127 m (SI).
  EXPECT_NEAR(api_sand_samples(curve, kUsCustomary)[17], 16 * 0.05, 1e-7);
  EXPECT_NEAR(api_sand_samples(curve, kSi)[17], 16 * 0.00127, 1e-9);
  const PyCurve printed = api_sand_printed_curve(curve, kUsCustomary, 0.0, 1.0, 1.0);
  for (int k = 1; k <= 17; ++k) EXPECT_EQ(printed.p[k], 0.0);
}

TEST(ApiSand, PrintedCurveEndsAtPiTimesReferenceDeflection) {
  const ApiSandCurve curve = api_sand_curve(reference_node());
  const PyCurve printed = api_sand_printed_curve(curve, kUsCustomary, 48.0, 0.7, 1.2);
  ASSERT_EQ(printed.count, 17);
  EXPECT_EQ(printed.criterion, kApiSand);
  // u17 = pi A pu / kx = 0.2740305 in; p17 = A pu tanh(pi) = 0.996272 A pu = 375.4142.
  EXPECT_NEAR(printed.y[17], 1.2 * 0.2740305, 1e-7);
  EXPECT_NEAR(printed.p[17], 0.7 * 375.4142, 1e-3);
  // Evenly spaced: u_k = (k - 1) u17 / 16; u9 = u17 / 2, p9 = A pu tanh(pi/2) = 0.917152 A pu.
  EXPECT_NEAR(printed.y[9], 1.2 * 0.2740305 / 2.0, 1e-7);
  EXPECT_NEAR(printed.p[9], 0.7 * 0.917152 * 376.8190, 1e-3);
  EXPECT_EQ(printed.p[1], 0.0);
}

TEST(ApiSand, Checks) {
  EXPECT_EQ(api_sand_friction_warning(19.9), 303);
  EXPECT_EQ(api_sand_friction_warning(20.0), 0);
  EXPECT_EQ(api_sand_friction_warning(48.0), 0);
  EXPECT_EQ(api_sand_friction_warning(48.1), 303);
  EXPECT_FALSE(api_sand_friction_error(0.0, true));
  EXPECT_TRUE(api_sand_friction_error(0.0, false));
  EXPECT_FALSE(api_sand_friction_error(radians(1.0), false));
  // Slope 35 deg steeper than phi = 30 deg: an error in layer 1 only.
  EXPECT_TRUE(api_sand_slope_error(radians(30.0), radians(35.0), 1));
  EXPECT_TRUE(api_sand_slope_error(radians(30.0), radians(-35.0), 1));
  EXPECT_FALSE(api_sand_slope_error(radians(30.0), radians(35.0), 2));
  EXPECT_FALSE(api_sand_slope_error(radians(30.0), radians(20.0), 1));
  EXPECT_FALSE(api_sand_slope_error(radians(30.0), 0.0, 1));
}

TEST(ApiSand, ErrorTexts) {
  const std::vector<std::string> friction = {
      "**** Input Data Error No. 1 ****",
      "",
      "An error was detected in the input data when computing a p-y.",
      "curve using the API sand criteria for layer            3.",
      "",
      "Problem:  A zero was input for the friction angle for sand.",
      "",
      "Solution:  Check the friction angle values and revise the ",
      "data to correct this problem.",
      "",
  };
  EXPECT_EQ(api_sand_friction_error_text(3), friction);
  const std::vector<std::string> slope = {
      "**** Input Data Error No. 2 ****",
      "",
      "An error was detected in the input data when computing a p-y.",
      "curve using the API criteria for sand for layer            1.",
      "",
      "Problem:  The angle of the ground slope can not be greater ",
      "than the internal friction angle of the sand.",
      "",
      "Solution:  Set the value for slope angle to be less than ",
      "the angle of friction.",
  };
  EXPECT_EQ(api_sand_slope_error_text(1), slope);
}

TEST(ApiSand, CurvePropertiesOverParameterTable) {
  for (const double phiDegrees : {25.0, 30.0, 36.0, 42.0}) {
    for (const double depth : {0.5, 12.0, 100.0, 1000.0}) {
      for (const double b : {0.5, 24.0, 72.0}) {
        for (const bool isCyclic : {false, true}) {
          ApiSandParameters in = reference_node();
          in.frictionAngle = radians(phiDegrees);
          in.width = b;
          in.equivalentDepth = depth;
          in.trueDepth = depth;
          in.cyclic = isCyclic;
          in.k = *default_sand_k(in.frictionAngle, in.unitWeight, kUsCustomary);
          const ApiSandCurve curve = api_sand_curve(in);
          SCOPED_TRACE(::testing::Message() << "phi " << phiDegrees << " x " << depth << " b " << b
                                            << (isCyclic ? " cyclic" : " static"));
          const double capacity = curve.factorA * curve.ultimate;
          EXPECT_GT(curve.ultimate, 0.0);
          EXPECT_LE(curve.ultimate, curve.deepUltimate);
          EXPECT_EQ(api_sand_p(curve, 0.0), 0.0);
          const double reference = capacity / curve.initialSlope;
          double previous = 0.0;
          for (double u = reference * 1e-6; u < 20.0 * reference; u *= 1.4) {
            const double p = api_sand_p(curve, u);
            EXPECT_GE(p, previous);
            EXPECT_LE(p, capacity);
            const double modulus = api_sand_modulus(curve, u, 1.0, 1.0);
            EXPECT_TRUE(std::isfinite(modulus) && modulus > 0.0) << "u " << u;
            previous = p;
          }
          EXPECT_NEAR(api_sand_p(curve, 20.0 * reference), capacity, 1e-12 * capacity);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korva
