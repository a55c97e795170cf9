// Whole runs with the rock, liquefied sand, cemented silt, loess, Piedmont, elastic subgrade and
// user-curve criteria: each warning reaches the summary and the return value, each input error of
// these criteria ends the run with its key, and a long pile in an elastic subgrade deflects as the
// closed-form beam on an elastic foundation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "output/warning_texts.hpp"
#include "tests/run_fixture.hpp"
#include "tests/verification_record.hpp"

namespace korva {
namespace {

using testing::EngineRun;
using testing::RunOutput;

// Every run in these tests must print this line exactly once, as a check that the solution
// converged.
constexpr std::string_view kVerified =
    "Output Verification: Computed forces and moments are within specified convergence limits.";

// An elastic pipe pile 50 ft (15 m) long, 24 in (600 mm) wide, in 100 increments, under one
// shear load at the head (10 kips or 50 kN unless given), in the given soil layers.
std::string pile_input(const std::string& units, const std::string& soil,
                       const std::string& loading = "STATIC     0", double shear = 0.0) {
  // A shear of 0.0 means the default: 50 for SI and 10000 for US customary. The section block and
  // the deflection and tolerance limits also switch on the units.
  const bool si = units == "SI";
  if (shear == 0.0) shear = si ? 50.0 : 10000.0;
  const std::string section =
      si ? "15.0\n3\n200000000.0\n600.0\n600.0\n12.0\n12.0\n22167.08\n22167.08\n958422000.0\n"
           "958422000.0\n"
         : "50.0\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n36.91\n36.91\n2549.4\n2549.4\n";
  // std::to_string writes the shear with six decimals, for example 10000.000000.
  return "KORVAP6\nTITLE\nCriteria run\n\n\n\n\nOPTIONS\nUnits " + units +
         "\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
         "ComputeEIOnly NO\nLoading " +
         loading + "\nMaxIter 100\n" +
         (si ? "MaxDefl 1.27\nTolerance 2.54E-7\n" : "MaxDefl 50.0\nTolerance 0.00001\n") +
         "Increments 100\nPrintSummaryOnly NO\nPrintInc 10\nPrintPYCurves NO\n"
         "ComputeInteraction NO\nSECTIONS\n1\n1\n11\n" +
         section + "SOIL LAYERS\n" + soil + "LOADING\n1\n1, 1, " + std::to_string(shear) +
         ", 0.0, 0.0, 1\n0\nEND\n";
}

// The first line starting with the label is parsed from just after its first '='. A missing label
// gives NaN, so a later EXPECT_NEAR fails instead of throwing.
double report_value(const std::vector<std::string>& report, std::string_view label) {
  const auto line = std::find_if(report.begin(), report.end(),
                                 [&](const std::string& l) { return l.starts_with(label); });
  if (line == report.end()) return std::nan("");
  return std::stod(line->substr(line->find('=') + 1));
}

// Each case is one layer whose values should trigger exactly one warning code, run in US customary
// or SI units.
TEST(RockAndStiffnessCriteriaRuns, EachWarningReachesTheSummaryAndTheReturnValue) {
  struct Case {
    int code;
    const char* units;
    const char* soil;
  };
  const Case cases[] = {
      {308, "USCS", "1\n9, 0.0, 60.0\n140.0, 3000.0\n140.0, 3000.0\n"},
      {3071, "USCS",
       "1\n8, 0.0, 60.0\n130.0, 80.0, 20000.0, 50.0, 0.0002\n"
       "130.0, 80.0, 20000.0, 50.0, 0.0002\n"},
      {3072, "USCS",
       "1\n8, 0.0, 60.0\n130.0, 1200.0, 20000.0, 50.0, 0.0002\n"
       "130.0, 1200.0, 20000.0, 50.0, 0.0002\n"},
      {3073, "SI",
       "1\n8, 0.0, 20.0\n20.0, 500.0, 140000.0, 50.0, 0.0002\n"
       "20.0, 500.0, 140000.0, 50.0, 0.0002\n"},
      {3074, "SI",
       "1\n8, 0.0, 20.0\n20.0, 8000.0, 140000.0, 50.0, 0.0002\n"
       "20.0, 8000.0, 140000.0, 50.0, 0.0002\n"},
      {316, "USCS",
       "1\n8, 0.0, 60.0\n130.0, 500.0, 20000.0, 50.0, 0.00001\n"
       "130.0, 500.0, 20000.0, 50.0, 0.00001\n"},
      {317, "USCS",
       "1\n8, 0.0, 60.0\n130.0, 500.0, 20000.0, 50.0, 0.001\n"
       "130.0, 500.0, 20000.0, 50.0, 0.001\n"},
  };
  for (const Case& c : cases) {
    EngineRun engine;
    const RunOutput out = engine.analyse(pile_input(c.units, c.soil));
    // A warning ends the run normally but returns the negated code, for example -308. Input errors
    // in the next test return positive values.
    EXPECT_EQ(out.status, -c.code) << c.code << "\n" << out.report;
    const std::vector<std::string> report = out.reportLines();
    EXPECT_EQ(std::count(report.begin(), report.end(), std::string(kVerified)), 1) << c.code;
    // The warning text is expected to begin two lines after this header line, one report line per
    // element of warning_text.
    const auto count = std::find_if(report.begin(), report.end(), [](const std::string& l) {
      return l.starts_with("The following warning was reported ");
    });
    ASSERT_NE(count, report.end()) << c.code;
    const auto text = warning_text(c.code);
    ASSERT_FALSE(text.empty()) << c.code;
    // This guard keeps count[2 + i] inside the report before the lines are compared.
    ASSERT_GE(static_cast<size_t>(report.end() - count), text.size() + 2) << c.code;
    for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(count[2 + static_cast<long>(i)], text[i]);
  }
}

// The status is not always the number in the key. INP00062, INP00072, INP00048, INP00074 and
// INP00075 give 100 plus the key number, while INP00163 and INP00170 give the key number itself.
TEST(RockAndStiffnessCriteriaRuns, InputErrorsOfTheCriteriaEndTheRun) {
  struct Case {
    const char* key;
    int32_t status;
    const char* units;
    const char* soil;
    const char* loading;
  };
  const Case cases[] = {
      {"INP00062", 162, "USCS",
       "1\n8, 0.0, 60.0\n130.0, 0.0, 20000.0, 50.0, 0.0002\n130.0, 0.0, 20000.0, 50.0, 0.0002\n",
       "STATIC     0"},
      {"INP00163", 163, "USCS",
       "1\n8, 0.0, 60.0\n130.0, 500.0, 20000.0, 50.0, 0.0\n130.0, 500.0, 20000.0, 50.0, 0.0\n",
       "STATIC     0"},
      {"INP00170", 170, "USCS", "1\n12, 0.0, 60.0\n100.0, 20000.0\n100.0, 20000.0\n",
       "CYCLIC    12"},
      {"INP00072", 172, "GENERAL", "1\n7, 0.0, 60.0\n0.05\n0.05\n", "STATIC     0"},
      {"INP00048", 148, "USCS",
       "1\n11, 0.0, 60.0\n110.0, 0.0, 30.0, 0.0, 0.0\n110.0, 0.0, 30.0, 0.0, 0.0\n",
       "STATIC     0"},
      {"INP00074", 174, "USCS",
       "1\n10, 0.0, 60.0\n120.0, 0, 20.0, 0.0, 0.0, 0.0\n120.0, 0, 20.0, 0.0, 0.0, 0.0\n",
       "STATIC     0"},
      {"INP00075", 175, "USCS",
       "1\n14, 0.0, 60.0\n110.0, 3\n0.0, 0.0\n0.5, 100.0\n0.5, 200.0\n110.0, 2\n0.0, 0.0\n1.0, "
       "100.0\n",
       "STATIC     0"},
  };
  for (const Case& c : cases) {
    EngineRun engine;
    const RunOutput out = engine.analyse(pile_input(c.units, c.soil, c.loading));
    EXPECT_EQ(out.status, c.status) << c.key << "\n" << out.report;
    EXPECT_NE(out.report.find(std::string("ended prematurely due to input error number ") + c.key),
              std::string::npos)
        << c.key;
  }
}

// The top user curve repeats y = 0.5 at points 2 and 3. The error block must name the layer and
// the point pair.
TEST(RockAndStiffnessCriteriaRuns, UnusableUserCurveIsNamedInTheError) {
  EngineRun engine;
  const RunOutput out = engine.analyse(pile_input(
      "USCS",
      "1\n14, 0.0, 60.0\n110.0, 3\n0.0, 0.0\n0.5, 100.0\n0.5, 200.0\n110.0, 2\n0.0, 0.0\n1.0, "
      "100.0\n"));
  const std::vector<std::string> expected = {
      "**** Input Data Error No. 75 ****",
      "",
      "Problem:  The user-input p-y curve at the top of layer 1 cannot be used:",
      "          its deflections do not increase from point 2 to point 3.",
  };
  EXPECT_TRUE(testing::contains_block(out.reportLines(), expected)) << out.report;
}

// A 50 ft pile of E I = 29e6 x 2549.4 lb in2 in an elastic subgrade of 100 pci (k = 2400 psi for
// the 24 in width) is long (beta L = 5.7): under a head shear V the closed-form beam on an elastic
// foundation gives y0 = 2 V beta / k and Mmax = V / beta e^(-pi/4) sin(pi/4) at pi / (4 beta).
TEST(RockAndStiffnessCriteriaRuns, ElasticSubgradeMatchesTheBeamOnElasticFoundation) {
  EngineRun engine;
  const double shear = 10000.0;
  const RunOutput out = engine.analyse(
      pile_input("USCS", "1\n13, 0.0, 60.0\n110.0, 100.0\n110.0, 100.0\n", "STATIC     0", shear));
  ASSERT_EQ(out.status, 0) << out.report;
  const std::vector<std::string> report = out.reportLines();
  EXPECT_EQ(std::count(report.begin(), report.end(), std::string(kVerified)), 1);
  const double k = 100.0 * 24.0;
  // k / (4 E I) = 2400 / 2.957e11 = 8.12e-9, so beta is about 0.00949 per in. That gives y0 of
  // about 0.0791 in, Mmax of about 3.40e5 in-lb, and a depth of the largest moment of about 82.8
  // in.
  const double beta = std::pow(k / (4.0 * 29.0e6 * 2549.4), 0.25);
  const double pi = std::numbers::pi;
  const double y0 = 2.0 * shear * beta / k;
  const double mMax = shear / beta * std::exp(-pi / 4.0) * std::sin(pi / 4.0);
  const char* name = "50 ft pipe pile, elastic subgrade 100 pci, V = 10 kips";
  // The computed and closed-form values are recorded with their unit for each of the three
  // quantities, separately from the pass or fail checks below.
  testing::record_verification("whole_run", name, "head deflection",
                               report_value(report, "Pile-head deflection"), y0, "in");
  testing::record_verification("whole_run", name, "largest moment",
                               report_value(report, "Maximum bending moment"), mMax, "in-lb");
  testing::record_verification("whole_run", name, "depth of the largest moment",
                               report_value(report, "Depth of maximum bending moment"),
                               pi / (4.0 * beta), "in");
  EXPECT_NEAR(report_value(report, "Pile-head deflection"), y0, 0.005 * y0);
  EXPECT_NEAR(report_value(report, "Maximum bending moment"), mMax, 0.01 * mMax);
  // The 6 in tolerance is one increment of the 600 in pile divided into 100, because the largest
  // moment is reported at a node.
  EXPECT_NEAR(report_value(report, "Depth of maximum bending moment"), pi / (4.0 * beta), 6.0);
}

}  // namespace
}  // namespace korva
