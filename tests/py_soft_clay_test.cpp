// Soft clay p-y curves checked against hand computation.
//
// Reference node (US customary, pounds and inches): b = 12 in, c = 5 psi, g' = 0.03 lb/in^3,
// epsilon50 = 0.01, z = x_eq = 60 in, J = 0.5.
//   Np  = 3 + 0.03*60/5 + 0.5*60/12 = 3 + 0.36 + 2.5 = 5.86
//   pu  = 5.86 * 5 * 12 = 351.6 lb/in          pu_d = 9 * 5 * 12 = 540 lb/in
//   y50 = 2.5 * 0.01 * 12 = 0.3 in
//   Xr  = 6*12*5 / (0.03*12 + 0.5*5) = 360 / 2.86 = 125.874126 in  (> 2.5 b = 30 in)
//   pc  = 0.5 * 3^(1/3) * pu = 0.7211248 * 351.6 = 253.54747 lb/in
//   pr  = pc * 60 / Xr = pc * 0.4766667 = 120.85763 lb/in
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pycurves/soft_clay.hpp"

namespace korva {
namespace {

SoftClayParameters reference_node() {
  SoftClayParameters in;
  in.width = 12.0;
  in.strength = 5.0;
  in.unitWeight = 0.03;
  in.strainFactor = 0.01;
  in.trueDepth = 60.0;
  in.equivalentDepth = 60.0;
  return in;
}

SoftClayParameters cyclic(SoftClayParameters in) {
  in.cyclic = true;
  return in;
}

constexpr double kPu = 351.6;
constexpr double kY50 = 0.3;

TEST(SoftClay, UltimateResistanceAndTransitionDepth) {
  const SoftClayCurve curve = soft_clay_curve(reference_node());
  EXPECT_NEAR(curve.bearingFactor, 5.86, 1e-12);
  EXPECT_NEAR(curve.ultimate, kPu, 1e-9);
  EXPECT_NEAR(curve.deepUltimate, 540.0, 1e-9);
  EXPECT_NEAR(curve.shallowUltimate, kPu, 1e-9);
  EXPECT_NEAR(curve.y50, kY50, 1e-15);
  EXPECT_NEAR(curve.transitionDepth, 360.0 / 2.86, 1e-9);
}

TEST(SoftClay, BearingFactorIsCappedAtNine) {
  // z = 600 in: Np = 3 + 0.03*600/5 + 0.5*600/12 = 3 + 3.6 + 25 = 31.6 > 9, so pu = 9 c b.
  SoftClayParameters in = reference_node();
  in.trueDepth = 600.0;
  const SoftClayCurve deep = soft_clay_curve(in);
  EXPECT_NEAR(deep.bearingFactor, 31.6, 1e-12);
  EXPECT_NEAR(deep.ultimate, 540.0, 1e-9);
  // The printed shallow value keeps the equivalent depth of 60 in.
  EXPECT_NEAR(deep.shallowUltimate, kPu, 1e-9);
}

TEST(SoftClay, BearingFactorUsesTrueDepthNotEquivalentDepth) {
  // Equivalent depth 0 with z = 60: Np stays 5.86; pr = pc * 0 / Xr = 0.
  SoftClayParameters in = cyclic(reference_node());
  in.equivalentDepth = 0.0;
  const SoftClayCurve curve = soft_clay_curve(in);
  EXPECT_NEAR(curve.ultimate, kPu, 1e-9);
  EXPECT_EQ(curve.cyclicResidual, 0.0);
  // pu_s printed at x_eq = 0: 3 * b * c = 180.
  EXPECT_NEAR(curve.shallowUltimate, 180.0, 1e-9);
}

TEST(SoftClay, TransitionDepthHasMinimumOfTwoAndAHalfWidths) {
  // g' = 1: 6*12*5 / (12 + 2.5) = 24.83 < 30, so Xr = 30.
  EXPECT_DOUBLE_EQ(soft_clay_transition_depth(12.0, 5.0, 1.0, 0.5), 30.0);
  EXPECT_NEAR(soft_clay_transition_depth(12.0, 5.0, 0.03, 0.5), 125.874125874, 1e-8);
  // J = 0.25 (soft clay with J): 360 / (0.36 + 1.25) = 223.60248
  EXPECT_NEAR(soft_clay_transition_depth(12.0, 5.0, 0.03, 0.25), 360.0 / 1.61, 1e-9);
  // No strength and no weight: 0/0, the minimum holds.
  EXPECT_DOUBLE_EQ(soft_clay_transition_depth(12.0, 0.0, 0.0, 0.5), 30.0);
}

struct CurvePoint {
  double uOverY50;
  double pOverPu;
};

// Static curve: p = 0.5 pu (u/y50)^(1/3) up to 8 y50, then pu.
TEST(SoftClay, StaticCurveFollowsCubeRootToUltimate) {
  const SoftClayCurve curve = soft_clay_curve(reference_node());
  const CurvePoint points[] = {
      {0.125, 0.25},            // 0.5 * 0.5
      {1.0, 0.5},               // p = pu / 2 at y50
      {2.0, 0.5 * 1.25992105},  // 2^(1/3)
      {3.0, 0.5 * 1.44224957},  // 3^(1/3)
      {8.0, 1.0},               // 0.5 * 8^(1/3) = 1
      {8.0001, 1.0},            // beyond 8 y50: pu
      {50.0, 1.0},
  };
  for (const auto& point : points) {
    EXPECT_NEAR(soft_clay_p(curve, point.uOverY50 * kY50) / kPu, point.pOverPu, 1e-7)
        << "u/y50 = " << point.uOverY50;
  }
  EXPECT_EQ(soft_clay_p(curve, 9.0 * kY50), curve.ultimate);
}

TEST(SoftClay, CyclicCurveAboveTransitionDepthStaysAtPlateau) {
  // x_eq = 200 in >= Xr = 125.87: flat at pc beyond 3 y50.
  SoftClayParameters in = cyclic(reference_node());
  in.equivalentDepth = 200.0;
  const SoftClayCurve curve = soft_clay_curve(in);
  const double pc = 0.7211247682571411 * kPu;
  EXPECT_NEAR(curve.cyclicPlateau, 253.547468, 1e-5);
  EXPECT_NEAR(soft_clay_p(curve, kY50), 0.5 * kPu, 1e-9);
  EXPECT_NEAR(soft_clay_p(curve, 3.0 * kY50), pc, 1e-5);
  EXPECT_DOUBLE_EQ(soft_clay_p(curve, 5.0 * kY50), pc);
  EXPECT_DOUBLE_EQ(soft_clay_p(curve, 40.0 * kY50), pc);
}

TEST(SoftClay, CyclicCurveAboveXrDecreasesToResidual) {
  const SoftClayCurve curve = soft_clay_curve(cyclic(reference_node()));
  const double pc = 253.547468;
  const double pr = pc * 60.0 * 2.86 / 360.0;  // 120.857626
  EXPECT_NEAR(curve.cyclicResidual, pr, 1e-5);
  // 9 y50 is halfway from 3 y50 to 15 y50.
  EXPECT_NEAR(soft_clay_p(curve, 9.0 * kY50), (pc + pr) / 2.0, 1e-5);
  EXPECT_NEAR(soft_clay_p(curve, 15.0 * kY50), pr, 1e-5);
  EXPECT_NEAR(soft_clay_p(curve, 30.0 * kY50), pr, 1e-5);
}

TEST(SoftClay, SmallDeflectionsUseLimitingModulusWithoutMultipliers) {
  const SoftClayCurve curve = soft_clay_curve(reference_node());
  // Tangent of 0.5 pu (u/y50)^(1/3) at u = 1e-5 y50: (pu / y50) * (1e-5)^(-2/3) / 6
  //   = 1172 * 2154.43469 / 6 = 420832.9 lb/in^2
  const double tangent = kPu / kY50 * std::pow(1e-5, -2.0 / 3.0) / 6.0;
  EXPECT_NEAR(curve.limitingModulus / tangent, 1.0, 1e-6);
  EXPECT_TRUE(soft_clay_uses_limiting_modulus(curve, 2.9e-6));
  EXPECT_FALSE(soft_clay_uses_limiting_modulus(curve, 3.1e-6));
  EXPECT_DOUBLE_EQ(soft_clay_p(curve, 1e-6), curve.limitingModulus * 1e-6);
  EXPECT_DOUBLE_EQ(soft_clay_modulus(curve, 0.0, 0.5, 2.0), curve.limitingModulus);
  EXPECT_DOUBLE_EQ(soft_clay_modulus(curve, 1e-6, 0.5, 2.0), curve.limitingModulus);
}

TEST(SoftClay, SecantModulusAppliesMultipliers) {
  const SoftClayCurve curve = soft_clay_curve(reference_node());
  // u = y50: p = 175.8; Es = 0.8 * 175.8 / (1.25 * 0.3) = 375.04
  EXPECT_NEAR(soft_clay_modulus(curve, kY50, 0.8, 1.25), 375.04, 1e-9);
}

TEST(SoftClay, GroundSlopeFactorDependsOnSenseOfDeflection) {
  const double ten = 10.0 * std::numbers::pi / 180.0;
  const double tan10 = 0.17632698070846498;
  SoftClayParameters in = reference_node();
  in.slope = ten;
  in.deflection = 0.1;  // same sense as the slope: Np / (1 + tan 10)
  SoftClayCurve curve = soft_clay_curve(in);
  EXPECT_NEAR(curve.slopeFactor, 1.0 / (1.0 + tan10), 1e-12);
  EXPECT_NEAR(curve.ultimate, 5.86 / 1.17632698 * 60.0, 1e-5);  // 298.89
  in.deflection = -0.1;  // opposite: Np / (1 - tan 10), through the single-precision root of 1/2
  curve = soft_clay_curve(in);
  EXPECT_NEAR(curve.slopeFactor, 1.0 / (1.0 - tan10), 1e-7);
  EXPECT_NEAR(curve.ultimate, 5.86 / 0.82367302 * 60.0, 1e-4);  // 426.87
  in.deflection = 0.0;                                          // no sense: no factor
  EXPECT_EQ(soft_clay_curve(in).slopeFactor, 1.0);
  in.deflection = -0.1;
  in.slope = -ten;  // both negative: same sense
  EXPECT_NEAR(soft_clay_curve(in).slopeFactor, 1.0 / (1.0 + tan10), 1e-12);
  // The cap applies after the factor: 31.6 * 1.214 is still above 9.
  in.deflection = 0.1;
  in.trueDepth = 600.0;
  EXPECT_NEAR(soft_clay_curve(in).ultimate, 540.0, 1e-9);
}

TEST(SoftClay, PrintedCurveHasSeventeenScaledPoints) {
  const SoftClayCurve curve = soft_clay_curve(reference_node());
  const double pMultiplier = 0.8;
  const double yMultiplier = 1.5;
  const PyCurve printed = soft_clay_printed_curve(curve, 72.0, pMultiplier, yMultiplier);
  ASSERT_EQ(printed.count, 17);
  EXPECT_EQ(printed.depth, 72.0);
  EXPECT_EQ(printed.criterion, kSoftClay);
  // u/y50 and (u/y50)^(1/3) of the 17 samples; p = 0.5 pu (u/y50)^(1/3) (pu from 8 y50 on).
  // 0.008, 8.2 and 8.4 are single-precision factors.
  const double uOverY50[] = {0,   0.008f, 0.25, 0.5,  0.75, 1.0, 1.25, 1.5, 1.75,
                             2.0, 2.25,   2.5,  2.75, 3.0,  8.0, 8.2f, 8.4f};
  const double cubeRoot[] = {0,        0.2,      0.629961, 0.793701, 0.908560, 1.0,
                             1.077217, 1.144714, 1.205071, 1.259921, 1.310371, 1.357209,
                             1.401020, 1.442250, 2.0,      2.0,      2.0};
  for (int k = 1; k <= 17; ++k) {
    EXPECT_NEAR(printed.y[k], yMultiplier * uOverY50[k - 1] * kY50, 1e-12) << "point " << k;
    EXPECT_NEAR(printed.p[k], pMultiplier * 0.5 * kPu * cubeRoot[k - 1], 2e-4) << "point " << k;
  }
}

TEST(SoftClay, DefaultStrainFactorByStrength) {
  struct Case {
    double strength;
    int32_t units;
    double expected;
  };
  // Classes: below 500 psf 0.02, to 1,000 psf 0.01, to 4,000 psf 0.005, above 0.004.
  const Case cases[] = {
      {3.0, kUsCustomary, 0.02},                 // 432 psf
      {3.472222328186035, kUsCustomary, 0.01},   // 500 psf exactly starts the next class
      {6.9, kUsCustomary, 0.01},                 // 994 psf
      {10.0, kUsCustomary, 0.005},               // 1,440 psf
      {20.0, kUsCustomary, 0.005},               // 2,880 psf: same value past 2,000 psf
      {27.77777862548828, kUsCustomary, 0.004},  // 4,000 psf
      {20.0, kSi, 0.02},
      {30.0, kSi, 0.01},
      {60.0, kSi, 0.005},
      {150.0, kSi, 0.005},
      {200.0, kSi, 0.004},
  };
  for (const auto& c : cases) {
    const auto strain = soft_clay_default_strain_factor(c.strength, c.units);
    ASSERT_TRUE(strain.has_value());
    EXPECT_EQ(*strain, static_cast<double>(static_cast<float>(c.expected)))
        << "c = " << c.strength << " units " << c.units;
  }
  EXPECT_FALSE(soft_clay_default_strain_factor(5.0, kGeneralUnits).has_value());
}

TEST(SoftClay, StrengthWarningAboveTwelveHundredFiftyPsf) {
  EXPECT_EQ(soft_clay_strength_warning(9.0, kUsCustomary, false), 3041);
  EXPECT_EQ(soft_clay_strength_warning(9.0, kUsCustomary, true), 0);
  EXPECT_EQ(soft_clay_strength_warning(8.68, kUsCustomary, false), 0);
  EXPECT_EQ(soft_clay_strength_warning(60.0, kSi, false), 3042);
  EXPECT_EQ(soft_clay_strength_warning(59.8, kSi, false), 0);
  EXPECT_EQ(soft_clay_strength_warning(9.0, kSi, false), 0);
  EXPECT_EQ(soft_clay_strength_warning(1000.0, kGeneralUnits, false), 0);
}

TEST(SoftClay, ZeroStrengthIsAnErrorOnlyAfterTheFirstNode) {
  EXPECT_FALSE(soft_clay_cohesion_error(0.0, true));
  EXPECT_TRUE(soft_clay_cohesion_error(0.0, false));
  EXPECT_TRUE(soft_clay_cohesion_error(-1.0, false));
  EXPECT_FALSE(soft_clay_cohesion_error(1e-9, false));
  // A first node with c = 0 gives a curve of zeros, not a modulus that is not a number.
  SoftClayParameters in = reference_node();
  in.strength = 0.0;
  const SoftClayCurve curve = soft_clay_curve(in);
  EXPECT_EQ(curve.ultimate, 0.0);
  EXPECT_EQ(soft_clay_p(curve, 0.5), 0.0);
  EXPECT_EQ(soft_clay_modulus(curve, 0.5, 1.0, 1.0), 0.0);
}

TEST(SoftClay, CohesionErrorTextInBothLayouts) {
  CohesionErrorPlace place;
  place.layer = 2;
  place.node = 15;
  place.firstNode = 11;
  place.lastNode = 30;
  place.depth = 84.0;
  place.strength = 0.0;
  place.pileLength = 600.0;
  const std::vector<std::string> head = {
      "**** Input Data Error No. 12 ****",
      "",
      "An error was detected that is related to an incompatibility between the input ",
      "data defining soil layering and soil shear strength values when computing a ",
      "p-y curve using the Matlock soft clay criteria.",
      "",
      "Problem:  A negative or zero value of cohesion was input for a soft clay soil.",
      "",
      "Solution:  Please compare the depth values for soil layering and soil shear ",
      "strength values and revise the input data.",
      "",
  };
  const std::string where =
      "Layer no. =            2, Node no. =           15, Top node in layer =           11, "
      "Elevation =     84.000, c(x) =      0.000";
  std::vector<std::string> message = head;
  message.push_back(where);
  EXPECT_EQ(soft_clay_cohesion_error_text(place, false), message);

  std::vector<std::string> report = head;
  report.push_back(where + ", Pile length =    600.000");
  report.push_back(", ITOP =           11, IBOT =           30");
  EXPECT_EQ(soft_clay_cohesion_error_text(place, true), report);

  const auto withJ = soft_clay_cohesion_error_text(place, false, true);
  EXPECT_EQ(withJ[0], "**** Input Data Error No. 71 ****");
  EXPECT_EQ(
      withJ[6],
      "Problem:  A negative or zero value of cohesion was input for a soft clay soil with J.");
}

TEST(SoftClay, LayerResistanceShares) {
  SoftClayCurve upper;
  upper.ultimate = 100.0;
  upper.cyclicPlateau = 72.0;
  upper.cyclicResidual = 20.0;
  SoftClayCurve lower = upper;
  lower.ultimate = 140.0;
  lower.cyclicPlateau = 100.0;
  lower.cyclicResidual = 40.0;
  lower.transitionDepth = 50.0;
  lower.equivalentDepth = 30.0;
  // Static: (100 + 140) * 6 / 2 = 720.
  EXPECT_DOUBLE_EQ(soft_clay_resistance_share(upper, lower, 6.0), 720.0);
  // Cyclic above Xr: (72 + 100) * 3 + (20 + 40) * 3 = 516 + 180 = 696.
  lower.cyclic = true;
  EXPECT_DOUBLE_EQ(soft_clay_resistance_share(upper, lower, 6.0), 696.0);
  // Cyclic at or below Xr: the plateau alone, 516.
  lower.equivalentDepth = 50.0;
  EXPECT_DOUBLE_EQ(soft_clay_resistance_share(upper, lower, 6.0), 516.0);
  // Closing share: pu times the increment, 140 * 6.
  EXPECT_DOUBLE_EQ(soft_clay_closing_share(lower, 6.0), 840.0);
  // Layer 1 above the pile head: (3 b c + pu) * 0.5 * thickness = (180 + 140) * 0.5 * 24.
  EXPECT_DOUBLE_EQ(soft_clay_resistance_above_head(12.0, 5.0, lower, 24.0), 3840.0);
}

// Properties every soft clay curve keeps, over a spread of soils, depths and loadings.
TEST(SoftClay, CurvePropertiesOverParameterTable) {
  const double widths[] = {0.3, 12.0, 48.0};
  const double strengths[] = {0.5, 5.0, 60.0};
  const double depths[] = {0.0, 10.0, 200.0, 2000.0};
  for (const double b : widths) {
    for (const double c : strengths) {
      for (const double depth : depths) {
        for (const bool isCyclic : {false, true}) {
          SoftClayParameters in = reference_node();
          in.width = b;
          in.strength = c;
          in.trueDepth = depth;
          in.equivalentDepth = depth / 2.0;
          in.cyclic = isCyclic;
          in.strainFactor = *soft_clay_default_strain_factor(c, kUsCustomary);
          const SoftClayCurve curve = soft_clay_curve(in);
          SCOPED_TRACE(::testing::Message() << "b " << b << " c " << c << " z " << depth
                                            << (isCyclic ? " cyclic" : " static"));
          EXPECT_EQ(soft_clay_p(curve, 0.0), 0.0);
          EXPECT_LE(curve.ultimate, 9.0 * c * b * (1.0 + 1e-12));
          double previous = 0.0;
          for (double u = curve.y50 * 1e-6; u < 40.0 * curve.y50; u *= 1.3) {
            const double p = soft_clay_p(curve, u);
            const double modulus = soft_clay_modulus(curve, u, 1.0, 1.0);
            // Finite everywhere; positive except where a cyclic curve at the ground surface has
            // degraded to its residual of zero.
            EXPECT_TRUE(std::isfinite(modulus)) << "u " << u;
            EXPECT_TRUE(modulus > 0.0 || (isCyclic && curve.cyclicResidual == 0.0)) << "u " << u;
            // The static curve never decreases; the cyclic one only beyond 3 y50.
            if (!isCyclic || u <= 3.0 * curve.y50) {
              EXPECT_GE(p, previous * (1.0 - 1e-7)) << "u " << u;
            }
            EXPECT_LE(p, curve.ultimate * (1.0 + 1e-7)) << "u " << u;
            previous = p;
          }
          const double last = soft_clay_p(curve, 40.0 * curve.y50);
          const double reached = !isCyclic ? curve.ultimate
                                 : in.equivalentDepth >= curve.transitionDepth
                                     ? curve.cyclicPlateau
                                     : curve.cyclicResidual;
          EXPECT_DOUBLE_EQ(last, reached);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korva
