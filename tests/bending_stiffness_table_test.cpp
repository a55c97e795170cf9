// Moment-curvature tables of elastic and elastic-plastic sections, and the stiffness that the
// lateral analysis reads from a table.
#include "section/bending_stiffness_table.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "run/run.hpp"
#include "section/section_stiffness.hpp"
#include "section_fixture.hpp"

namespace korva {
namespace {

// A US customary run with one section of the given type and two thrusts of 0 and 50 kips.
std::unique_ptr<korva::Run> run_with_section(int type) {
  // The report, plot and message files are kept in memory so that the tests can read what the
  // section computation wrote.
  auto run = std::make_unique<korva::Run>();
  run->files.report.open_in_memory();
  run->files.plot.open_in_memory();
  run->files.message.open_in_memory();
  run->model.options.unitSystem = kUsCustomary;
  run->model.numSections = 1;
  PileSection& s = run->model.sections[1];
  s.sectionType = type;
  s.elastic.elasticModulus = 29.0e6;   // psi
  s.elastic.topInertia = 1000.0;       // in^4 -> EI = 2.9e10 lb-in2 = 2.9e7 kip-in2
  s.elastic.topPlasticMoment = 5.8e6;  // in-lb = 5800 kip-in
  run->model.eiThrusts.count = 2;
  run->model.eiThrusts.thrust[1] = 0.0;
  run->model.eiThrusts.thrust[2] = 50.0;
  return run;
}

TEST(ElasticSectionTable, LinearCurveInKipUnits) {
  auto run = run_with_section(kElasticPile);
  testing::run_section_stiffness(*run, 1);
  // This is section 1 at its second thrust, 50 kips.
  const MomentCurvatureCurve& curve = run->bendingStiffness.curve(1, 2);
  EXPECT_EQ(curve.numPoints, 150);
  EXPECT_DOUBLE_EQ(curve.thrust, 50.0);
  EXPECT_DOUBLE_EQ(curve.stiffness[1], 2.9e7);
  EXPECT_DOUBLE_EQ(curve.curvature[150], 1500.0);
  EXPECT_DOUBLE_EQ(curve.moment[150], 2.9e7 * 1500.0);
  // Line 3 once, then per thrust Line 4 and 150 Line 5 records.
  const std::string& plot = run->files.plot.text();
  EXPECT_EQ(plot.substr(0, 80 + 58),
            "    2" + std::string(75, ' ') +
                "Line 3 : Total number of axial thrusts for elastic section");
  EXPECT_NE(plot.find("  150" + std::string(10, ' ') + "  5.0000000E+01  0.0000000E+00" +
                      std::string(35, ' ') +
                      "Line 4 : Num. Elas. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. "
                      "for linear EI\n"),
            std::string::npos);
  EXPECT_NE(
      plot.find(
          "  2.9000000E+08  2.9000000E+07  1.0000000E+01" + std::string(35, ' ') +
          "Line 5 : Elastic Moment, EI, Curvature for Sect#=           1, AxLd#=           1, "
          "CurvPnt#=           1\n"),
      std::string::npos);
}

TEST(ElasticPlasticSectionTable, ReachesPlasticMomentAtPoint100) {
  auto run = run_with_section(kElasticPlasticPile);
  testing::run_section_stiffness(*run, 1);
  const MomentCurvatureCurve& curve = run->bendingStiffness.curve(1, 1);
  // u is one hundredth of the yield curvature Mp/EI: 5800 / 2.9e7 / 100 = 2e-6. The moment
  // therefore reaches Mp at point 100 and stays there up to point 150.
  const double u = 5800.0 / 2.9e7 / 100.0;  // (Mp / EI) / 100
  EXPECT_DOUBLE_EQ(curve.curvature[1], u);
  EXPECT_DOUBLE_EQ(curve.moment[100], 5800.0);
  EXPECT_DOUBLE_EQ(curve.moment[150], 5800.0);
  // Past point 100 the curvature grows faster, reaching 1100 u at point 150. The secant stiffness
  // there is Mp divided by that curvature.
  EXPECT_NEAR(curve.curvature[150], 1100.0 * u, 1e-15);
  EXPECT_DOUBLE_EQ(curve.stiffness[150], 5800.0 / (1100.0 * u));
  EXPECT_DOUBLE_EQ(curve.nominalMomentCapacity, 5800.0);
  // The nominal capacity is in kip-in, while the capacity for the lateral analysis stays in in-lb.
  EXPECT_DOUBLE_EQ(curve.capacityForLateral, 5.8e6);
}

TEST(SecantStiffness, FromTheTable) {
  MomentCurvatureCurve curve;
  curve.numPoints = 3;
  // Points (curvature, moment): (1, 10), (2, 15), (4, 16)
  curve.curvature[1] = 1.0, curve.moment[1] = 10.0, curve.stiffness[1] = 10.0;
  curve.curvature[2] = 2.0, curve.moment[2] = 15.0, curve.stiffness[2] = 7.5;
  curve.curvature[3] = 4.0, curve.moment[3] = 16.0, curve.stiffness[3] = 4.0;
  bool beyond = true;
  EXPECT_DOUBLE_EQ(secant_stiffness(curve, 5.0, 0.5, beyond), 10.0);  // up to the first point
  EXPECT_FALSE(beyond);
  // The second argument is the curvature. At 1.5 the moment interpolated between (1, 10) and (2,
  // 15) is 12.5, giving a stiffness of 12.5 / 1.5.
  EXPECT_DOUBLE_EQ(secant_stiffness(curve, 14.0, 1.5, beyond), 12.5 / 1.5);
  EXPECT_DOUBLE_EQ(secant_stiffness(curve, 15.5, -3.0, beyond), 15.5 / 3.0);  // sign of curvature
  EXPECT_FALSE(beyond);
  // A curvature of 8 is beyond the last point at 4, so the last moment is held: 16 / 8, and beyond
  // is set.
  EXPECT_DOUBLE_EQ(secant_stiffness(curve, 20.0, 8.0, beyond), 16.0 / 8.0);
  EXPECT_TRUE(beyond);
}

TEST(LocateThrust, BracketingIndex) {
  EiThrustList list;
  list.count = 3;
  list.thrust[1] = 0.0, list.thrust[2] = 100.0, list.thrust[3] = 200.0;
  // The answer is the highest listed thrust not above the given one, held at 1 below the first
  // thrust and at the count above the last.
  EXPECT_EQ(locate_thrust(list, -5.0), 1);
  EXPECT_EQ(locate_thrust(list, 0.0), 1);
  EXPECT_EQ(locate_thrust(list, 99.9), 1);
  EXPECT_EQ(locate_thrust(list, 100.0), 2);
  EXPECT_EQ(locate_thrust(list, 200.0), 3);
  EXPECT_EQ(locate_thrust(list, 1.0e6), 3);
}

}  // namespace
}  // namespace korva
