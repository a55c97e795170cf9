// The properties a section's record holds, against closed form: a steel pipe's area, moment of
// inertia, plastic modulus and the capacities drawn from them, a rectangle's and a drilled
// shaft's gross area and steel ratio, and the bars as the computations place them.
#include "section/section_record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "run_fixture.hpp"
#include "section_fixture.hpp"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;

// The pipe is 24 in across with a 0.5 in wall, so its inside diameter is 23 in. Stresses are given
// in psi, and the record reports ksi.
TEST(SectionRecord, SteelPipeAgainstClosedForm) {
  auto run = testing::section_run();
  testing::steel_pipe(*run, 24.0, 0.5, 36000.0, 29.0e6);  // in, psi
  const results::SectionProperties p =
      section_properties(run->model.sections[1], testing::prepared_section(*run));
  // Only the ring carries area here, so the steel and gross areas are both expected to equal this.
  const double area = kPi / 4.0 * (24.0 * 24.0 - 23.0 * 23.0);  // 36.91 sq. in.
  // 331776 and 279841 are 24^4 and 23^4.
  const double inertia = kPi / 64.0 * (331776.0 - 279841.0);    // 2549.35 in^4
  // The ring's plastic modulus is (D^3 - d^3) / 6, with 13824 = 24^3 and 12167 = 23^3.
  const double plasticModulus = (13824.0 - 12167.0) / 6.0;      // 276.17 in^3
  EXPECT_NEAR(p.steelArea, area, 1e-9 * area);
  EXPECT_NEAR(p.grossArea, area, 1e-9 * area);
  EXPECT_NEAR(p.inertia, inertia, 1e-9 * inertia);
  EXPECT_NEAR(p.plasticModulus, plasticModulus, 1e-9 * plasticModulus);
  EXPECT_DOUBLE_EQ(p.casingYield, 36.0);                                              // ksi
  EXPECT_NEAR(p.elasticStiffness, 29000.0 * inertia, 1e-9 * 29000.0 * inertia);       // kip-in^2
  EXPECT_NEAR(p.plasticMoment, 36.0 * plasticModulus, 1e-9 * 36.0 * plasticModulus);  // in-kip
  EXPECT_NEAR(p.axialCapacity, 36.0 * area, 1e-9 * 36.0 * area);                      // kips
  // Tensile capacity is the yield over the whole steel area, stored with a negative sign.
  EXPECT_NEAR(p.tensileCapacity, -36.0 * area, 1e-9 * 36.0 * area);
  EXPECT_DOUBLE_EQ(p.concreteStrength, 0.0);
  // A pipe has no concrete and no bars.
  EXPECT_TRUE(p.bars.empty());
}

TEST(SectionRecord, RectangleAgainstClosedForm) {
  auto run = testing::section_run();
  // Four 0.79 sq in bars sit at x = ±6 and y = ±9 in a 24 by 18 in rectangle, giving 3.16 sq in of
  // steel.
  testing::rectangular_pile(*run, 24.0, 18.0, 5000.0, 60000.0, 29.0e6, 1.0, 0.79,
                            {{-6.0, -9.0}, {6.0, -9.0}, {-6.0, 9.0}, {6.0, 9.0}});
  const results::SectionProperties p =
      section_properties(run->model.sections[1], testing::prepared_section(*run));
  EXPECT_DOUBLE_EQ(p.depth, 24.0);
  EXPECT_DOUBLE_EQ(p.width, 18.0);
  EXPECT_DOUBLE_EQ(p.grossArea, 432.0);
  EXPECT_NEAR(p.rebarArea, 4 * 0.79, 1e-12);
  // The steel ratio is a percentage of the 432 sq in gross area.
  EXPECT_NEAR(p.steelRatio, 100.0 * 3.16 / 432.0, 1e-12);
  EXPECT_NEAR(p.concreteArea, 432.0 - 3.16, 1e-12);
  EXPECT_DOUBLE_EQ(p.concreteStrength, 5.0);  // ksi
  EXPECT_EQ(p.numBars, 4);
  ASSERT_EQ(p.bars.size(), 4u);
  double area = 0.0;
  for (const results::SectionBar& bar : p.bars) area += bar.area;
  EXPECT_NEAR(area, 3.16, 1e-12);
  // 0.85 f'c Ac + fy As
  EXPECT_NEAR(p.axialCapacity, 0.85 * 5.0 * (432.0 - 3.16) + 60.0 * 3.16, 1e-4);
}

TEST(SectionRecord, DrilledShaftAndCasing) {
  auto run = testing::section_run();
  // Twelve bars of 1 sq in give 12 sq in of steel in a 36 in shaft with 3 in cover.
  testing::drilled_shaft(*run, 36.0, 4000.0, 60000.0, 12, 1.128, 1.0, 3.0);
  const results::SectionProperties shaft =
      section_properties(run->model.sections[1], testing::prepared_section(*run));
  const double gross = kPi / 4.0 * 36.0 * 36.0;
  EXPECT_NEAR(shaft.grossArea, gross, 1e-9 * gross);
  EXPECT_NEAR(shaft.steelRatio, 100.0 * 12.0 / gross, 1e-9);
  // Bars of 1.128 in on a circle of radius 18 - 3 - 0.564 in at 30 degrees.
  const double radius = 18.0 - 3.0 - 0.564;
  // Neighbouring bars 30 degrees apart are a chord of 2 r sin(15°) apart centre to centre. The
  // clear spacing subtracts one bar diameter.
  EXPECT_NEAR(shaft.barSpacing, 2.0 * radius * std::sin(kPi / 12.0) - 1.128, 1e-9);
  ASSERT_EQ(shaft.bars.size(), 12u);
  for (const results::SectionBar& bar : shaft.bars) {
    EXPECT_NEAR(std::hypot(bar.x, bar.y), radius, 1e-6);
  }

  // Section 1 is turned into a cased shaft and prepared again. The casing's 0.5 in wall leaves an
  // inside diameter of 35 in.
  testing::add_casing(*run, 0.5, 36000.0, 29.0e6);
  const results::SectionProperties cased =
      section_properties(run->model.sections[1], testing::prepared_section(*run));
  const double casing = kPi / 4.0 * (36.0 * 36.0 - 35.0 * 35.0);
  EXPECT_NEAR(cased.casingArea, casing, 1e-9 * casing);
  EXPECT_NEAR(cased.steelArea, casing + 12.0, 1e-9 * casing);
  // The concrete area excludes both the casing ring and the bars.
  EXPECT_NEAR(cased.concreteArea, gross - casing - 12.0, 1e-9 * gross);
  EXPECT_NEAR(cased.casingInertia, kPi / 64.0 * (std::pow(36.0, 4) - std::pow(35.0, 4)), 1e-6);
}

}  // namespace
}  // namespace korva
