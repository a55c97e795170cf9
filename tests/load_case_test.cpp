// Whole load cases through the engine: the iteration, its limits and errors, the plot records of
// the cases, and the lateral response of a pile on a constant soil modulus against the
// beam-on-elastic-foundation solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "run/run.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::contains_block;
using testing::EngineRun;

constexpr double kModulus = 29.0e6;  // psi
constexpr double kInertia = 2549.4;  // in^4
constexpr double kLengthFt = 60.0;

struct PileInput {
  int increments = 100;
  int maxIterations = 100;
  std::string layers = "1\n17, 0.0, 70.0\n";  // one layer without p-y curve: Es stays 50000
  std::string loads = "1\n1, 1, 15000.0, 0.0, 0.0, 1\n";
};

std::string pile_file(const PileInput& in) {
  return "KORVAP6\nTITLE\nElastic pipe\n\n\n\n\nOPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix "
         "NO\n"
         "UseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\nComputeEIOnly NO\n"
         "Loading STATIC     0\nMaxIter " +
         std::to_string(in.maxIterations) + "\nMaxDefl 50.0\nTolerance 0.00001\nIncrements " +
         std::to_string(in.increments) +
         "\nPrintSummaryOnly NO\nPrintInc 10\nPrintPYCurves NO\nComputeInteraction NO\n"
         "SECTIONS\n1\n1\n11\n60.0\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n36.91\n36.91\n2549.4\n"
         "2549.4\nSOIL LAYERS\n" +
         in.layers + "LOADING\n" + in.loads + "0\nEND\n";
}

size_t count_prefix(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

// Beam on a constant foundation modulus k: lambda = (k / 4 EI)^(1/4).
double lambda(double k) {
  return std::pow(k / (4.0 * kModulus * kInertia), 0.25);
}

TEST(LateralResponse, LongPileOnConstantModulusMatchesClosedForm) {
  const double k = 50000.0;  // lb/in2, the initial modulus kept by a layer without p-y curve
  const double v = 15000.0;
  const double l = lambda(k);
  ASSERT_GT(l * kLengthFt * 12.0, 4.0);  // long pile
  struct Case {
    const char* loads;
    double headDeflection;
    double maxMoment;  // magnitude
  };
  // Free head: y0 = 2 V lambda / k, Mmax = 0.3224 V / lambda (at lambda x = pi / 4).
  // Fixed head: y0 = V lambda / k, Mmax = V / (2 lambda) at the head.
  const Case cases[] = {
      {"1\n1, 1, 15000.0, 0.0, 0.0, 1\n", 2.0 * v * l / k,
       v / l * std::exp(-M_PI / 4.0) * std::sin(M_PI / 4.0)},
      {"1\n1, 2, 15000.0, 0.0, 0.0, 1\n", v * l / k, v / (2.0 * l)},
  };
  for (const auto& c : cases) {
    PileInput in;
    in.increments = 400;
    in.loads = c.loads;
    EngineRun engine;
    const auto out = engine.analyse(pile_file(in));
    ASSERT_EQ(out.status, 0) << out.report;
    const LoadCaseSummary& s = engine.run().lateralResults.cases[1];
    EXPECT_NEAR(s.headDeflection, c.headDeflection, 0.005 * c.headDeflection) << c.loads;
    EXPECT_NEAR(std::fabs(s.maxMoment), c.maxMoment, 0.005 * c.maxMoment) << c.loads;
    EXPECT_TRUE(
        contains_block(out.reportLines(), {"",
                                           "Output Verification: Computed forces and "
                                           "moments are within specified convergence limits.",
                                           ""}));
  }
}

TEST(LoadCaseLoop, LinearCaseStillRunsSixIterations) {
  PileInput in;
  in.maxIterations = 30;
  EngineRun engine;
  const auto out = engine.analyse(pile_file(in));
  ASSERT_EQ(out.status, 0);
  const auto messages = out.messageLines();
  EXPECT_EQ(count_prefix(messages, "Analysis Case 1,   Iteration "), 6U);
  EXPECT_EQ(messages[count_prefix(messages, "") - 1], "");
  EXPECT_TRUE(contains_block(messages,
                             {"Convergence Criteria Met", "Completed Analysis            1", ""}));
  // Iterations reach the report only above the limit minus five.
  EXPECT_EQ(count_prefix(out.reportLines(), "Y(top) = "), 0U);
  EXPECT_EQ(engine.run().lateralResults.cases[1].iterations, 6);
}

TEST(LoadCaseLoop, PlotRecordsOfTheCases) {
  PileInput in;
  in.loads = "2\n1, 1, 15000.0, 0.0, 0.0, 1\n2, 4, 0.5, 0.0, 0.0, 1\n";
  EngineRun engine;
  const auto out = engine.analyse(pile_file(in));
  ASSERT_EQ(out.status, 0);
  const auto plot = out.plotLines();
  EXPECT_EQ(count_prefix(plot, "Line 6 : number of output p-y curves"), 1U);
  EXPECT_EQ(count_prefix(plot, "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI"), 1U);
  EXPECT_EQ(count_prefix(plot, "): nodal depth, y, M, V, p, EI"), 202U);
  EXPECT_EQ(count_prefix(plot, "Line 11:"), 2U);
  EXPECT_EQ(
      count_prefix(plot, "Line 13: TopV(lbs), TopY(in), Mmax(in-lbs), Vmax(lbs), Rotation(rad)"),
      2U);
  // Order: Line 1, Line 2, Line 3 group of the elastic section, then case 1: Line 6, Line 9,
  // 101 Line 10, Line 11.
  const auto line6 = std::find_if(plot.begin(), plot.end(), [](const std::string& l) {
    return l.find("Line 6 :") != std::string::npos;
  });
  ASSERT_NE(line6, plot.end());
  EXPECT_EQ(*line6, "    0" + std::string(75, ' ') + "Line 6 : number of output p-y curves");
  EXPECT_EQ(*(line6 + 1), "    2  101    1" + std::string(65, ' ') +
                              "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI");
  EXPECT_NE((line6 + 2)->find("Line 10(  1): nodal depth, y, M, V, p, EI"), std::string::npos);
  EXPECT_NE((line6 + 102)->find("Line 10(101): nodal depth, y, M, V, p, EI"), std::string::npos);
  EXPECT_EQ(*(line6 + 103),
            "    0" + std::string(75, ' ') +
                "Line 11: Num. points on Ytop vs. Length curve for load case            1");
}

TEST(LoadCaseLoop, ThinLayerEndsTheRunAfterTheFirstIteration) {
  PileInput in;
  // 2 in layer between 10 ft and 10.1667 ft: no node of the 7.2 in grid lies inside it.
  in.layers = "3\n17, 0.0, 10.0\n17, 10.0, 10.1667\n17, 10.1667, 70.0\n";
  EngineRun engine;
  const auto out = engine.analyse(pile_file(in));
  EXPECT_EQ(out.status, 229);
  EXPECT_EQ(count_prefix(out.messageLines(), "Iteration "), 1U);
  EXPECT_TRUE(
      contains_block(out.reportLines(), {"", "The analysis ended due to a runtime error. ", ""}));
}

TEST(ResponseSummary, OneRowPerLoadCase) {
  PileInput in;
  in.loads = "3\n1, 1, 15000.0, 0.0, 0.0, 1\n2, 4, 0.5, 0.0, 0.0, 1\n3, 5, 0.25, 0.0, 0.0, 1\n";
  EngineRun engine;
  const auto out = engine.analyse(pile_file(in));
  ASSERT_EQ(out.status, 0);
  const auto lines = out.reportLines();
  const auto heading =
      std::find(lines.begin(), lines.end(), std::string(27, ' ') + "Summary of Pile Response(s)");
  ASSERT_NE(heading, lines.end());
  const auto dashes =
      std::find(heading, lines.end(),
                "----  ----  --------------  --------------  -------------  -------------  "
                "-------------  -------------  -------------");
  ASSERT_NE(dashes, lines.end());
  EXPECT_TRUE((dashes + 1)->starts_with("  1     1   V =     15000.  M =      0.000"));
  EXPECT_TRUE((dashes + 2)->starts_with("  2     4   y =     0.5000  M =      0.000"));
  EXPECT_TRUE((dashes + 3)->starts_with("  3     5   y =     0.2500  S =      0.000"));
  // Axial load (W = 15, 7 decimals for zero) and the imposed head deflection of case 2 (W = 15,
  // 8 decimals).
  EXPECT_EQ((dashes + 2)->substr(42, 30), "      0.0000000     0.50000000");
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

// An elastic-plastic pile (type 12) whose plastic moment is reached under the load: the node
// stiffness drops where the moment would exceed Mp, so the moments stay near Mp.
TEST(ElasticPlasticPile, MomentsAreCappedNearThePlasticMoment) {
  const double plasticMoment = 900000.0;  // in-lb, below the elastic maximum of about 1.15e6
  PileInput input;
  input.maxIterations = 1000;  // a plastic hinge converges slowly under secant stiffnesses
  std::string text = pile_file(input);
  const std::string elastic = "11\n60.0\n3\n29000000.0\n";
  const std::string plastic = "12\n60.0\n3\n29000000.0\n" + std::to_string(plasticMoment) + "\n" +
                              std::to_string(plasticMoment) + "\n";
  text.replace(text.find(elastic), elastic.size(), plastic);
  text.replace(text.find("1\n17, 0.0, 70.0\n"), 16,
               "1\n1, 0.0, 70.0\n55.0, 400.0, 0.02\n62.0, 1200.0, 0.01\n");
  EngineRun engine;
  const auto out = engine.analyse(text);
  ASSERT_EQ(out.status, 0) << out.message;
  const LoadCaseSummary& s = engine.run().lateralResults.cases[1];
  EXPECT_LT(std::fabs(s.maxMoment), 1.05 * plasticMoment);
  EXPECT_GT(std::fabs(s.maxMoment), 0.95 * plasticMoment);
  EXPECT_NE(out.plot.find("Line 3 : Total number of axial thrusts for elastic-plastic section"),
            std::string::npos);
  EXPECT_NE(out.report.find("Moment-curvature properties were derived from elastic-plastic section "
                            "properties"),
            std::string::npos);
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

TEST(NodeTable, PrintingIncrementAsLargeAsAnIntegerPrintsTheHeadOnly) {
  std::string text = pile_file(PileInput{});
  text.replace(text.find("PrintInc 10"), 11, "PrintInc 2147483647");
  EngineRun engine;
  const auto out = engine.analyse(text);
  ASSERT_EQ(out.status, 0);
  const auto lines = out.reportLines();
  const std::string rule =
      "---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- "
      "---------- ----------";
  const auto at = std::find(lines.begin(), lines.end(), rule);
  ASSERT_NE(at, lines.end());
  EXPECT_TRUE((at + 1)->starts_with("      0.00 "));  // node 1 at the head
  EXPECT_EQ(*(at + 2), "");
}

}  // namespace
}  // namespace korva
