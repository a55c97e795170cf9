// Stiff clay with free water checked against hand computation.
//
// Reference node (US customary): b = 24 in, c = 15 psi, ca = 12 psi, g' = 0.03 lb/in^3,
// epsilon50 = 0.005, k = 1000 lb/in^3, x_eq = 24 in (x/b = 1).
//   As = 0.2345 + 0.2958796 - 0.0786111 + 0.0068981 = 0.4586666
//   Ac = 0.2 + 0.153333 - 0.075 + 0.011667 = 0.29
//   pct = 2*12*24 + (0.03*24 + 2.83*12)*24 = 576 + 34.68*24 = 1408.32 lb/in
//   pcd = 11*15*24 = 3960 lb/in, so pc = 1408.32 lb/in
//   y50 = 0.005 * 24 = 0.12 in;  a = As y50 = 0.0550400 in;  kx = 1000 * 24 = 24000 lb/in^2
//   static v = 0.5 sqrt(6 As) - 0.411 - 0.75 As = 0.8294577 - 0.411 - 0.3440 = 0.0744576
//   cyclic v = 0.936 Ac - 0.4182 As = 0.27144 - 0.1918144 = 0.0796256
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pile/empirical_factors.hpp"
#include "pycurves/stiff_clay_free_water.hpp"

namespace korva {
namespace {

// The reference node's shallow resistance pct = 576 + 34.68 * 24 = 1408.32 lb/in. It governs
// because it is below the deep value 11 c b = 3960 lb/in, and the static p values in the tests
// below are multiples of it.
constexpr double kPc = 1408.32;
// Each static sample below is given as a multiple of this length, so u/a = 6 lands exactly on the
// 6 As y50 branch point.
constexpr double kA = 0.4586666 * 0.12;  // As y50 = 0.05503999 in

// Builds the node of the header's hand computation, so every expected number in this file depends
// on these fields. x_eq equals the width, which gives x/b = 1 for As and Ac.
StiffClayWaterParameters reference_node() {
  StiffClayWaterParameters in;
  in.width = 24.0;
  in.strength = 15.0;
  in.averageStrength = 12.0;
  in.unitWeight = 0.03;
  in.strainFactor = 0.005;
  in.k = 1000.0;
  in.equivalentDepth = 24.0;
  return in;
}

// Takes the parameters by value and returns a copy with the cyclic flag set, so callers can derive
// a cyclic node without altering their own.
StiffClayWaterParameters cyclic(StiffClayWaterParameters in) {
  in.cyclic = true;
  return in;
}

// As and Ac depend only on x/b. At 0 they reduce to their constant terms 0.2345 and 0.2, and at 1
// they equal the header's sums.
TEST(StiffClayWater, FactorsAsAndAc) {
  EXPECT_NEAR(stiff_clay_as(0.0), 0.2345, 1e-7);
  EXPECT_NEAR(stiff_clay_ac(0.0), 0.2, 1e-7);
  EXPECT_NEAR(stiff_clay_as(1.0), 0.4586666, 1e-7);
  EXPECT_NEAR(stiff_clay_ac(1.0), 0.29, 1e-7);
  // The polynomials pass their caps near the end of their range: As(3.3) = 0.6027 -> 0.6,
  // Ac(1.5) = 0.3006 -> 0.3, and both stay capped beyond.
  EXPECT_NEAR(stiff_clay_as(3.3), 0.6, 1e-7);
  EXPECT_NEAR(stiff_clay_ac(1.5), 0.3, 1e-7);
  EXPECT_NEAR(stiff_clay_as(10.0), 0.6, 1e-7);
  EXPECT_NEAR(stiff_clay_ac(10.0), 0.3, 1e-7);
}

TEST(StiffClayWater, UltimateAndResidualResistance) {
  const StiffClayWaterCurve curve = stiff_clay_water_curve(reference_node());
  EXPECT_NEAR(curve.as, 0.4586666, 1e-7);
  EXPECT_NEAR(curve.ac, 0.29, 1e-7);
  EXPECT_NEAR(curve.shallowUltimate, kPc, 1e-3);
  EXPECT_NEAR(curve.deepUltimate, 3960.0, 1e-9);
  // The smaller of pct = 1408.32 and pcd = 3960 governs, so the ultimate is the shallow value
  // here.
  EXPECT_DOUBLE_EQ(curve.ultimate, curve.shallowUltimate);
  EXPECT_NEAR(curve.y50, 0.12, 1e-15);
  EXPECT_NEAR(curve.residualFactor, 0.0744576, 1e-6);
  // The residual is the factor v times pc: 0.0744576 * 1408.32 = 104.8602 lb/in.
  EXPECT_NEAR(curve.residual, 104.8602, 1e-3);
  // The initial slope is k times x_eq: 1000 * 24 = 24000 lb/in^2.
  EXPECT_DOUBLE_EQ(curve.initialSlope, 24000.0);
  const StiffClayWaterCurve cyclicCurve = stiff_clay_water_curve(cyclic(reference_node()));
  EXPECT_NEAR(cyclicCurve.residualFactor, 0.0796256, 1e-6);
  // The cyclic v gives 0.0796256 * 1408.32 = 112.1384 lb/in, slightly above the static residual
  // for this node.
  EXPECT_NEAR(cyclicCurve.residual, 112.1384, 1e-3);
  // Deep: x_eq = 240 in gives pct = 576 + 34.68 * 240 = 8899.2 > 11 c b = 3960.
  StiffClayWaterParameters deep = reference_node();
  deep.equivalentDepth = 240.0;
  // At ten times the depth the shallow formula passes the deep one, so the ultimate switches to 11
  // c b.
  EXPECT_NEAR(stiff_clay_water_curve(deep).ultimate, 3960.0, 1e-9);
}

TEST(StiffClayWater, GroundSlopeUsesTheExactRootOfOneHalf) {
  StiffClayWaterParameters in = reference_node();
  in.slope = 10.0 * std::numbers::pi / 180.0;
  in.deflection = -1.0;  // against the slope: 1 / (1 - tan 10) = 1.2140745
  const StiffClayWaterCurve curve = stiff_clay_water_curve(in);
  // The tolerance of 1e-14 checks that the slope factor is computed in full double precision.
  EXPECT_NEAR(curve.slopeFactor, 1.0 / (1.0 - 0.17632698070846498), 1e-14);
  EXPECT_NEAR(curve.ultimate, 1709.8047, 1e-3);  // 1408.32 * 1.2140745
}

struct CurvePoint {
  double uOverA;
  double p;
};

TEST(StiffClayWater, StaticCurveBranches) {
  const StiffClayWaterCurve curve = stiff_clay_water_curve(reference_node());
  const CurvePoint points[] = {
      {1.0, 476.8919},     // 0.5 pc sqrt(As)
      {3.0, 641.7747},     // pc (0.5 sqrt(3 As) - 0.055 * 2^1.25)
      {5.9999, 589.0111},  // pc (0.5 sqrt(6 As) - 0.055 * 5^1.25)
      // The next branch starts at pc (0.5 sqrt(6 As) - 0.411) = 589.3222: the fitted constants
      // leave a step of 0.0002 pc at 6 As y50.
      {6.0001, 589.3222},
      {12.0, 347.0912},  // pc (0.8294577 - 0.411 - 0.0625 * 6 As)
      {18.0, 104.8602},  // the residual pr
      {40.0, 104.8602},
  };
  // Each deflection is u/a times kA. The 1e-2 lb/in tolerance covers the four-decimal rounding of
  // the hand values.
  for (const auto& point : points) {
    EXPECT_NEAR(stiff_clay_water_p(curve, point.uOverA * kA), point.p, 1e-2)
        << "u/a = " << point.uOverA;
  }
  // Near the origin the initial line governs: u = 0.001 in gives kx u = 24 < 64.28.
  EXPECT_DOUBLE_EQ(stiff_clay_water_p(curve, 0.001), 24.0);
  // At exactly zero deflection the result must be exactly zero, with no rounding residue from the
  // initial line.
  EXPECT_EQ(stiff_clay_water_p(curve, 0.0), 0.0);
}

TEST(StiffClayWater, CyclicCurveBranches) {
  const StiffClayWaterCurve curve = stiff_clay_water_curve(cyclic(reference_node()));
  // yp = 4.1 As y50 = 0.225664 in
  EXPECT_NEAR(stiff_clay_water_cyclic_scale(curve), 0.225664, 1e-6);
  // The cyclic scale is yp = 4.1 As y50 = 4.1 * 0.4586666 * 0.12.
  const double yp = stiff_clay_water_cyclic_scale(curve);
  // Peak Ac pc = 408.4128 at 0.45 yp; 382.2131 at 0.6 yp (1 - (1/3)^2.5 of the peak).
  EXPECT_NEAR(stiff_clay_water_p(curve, 0.45 * yp), 408.4128, 1e-2);
  EXPECT_NEAR(stiff_clay_water_p(curve, 0.6 * yp), 382.2131, 1e-2);
  // 1.2 yp: 0.936 Ac pc - 0.085 pc 0.6 yp / y50 = 382.2744 - 135.0680 = 247.2064
  EXPECT_NEAR(stiff_clay_water_p(curve, 1.2 * yp), 247.2064, 1e-2);
  // From 1.8 yp on, the residual 112.1384.
  EXPECT_NEAR(stiff_clay_water_p(curve, 1.8 * yp), 112.1384, 1e-2);
  // Well past 1.8 yp the curve stays flat at the cyclic residual.
  EXPECT_NEAR(stiff_clay_water_p(curve, 5.0 * yp), 112.1384, 1e-3);
}

TEST(StiffClayWater, SecantModulus) {
  const StiffClayWaterCurve curve = stiff_clay_water_curve(reference_node());
  // At u = 0 the secant p/u is undefined, so the result is the initial slope kx = 24000. Neither
  // the p multiplier 0.5 nor the y multiplier 2 is applied there.
  EXPECT_DOUBLE_EQ(stiff_clay_water_modulus(curve, 0.0, 0.5, 2.0), 24000.0);
  // u = a: 0.5 * 476.8919 / (2 * 0.05504) = 2166.11
  EXPECT_NEAR(stiff_clay_water_modulus(curve, kA, 0.5, 2.0), 2166.11, 1e-2);
}

TEST(StiffClayWater, PrintedSamples) {
  const StiffClayWaterCurve curve = stiff_clay_water_curve(reference_node());
  // Unit p and y multipliers are used, so the printed p values equal the unscaled curve.
  const PyCurve printed = stiff_clay_water_printed_curve(curve, 24.0, 1.0, 1.0);
  ASSERT_EQ(printed.count, 17);
  EXPECT_EQ(printed.criterion, kStiffClayWithWater);
  // The samples step by 0.5 a up to 6 a, then jump to 10, 14 and 18 a, with a last point at 19 a
  // past the start of the residual.
  const double uOverA[] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 10, 14, 18, 19};
  for (int k = 1; k <= 17; ++k) {
    EXPECT_NEAR(printed.y[k], uOverA[k - 1] * kA, 1e-7) << "sample " << k;
  }
  // The printed arrays are indexed from 1, so p[3] is the sample at u = a, p[13] at 6 a and p[17]
  // at 19 a.
  EXPECT_NEAR(printed.p[3], 476.8919, 2e-3);
  EXPECT_NEAR(printed.p[13], 589.0111, 2e-3);
  EXPECT_NEAR(printed.p[17], 104.8602, 2e-3);

  const StiffClayWaterCurve cyclicCurve = stiff_clay_water_curve(cyclic(reference_node()));
  // Cyclic samples are spaced by yp instead of a, and their indices land on the branch points at
  // 0.45, 0.6, 1.0, 1.4 and 1.8 yp.
  const PySamples u = stiff_clay_water_samples(cyclicCurve);
  const double yp = 0.225664;           // 4.1 As y50
  EXPECT_NEAR(u[10], 0.45 * yp, 1e-6);  // the peak is sampled
  EXPECT_NEAR(u[13], 0.6 * yp, 1e-6);
  EXPECT_NEAR(u[14], 1.0 * yp, 1e-6);
  EXPECT_NEAR(u[15], 1.4 * yp, 1e-6);
  EXPECT_NEAR(u[16], 1.8 * yp, 1e-6);
  EXPECT_NEAR(u[17], 1.9 * yp, 1e-6);
}

TEST(StiffClayWater, DefaultStrainFactorAndK) {
  struct Case {
    double strength;
    int32_t units;
    float strain;
    float staticK;
    float cyclicK;
  };
  // In every row the cyclic k is 0.4 of the static k, for example 100/250 or 27144.711/67861.797.
  // The SI rows at 47.88 and 47.89 kPa bracket the first class boundary.
  const Case cases[] = {
      {5.0, kUsCustomary, 0.011f, 250.0f, 100.0f},   {10.0, kUsCustomary, 0.007f, 500.0f, 200.0f},
      {15.0, kUsCustomary, 0.005f, 1000.0f, 400.0f}, {28.0, kUsCustomary, 0.004f, 2000.0f, 800.0f},
      {47.88, kSi, 0.011f, 67861.797f, 27144.711f},  {47.89, kSi, 0.007f, 135723.59f, 54289.398f},
      {100.0, kSi, 0.005f, 271447.19f, 108578.90f},  {191.53, kSi, 0.004f, 542894.38f, 217157.70f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "c = " << c.strength << " units " << c.units);
    // Equality is exact, so a returned value that differs from the float constant in any bit
    // fails.
    EXPECT_EQ(stiff_clay_water_default_strain_factor(c.strength, c.units), c.strain);
    EXPECT_EQ(stiff_clay_water_default_k(c.strength, false, c.units), c.staticK);
    EXPECT_EQ(stiff_clay_water_default_k(c.strength, true, c.units), c.cyclicK);
  }
  // General units have no default table, so both helpers return an empty optional.
  EXPECT_FALSE(stiff_clay_water_default_strain_factor(10.0, kGeneralUnits).has_value());
  EXPECT_FALSE(stiff_clay_water_default_k(10.0, true, kGeneralUnits).has_value());
}

TEST(StiffClayWater, AverageStrengthOverTheLayer) {
  // Nodes at 120, 126, 132 in with c = 10, 12, 13 psi: trapezoids 66 and 75 over 6 in each,
  // so ca = 66/6 = 11 at 126 in and (66 + 75)/12 = 11.75 at 132 in.
  LayerAverageStrength average = start_layer_average_strength(120.0, 10.0);
  // The running average divides the accumulated trapezoid area by the distance from the layer's
  // starting node. The start node therefore counts only as a trapezoid end.
  EXPECT_DOUBLE_EQ(add_to_layer_average_strength(average, 126.0, 12.0), 11.0);
  EXPECT_DOUBLE_EQ(add_to_layer_average_strength(average, 132.0, 13.0), 11.75);
}

// US and SI each have a low and a high strength warning with their own codes. A true third
// argument suppresses the high warning, and general units never warn.
TEST(StiffClayWater, Checks) {
  EXPECT_EQ(stiff_clay_water_strength_warning(3.4, kUsCustomary, false), 3051);
  EXPECT_EQ(stiff_clay_water_strength_warning(3.5, kUsCustomary, false), 0);
  EXPECT_EQ(stiff_clay_water_strength_warning(56.0, kUsCustomary, false), 3052);
  EXPECT_EQ(stiff_clay_water_strength_warning(56.0, kUsCustomary, true), 0);
  EXPECT_EQ(stiff_clay_water_strength_warning(23.9, kSi, false), 3053);
  EXPECT_EQ(stiff_clay_water_strength_warning(383.1, kSi, false), 3054);
  EXPECT_EQ(stiff_clay_water_strength_warning(383.0, kSi, false), 0);
  EXPECT_EQ(stiff_clay_water_strength_warning(0.1, kGeneralUnits, false), 0);
  // Zero cohesion is accepted only when the second argument is true.
  EXPECT_FALSE(stiff_clay_water_cohesion_error(0.0, true));
  EXPECT_TRUE(stiff_clay_water_cohesion_error(0.0, false));
  EXPECT_FALSE(stiff_clay_water_cohesion_error(2.0, false));
}

TEST(StiffClayWater, LayerResistanceShares) {
  StiffClayWaterCurve upper;
  upper.residual = 100.0;
  StiffClayWaterCurve lower;
  lower.residual = 120.0;
  lower.ultimate = 1500.0;
  // The residuals form a trapezoid over the increment: (100 + 120) / 2 * 6 = 660.
  EXPECT_DOUBLE_EQ(stiff_clay_water_resistance_share(upper, lower, 6.0), 660.0);
  // The closing share multiplies the lower residual by the increment, 120 * 2 = 240, rather than
  // using the ultimate.
  EXPECT_DOUBLE_EQ(stiff_clay_water_closing_share(lower, 2.0), 240.0);
  // 0.5 * (2 * 12 * 24 + 1500) * 10 = 10380
  EXPECT_DOUBLE_EQ(stiff_clay_water_resistance_above_head(24.0, 12.0, lower, 10.0), 10380.0);
}

TEST(StiffClayWater, CurvePropertiesOverParameterTable) {
  for (const double depth : {0.5, 12.0, 48.0, 240.0}) {
    for (const double b : {6.0, 24.0, 60.0}) {
      for (const double c : {5.0, 15.0, 40.0}) {
        for (const bool isCyclic : {false, true}) {
          StiffClayWaterParameters in = reference_node();
          in.width = b;
          in.strength = c;
          in.averageStrength = c;
          in.equivalentDepth = depth;
          in.cyclic = isCyclic;
          // Strain factor and k come from the US default tables, so each combination is a
          // consistent input. The dereferences rely on US customary always returning a value.
          in.strainFactor = *stiff_clay_water_default_strain_factor(c, kUsCustomary);
          in.k = *stiff_clay_water_default_k(c, isCyclic, kUsCustomary);
          const StiffClayWaterCurve curve = stiff_clay_water_curve(in);
          SCOPED_TRACE(::testing::Message() << "x " << depth << " b " << b << " c " << c
                                            << (isCyclic ? " cyclic" : " static"));
          EXPECT_EQ(stiff_clay_water_p(curve, 0.0), 0.0);
          EXPECT_GT(curve.residual, 0.0);
          // For the cyclic curve 2 yp lies past 1.8 yp, where the residual branch begins, so the
          // final check at 2 * scale falls on the residual.
          const double scale = isCyclic ? 2.0 * stiff_clay_water_cyclic_scale(curve)
                                        : 20.0 * stiff_clay_water_static_scale(curve);
          for (double u = scale * 1e-6; u < 2.0 * scale; u *= 1.3) {
            const double p = stiff_clay_water_p(curve, u);
            // The cyclic curve peaks at Ac pc, so its upper bound is scaled by ac.
            EXPECT_LE(p, curve.ultimate * (isCyclic ? curve.ac : 1.0) * (1.0 + 1e-9)) << u;
            EXPECT_GE(p, 0.0) << u;
            const double modulus = stiff_clay_water_modulus(curve, u, 1.0, 1.0);
            // The residual checked above is positive, so the secant modulus should stay finite and
            // positive even after softening.
            EXPECT_TRUE(std::isfinite(modulus) && modulus > 0.0) << "u " << u;
          }
          // Softening ends at the residual resistance (unless the initial line lies lower).
          const double end = 2.0 * scale;
          // Very close to the origin the initial line kx u can be lower than the residual, which
          // is why the expected value takes the minimum of the two.
          EXPECT_NEAR(stiff_clay_water_p(curve, end),
                      std::min(curve.residual, curve.initialSlope * end), 1e-6 * curve.ultimate);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korva
