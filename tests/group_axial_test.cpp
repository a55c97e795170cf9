// Axial load-transfer curves against values worked by hand from their published definitions, and
// the axial pile solver against the closed form of an elastic bar in linear springs.
#include <gtest/gtest.h>

#include <cmath>

#include "group/axial_pile.hpp"
#include "group/load_transfer.hpp"

namespace korva::group {
namespace {

constexpr double kPsiPerKpa = 1.0 / 6.894757;

TEST(ClayShaftFriction, AlphaMethodOnBothBranchesAndTheCap) {
  struct Case {
    double cu, sigma, friction;
  };
  // psi = 0.5: alpha = 0.5 / sqrt(0.5); psi = 4: alpha = 0.5 / 4^0.25; psi = 0.1: alpha 1.58 -> 1.
  for (const Case& c : {Case{50.0, 100.0, 35.35534}, Case{200.0, 50.0, 70.71068},
                        Case{10.0, 100.0, 10.0}, Case{100.0, 100.0, 50.0}}) {
    EXPECT_NEAR(clay_shaft_friction(c.cu, c.sigma), c.friction, 1e-4) << c.cu << " " << c.sigma;
  }
  EXPECT_DOUBLE_EQ(clay_end_bearing(40.0), 360.0);
}

TEST(SandShaftFriction, BetaFromTheFrictionAngleAndTheLimitsOfItsClass) {
  // phi = 35: delta = 30, beta = 0.8 tan 30 = 0.461880; limits 95.7 kPa, Nq 40, 9.6 MPa.
  const SandAxialParameters dense = sand_axial_parameters(35.0, false);
  EXPECT_NEAR(dense.beta, 0.461880, 1e-6);
  EXPECT_NEAR(sand_shaft_friction(dense, 100.0, 1.0), 46.1880, 1e-4);
  EXPECT_NEAR(sand_shaft_friction(dense, 300.0, 1.0), 95.7, 1e-9);
  EXPECT_NEAR(sand_end_bearing(dense, 100.0, 1.0), 4000.0, 1e-9);
  EXPECT_NEAR(sand_end_bearing(dense, 300.0, 1.0), 9600.0, 1e-9);
  // The limits in psi: 95.7 kPa = 13.880 psi.
  EXPECT_NEAR(sand_shaft_friction(dense, 1000.0, kPsiPerKpa), 13.8801, 1e-3);
  EXPECT_NEAR(sand_axial_parameters(35.0, true).beta, 0.577350, 1e-6);
  // phi = 22: delta = 17 falls in the first class (Nq 8, 1.9 MPa).
  const SandAxialParameters loose = sand_axial_parameters(22.0, false);
  EXPECT_DOUBLE_EQ(loose.bearingFactor, 8.0);
  EXPECT_DOUBLE_EQ(loose.endBearingLimitKpa, 1900.0);
}

TEST(LoadTransferCurves, ShapesOfClayAndSandTzAndOfQz) {
  const LoadTransferCurve clay = clay_tz_curve(10.0, 1.0);
  const LoadTransferCurve sand = sand_tz_curve(8.0, 0.1);
  const LoadTransferCurve tip = tip_qz_curve(1000.0, 2.0);
  struct Case {
    const LoadTransferCurve& curve;
    double z, resistance;
  };
  for (const Case& c : {Case{clay, 0.0016, 3.0}, Case{clay, 0.0044, 6.25}, Case{clay, 0.015, 9.5},
                        Case{clay, 0.05, 9.0}, Case{clay, -0.0016, -3.0}, Case{sand, 0.05, 4.0},
                        Case{sand, 0.4, 8.0}, Case{sand, -0.4, -8.0}, Case{tip, 0.026, 500.0},
                        Case{tip, 0.3, 1000.0}, Case{tip, -0.1, 0.0}}) {
    EXPECT_NEAR(c.curve.at(c.z), c.resistance, 1e-9) << c.z;
  }
  EXPECT_NEAR(clay.secant(0.0), 0.30 * 10.0 / 0.0016, 1e-6);
  EXPECT_NEAR(clay.secant(0.05), 9.0 / 0.05, 1e-9);
}

LoadTransferCurve linear_curve(double stiffness) {
  return {{0.0, 1e3}, {0.0, stiffness * 1e3}, false};
}

AxialPile linear_pile(double length, double ea, double shaftStiffness, double tipStiffness,
                      size_t elements) {
  AxialPile pile;
  pile.length = length;
  pile.axialStiffness = ea;
  pile.shaft.assign(elements + 1, linear_curve(shaftStiffness));
  pile.tip = linear_curve(tipStiffness);
  return pile;
}

// An elastic bar in shaft springs k with a tip spring kb: lambda = sqrt(k / EA),
// K = EA lambda (tanh(lambda L) + kappa) / (1 + kappa tanh(lambda L)), kappa = kb / (EA lambda),
// and w(L) / w(0) = 1 / (cosh(lambda L) + kappa sinh(lambda L)).
TEST(AxialPileSolver, ElasticBarInLinearSpringsMatchesTheClosedForm) {
  const double length = 720.0, ea = 29e6 * 36.91, k = 500.0, kb = 2.0e5;
  const AxialPile pile = linear_pile(length, ea, k, kb, 400);
  const double lambda = std::sqrt(k / ea), kappa = kb / (ea * lambda);
  const double t = std::tanh(lambda * length);
  const double stiffness = ea * lambda * (t + kappa) / (1.0 + kappa * t);
  const double tipRatio = 1.0 / (std::cosh(lambda * length) + kappa * std::sinh(lambda * length));

  const AxialResponse settled = settle_head(pile, 0.01);
  ASSERT_TRUE(settled.converged);
  EXPECT_NEAR(settled.headForce, stiffness * 0.01, 1e-4 * stiffness * 0.01);
  EXPECT_NEAR(settled.displacement.back() / 0.01, tipRatio, 1e-4);

  const AxialResponse loaded = load_head(pile, stiffness * 0.01);
  ASSERT_TRUE(loaded.converged);
  EXPECT_NEAR(loaded.displacement.front(), 0.01, 1e-4 * 0.01);
  const AxialResponse pulled = load_head(pile, -stiffness * 0.01);
  ASSERT_TRUE(pulled.converged);
  EXPECT_NEAR(pulled.displacement.front(), -0.01, 1e-4 * 0.01);
}

// A stiff pile in sand t-z springs of peak 50 lb/in over 600 in with a Q-z tip of 20000 lb
// carries 50 x 600 + 20000 = 50000 lb at most; a tip pulled up gives nothing, so it pulls out at
// 30000 lb.
TEST(AxialPileSolver, CarriesLoadsUpToTheCapacityOfItsSpringsAndNoMore) {
  AxialPile pile;
  pile.length = 600.0;
  pile.axialStiffness = 1e12;
  pile.shaft.assign(101, sand_tz_curve(50.0, 0.1));
  pile.tip = tip_qz_curve(20000.0, 24.0);
  EXPECT_TRUE(load_head(pile, 0.98 * 50000.0).converged);
  EXPECT_FALSE(load_head(pile, 1.02 * 50000.0).converged);
  EXPECT_TRUE(load_head(pile, -0.98 * 30000.0).converged);
  EXPECT_FALSE(load_head(pile, -1.02 * 30000.0).converged);
  // At 1.2 in every shaft spring is at its peak and the tip at z/D = 0.05 of its Q-z curve.
  const AxialResponse large = settle_head(pile, 1.2);
  ASSERT_TRUE(large.converged);
  EXPECT_NEAR(large.headForce, 30000.0 + 20000.0 * (0.75 + 0.15 * (0.05 - 0.042) / (0.073 - 0.042)),
              0.5);
}

}  // namespace
}  // namespace korva::group
