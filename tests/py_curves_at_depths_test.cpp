// p-y curves at requested depths: the printed curve against the criterion's own curve (by hand
// mid-layer, and against the analysis at a node on a layer boundary), the order of the curves by
// layer, a layer without a criterion, and the rejected depths above the ground surface and below
// the pile tip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "derived_fixture.hpp"
#include "lateral/run_py_context.hpp"
#include "pycurves/py_generators.hpp"
#include "pycurves/soft_clay.hpp"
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
using testing::with_printed_depths;

struct PrintedCurve {
  double depth = 0.0;
  std::vector<double> y, p;
};

// The curves of the plot file: each Line 7 with the Line 8 records after it.
std::vector<PrintedCurve> printed_curves(const std::vector<std::string>& plot) {
  std::vector<PrintedCurve> curves;
  for (const auto& record : plot) {
    if (record.find("Line 7:") != std::string::npos) {
      curves.push_back({plot_reals(record, 1)[0], {}, {}});
    } else if (record.find("Line 8(") != std::string::npos && !curves.empty()) {
      const auto v = plot_reals(record, 2);
      curves.back().y.push_back(v[0]);
      curves.back().p.push_back(v[1]);
    }
  }
  return curves;
}

// E15.7 keeps eight significant digits.
void expect_same_value(double printed, double expected, const std::string& what) {
  EXPECT_NEAR(printed, expected, 1e-7 * std::fabs(expected) + 1e-12) << what;
}

TEST(PyCurvesAtDepths, MidLayerCurveIsTheSoftClayCurveOfItsProperties) {
  EngineRun engine;
  const auto out = engine.analyse(with_printed_depths(soft_clay_example(), {6.0}));
  ASSERT_EQ(out.status, 0) << out.message;
  const auto curves = printed_curves(out.plotLines());
  ASSERT_EQ(curves.size(), 1U);
  // 6 ft into layer 1: c = 400 + 200 x 6 / 15 = 480 psf, unit weight 55 pcf, epsilon50 0.02,
  // b = 24 in; Np = 3 + 0.0318287 x 72 / 3.33333 + 0.5 x 72 / 24 = 5.1875, pu = 415 lb/in and
  // y50 = 2.5 x 0.02 x 24 = 1.2 in.
  SoftClayParameters in;
  in.width = 24.0;
  in.strength = 480.0 / 144.0;
  in.unitWeight = 55.0 / 1728.0;
  in.strainFactor = 0.02;
  in.trueDepth = in.equivalentDepth = 72.0;
  const SoftClayCurve curve = soft_clay_curve(in);
  ASSERT_NEAR(curve.ultimate, 415.0, 1e-9);
  ASSERT_NEAR(curve.y50, 1.2, 1e-15);
  const PyCurve expected = soft_clay_printed_curve(curve, 72.0, 1.0, 1.0);
  EXPECT_DOUBLE_EQ(curves[0].depth, 72.0);
  ASSERT_EQ(curves[0].y.size(), 17U);
  for (size_t k = 1; k <= 17; ++k) {
    expect_same_value(curves[0].y[k - 1], expected.y[k], "y " + std::to_string(k));
    expect_same_value(curves[0].p[k - 1], expected.p[k], "p " + std::to_string(k));
  }
  expect_same_value(curves[0].p[5], 0.5 * 415.0, "p at y50");
  expect_same_value(curves[0].p[16], 415.0, "p at 8.4 y50");
}

TEST(PyCurvesAtDepths, CurveOnALayerBoundaryIsTheCurveTheAnalysisUsesThere) {
  // 15 ft is the boundary of the two clay layers and node 26 of the 100-increment grid; both
  // the printed curve and the analysis take it in the lower layer.
  EngineRun engine;
  const auto out = engine.analyse(with_printed_depths(soft_clay_example(), {15.0}));
  ASSERT_EQ(out.status, 0) << out.message;
  EXPECT_TRUE(contains_block(out.reportLines(), {"Soil Layer Number           =            2",
                                                 "Depth below pile head       =      180.000 in"}));
  const auto curves = printed_curves(out.plotLines());
  ASSERT_EQ(curves.size(), 1U);
  ASSERT_EQ(curves[0].y.size(), 17U);
  korva::Run& run = engine.run();
  NodeGrid& grid = run.pile.grid;
  constexpr int kNode = 26;
  ASSERT_DOUBLE_EQ(grid.distance[kNode], 180.0);
  ASSERT_EQ(grid.firstNode[2], kNode);
  // The analysis at the node, pushed to each printed deflection, meets the printed resistance.
  for (size_t k = 2; k < 17; ++k) {
    grid.deflection[kNode] = curves[0].y[k];
    RunPyContext context(run);
    generate_py_curves(*context, 2);
    expect_same_value(curves[0].p[k], -grid.soilReaction[kNode], "point " + std::to_string(k + 1));
  }
}

TEST(PyCurvesAtDepths, CurvesFollowTheLayersFromTheHeadDown) {
  // Listed out of order: the curves are numbered from the head down, layer by layer.
  EngineRun engine;
  const auto out = engine.analyse(with_printed_depths(soft_clay_example(), {30.0, 6.0}));
  ASSERT_EQ(out.status, 0) << out.message;
  const auto plot = out.plotLines();
  EXPECT_EQ(lines_containing(plot, "Line 6 :")[0],
            "    2" + std::string(75, ' ') + "Line 6 : number of output p-y curves");
  const auto line7 = lines_containing(plot, "Line 7:");
  ASSERT_EQ(line7.size(), 2U);
  EXPECT_EQ(line7[0], "  7.2000000E+01   17" + std::string(60, ' ') +
                          "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. "
                          "           1");
  EXPECT_EQ(line7[1].substr(0, 20), "  3.6000000E+02   17");
  EXPECT_EQ(count_containing(plot, "): y, p, for soft clay"), 34U);
  const auto layers = lines_containing(out.reportLines(), "Soil Layer Number           = ");
  ASSERT_EQ(layers.size(), 2U);
  EXPECT_EQ(layers[0].back(), '1');
  EXPECT_EQ(layers[1].back(), '2');
  // The section comes between the first load case's convergence and its results.
  const auto messages = out.messageLines();
  EXPECT_TRUE(contains_block(messages, {"Convergence Criteria Met",
                                        "Computing p-y curves for output at user-specified "
                                        "depths."}));
}

TEST(PyCurvesAtDepths, LayerWithoutCriterionGetsTwoEmptyLines) {
  EngineRun engine;
  const auto out = engine.analyse(with_printed_depths(
      constant_modulus_pile("60.0", 100, "1\n1, 1, 1000.0, 0.0, 0.0, 1\n"), {10.0}));
  ASSERT_EQ(out.status, 0) << out.message;
  const std::string dashes(80, '-');
  EXPECT_TRUE(contains_block(
      out.reportLines(),
      {dashes, "                    p-y Curves Reported for Specified Depths", dashes, "", "", "",
       "", dashes, "                 Computed Values of Pile Loading and Deflection"}));
  EXPECT_EQ(count_containing(out.plotLines(), "Line 7:"), 0U);
}

// The listing of the input refuses a depth above the ground surface before any analysis.
TEST(PyCurvesAtDepths, DepthAboveTheGroundSurfaceIsInputError29) {
  // Ground surface 2 ft below the head; depths 0 and 5 ft.
  std::string text = replace_line(soft_clay_example(), "1, 0.0, 15.0", "1, 2.0, 15.0");
  EngineRun engine;
  const auto out = engine.analyse(with_printed_depths(text, {0.0, 5.0}));
  EXPECT_EQ(out.status, 129);
  const std::vector<std::string> error = {
      "**** Input Data Error No. 29 ****",
      "",
      "Problem:  A depth above the ground surface was specified for the printing",
      "of a p-y curve.",
      "",
      "Solution:  Specify a depth between the ground surface and pile tip."};
  EXPECT_TRUE(contains_block(out.reportLines(), error));
  EXPECT_TRUE(contains_block(out.messageLines(), error));
  EXPECT_EQ(count_containing(out.messageLines(), "Computing lateral response"), 0U);
}

TEST(PyCurvesAtDepths, DepthBelowThePileTipIsInputError30) {
  EngineRun engine;
  const auto out = engine.analyse(with_printed_depths(soft_clay_example(), {5.0, 200.0}));
  EXPECT_EQ(out.status, 130);
  const std::vector<std::string> error = {
      "**** Input Data Error No. 30 ****",
      "",
      "Problem:  Printing of a p-y curve was specified below the pile tip.",
      "",
      "Solution:  Specify printing depths only for depths above the pile tip.",
      "",
      "Input Point            2 at 2400.00 in was not printed because it is below the pile tip."};
  EXPECT_TRUE(contains_block(out.reportLines(), error));
  EXPECT_TRUE(contains_block(out.messageLines(), error));
  // Stopped before any analysis.
  EXPECT_EQ(count_containing(out.messageLines(), "Computing lateral response"), 0U);
  EXPECT_EQ(count_containing(out.reportLines(), "INP00030"), 1U);
}

}  // namespace
}  // namespace korva
