// The data behind every chart of the page, from the hand-written plot file, and the SVG that
// draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "viewer/chart.hpp"
#include "viewer/html_page.hpp"
#include "viewer/result_charts.hpp"
#include "viewer_fixture.hpp"

namespace korva::viewer {
namespace {

using Doubles = std::vector<double>;

struct Fixture {
  PlotData plot = parse_plot_text(korva::testing::fixture_plot_text(), "fixture.plt");
  ReportSummary summary =
      parse_report_summary(korva::testing::fixture_report_text(), "fixture.out");
};

const Chart& find_chart(const std::vector<ChartGroup>& groups, const std::string& id) {
  for (const ChartGroup& group : groups) {
    for (const Chart& chart : group.charts) {
      if (chart.id == id) return chart;
    }
  }
  throw std::runtime_error("no chart " + id);
}

TEST(ResultCharts, GroupsAndChartsOfAFullRun) {
  const Fixture f;
  const auto groups = build_chart_groups(f.plot, f.summary);
  std::vector<std::string> ids;
  for (const ChartGroup& group : groups) {
    for (const Chart& chart : group.charts) ids.push_back(group.id + "/" + chart.id);
  }
  EXPECT_EQ(
      ids, (std::vector<std::string>{
               "profiles/deflection", "profiles/moment", "profiles/shear", "profiles/soil-reaction",
               "profiles/bending-stiffness", "py-curves/py-curves", "sections/moment-curvature-1",
               "sections/stiffness-curvature-1", "sections/moment-curvature-2",
               "sections/stiffness-curvature-2", "length/deflection-vs-length", "stiffness/k22",
               "stiffness/k32", "stiffness/k23", "stiffness/k33"}));
}

TEST(ResultCharts, ProfilesPutEveryLoadCaseAgainstDepth) {
  const Fixture f;
  const auto groups = build_chart_groups(f.plot, f.summary);
  const Chart& moment = find_chart(groups, "moment");
  EXPECT_TRUE(moment.depthDownward);
  EXPECT_EQ(moment.xCaption, "Bending moment (in-lb)");
  EXPECT_EQ(moment.yCaption, "Depth below pile head (in)");
  ASSERT_EQ(moment.series.size(), 2u);
  EXPECT_EQ(moment.series[0].name, "Case 1 (type 1)");
  EXPECT_EQ(moment.series[1].name, "Case 2 (type 4)");
  EXPECT_EQ(moment.series[1].x, (Doubles{50000.0, 60000.0, 0.0}));
  EXPECT_EQ(moment.series[1].y, (Doubles{0.0, 120.0, 240.0}));
  const Chart& reaction = find_chart(groups, "soil-reaction");
  EXPECT_EQ(reaction.xCaption, "Soil reaction (lb/in)");
  EXPECT_EQ(reaction.series[0].x, (Doubles{-20.0, -30.0, 5.0}));
  EXPECT_EQ(find_chart(groups, "bending-stiffness").xCaption, "Bending stiffness (lb-in^2)");
}

TEST(ResultCharts, DerivedCurves) {
  const Fixture f;
  const auto groups = build_chart_groups(f.plot, f.summary);
  const Chart& py = find_chart(groups, "py-curves");
  ASSERT_EQ(py.series.size(), 2u);
  EXPECT_EQ(py.series[0].name, "Depth 12 in (soft clay)");
  EXPECT_EQ(py.series[1].x, (Doubles{0.0, 0.5}));
  EXPECT_EQ(py.series[1].y, (Doubles{0.0, 300.0}));

  const Chart& mc = find_chart(groups, "moment-curvature-1");
  EXPECT_EQ(mc.xCaption, "Curvature (rad/in)");
  EXPECT_EQ(mc.yCaption, "Bending moment (in-kip)");
  ASSERT_EQ(mc.series.size(), 1u);
  EXPECT_EQ(mc.series[0].name, "Thrust 100 kip");
  EXPECT_EQ(mc.series[0].x, (Doubles{1.0e-3, 4.0e-3, 2.0e-2}));
  EXPECT_EQ(mc.series[0].y, (Doubles{1000.0, 3000.0, 4400.0}));
  ASSERT_EQ(mc.markers.size(), 1u);
  EXPECT_EQ(mc.markers[0].value, 4500.0);
  EXPECT_EQ(mc.markers[0].label, "Mn = 4500 in-kip");
  EXPECT_EQ(find_chart(groups, "stiffness-curvature-2").series[0].y, (Doubles{5.0e5, 1.0e5}));

  const Chart& length = find_chart(groups, "deflection-vs-length");
  ASSERT_EQ(length.series.size(), 1u);  // case 2 has no curve
  EXPECT_EQ(length.series[0].x, (Doubles{240.0, 216.0}));
  EXPECT_EQ(length.series[0].y, (Doubles{0.5, 0.62}));

  const Chart& k23 = find_chart(groups, "k23");
  EXPECT_EQ(k23.xCaption, "Pile-head rotation (rad)");
  EXPECT_EQ(k23.yCaption, "K23 (lb/rad)");
  EXPECT_EQ(k23.series[0].x, (Doubles{1.1e-5, 1.25e-4}));
  EXPECT_EQ(k23.series[0].y, (Doubles{2.0e6, 1.8e6}));
  EXPECT_EQ(find_chart(groups, "k32").series[0].x, (Doubles{0.002, 0.025}));
}

TEST(ResultCharts, OutputsARunDidNotWriteAreAbsent) {
  Fixture f;
  f.plot.pyCurves.clear();
  f.plot.stiffness.clear();
  f.plot.momentCurvature.clear();
  f.plot.loadCases[0].lengthCurve.clear();
  const auto groups = build_chart_groups(f.plot, f.summary);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].id, "profiles");
  const std::string page = html_page({"run", {}, f.plot, f.summary});
  EXPECT_EQ(page.find("data-chart=\"py-curves\""), std::string::npos);
  EXPECT_EQ(page.find("id=\"lrfd\""), std::string::npos);
}

TEST(ResultCharts, SiAndGeneralUnits) {
  Fixture f;
  f.plot.header.unitSystem = 2;
  auto groups = build_chart_groups(f.plot, f.summary);
  EXPECT_EQ(find_chart(groups, "bending-stiffness").xCaption, "Bending stiffness (kN-m^2)");
  EXPECT_EQ(find_chart(groups, "moment-curvature-1").yCaption, "Bending moment (kN-m)");
  f.plot.header.unitSystem = 3;
  groups = build_chart_groups(f.plot, f.summary);
  EXPECT_EQ(find_chart(groups, "deflection").xCaption, "Deflection");
}

struct TickCase {
  double low, high;
  Doubles ticks;
};

TEST(Chart, TicksAreRoundValuesCoveringTheRange) {
  const std::vector<TickCase> cases = {
      {0.0, 720.0, {0, 200, 400, 600, 800}},
      {-0.01, 0.5, {-0.2, 0.0, 0.2, 0.4, 0.6}},
      {-2181498.0, 1358130.0, {-3e6, -2e6, -1e6, 0, 1e6, 2e6}},
      {5.0, 5.0, {4.4, 4.6, 4.8, 5.0, 5.2, 5.4, 5.6}},
      {0.0, 0.0, {-1.0, -0.5, 0.0, 0.5, 1.0}},
  };
  for (const TickCase& c : cases) {
    const Doubles ticks = axis_ticks(c.low, c.high);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << " " << c.high;
    for (size_t i = 0; i < ticks.size(); ++i)
      EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9 * (std::fabs(c.high) + 1.0));
  }
}

TEST(Chart, SvgHasTitleCaptionsTicksAndAPathPerSeries) {
  Chart chart;
  chart.id = "demo";
  chart.title = "Moment <versus> depth";
  chart.xCaption = "Moment (in-lb)";
  chart.yCaption = "Depth (in)";
  chart.depthDownward = true;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  chart.series = {{"A & B", {0.0, 1.0, 2.0}, {0.0, 10.0, 20.0}},
                  {"gap", {0.0, nan, 1.0, 2.0}, {0.0, 5.0, 10.0, 20.0}}};
  const std::string svg = render_svg(chart);
  EXPECT_NE(svg.find("data-chart=\"demo\" data-series-count=\"2\""), std::string::npos);
  EXPECT_NE(svg.find(">Moment &lt;versus&gt; depth</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Moment (in-lb)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Depth (in)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">A &amp; B</text>"), std::string::npos);
  const std::regex path("<path class=\"series\" data-series=\"([^\"]*)\"[^>]* d=\"([^\"]*)\"");
  std::vector<std::string> paths;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator();
       ++it) {
    paths.push_back((*it)[2]);
  }
  ASSERT_EQ(paths.size(), 2u);
  // Depth grows downward: the first point (depth 0) is at the top of the plot area.
  EXPECT_TRUE(paths[0].starts_with("M86.00,44.00 L")) << paths[0];
  // A value that is not a number breaks the line: the path starts again after it.
  EXPECT_EQ(std::count(paths[1].begin(), paths[1].end(), 'M'), 2) << paths[1];
  // Tick labels of both axes: 0 to 2 across, 0 to 20 down.
  EXPECT_NE(svg.find("text-anchor=\"middle\">2</text>"), std::string::npos);
  EXPECT_NE(svg.find("text-anchor=\"end\">20</text>"), std::string::npos);
}

}  // namespace
}  // namespace korva::viewer
