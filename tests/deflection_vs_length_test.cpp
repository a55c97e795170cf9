// Pile-head deflection versus pile length: the trial lengths and their stop rule, the flattening
// of the curve beyond the critical length, every trial equal to an ordinary analysis of a pile of
// that length, and the report table and plot records Line 11 and Line 12.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "derived_fixture.hpp"
#include "report/number_format.hpp"
#include "run/run.hpp"

namespace korva {
namespace {

using testing::constant_modulus_pile;
using testing::contains_block;
using testing::count_containing;
using testing::EngineRun;
using testing::lines_containing;
using testing::plot_reals;
using testing::replace_line;
using testing::soft_clay_example;
using testing::with_single_case;

// The soft clay example with load case 1 only, marked for the trials (code 0).
std::string soft_clay_with_trials(const std::string& lengthFt = "60.0") {
  std::string text = with_single_case(soft_clay_example(), "1, 1, 15000.0, 0.0, 50000.0, 0\n");
  return replace_line(text, "60.0", lengthFt);
}

TEST(DeflectionVsLength, TrialLengthsStopAtFivePercentOfTheInputLength) {
  // Ground surface at the head, L0 = 100 ft: trials 0 to 18 (the shortest 10 ft); trial 19
  // (nominally 5 ft) falls just below 0.05 L0 with the single-precision factor.
  EngineRun engine;
  const auto out =
      engine.analyse(constant_modulus_pile("100.0", 100, "1\n1, 1, 1000.0, 0.0, 0.0, 0\n"));
  ASSERT_EQ(out.status, 0) << out.message;
  const DeflectionVsLength& curve = engine.run().lateralResults.lengthCurves[1];
  ASSERT_EQ(curve.count, 19);
  EXPECT_DOUBLE_EQ(curve.trials[1].pileLength, 1200.0);
  EXPECT_DOUBLE_EQ(curve.trials[19].pileLength, (1.0 - 18 * 0.05000000074505806) * 1200.0);
}

TEST(DeflectionVsLength, FlatBeyondTheCriticalLengthAndRisingBelowIt) {
  // Constant modulus 50000 lb/in2, lambda = 0.0203 /in: a pile longer than about 4 / lambda
  // (16 ft) behaves as an infinitely long one.
  const double lambda = std::pow(50000.0 / (4.0 * 29.0e6 * 2549.4), 0.25);
  EngineRun engine;
  const auto out =
      engine.analyse(constant_modulus_pile("60.0", 100, "1\n1, 1, 15000.0, 0.0, 0.0, 0\n"));
  ASSERT_EQ(out.status, 0) << out.message;
  const DeflectionVsLength& curve = engine.run().lateralResults.lengthCurves[1];
  ASSERT_EQ(curve.count, 19);
  // Infinitely long pile: y = 2 V lambda / k; the trials differ from it by the discretisation
  // error of their increment, which shrinks with the length (100 increments each).
  const double longPile = 2.0 * 15000.0 * lambda / 50000.0;
  const double full = curve.trials[1].headDeflection;
  for (int k = 1; k <= curve.count; ++k) {
    const LengthTrial& t = curve.trials[static_cast<size_t>(k)];
    if (k > 1) {
      EXPECT_GE(t.headDeflection, curve.trials[static_cast<size_t>(k - 1)].headDeflection)
          << "trial " << k;
    }
    if (lambda * t.pileLength > 5.0) {
      EXPECT_NEAR(t.headDeflection, longPile, 0.006 * longPile) << "trial " << k;
    }
    EXPECT_NEAR(t.maxShear, 15000.0, 1e-6) << "trial " << k;  // the head shear, largest
  }
  // The shortest pile (6 ft, lambda L = 1.5) moves nearly as a rigid body: y = 4 V / (k L).
  const LengthTrial& shortest = curve.trials[19];
  const double rigid = 4.0 * 15000.0 / (50000.0 * shortest.pileLength);
  EXPECT_GT(shortest.headDeflection, 1.4 * full);
  EXPECT_NEAR(shortest.headDeflection, rigid, 0.05 * rigid);
}

TEST(DeflectionVsLength, EveryTrialEqualsAnOrdinaryAnalysisOfThatLength) {
  EngineRun trials;
  ASSERT_EQ(trials.analyse(soft_clay_with_trials()).status, 0);
  const DeflectionVsLength& curve = trials.run().lateralResults.lengthCurves[1];
  ASSERT_GE(curve.count, 16);
  for (const int k : {1, 5, 11, 14, 16}) {
    const LengthTrial& t = curve.trials[static_cast<size_t>(k)];
    EngineRun ordinary;
    const std::string lengthFt = fmt::format("{:.17g}", t.pileLength / 12.0);
    const auto out = ordinary.analyse(replace_line(soft_clay_with_trials(lengthFt),
                                                   "1, 1, 15000.0, 0.0, 50000.0, 0",
                                                   "1, 1, 15000.0, 0.0, 50000.0, 1"));
    ASSERT_EQ(out.status, 0) << lengthFt;
    const LoadCaseSummary& s = ordinary.run().lateralResults.cases[1];
    EXPECT_NEAR(t.headDeflection, s.headDeflection, 1e-9 * std::fabs(s.headDeflection)) << k;
    EXPECT_NEAR(t.maxMoment, s.maxMoment, 1e-9 * std::fabs(s.maxMoment)) << k;
    EXPECT_NEAR(t.maxShear, s.maxShear, 1e-9 * std::fabs(s.maxShear)) << k;
  }
}

TEST(DeflectionVsLength, ReportTableAndPlotRecords) {
  EngineRun engine;
  const auto out = engine.analyse(soft_clay_with_trials());
  ASSERT_EQ(out.status, 0);
  const auto report = out.reportLines();
  const std::string dashes(80, '-');
  EXPECT_TRUE(contains_block(
      report,
      {"", "", dashes,
       "            Pile-head Deflection vs. Pile Length for Load Case            1", dashes, "",
       "Boundary Condition Type 1, Shear and Moment", "", "Shear      =          15000. lbs",
       "Moment     =              0. in-lb", "Axial Load =          50000. lbs", "", "",
       "   Pile       Pile Head       Maximum      Maximum",
       "  Length      Deflection      Moment        Shear ",
       "  inches        inches        ln-lbs          lbs ",
       "-----------  ------------  ------------  ------------"}));
  // The first row is the full length, whose values are the load case's own.
  const LoadCaseSummary& own = engine.run().lateralResults.cases[1];
  const auto header = std::find(report.begin(), report.end(),
                                "-----------  ------------  ------------  ------------");
  ASSERT_NE(header, report.end());
  EXPECT_EQ(*(header + 1), number_field(720.0, 10) + number_field(own.headDeflection, 14) +
                               number_field(own.maxMoment, 14) + number_field(own.maxShear, 14));
  const DeflectionVsLength& curve = engine.run().lateralResults.lengthCurves[1];
  const auto plot = out.plotLines();
  const auto line11 = lines_containing(plot, "Line 11:");
  ASSERT_EQ(line11.size(), 1U);
  EXPECT_EQ(line11[0], fmt::format("{:5d}", curve.count) + std::string(75, ' ') +
                           "Line 11: Num. points on Ytop vs. pile length curve for load case "
                           "           1");
  const auto line12 = lines_containing(plot, "Line 12:");
  ASSERT_EQ(line12.size(), static_cast<size_t>(curve.count));
  EXPECT_EQ(line12[0].substr(60), std::string(20, ' ') + "Line 12: pile length, Ytop, Mmax, Vmax");
  const auto last = plot_reals(line12.back(), 4);
  const LengthTrial& t = curve.trials[static_cast<size_t>(curve.count)];
  EXPECT_NEAR(last[0], t.pileLength, 1e-6 * t.pileLength);
  EXPECT_NEAR(last[1], t.headDeflection, 1e-6 * std::fabs(t.headDeflection));
  // The records follow the load case's Line 10 records.
  EXPECT_EQ(count_containing(plot, "): nodal depth, y, M, V, p, EI"), 101U);
}

TEST(DeflectionVsLength, HeadConditionsOfEveryLoadType) {
  struct Case {
    const char* row;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"1, 2, 15000.0, 0.0, 50000.0, 0\n",
       {"Boundary Condition Type 2, Shear and Slope", "", "Shear      =          15000. lbs",
        "Slope      =         0.00000 radians", "Axial Load =          50000. lbs"}},
      {"1, 3, 15000.0, 1.0E9, 50000.0, 0\n",
       {"Boundary Condition Type 3, Shear and Rotational Restraint", "",
        "Shear      =          15000. lbs", "Rot. Rest. =   1.0000000E+09 in-lb/Radian",
        "Axial Load =          50000. lbs"}},
      {"1, 4, 0.5, 0.0, 50000.0, 0\n",
       {"Boundary Condition Type 4, Deflection and Moment", "", "Deflection =         0.50000 in",
        "Moment     =              0. in-lb", "Axial Load =          50000. lbs"}},
      {"1, 5, 0.25, 0.0, 50000.0, 0\n",
       {"Boundary Condition Type 5, Deflection and Slope", "", "Deflection =         0.25000 in",
        "Slope      =         0.00000 radians", "Axial Load =          50000. lbs"}},
  };
  for (const Case& c : cases) {
    EngineRun engine;
    const auto out = engine.analyse(with_single_case(soft_clay_example(), c.row));
    ASSERT_EQ(out.status, 0) << c.row;
    EXPECT_TRUE(contains_block(out.reportLines(), c.lines)) << c.row;
  }
}

TEST(DeflectionVsLength, NoSuccessfulTrialSaysSoAndWritesLine11WithZero) {
  // The ground surface 57.5 ft below the head of a 60 ft pile: not even the full length leaves
  // 5 % of it in the ground beyond the trial, so there is no point on the curve.
  std::string text = constant_modulus_pile("60.0", 100, "1\n1, 1, 10.0, 0.0, 0.0, 0\n");
  text = replace_line(text, "17, 0.0, 200.0", "17, 57.5, 70.0");
  EngineRun engine;
  const auto out = engine.analyse(text);
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_TRUE(contains_block(
      out.reportLines(),
      {"Axial Load =              0. lbs", "", "",
       "No computations for top deflection vs. pile length were successful for this load case.", "",
       "Results of last two iterations:", ""}));
  EXPECT_EQ(lines_containing(out.plotLines(), "Line 11:")[0],
            "    0" + std::string(75, ' ') +
                "Line 11: Num. points on Ytop vs. pile length curve for load case            1");
  EXPECT_EQ(count_containing(out.plotLines(), "Line 12:"), 0U);
}

}  // namespace
}  // namespace korva
