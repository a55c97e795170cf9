// The pile-head stiffness matrix: the terms of a long elastic pile on a constant modulus against
// the head stiffnesses of a beam on an elastic foundation, the load levels, and the report
// section and plot records.
#include "lateral/head_stiffness_matrix.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "derived_fixture.hpp"
#include "run/run.hpp"
#include "verification_record.hpp"

namespace korva {
namespace {

using testing::constant_modulus_pile;
using testing::contains_block;
using testing::count_containing;
using testing::EngineRun;
using testing::lines_containing;
using testing::plot_reals;
using testing::with_stiffness_matrix;

constexpr double kEi = 29.0e6 * 2549.4;  // lb-in2
constexpr double kModulus = 50000.0;     // lb/in2

// Semi-infinite beam on a foundation of modulus k, lambda = (k / 4 EI)^(1/4): head flexibilities
// y = 2 lambda V / k + 2 lambda^2 M / k and theta = 2 lambda^2 V / k + 4 lambda^3 M / k, whose
// inverse gives K22 = k / lambda, K23 = K32 = k / (2 lambda^2), K33 = k / (2 lambda^3).
struct ClosedForm {
  double lambda = std::pow(kModulus / (4.0 * kEi), 0.25);
  double k22 = kModulus / lambda;
  double k23 = kModulus / (2.0 * lambda * lambda);
  double k33 = kModulus / (2.0 * lambda * lambda * lambda);
};

// The stiffness terms from a solver that answers with the closed-form head of the beam on an
// elastic foundation: every level gives the exact terms, the levels follow 0.1, log10 2, ...,
// 1 of the reference loads, and the twenty cases are numbered in order.
TEST(HeadStiffness, TermsFromALinearHeadSolverAreExactAtEveryLevel) {
  const ClosedForm exact;
  const double l = exact.lambda;
  std::vector<int> casesSolved;
  const SolveHeadCase beam = [&](int caseNumber, const HeadConditions& head, double axialLoad) {
    casesSolved.push_back(caseNumber);
    EXPECT_EQ(axialLoad, 250.0);
    if (head.loadType == kShearAndSlope) {
      const double shear = head.condition1;
      const double moment = -shear / (2.0 * l);  // the moment that holds the slope at zero
      return HeadResponse{l * shear / kModulus, 0.0, moment, shear};
    }
    EXPECT_EQ(head.loadType, kDeflectionAndMoment);
    const double moment = head.condition2;
    const double shear = -l * moment;  // the shear that holds the deflection at zero
    return HeadResponse{0.0, 2.0 * l * l * l * moment / kModulus, moment, shear};
  };
  const HeadStiffness k = head_stiffness({1000.0, 5000.0, 250.0}, beam);
  ASSERT_EQ(k.count, kStiffnessLevels);
  for (int level = 1; level <= kStiffnessLevels; ++level) {
    SCOPED_TRACE(level);
    const StiffnessLevel& s = k.levels[static_cast<size_t>(level)];
    const double factor = level == 1 ? 0.1 : std::log10(static_cast<double>(level));
    EXPECT_NEAR(s.shear, factor * 1000.0, 1e-6 * 1000.0);
    EXPECT_NEAR(s.moment, factor * 5000.0, 1e-6 * 5000.0);
    EXPECT_NEAR(s.k22, exact.k22, 1e-12 * exact.k22);
    EXPECT_NEAR(s.k32, exact.k23, 1e-12 * exact.k23);
    EXPECT_NEAR(s.k23, exact.k23, 1e-12 * exact.k23);
    EXPECT_NEAR(s.k33, exact.k33, 1e-12 * exact.k33);
  }
  std::vector<int> inOrder(2 * kStiffnessLevels);
  for (int i = 0; i < 2 * kStiffnessLevels; ++i) inOrder[static_cast<size_t>(i)] = i + 1;
  EXPECT_EQ(casesSolved, inOrder);
}

// Vanishing reference loads take 10 lbs and 100 in-lbs, or their SI equivalents.
TEST(HeadStiffness, ReferenceLoadsDefaultWhereTheFirstCaseHasNone) {
  LoadCaseSummary first;
  first.condition1 = 0.0;
  first.condition2 = 2.0e5;
  first.axialLoad = 75.0;
  const ReferenceLoads us = reference_loads(first, kUsCustomary);
  EXPECT_EQ(us.shear, 10.0);
  EXPECT_EQ(us.moment, 2.0e5);
  EXPECT_EQ(us.axialLoad, 75.0);
  first.condition2 = 0.0;
  const ReferenceLoads si = reference_loads(first, kSi);
  EXPECT_NEAR(si.shear, 10.0 * 0.0044482216, 1e-6 * si.shear);      // kN
  EXPECT_NEAR(si.moment, 100.0 * 1.12984829e-4, 1e-6 * si.moment);  // kN-m
}

TEST(HeadStiffness, LongElasticPileOnConstantModulusMatchesBeamOnElasticFoundation) {
  const ClosedForm exact;
  ASSERT_GT(exact.lambda * 100.0 * 12.0, 8.0);  // a long pile
  EngineRun engine;
  const auto out = engine.analyse(with_stiffness_matrix(
      constant_modulus_pile("100.0", 400, "1\n1, 1, 15000.0, 50000.0, 0.0, 1\n")));
  ASSERT_EQ(out.status, 0) << out.message;
  const HeadStiffness& s = engine.run().lateralResults.headStiffness;
  ASSERT_EQ(s.count, 10);
  const StiffnessLevel& first = s.levels[1];
  const char* name = "100 ft pipe pile, Es = 50,000 psi, 400 increments, level 1";
  testing::record_verification("head_stiffness", name, "K22", first.k22, exact.k22, "lb/in");
  testing::record_verification("head_stiffness", name, "K23", first.k23, exact.k23, "lb/rad");
  testing::record_verification("head_stiffness", name, "K32", first.k32, exact.k23, "in-lb/in");
  testing::record_verification("head_stiffness", name, "K33", first.k33, exact.k33, "in-lb/rad");
  for (int k = 1; k <= 10; ++k) {
    const StiffnessLevel& level = s.levels[static_cast<size_t>(k)];
    // Within the discretisation error of 400 increments (h lambda = 0.017).
    EXPECT_NEAR(level.k22, exact.k22, 0.002 * exact.k22) << "level " << k;
    EXPECT_NEAR(level.k33, exact.k33, 0.002 * exact.k33) << "level " << k;
    EXPECT_NEAR(level.k32, exact.k23, 0.005 * exact.k23) << "level " << k;
    EXPECT_NEAR(level.k23, exact.k23, 0.005 * exact.k23) << "level " << k;
    EXPECT_NEAR(level.k23, level.k32, 0.001 * level.k32) << "level " << k;
    // A linear soil gives the same terms at every level.
    EXPECT_NEAR(level.k22, s.levels[1].k22, 1e-6 * s.levels[1].k22);
  }
}

TEST(HeadStiffness, LoadLevelsFollowTheFirstLoadCaseOrTheDefaults) {
  struct Case {
    const char* loads;
    double shear;   // reference shear, lb
    double moment;  // reference moment, in-lb
  };
  // Load case 1 with shear 0 and moment 0: 10 lb and 100 in-lb. Its conditions are used as
  // they stand whatever the load type (type 4: a deflection of 0.5 in as the "shear").
  const Case cases[] = {{"1\n1, 1, 0.0, 0.0, 0.0, 1\n", 10.0, 100.0},
                        {"1\n1, 1, 2000.0, 30000.0, 0.0, 1\n", 2000.0, 30000.0},
                        {"1\n1, 4, 0.5, 0.0, 0.0, 1\n", 0.5, 100.0}};
  for (const Case& c : cases) {
    EngineRun engine;
    const auto out =
        engine.analyse(with_stiffness_matrix(constant_modulus_pile("60.0", 100, c.loads)));
    ASSERT_EQ(out.status, 0) << c.loads;
    const HeadStiffness& s = engine.run().lateralResults.headStiffness;
    EXPECT_DOUBLE_EQ(s.levels[1].shear, 0.10000000149011612 * c.shear);
    EXPECT_DOUBLE_EQ(s.levels[2].shear, 0.3010299956639812 * c.shear);
    EXPECT_DOUBLE_EQ(s.levels[10].shear, c.shear);
    EXPECT_DOUBLE_EQ(s.levels[5].moment, 0.6989700043360189 * c.moment);
    // The fixed-head cases rotate not at all; the held head does not move.
    const auto plot = lines_containing(out.plotLines(), "Line 14:");
    ASSERT_EQ(plot.size(), 10U);
    for (const auto& record : plot) {
      const auto v = plot_reals(record, 8);
      EXPECT_NEAR(v[2], std::fabs(v[0] / v[6]), 1e-6 * v[2]) << record;  // K22 = |V / y|
      EXPECT_NEAR(v[5], std::fabs(v[1] / v[7]), 1e-6 * v[5]) << record;  // K33 = |M / theta|
    }
  }
}

TEST(HeadStiffness, NonlinearSoilStiffensLessThanTheLoadGrows) {
  // Soft clay: doubling the reference shear doubles the imposed shears but does not halve K22.
  const std::string base = testing::with_single_case(
      with_stiffness_matrix(testing::soft_clay_example()), "1, 1, 15000.0, 0.0, 50000.0, 1\n");
  const std::string doubled = testing::with_single_case(
      with_stiffness_matrix(testing::soft_clay_example()), "1, 1, 30000.0, 0.0, 50000.0, 1\n");
  EngineRun first;
  EngineRun second;
  ASSERT_EQ(first.analyse(base).status, 0);
  ASSERT_EQ(second.analyse(doubled).status, 0);
  const auto& a = first.run().lateralResults.headStiffness.levels;
  const auto& b = second.run().lateralResults.headStiffness.levels;
  EXPECT_DOUBLE_EQ(b[10].shear, 2.0 * a[10].shear);
  EXPECT_LT(b[10].k22, a[10].k22);
  EXPECT_GT(b[10].k22, 0.5 * a[10].k22);
  // Softening with the load level.
  for (int k = 2; k <= 10; ++k) EXPECT_LT(a[k].k22, a[k - 1].k22) << "level " << k;
}

TEST(HeadStiffness, ReportSectionAndPlotRecords) {
  EngineRun engine;
  const auto out = engine.analyse(
      with_stiffness_matrix(constant_modulus_pile("60.0", 100, "1\n1, 1, 0.0, 0.0, 0.0, 1\n")));
  ASSERT_EQ(out.status, 0);
  const auto report = out.reportLines();
  const std::string dashes(80, '-');
  const std::string rule =
      "  ------------  --------------  --------------  --------------  --------------";
  EXPECT_TRUE(contains_block(
      report,
      {"", "", dashes, "                  Computed Pile-head Stiffness Matrix Values",
       "                    K22, K23, K32, K33 for Pile  Head", dashes, "", "",
       "    Pile-Top       Pile-Top        Pile-Top                                   ",
       "   Deflection   Shear Reaction   Moment React.       K22              K32     ",
       "     inches          lbs            in-lbs          lb/in.         in-lb/in.  ", rule}));
  EXPECT_TRUE(contains_block(
      report,
      {"", "    Pile-Top       Pile-Top        Pile-Top                                  ",
       "    Rotation     Shear React.    Moment React.       K23              K33    ",
       "     radians          lbs            in-lbs         lb/rad         in-lb/rad ", rule}));
  EXPECT_TRUE(contains_block(
      report,
      {"", "  K22 = abs(Shear Reaction/Top y)", "  K23 = abs(Shear Reaction/Top Rotation)",
       "  K32 = abs(Moment Reaction/Top y)", "  K33 = abs(Moment Reaction/Top Rotation)", "", ""}));
  // Row 1 of the deflection table: the shear of level 1 is 0.1 (single precision) x 10 lb, in a
  // 16-column field with 9 decimals (above 10^(9-16) and at most 10000).
  const auto shearCell = [](const std::string& row) { return row.substr(14, 16); };
  const size_t first =
      static_cast<size_t>(std::find(report.begin(), report.end(), rule) - report.begin()) + 1;
  ASSERT_LT(first + 9, report.size());
  EXPECT_EQ(shearCell(report[first]), "     1.000000015");
  EXPECT_EQ(shearCell(report[first + 9]), "    10.000000000");
  // Plot: ten Line 14 records, the label two blanks after the eight numbers.
  const auto plot = lines_containing(out.plotLines(), "Line 14:");
  ASSERT_EQ(plot.size(), 10U);
  EXPECT_EQ(plot[0].substr(120), "  Line 14: V, M, K22, K23, K32, K33, ytop, theta");
  EXPECT_EQ(plot[9].substr(0, 30), "  1.0000000E+01  1.0000000E+02");
  // The stiffness solutions write no load-case records of their own.
  EXPECT_EQ(count_containing(out.plotLines(), "): nodal depth, y, M, V, p, EI"), 101U);
  EXPECT_EQ(count_containing(report, "Computed Values of Pile Loading and Deflection"), 1U);
  EXPECT_EQ(count_containing(out.messageLines(), "Analysis Case 20,"), 6U);
}

}  // namespace
}  // namespace korva
