// Stress-strain curves of the section materials at their characteristic points.
#include <gtest/gtest.h>

#include <cmath>

#include "section/materials.hpp"
#include "section/section_units.hpp"

namespace korva {
namespace {

// Concrete constants come from a strength of 4 ksi with a stress factor of 1. The test rebuilds
// them from the square root of the same strength in psi, 4000. So Ec is 57 times that root, and
// the modulus of rupture is its negative 0.0075 multiple.
TEST(ConcreteConstants, FromCompressiveStrengthInKsi) {
  const ConcreteModel m = concrete_model(4.0, 60.0, 1.0, false);
  const double root = std::sqrt(4000.0);
  EXPECT_DOUBLE_EQ(m.Ec, 57.0 * root);
  EXPECT_DOUBLE_EQ(m.fr, -0.0075 * root);
  EXPECT_DOUBLE_EQ(m.eps0, kPeakStrainFactor * 4.0 / (57.0 * root));
  // epsT solves 4 (2u - u^2) = -fr for u = |eps / eps0| on the rising branch, so u = 1 - sqrt(1 +
  // fr / fc), negated because tension strains are negative.
  EXPECT_DOUBLE_EQ(m.epsT, -(1.0 - std::sqrt(1.0 + m.fr / 4.0)) * m.eps0);
  EXPECT_DOUBLE_EQ(m.steelServiceLimit, 36.0);
  // Passing true as the last argument changes only the rupture factor, to 0.004.
  EXPECT_DOUBLE_EQ(concrete_model(4.0, 60.0, 1.0, true).fr, -0.004 * root);
  // The tension branch reaches the modulus of rupture exactly at epsT.
  const double u = std::fabs(m.epsT / m.eps0);
  EXPECT_NEAR(-4.0 * (2.0 * u - u * u), m.fr, 1e-12);
}

TEST(ConcreteCurve, CompressionPoints) {
  const ConcreteModel m = concrete_model(4.0, 60.0, 1.0, false);
  bool cracked = false;
  // On the parabola fc (2u - u^2), the peak strain gives fc itself, and half of it gives 4.0 *
  // 0.75 = 3.0.
  EXPECT_DOUBLE_EQ(concrete_stress(m, m.eps0, cracked), 4.0);
  EXPECT_NEAR(concrete_stress(m, kCrushingStrain, cracked), 0.85 * 4.0, 1e-6);
  // A strain of 0.00381 returns kTokenStress instead of a value from the curve.
  EXPECT_DOUBLE_EQ(concrete_stress(m, 0.00381, cracked), kTokenStress);
  EXPECT_DOUBLE_EQ(concrete_stress(m, m.eps0 / 2.0, cracked), 4.0 * 0.75);
  EXPECT_DOUBLE_EQ(concrete_stress(m, 0.0, cracked), 0.0);
  // Compressive strains never set the cracked flag.
  EXPECT_FALSE(cracked);
}

TEST(ConcreteCurve, TensionCracksTheSectionForEveryLaterSlice) {
  const ConcreteModel m = concrete_model(4.0, 60.0, 1.0, false);
  bool cracked = false;
  // Half of epsT lies inside the tension branch, so it carries the parabola's negative stress
  // without cracking.
  const double small = m.epsT / 2.0;
  const double u = std::fabs(small / m.eps0);
  EXPECT_DOUBLE_EQ(concrete_stress(m, small, cracked), -4.0 * (2.0 * u - u * u));
  EXPECT_FALSE(cracked);
  // At 1.5 epsT the tension passes rupture, so the stress drops to zero and the flag is set
  // through the reference.
  EXPECT_DOUBLE_EQ(concrete_stress(m, 1.5 * m.epsT, cracked), 0.0);
  EXPECT_TRUE(cracked);
  // Once cracked, even a small tension carries nothing; compression still does.
  EXPECT_DOUBLE_EQ(concrete_stress(m, small, cracked), 0.0);
  EXPECT_GT(concrete_stress(m, 0.001, cracked), 0.0);
}

TEST(ConcreteCurve, SiStressesScaleFromKsi) {
  const double fc = 28000.0;  // kPa
  // The SI model takes kPa inputs with kKpaPerKsi as its stress factor. The US model gets the same
  // material converted to ksi.
  const ConcreteModel si = concrete_model(fc, 420000.0, kKpaPerKsi, false);
  const ConcreteModel us = concrete_model(fc / kKpaPerKsi, 420000.0 / kKpaPerKsi, 1.0, false);
  bool cracked = false;
  EXPECT_NEAR(concrete_stress(si, si.eps0, cracked), fc, 1e-9);
  EXPECT_NEAR(si.Ec, us.Ec * kKpaPerKsi, 1e-6);
  // Ec and fc both scale by the same factor, so the peak strain, a ratio of the two, is unchanged.
  EXPECT_DOUBLE_EQ(si.eps0, us.eps0);
  EXPECT_NEAR(si.fr, us.fr * kKpaPerKsi, 1e-9);
}

TEST(ReinforcingBars, ElasticThenYieldWithFlags) {
  SectionMaterials m{};
  m.reinforcementType = kReinforcingBars;
  m.barYield = 60.0;
  m.barModulus = 29000.0;
  m.concrete.steelServiceLimit = 36.0;
  // 0.001 * 29000 = 29 ksi, below both the 36 ksi service limit and the 60 ksi yield, so neither
  // flag on m is set.
  EXPECT_DOUBLE_EQ(reinforcement_stress(m, 0.001, true), 29.0);
  EXPECT_FALSE(m.steelAboveServiceLimit || m.steelYielded);
  // 0.0015 * 29000 = 43.5 ksi passes the service limit but not yield.
  EXPECT_DOUBLE_EQ(reinforcement_stress(m, 0.0015, true), 43.5);
  EXPECT_TRUE(m.steelAboveServiceLimit);
  EXPECT_FALSE(m.steelYielded);
  // -0.01 * 29000 = -290 ksi is capped at -60, and this sets steelYielded. Flags set earlier stay
  // set.
  EXPECT_DOUBLE_EQ(reinforcement_stress(m, -0.01, true), -60.0);
  EXPECT_TRUE(m.steelYielded);
  bool yielded = false;
  // 0.002 * 29000 = 58 ksi exceeds the 36 ksi passed as yield, so the result is capped and yielded
  // is set.
  EXPECT_DOUBLE_EQ(steel_stress(29000.0, 36.0, 0.002, yielded), 36.0);
  EXPECT_TRUE(yielded);
}

struct StrandPoint {
  int32_t type;
  int32_t grade;
  double strain;
  double stress;
};

class StrandCurves : public ::testing::TestWithParam<StrandPoint> {};

// Each strain is checked against its expected stress in ksi. On the elastic ranges this is the
// strain times 28500 for the strands and times 29000 for the smooth bars.
TEST_P(StrandCurves, StressAtStrain) {
  const StrandPoint& p = GetParam();
  EXPECT_NEAR(strand_stress_ksi(p.type, p.grade, p.strain), p.stress, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Characteristic, StrandCurves,
    ::testing::Values(StrandPoint{kStrandPci270, 0, -0.0086, -245.1},
                      StrandPoint{kStrandPci270, 0, 0.005, 142.5},
                      StrandPoint{kStrandPci270, 0, -10.0, -(270.0 - 0.04F / (10.0 - 0.007F))},
                      StrandPoint{kStrandPci250, 0, 0.01, 250.0 - 0.04F / (0.01 - 0.0064F)},
                      StrandPoint{kStrandGrade300, 0, 0.0088, 28500.0 * 0.0088},
                      StrandPoint{kStrandGrade300, 0, 0.02, 300.0 - 0.0835F / (0.02 - 0.0071F)},
                      StrandPoint{kSmoothBars145, 0, 0.004, 116.0},
                      StrandPoint{kSmoothBars145, 0, -0.006, -145.0},
                      StrandPoint{kSmoothBars160, 0, 0.0055, 159.5},
                      StrandPoint{kSmoothBars160, 0, 0.01, 160.0},
                      StrandPoint{kDeformedHighStrengthBars, 1, 0.02, 157.0},
                      StrandPoint{kDeformedHighStrengthBars, 3, 0.02, 160.0},
                      StrandPoint{kDeformedHighStrengthBars, 5, -0.02, -160.0},
                      StrandPoint{kDeformedHighStrengthBars, 2, 0.02, 150.0},
                      StrandPoint{kDeformedHighStrengthBars, 4, 0.02, 150.0},
                      StrandPoint{kDeformedHighStrengthBars, 6, 0.02, 150.0}));

// Above 0.0071 the hyperbolic term 0.0835 / (eps - 0.0071) is positive. The stress stays under 300
// even at a strain of 1.0.
TEST(StrandCurves, GradeThreeHundredNeverExceedsItsStrength) {
  for (const double eps : {0.009, 0.05, 1.0}) {
    EXPECT_LE(strand_stress_ksi(kStrandGrade300, 0, eps), 300.0);
  }
}

}  // namespace
}  // namespace korva
