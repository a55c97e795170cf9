#include "pile/equivalent_depth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pile/empirical_factors.hpp"
#include "pycurves/sand_reese.hpp"
#include "pycurves/stiff_clay_free_water.hpp"
#include "tests/pile_fixture.hpp"

namespace korva {
namespace {

using testing::PileRun;

// Layer 2 of criterion `type` below a layer whose resistance sum is `sumAbove`.
PileRun second_layer(int type, double sumAbove, bool cyclic = false) {
  PileRun p;
  p.add_layer(kSoftClay, 0.0, 120.0);
  p.add_layer(type, 120.0, 480.0);
  p.model().options.cyclicLoading = as_flag(cyclic);
  p.run().pile.layering.resistanceSum[1] = sumAbove;
  return p;
}

double layer2_depth(PileRun& p) {
  equivalent_top_depth(p.run().pile.layering, p.run().pile.soil, 2, p.model().layers[2].typeIndex,
                       is_set(p.model().options.cyclicLoading));
  return p.run().pile.layering.equivalentTopDepth[2];
}

// Soft clay, b = 12, c = 5, average unit weight 0.04, J = 0.5:
// Xr = 6 b c / (J c + b g) = 360 / 2.98 = 120.8053691; the resistance to Xr is 6 b c Xr =
// 43489.93289 (static) or 0.72 (1.5 Xr b c + c Xr^2 / 6 + Xr^2 b g / 3) = 18265.77181 (cyclic).
void set_soft_clay(NodeSoilState& s) {
  s.pileWidth = 12.0;
  s.strength = 5.0;
  s.averageUnitWeight = 0.04;
}

struct SoftClayCase {
  double sumAbove;
  bool cyclic;
  double expected;
};

class SoftClayEquivalentDepth : public ::testing::TestWithParam<SoftClayCase> {};

TEST_P(SoftClayEquivalentDepth, SolvesTheResistanceIntegral) {
  PileRun p = second_layer(kSoftClay, GetParam().sumAbove, GetParam().cyclic);
  set_soft_clay(p.run().pile.soil);
  EXPECT_NEAR(layer2_depth(p), GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, SoftClayEquivalentDepth,
    ::testing::Values(
        // Quadratic part: q x^2 + 3 b c x = F with q = 0.25 c + 0.5 b g = 1.49:
        // x = (sqrt(180^2 + 4 * 10000 * 1.49) - 180) / 2.98 = (sqrt(92000) - 180) / 2.98.
        SoftClayCase{10000.0, false, 41.38087844364498},
        // Linear part: Xr + (50000 - 43489.93289) / (9 b c = 540).
        SoftClayCase{50000.0, false, 132.86104896843153},
        // Cyclic: Xr + (60000 - 18265.77181) / (0.72 * 540); below the cyclic resistance to Xr
        // the static quadratic applies.
        SoftClayCase{60000.0, true, 228.1464910100257},
        SoftClayCase{10000.0, true, 41.38087844364498},
        // An overflowing sum counts as 100: (sqrt(32400 + 596) - 180) / 2.98.
        SoftClayCase{5.0e20, false, 0.5530239176351107}));

TEST(EquivalentDepth, NegligibleSumsAboveGiveZeroAndAreCleared) {
  PileRun p = second_layer(kSoftClay, 0.005);
  p.add_layer(kSoftClay, 480.0, 600.0);
  p.run().pile.layering.resistanceSum[2] = 0.009;
  set_soft_clay(p.run().pile.soil);
  equivalent_top_depth(p.run().pile.layering, p.run().pile.soil, 3, p.model().layers[3].typeIndex,
                       is_set(p.model().options.cyclicLoading));
  EXPECT_EQ(p.run().pile.layering.equivalentTopDepth[3], 0.0);
  EXPECT_EQ(p.run().pile.layering.resistanceSum[1], 0.0);
  EXPECT_EQ(p.run().pile.layering.resistanceSum[2], 0.0);
}

// With J = 0.25 the resistance grows as 3 b c + (b g + J c) x = 180 + 1.73 x up to
// Xr = 360 / 1.73 = 208.0924855, where it has integrated to Xr (180 + 0.865 Xr) = 74913.29480.
// The quadratic and the linear part meet there.
TEST(EquivalentDepth, SoftClayWithJIsContinuousAtTheTransitionDepth) {
  for (const auto& [sum, expected] : {std::pair{74913.29479768786, 208.09248554913296},
                                      std::pair{74913.29479768786 + 5400.0, 218.09248554913296}}) {
    PileRun p = second_layer(kSoftClayJ, sum);
    set_soft_clay(p.run().pile.soil);
    p.run().pile.soil.jFactor = 0.25;
    EXPECT_NEAR(layer2_depth(p), expected, 1e-9) << sum;
  }
}

TEST(EquivalentDepth, LayerWithoutStrengthKeepsItsTrueDepth) {
  PileRun p = second_layer(kSoftClay, 500.0);
  set_soft_clay(p.run().pile.soil);
  p.run().pile.soil.strength = 0.0;
  p.run().pile.soil.trueDepth = 120.0;
  EXPECT_EQ(layer2_depth(p), 120.0);
}

// Stiff clay without free water, b = 12, c = 10, ca = 8, g = 0.04:
// Xr = (90 - 24) 12 / (4 + 0.48) = 176.7857143, resistance to Xr
// ((0.25 Xr + 36) 8 + 0.24 Xr) Xr = 684 Xr = 120921.4286.
TEST(EquivalentDepth, StiffClayWithoutFreeWater) {
  for (const int type : {kStiffClayWithoutWater, kStiffClayWithoutWaterK}) {
    for (const auto& [sum, expected] :
         {// q = 0.25 ca + 0.5 g b = 2.24: x = (sqrt(288^2 + 4 * 20000 * 2.24) - 288) / 4.48
          //   = (512 - 288) / 4.48 = 50
          std::pair{20000.0, 50.0},
          // Xr + (150000 - 120921.4286) / 1080
          std::pair{150000.0, 203.71031746031747}}) {
      PileRun p = second_layer(type, sum);
      NodeSoilState& s = p.run().pile.soil;
      s.pileWidth = 12.0;
      s.strength = 10.0;
      s.averageStrength = 8.0;
      s.averageUnitWeight = 0.04;
      EXPECT_NEAR(layer2_depth(p), expected, 1e-9) << type << " " << sum;
    }
  }
}

// Stiff clay with free water, b = 12, c = 10, ca = 0, g = 0.04, static: xt = 110 * 12 / 0.48
// = 2750, dx = 55; every step lies below 3.3 b, so As = 0.6 and the residual factor is
// v = 0.5 sqrt(3.6) - 0.411 - 0.45 = 0.0876833. The running sum is v g b dx^2 n (n + 1) / 2:
// S9 = 5729.2267, S10 = 7002.3882, S50 = 162328.0897.
TEST(EquivalentDepth, StiffClayWithFreeWater) {
  for (const auto& [sum, expected] : {// 550 - 55 (S10 - 6000) / (S10 - S9)
                                      std::pair{6000.0, 506.69728423285005},
                                      // xt + (200000 - S50) / (11 c v b)
                                      std::pair{200000.0, 3075.481894885667}}) {
    PileRun p = second_layer(kStiffClayWithWater, sum);
    NodeSoilState& s = p.run().pile.soil;
    s.pileWidth = 12.0;
    s.strength = 10.0;
    s.averageUnitWeight = 0.04;
    EXPECT_NEAR(layer2_depth(p), expected, 1e-4) << sum;
  }
}

// Sand, phi = 35 degrees, b = 24, g = 0.035: Ka = tan^2(27.5) = 0.2709901, Kp = tan^2(62.5)
// = 3.6901723, C = 2.9704475, Dd = 53.793453, xt = (Dd - (Kp - Ka)) b / C = 407.00349 and
// dx = xt / 500 = 0.8140070. In the first column of the A table, A = 2.83 - 0.7 x / b (static)
// or 0.75 + 0.36 x / b (cyclic).
void set_sand(NodeSoilState& s) {
  const double phi = 35.0 * std::numbers::pi / 180.0;
  s.pileWidth = 24.0;
  s.averageUnitWeight = 0.035;
  s.frictionAngle = phi;
  s.alpha = phi / 2.0;
  s.beta = std::numbers::pi / 4.0 + phi / 2.0;
  s.k0 = 0.4;
  s.ka = std::pow(std::tan(std::numbers::pi / 4.0 - phi / 2.0), 2);
  s.kp = std::pow(std::tan(s.beta), 2);
  s.strength = 2.0;
  s.trueDepth = 120.0;
}

struct SandCase {
  int type;
  double sumAbove;
  bool cyclic;
  double expected;
  double tolerance;
};

class SandEquivalentDepth : public ::testing::TestWithParam<SandCase> {};

TEST_P(SandEquivalentDepth, IntegratesTheWedgeResistance) {
  const SandCase& c = GetParam();
  PileRun p = second_layer(c.type, c.sumAbove, c.cyclic);
  set_sand(p.run().pile.soil);
  EXPECT_NEAR(layer2_depth(p), c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, SandEquivalentDepth,
    ::testing::Values(
        // Within the first step the trapezoid gives x = 2 F / pu(dx): static pu(dx) = 6.7541260
        SandCase{kSandReese, 1.0, false, 0.29611529263897407, 1e-9},
        SandCase{kApiSand, 1.0, false, 0.29611529263897407, 1e-9},
        // cyclic pu(dx) = 1.8344938
        SandCase{kSandReese, 0.5, true, 0.5451095060383429, 1e-9},
        SandCase{kSandReese, 0.0, false, 0.0, 1e-12},
        // Closed form g b^3 * integral of (2.83 - 0.7 r)(C r^2 + (Kp - Ka) r) from 0 to 0.3
        // = 234.8262784 belongs to x = 0.3 b = 7.2; the 500-step trapezoid lies within 0.02.
        SandCase{kSandReese, 234.82627838789404, false, 7.2, 0.02},
        // Cemented silt, c = 2, rectangle rule: x = F / integrand(dx) with integrand
        // (g b + 0.5 c) dx + pu(dx) + 3 b c = 152.2518989.
        SandCase{kCementedSilt, 50.0, false, 0.3284031291385795, 1e-9}));

TEST(EquivalentDepth, OtherCriteriaLeaveTheStoredValue) {
  for (const int type : {kWeakRock, kLiquefiedSand, kUserPy, kElasticSubgrade}) {
    PileRun p = second_layer(type, 1000.0);
    p.run().pile.layering.equivalentTopDepth[2] = 42.0;
    EXPECT_EQ(layer2_depth(p), 42.0) << type;
  }
}

TEST(EquivalentDepthUse, DependsOnLayerRockAboveAndLayersAboveTheHead) {
  PileRun p;
  p.add_layer(kSoftClay, 24.0, 120.0);
  p.add_layer(kSandReese, 120.0, 480.0);
  LayeringState& layering = p.run().pile.layering;
  layering.equivalentTopDepth[2] = 30.0;
  EXPECT_EQ(equivalent_depth_at(p.model(), p.run().pile.layering, 1, 60.0),
            36.0);  // below the ground surface
  EXPECT_EQ(equivalent_depth_at(p.model(), p.run().pile.layering, 2, 200.0),
            110.0);  // 200 - 120 + 30
  layering.rockAboveCount = 1;
  EXPECT_EQ(equivalent_depth_at(p.model(), p.run().pile.layering, 2, 200.0), 176.0);
  layering.rockAboveCount = 0;
  // A layer wholly above the pile head: depths count from the top of layer 1.
  p.model().layers[1].topDepth = -60.0;
  p.model().layers[1].bottomDepth = -12.0;
  p.model().groundSurfaceDepth = -60.0;
  EXPECT_EQ(equivalent_depth_at(p.model(), p.run().pile.layering, 2, 200.0), 260.0);
}

TEST(CoefficientTables, ReeseSandCoefficients) {
  EXPECT_DOUBLE_EQ(reese_coefficient(0.0, 24.0, ReeseRow::kStaticA), 2.83);
  EXPECT_DOUBLE_EQ(reese_coefficient(6.0, 24.0, ReeseRow::kStaticA), 2.655);   // x/b = 0.25
  EXPECT_DOUBLE_EQ(reese_coefficient(-12.0, 24.0, ReeseRow::kStaticA), 3.18);  // extended
  EXPECT_DOUBLE_EQ(reese_coefficient(96.0, 24.0, ReeseRow::kStaticA), 0.90);   // x/b = 4
  EXPECT_DOUBLE_EQ(reese_coefficient(84.0, 24.0, ReeseRow::kCyclicB), 0.625);  // x/b = 3.5
  EXPECT_DOUBLE_EQ(reese_coefficient(144.0, 24.0, ReeseRow::kStaticB), 0.50);  // x/b = 6
  EXPECT_DOUBLE_EQ(reese_coefficient(240.0, 24.0, ReeseRow::kCyclicA), 0.88);  // beyond 6
  EXPECT_DOUBLE_EQ(reese_coefficient(12.0, 24.0, reese_a_row(true)), 0.93);
  EXPECT_DOUBLE_EQ(reese_coefficient(12.0, 24.0, reese_b_row(false)), 1.83);
}

TEST(CoefficientTables, StiffClayAsAndAc) {
  EXPECT_NEAR(stiff_clay_as(0.0), 0.2345, 1e-7);
  EXPECT_NEAR(stiff_clay_as(1.0), 0.4586666, 1e-7);
  EXPECT_NEAR(stiff_clay_as(3.3), 0.6, 1e-7);  // the polynomial exceeds 0.6 there
  EXPECT_NEAR(stiff_clay_as(10.0), 0.6, 1e-7);
  EXPECT_NEAR(stiff_clay_ac(0.0), 0.2, 1e-7);
  EXPECT_NEAR(stiff_clay_ac(1.0), 0.29, 1e-7);
  EXPECT_NEAR(stiff_clay_ac(1.5), 0.3, 1e-7);
  EXPECT_NEAR(stiff_clay_ac(2.0), 0.3, 1e-7);
}

}  // namespace
}  // namespace korva
