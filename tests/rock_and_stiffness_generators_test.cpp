// The generators of soft clay with J, the rocks, liquefied sand, cemented silt, loess, Piedmont,
// elastic subgrade and user-input curves on a small pile built in C++: soft clay with J = 0.5
// equals soft clay, moduli handed to the solver, the depth below the top of rock, the printed
// curves through the dispatch table at their characteristic points, and the report blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pycurves/massive_rock.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generators.hpp"
#include "tests/py_generator_fixture.hpp"

namespace korva {
namespace {

using testing::PointValues;
using testing::PyRun;

// A 600 in pile of width 12 in, 100 increments (nodes every 6 in), in one layer of `type`.
class CriterionPile : public PyRun {
 public:
  CriterionPile(int type, PointValues values, int units = kUsCustomary, double bottom = 600.0)
      : PyRun(units) {
    add_section(600.0, 12.0);
    add_layer(type, 0.0, bottom, values, values);
    if (bottom < 600.0) add_layer(kSoftClay, bottom, 600.0, {0.02, 5.0, 0.01}, {0.02, 5.0, 0.01});
    build_grid();
  }
  void set_column(Indexed<double, kMaxProfilePoints>& column, double top, double bottom) {
    column[1] = top;
    column[2] = bottom;
  }
  double modulus(int node) { return grid().soilModulus[node]; }
  // y and p of the Line 8 records of the printed curves.
  std::vector<std::pair<double, double>> printed_points() {
    std::vector<std::pair<double, double>> points;
    for (const std::string& line : plot_lines()) {
      if (line.find("Line 8(") == std::string::npos) continue;
      points.emplace_back(std::stod(line.substr(0, 15)), std::stod(line.substr(15, 15)));
    }
    return points;
  }
};

TEST(SoftClayJGenerator, JOfOneHalfEqualsSoftClay) {
  const PointValues clay{.unitWeight = 0.02, .strength = 5.0, .strainFactor = 0.01, .jFactor = 0.5};
  CriterionPile soft(kSoftClay, clay);
  CriterionPile withJ(kSoftClayJ, clay);
  for (CriterionPile* pile : {&soft, &withJ}) {
    pile->model().options.cyclicLoading = kTrue;
    for (int i = 1; i <= 101; ++i) pile->grid().deflection[i] = 0.01 * i;
    generate_py_curves(pile->ctx(), 1);
  }
  for (int i = 1; i <= 101; ++i) EXPECT_DOUBLE_EQ(withJ.modulus(i), soft.modulus(i)) << i;
  EXPECT_DOUBLE_EQ(withJ.run().pile.layering.resistanceSum[1],
                   soft.run().pile.layering.resistanceSum[1]);

  soft.print_at(1, {240.0});
  withJ.print_at(1, {240.0});
  generate_py_curves(soft.ctx(), 1);
  generate_py_curves(withJ.ctx(), 1);
  EXPECT_EQ(withJ.printed_points(), soft.printed_points());
  const std::vector<std::string> plot = withJ.plot_lines();
  ASSERT_FALSE(plot.empty());
  EXPECT_TRUE(plot[0].ends_with(
      "Line 7:  p-y curve depth in soft clay with J, no. points on p-y curve no.            1"));
  // The head lines of the report are in feet and per foot with US customary units.
  const std::vector<std::string> report = withJ.report_lines();
  EXPECT_EQ(report[2],
            "p-y Curve Computed Using the Soft Clay Criteria with J for Static Loading Conditions");
  EXPECT_EQ(report[5], "Depth below pile head       =       20.000 ft");
  EXPECT_EQ(report[12], "Cohesion, c                 =      720.000 lbs/ft**2");
  EXPECT_EQ(report[15], "J parameter                 =        0.500");
}

TEST(SoftClayJGenerator, JEntersTheBearingFactor) {
  // J = 0.25 at z = 60 in: Np = 3 + 0.02 x 60 / 5 + 0.25 x 60 / 12 = 4.49, pu = Np c b; at
  // u = y50 = 0.3 in the curve gives 0.5 pu.
  const PointValues clay{
      .unitWeight = 0.02, .strength = 5.0, .strainFactor = 0.01, .jFactor = 0.25};
  CriterionPile pile(kSoftClayJ, clay);
  pile.grid().deflection[11] = 0.3;
  generate_py_curves(pile.ctx(), 1);
  EXPECT_NEAR(pile.modulus(11), 0.5 * 4.49 * 5.0 * 12.0 / 0.3, 1e-9);
  EXPECT_DOUBLE_EQ(pile.run().pile.soil.jFactor, 0.25);
}

TEST(RockGenerators, DepthInRockCountsRockLayersAboveOnly) {
  // Weak rock below weak rock is measured from the top of the upper one; below soft clay from its
  // own top. The printed "Xr" line gives the depth below the top of rock.
  const PointValues rock{
      .unitWeight = 0.08, .strength = 500.0, .strainFactor = 0.0002, .rqd = 50.0};
  for (const int upper : {kWeakRock, kSoftClay}) {
    PyRun pile;
    pile.add_section(600.0, 12.0);
    pile.add_layer(upper, 0.0, 120.0, upper == kWeakRock ? rock : PointValues{0.02, 5.0, 0.01},
                   upper == kWeakRock ? rock : PointValues{0.02, 5.0, 0.01});
    pile.add_layer(kWeakRock, 120.0, 600.0, rock, rock);
    pile.model().layers[2].kTop = pile.model().layers[2].kBottom = 20000.0;
    pile.build_grid();
    pile.print_at(2, {180.0});
    generate_py_curves(pile.ctx(), 2);
    const std::string expected = upper == kWeakRock ? "180.000" : "60.000";
    bool found = false;
    for (const std::string& line : pile.report_lines()) {
      if (line.starts_with("Xr  ")) found = line.find(expected + " in") != std::string::npos;
    }
    EXPECT_TRUE(found) << upper;
  }
}

TEST(RockGenerators, VuggyLimestoneIgnoresSoilMovement) {
  CriterionPile pile(kVuggyLimestone, {.unitWeight = 0.08, .strength = 2000.0});
  pile.grid().deflection[11] = 0.005;
  pile.grid().soilMovement[11] = 0.004;
  pile.grid().soilMovement[12] = 0.004;
  generate_py_curves(pile.ctx(), 1);
  // b = 12 in, cr = 1000 psi, yA = 0.0048 in. Node 11 deflects 0.005 in, past yA: p = 9600 +
  // 100 cr (0.005 - 0.0048) = 9620 (relative to the moving soil it would lie on the initial line).
  EXPECT_NEAR(pile.modulus(11), 9620.0 / 0.005, 1e-7 * 9620.0 / 0.005);
  EXPECT_DOUBLE_EQ(pile.modulus(12), 2000.0 * 1000.0);  // zero deflection: 2000 cr
  EXPECT_DOUBLE_EQ(pile.grid().movementLoad[12], 0.0);
}

TEST(RockGenerators, MassiveRockFollowsEachNodesBendingStiffness) {
  // The initial slope of massive rock grows with the pile's E I: a node whose stiffness differs
  // from its neighbours' (a cracked section) must not keep theirs.
  CriterionPile pile(kMassiveRock, {.unitWeight = 0.09, .strength = 3000.0});
  pile.model().layers[1].kTop = pile.model().layers[1].kBottom = 1.0e6;
  for (int i = 1; i <= 101; ++i) {
    pile.grid().bendingStiffness[i] = i % 3 == 0 ? 2.0e10 : 5.0e10;
    pile.grid().deflection[i] = 0.002;
  }
  generate_py_curves(pile.ctx(), 1);
  for (int i = 2; i <= 100; ++i) {
    MassiveRockParameters in;
    in.width = 12.0;
    in.strength = 3000.0;
    in.unitWeight = 0.09;
    in.intactModulus = 1.0e6;
    in.bendingStiffness = pile.grid().bendingStiffness[i];
    in.trueDepth = 6.0 * (i - 1);
    in.unitSystem = kUsCustomary;
    const double expected = massive_rock_modulus(massive_rock_curve(in), 0.002, 1.0, 1.0);
    EXPECT_NEAR(pile.modulus(i), expected, 1e-12 * expected) << i;
  }
}

// Each criterion printed at one depth through the dispatch table: the points of the curve agree
// with hand computation at its characteristic samples.
TEST(PrintedCurves, CharacteristicPointsThroughTheDispatchTable) {
  struct Point {
    int k;
    double y;
    double p;
  };
  struct Case {
    const char* what;
    int type;
    PointValues values;
    double kTop;
    std::vector<Point> points;
    const char* line7;
  };
  // Weak rock, 120 in into the rock (deep): pu = 5.2 x (2/3) x 500 x 12 = 20800, yrm = 0.0024.
  // Vuggy limestone at 120 in: yA = 0.0048, p = 0.8 b cr = 9600 there and b cr = 12000 at yB.
  // Elastic subgrade 100 pci: p = 1200 u from 0 to 24 in.
  const std::vector<Case> cases = {
      {"weak rock",
       kWeakRock,
       {.unitWeight = 0.08, .strength = 500.0, .strainFactor = 0.0002, .rqd = 50.0},
       20000.0,
       {{1, 0.0, 0.0}, {16, 16.0 * 0.0024, 20800.0}, {17, 20.0 * 0.0024, 20800.0}},
       "weak rock"},
      {"vuggy limestone",
       kVuggyLimestone,
       {.unitWeight = 0.08, .strength = 2000.0},
       0.0,
       {{1, 0.0, 0.0}, {2, 0.0048, 9600.0}, {17, 0.0048 + 0.024, 12000.0}},
       "vuggy limestone"},
  };
  for (const Case& c : cases) {
    CriterionPile pile(c.type, c.values);
    pile.model().layers[1].kTop = pile.model().layers[1].kBottom = c.kTop;
    pile.print_at(1, {120.0});
    generate_py_curves(pile.ctx(), 1);
    const auto points = pile.printed_points();
    ASSERT_EQ(points.size(), 17u) << c.what;
    for (const Point& point : c.points) {
      EXPECT_NEAR(points[static_cast<size_t>(point.k - 1)].first, point.y, 1e-6 * (1 + point.y))
          << c.what << " " << point.k;
      EXPECT_NEAR(points[static_cast<size_t>(point.k - 1)].second, point.p, 1e-4 * (1 + point.p))
          << c.what << " " << point.k;
    }
    EXPECT_NE(pile.plot_lines()[0].find(std::string("p-y curve depth in ") + c.line7),
              std::string::npos)
        << c.what;
  }
}

TEST(PrintedCurves, StiffnessCriteria) {
  // Elastic subgrade 100 pci: p = 100 x 12 x u up to 2 b = 24 in.
  CriterionPile subgrade(kElasticSubgrade, {.unitWeight = 0.07});
  subgrade.set_column(subgrade.model().soilProfile.subgradeModulus, 100.0, 100.0);
  subgrade.print_at(1, {120.0});
  generate_py_curves(subgrade.ctx(), 1);
  auto points = subgrade.printed_points();
  ASSERT_EQ(points.size(), 17u);
  for (const auto& [y, p] : points) EXPECT_NEAR(p, 1200.0 * y, 1e-6 * (1.0 + p));
  EXPECT_DOUBLE_EQ(points[16].first, 24.0);

  // Loess qc = 200 psi, 1 cycle, 120 in (more than 2 b below the head): pu = 12 x 0.409 x 200;
  // the last sample (50 yr) is close to pu: 50 / (1 + 50 (1 + 0.1 e^-50)) pu.
  CriterionPile loess(kLoess, {.unitWeight = 0.06});
  loess.set_column(loess.model().soilProfile.qc, 200.0, 200.0);
  loess.model().options.numCycles = 1.0;
  loess.print_at(1, {120.0});
  generate_py_curves(loess.ctx(), 1);
  points = loess.printed_points();
  ASSERT_EQ(points.size(), 17u);
  const double pu = 12.0 * 0.409 * 200.0;
  EXPECT_NEAR(points[16].second, 50.0 / 51.0 * pu, 1e-3);
  EXPECT_NEAR(points[4].second, pu / (2.0 + 0.1 * std::exp(-1.0)), 1e-3);  // u = yr

  // Piedmont SPT N60 = 20: Ei = 440; p(y0) = Ei b y0 with y0 = 0.012 in; pu beyond y1 = 0.45.
  CriterionPile piedmont(kPiedmont, {.unitWeight = 0.07});
  piedmont.model().soilProfile.fieldTest[1] = piedmont.model().soilProfile.fieldTest[2] = kSpt;
  piedmont.set_column(piedmont.model().soilProfile.sptBlowCount, 20.0, 20.0);
  piedmont.print_at(1, {120.0});
  generate_py_curves(piedmont.ctx(), 1);
  points = piedmont.printed_points();
  ASSERT_EQ(points.size(), 17u);
  EXPECT_NEAR(points[1].second, 440.0 * 12.0 * 0.012, 1e-3);
  EXPECT_NEAR(points[16].second, 0.21632074170043247 * 440.0 * 12.0 * 0.45, 1e-3);
  const std::vector<std::string> report = piedmont.report_lines();
  EXPECT_NE(std::find(report.begin(), report.end(),
                      std::string(55, ' ').replace(0, 18, "Type of Field Test") +
                          "= Standard Penetration Test"),
            report.end());
}

TEST(PrintedCurves, UserCurvesReproduceTheTopCurveAtTheLayerTop) {
  CriterionPile pile(kUserPy, {.unitWeight = 0.07});
  UserPyCurve& top = pile.model().soilProfile.userPyCurve[1];
  UserPyCurve& bottom = pile.model().soilProfile.userPyCurve[2];
  top = {.depth = 0.0, .numPoints = 2, .y = {0.0, 0.0, 1.0}, .p = {0.0, 0.0, 100.0}};
  bottom = {.depth = 600.0, .numPoints = 2, .y = {0.0, 0.0, 1.0}, .p = {0.0, 0.0, 300.0}};
  pile.print_at(1, {0.0, 300.0});
  generate_py_curves(pile.ctx(), 1);
  const auto points = pile.printed_points();
  ASSERT_EQ(points.size(), 34u);
  // Sample 16 is 0.375 b = 4.5 in, beyond the last point: the last p of each curve.
  EXPECT_NEAR(points[15].second, 100.0, 1e-6);
  EXPECT_NEAR(points[17 + 15].second, 200.0, 1e-6);
  EXPECT_NEAR(points[1].second, 0.1, 1e-6);  // 0.001 in on the top curve
}

}  // namespace
}  // namespace korva
