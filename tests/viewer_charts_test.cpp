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

// Each test builds its own Fixture from the shared hand-written plot and report text, so a test
// that mutates `plot` before building charts leaves the others untouched.
struct Fixture {
  PlotData plot = parse_plot_text(korva::testing::fixture_plot_text(), "fixture.plt");
  ReportSummary summary =
      parse_report_summary(korva::testing::fixture_report_text(), "fixture.out");
};

// Returns the first chart with this id in group order, searching every group. It throws instead of
// returning null, so a missing chart fails the test with its id. The reference points into
// `groups`, which must outlive it.
const Chart& find_chart(const std::vector<ChartGroup>& groups, const std::string& id) {
  for (const ChartGroup& group : groups) {
    for (const Chart& chart : group.charts) {
      if (chart.id == id) return chart;
    }
  }
  throw std::runtime_error("no chart " + id);
}

// Pins both the order of the groups and the order of the charts inside each group, joined as
// "group/chart".
TEST(ResultCharts, GroupsAndChartsOfAFullRun) {
  const Fixture f;
  const auto groups = build_chart_groups(f.plot, f.summary);
  std::vector<std::string> ids;
  for (const ChartGroup& group : groups) {
    for (const Chart& chart : group.charts) ids.push_back(group.id + "/" + chart.id);
  }
  // Sections list their two charts together, section by section (1 then 2), rather than all
  // moment-curvature charts first.
  EXPECT_EQ(
      ids, (std::vector<std::string>{
               "profiles/deflection", "profiles/moment", "profiles/shear", "profiles/soil-reaction",
               "profiles/bending-stiffness", "py-curves/py-curves", "sections/moment-curvature-1",
               "sections/stiffness-curvature-1", "sections/moment-curvature-2",
               "sections/stiffness-curvature-2", "length/deflection-vs-length", "stiffness/k22",
               "stiffness/k32", "stiffness/k23", "stiffness/k33"}));
}

// Values of the file converted to the page's units, compared to hand values.
void expect_values(const Doubles& actual, const Doubles& expected, const std::string& what) {
  // An ASSERT here returns only from this helper, so a size mismatch skips the element checks but
  // the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) {
    // The tolerance is relative to the hand value, so an expected 0 must come out exactly 0: 1e-12
    // × |0| is 0.
    EXPECT_NEAR(actual[i], expected[i], 1e-12 * std::fabs(expected[i])) << what << " " << i;
  }
}

TEST(ResultCharts, ProfilesPutEveryLoadCaseAgainstDepthInFeet) {
  const Fixture f;
  const auto groups = build_chart_groups(f.plot, f.summary);
  const Chart& moment = find_chart(groups, "moment");
  EXPECT_TRUE(moment.depthDownward);
  EXPECT_EQ(moment.xCaption, "Bending moment");
  EXPECT_EQ(moment.xUnit, "kip-ft");
  EXPECT_EQ(moment.yCaption, "Depth below pile head");
  EXPECT_EQ(moment.yUnit, "ft");
  ASSERT_EQ(moment.series.size(), 2u);
  EXPECT_EQ(moment.series[0].name, "Case 1 (type 1)");
  EXPECT_EQ(moment.series[1].name, "Case 2 (type 4)");
  // 50,000 and 60,000 in-lb; 120 and 240 in.
  expect_values(moment.series[1].x, {50.0 / 12.0, 5.0, 0.0}, "moment");
  expect_values(moment.series[1].y, {0.0, 10.0, 20.0}, "depth");
  const Chart& reaction = find_chart(groups, "soil-reaction");
  EXPECT_EQ(reaction.xUnit, "kips/ft");
  // Lb/in to kips/ft multiplies by 12 and divides by 1000: -20 × 12 / 1000 = -0.24.
  expect_values(reaction.series[0].x, {-0.24, -0.36, 0.06}, "soil reaction");  // -20 lb/in ...
  const Chart& shear = find_chart(groups, "shear");
  EXPECT_EQ(shear.xUnit, "kips");
  expect_values(shear.series[0].x, {1.0, -0.2, 0.0}, "shear");
  const Chart& stiffness = find_chart(groups, "bending-stiffness");
  EXPECT_EQ(stiffness.xUnit, "kip-in²");
  // Lb-in² to kip-in² divides only by 1000, since the length part stays in inches: 3e10 / 1000 =
  // 3e7.
  expect_values(stiffness.series[0].x, {3.0e7, 3.0e7, 3.0e7}, "EI");  // 3e10 lb-in^2
  EXPECT_EQ(find_chart(groups, "deflection").xUnit, "in");
}

TEST(ResultCharts, DerivedCurvesInPageUnits) {
  const Fixture f;
  const auto groups = build_chart_groups(f.plot, f.summary);
  const Chart& py = find_chart(groups, "py-curves");
  EXPECT_EQ(py.xUnit, "in");
  EXPECT_EQ(py.yUnit, "kips/ft");
  ASSERT_EQ(py.series.size(), 2u);
  // The depth in the name is converted too: 12 in / 12 = 1 ft.
  EXPECT_EQ(py.series[0].name, "Depth 1 ft (soft clay)");  // 12 in
  EXPECT_EQ(py.series[1].name, "Depth 2 ft (sand)");
  expect_values(py.series[1].x, {0.0, 0.5}, "y");
  expect_values(py.series[1].y, {0.0, 3.6}, "p");  // 300 lb/in

  const Chart& mc = find_chart(groups, "moment-curvature-1");
  EXPECT_EQ(mc.xUnit, "rad/ft");
  EXPECT_EQ(mc.yUnit, "kip-ft");
  ASSERT_EQ(mc.series.size(), 1u);
  EXPECT_EQ(mc.series[0].name, "Thrust 100 kips");
  // Curvature per inch becomes per foot by multiplying by 12: 0.001 × 12 = 0.012.
  expect_values(mc.series[0].x, {0.012, 0.048, 0.24}, "curvature");  // 0.001 rad/in ...
  // In-kip to kip-ft divides by 12: 1000 / 12 ≈ 83.33, 3000 / 12 = 250.
  expect_values(mc.series[0].y, {1000.0 / 12.0, 250.0, 4400.0 / 12.0}, "moment");  // in-kip
  ASSERT_EQ(mc.markers.size(), 1u);
  EXPECT_DOUBLE_EQ(mc.markers[0].value, 375.0);  // 4500 in-kip
  // The marker label writes the converted value as a plain number with the page's unit.
  EXPECT_EQ(mc.markers[0].label, "Mn = 375 kip-ft");
  const Chart& ei = find_chart(groups, "stiffness-curvature-2");
  EXPECT_EQ(ei.yUnit, "kip-in²");
  expect_values(ei.series[0].y, {5.0e5, 1.0e5}, "section EI");

  const Chart& length = find_chart(groups, "deflection-vs-length");
  ASSERT_EQ(length.series.size(), 1u);  // case 2 has no curve
  EXPECT_EQ(length.xUnit, "ft");
  // Lengths in inches divide by 12: 240 / 12 = 20, 216 / 12 = 18.
  expect_values(length.series[0].x, {20.0, 18.0}, "length");  // 240 and 216 in
  expect_values(length.series[0].y, {0.5, 0.62}, "head deflection");

  const Chart& k23 = find_chart(groups, "k23");
  EXPECT_EQ(k23.xCaption, "Pile-head rotation");
  EXPECT_EQ(k23.xUnit, "rad");
  EXPECT_EQ(k23.yUnit, "kips/rad");
  expect_values(k23.series[0].x, {1.1e-5, 1.25e-4}, "rotation");
  // Lb/rad to kips/rad divides by 1000: 2e6 / 1000 = 2000.
  expect_values(k23.series[0].y, {2000.0, 1800.0}, "K23");  // 2e6 lb/rad
  const Chart& k32 = find_chart(groups, "k32");
  EXPECT_EQ(k32.yUnit, "kip-ft/in");
  expect_values(k32.series[0].x, {0.002, 0.025}, "head deflection");
  // In-lb/in to kip-ft/in divides by 12 × 1000: 1.5e6 / 12000 = 125.
  expect_values(k32.series[0].y, {125.0, 100.0}, "K32");  // 1.5e6 in-lb/in
  EXPECT_EQ(find_chart(groups, "k22").yUnit, "kips/in");
  EXPECT_EQ(find_chart(groups, "k33").yUnit, "kip-ft/rad");
  // The same 12000 divisor turns in-lb/rad into kip-ft/rad: 8e7 / 12000 ≈ 6666.67.
  expect_values(find_chart(groups, "k33").series[0].y, {7500.0, 8.0e7 / 12000.0}, "K33");
}

// Empties every optional output of the plot data so that only the load-case profiles remain. It
// then checks both the chart groups and the full HTML page built from the same data.
TEST(ResultCharts, OutputsARunDidNotWriteAreAbsent) {
  Fixture f;
  f.plot.pyCurves.clear();
  f.plot.stiffness.clear();
  f.plot.momentCurvature.clear();
  f.plot.loadCases[0].lengthCurve.clear();
  const auto groups = build_chart_groups(f.plot, f.summary);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].id, "profiles");
  const std::string page = html_page({"run", {}, f.plot, f.summary, std::nullopt});
  EXPECT_EQ(page.find("data-chart=\"py-curves\""), std::string::npos);
  // With these outputs cleared, the page writes no element with the id "lrfd".
  EXPECT_EQ(page.find("id=\"lrfd\""), std::string::npos);
}

// An elastic section's Line 4 and 5 records hold placeholder values, not a curve: no chart.
TEST(ResultCharts, NoMomentCurvatureChartForAnElasticSection) {
  Fixture f;
  // At least two sections are needed so that one can be elastic while another is not.
  ASSERT_GE(f.plot.momentCurvature.size(), 2u);
  for (MomentCurvatureCurve& curve : f.plot.momentCurvature) {
    curve.kind = curve.section == 1 ? MomentCurvatureCurve::Kind::kElastic
                                    : MomentCurvatureCurve::Kind::kElasticPlastic;
  }
  std::vector<std::string> ids;
  for (const ChartGroup& group : build_chart_groups(f.plot, f.summary)) {
    if (group.id != "sections") continue;
    for (const Chart& chart : group.charts) ids.push_back(chart.id);
  }
  // Section 1 drops both of its charts, not only the moment-curvature one. Section 2 keeps its
  // pair.
  EXPECT_EQ(ids, (std::vector<std::string>{"moment-curvature-2", "stiffness-curvature-2"}));
  for (MomentCurvatureCurve& curve : f.plot.momentCurvature) {
    curve.kind = MomentCurvatureCurve::Kind::kElastic;
  }
  // With every section elastic, the "sections" group is left out entirely rather than kept empty.
  for (const ChartGroup& group : build_chart_groups(f.plot, f.summary)) {
    EXPECT_NE(group.id, "sections");
  }
}

TEST(ResultCharts, SiAndGeneralUnits) {
  Fixture f;
  // Unit system 2 reads the file in metres and kilonewtons.
  f.plot.header.unitSystem = 2;
  auto groups = build_chart_groups(f.plot, f.summary);
  const Chart& deflection = find_chart(groups, "deflection");
  EXPECT_EQ(deflection.xUnit, "mm");
  EXPECT_EQ(deflection.yUnit, "m");
  // Metres to millimetres multiplies by 1000: 0.5 m becomes 500 mm.
  expect_values(deflection.series[0].x, {500.0, 100.0, -10.0}, "deflection");  // 0.5 m ...
  // Depth already in metres passes through unchanged. The same numbers under unit system 1 were
  // inches and became 0, 10 and 20 ft.
  expect_values(deflection.series[0].y, {0.0, 120.0, 240.0}, "depth");
  EXPECT_EQ(find_chart(groups, "bending-stiffness").xUnit, "kN·m²");
  EXPECT_EQ(find_chart(groups, "moment-curvature-1").yUnit, "kN·m");
  EXPECT_EQ(find_chart(groups, "moment-curvature-1").xUnit, "rad/m");
  // The depth in the p-y curve name stays 12, read as metres, where unit system 1 showed 12 in as
  // 1 ft.
  EXPECT_EQ(find_chart(groups, "py-curves").series[0].name, "Depth 12 m (soft clay)");
  const Chart& k22 = find_chart(groups, "k22");
  EXPECT_EQ(k22.yUnit, "kN/mm");
  expect_values(k22.series[0].x, {2.0, 25.0}, "head deflection");  // 0.002 m ...
  // Per-metre stiffness becomes per-millimetre by dividing by 1000: 5e4 kN/m is 50 kN/mm.
  expect_values(k22.series[0].y, {50.0, 40.0}, "K22");             // 5e4 kN/m ...
  EXPECT_EQ(find_chart(groups, "k32").yUnit, "kN·m/mm");

  // Any other unit system names no units except radians and converts no values.
  f.plot.header.unitSystem = 3;
  groups = build_chart_groups(f.plot, f.summary);
  EXPECT_EQ(find_chart(groups, "deflection").xUnit, "");
  expect_values(find_chart(groups, "deflection").series[0].y, {0.0, 120.0, 240.0}, "depth");
  EXPECT_EQ(find_chart(groups, "k23").xUnit, "rad");
}

// `low` and `high` are the data range. `exponent` is the power of ten factored out of the labels
// and named in the caption instead.
struct TickCase {
  double low, high;
  Doubles ticks;
  std::vector<std::string> labels;
  int exponent;
};

TEST(Chart, TicksAreRoundStepsWithPlainLabels) {
  using Texts = std::vector<std::string>;
  const std::vector<TickCase> cases = {
      {0.0, 720.0, {0, 200, 400, 600, 800}, {"0", "200", "400", "600", "800"}, 0},
      {-0.01, 0.5, {-0.2, 0, 0.2, 0.4, 0.6}, {"-0.2", "0.0", "0.2", "0.4", "0.6"}, 0},
      {-2181498.0,
       1358130.0,
       {-3e6, -2e6, -1e6, 0, 1e6, 2e6},
       {"-3,000,000", "-2,000,000", "-1,000,000", "0", "1,000,000", "2,000,000"},
       0},
      {0.0, 12.0, {0, 2.5, 5, 7.5, 10, 12.5}, {"0.0", "2.5", "5.0", "7.5", "10.0", "12.5"}, 0},
      {-180.0,
       1000.0,
       {-250, 0, 250, 500, 750, 1000},
       Texts{"-250", "0", "250", "500", "750", "1,000"},
       0},
      {5.0,
       5.0,
       {4.4, 4.6, 4.8, 5.0, 5.2, 5.4, 5.6},
       Texts{"4.4", "4.6", "4.8", "5.0", "5.2", "5.4", "5.6"},
       0},
      {0.0, 0.0, {-1.0, -0.5, 0.0, 0.5, 1.0}, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}, 0},
      // Below 0.001 and from 10^9 on, the labels count a power of ten that the caption names.
      {0.0,
       1.1e-8,
       {0, 2.5e-9, 5e-9, 7.5e-9, 1e-8, 1.25e-8},
       Texts{"0.0", "2.5", "5.0", "7.5", "10.0", "12.5"},
       -9},
      {1.1e-5,
       1.25e-4,
       {0, 2.5e-5, 5e-5, 7.5e-5, 1e-4, 1.25e-4},
       Texts{"0", "25", "50", "75", "100", "125"},
       -6},
      {0.0, 4.0e9, {0, 1e9, 2e9, 3e9, 4e9}, {"0", "1", "2", "3", "4"}, 9},
  };
  // In the cases, the ticks cover the range on a 1, 2, 2.5 or 5 step and may reach past it: 0 to
  // 720 ends at 800. Labels take as many decimals as the step needs, so a step of 2.5 writes every
  // label, "0.0" included, with one decimal. A zero-width range at 5 or at 0 is widened around its
  // value.
  for (const TickCase& c : cases) {
    const AxisTicks ticks = axis_ticks(c.low, c.high);
    ASSERT_EQ(ticks.values.size(), c.ticks.size()) << c.low << " " << c.high;
    for (size_t i = 0; i < ticks.values.size(); ++i) {
      // The added 1e-12 keeps the tolerance nonzero when `high` is 0.
      EXPECT_NEAR(ticks.values[i], c.ticks[i], 1e-9 * (std::fabs(c.high) + 1e-12));
    }
    EXPECT_EQ(tick_labels(ticks), c.labels) << c.low << " " << c.high;
    EXPECT_EQ(ticks.exponent, c.exponent) << c.low << " " << c.high;
  }
  // A nonzero exponent goes in the parentheses ahead of the unit, as a superscript power of ten.
  // With no unit and exponent 0, the caption has no parentheses.
  EXPECT_EQ(axis_caption("Pile-head rotation", "rad", -6), "Pile-head rotation (10⁻⁶ rad)");
  EXPECT_EQ(axis_caption("Bending stiffness", "kip-in²", 0), "Bending stiffness (kip-in²)");
  EXPECT_EQ(axis_caption("Bending stiffness", "", 9), "Bending stiffness (10⁹)");
  EXPECT_EQ(axis_caption("Depth", "", 0), "Depth");
}

// Long labels (tens of millions across, hundreds of millions down) keep clear of each other and
// of the chart's edges: x labels no closer than their half widths, the frame's left edge past the
// widest y label.
TEST(Chart, LongLabelsKeepClearOfEachOtherAndOfTheEdges) {
  Chart chart;
  chart.id = "wide";
  // One series reaching 1.2e7 across and 3.8e8 down, so the y ticks run up to 400,000,000.
  chart.series = {{"a", {0.0, 1.2e7}, {0.0, 3.8e8}}};
  const std::string svg = render_svg(chart);
  const std::regex xLabel("class=\"tick-label\" data-axis=\"x\" x=\"([0-9.]+)\"[^>]*>([^<]*)<");
  std::vector<double> at, width;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), xLabel); it != std::sregex_iterator();
       ++it) {
    at.push_back(std::stod((*it)[1]));
    // Label widths are estimated with `text_width` at a font size of 11.
    width.push_back(text_width((*it)[2], 11.0));
    EXPECT_EQ((*it)[2].str().find('e'), std::string::npos) << (*it)[2];
  }
  ASSERT_GE(at.size(), 3u);
  for (size_t i = 1; i < at.size(); ++i) {
    // Neighbouring centres must be at least half of each label's width apart, plus a margin of 10.
    EXPECT_GE(at[i] - at[i - 1], (width[i] + width[i - 1]) / 2 + 10.0) << i;
  }
  // The first and last labels must fit inside 0 to 520 horizontally.
  EXPECT_GE(at.front() - width.front() / 2, 0.0);
  EXPECT_LE(at.back() + width.back() / 2, 520.0);
  std::smatch frame;
  ASSERT_TRUE(std::regex_search(svg, frame, std::regex("class=\"frame\" x=\"([0-9.]+)\"")));
  // The frame must start right of the widest y label, "400,000,000", plus a margin of 28.
  EXPECT_GE(std::stod(frame[1]), 28.0 + text_width("400,000,000", 11.0));
}

TEST(Chart, SvgHasTitleCaptionsTicksAndAPathPerSeries) {
  Chart chart;
  chart.id = "demo";
  // The angle brackets here and the ampersand in a series name check that text is escaped in the
  // SVG.
  chart.title = "Moment <versus> depth";
  chart.xCaption = "Moment";
  chart.xUnit = "in-lb";
  chart.yCaption = "Depth";
  chart.yUnit = "in";
  chart.depthDownward = true;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  chart.series = {{"A & B", {0.0, 1.0, 2.0}, {0.0, 10.0, 20.0}},
                  {"gap", {0.0, nan, 1.0, 2.0}, {0.0, 5.0, 10.0, 20.0}}};
  const std::string svg = render_svg(chart);
  // The two attributes must be adjacent and in this order.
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
  const std::regex frame("class=\"frame\" x=\"([0-9.]+)\" y=\"([0-9.]+)\"");
  std::smatch corner;
  ASSERT_TRUE(std::regex_search(svg, corner, frame));
  // The first point, at x 0 and depth 0, is the frame's top-left corner, with its y written to two
  // decimals.
  EXPECT_TRUE(paths[0].starts_with("M" + corner[1].str() + "," + corner[2].str() + ".00 L"))
      << paths[0];
  // A value that is not a number breaks the line: the path starts again after it.
  EXPECT_EQ(std::count(paths[1].begin(), paths[1].end(), 'M'), 2) << paths[1];
  // Tick labels of both axes: 0 to 2 across, 0 to 20 down.
  EXPECT_NE(svg.find("text-anchor=\"middle\">2.0</text>"), std::string::npos);
  // The x labels are centred, and "2.0" has a decimal because the x step is below 1. The y labels
  // are right-anchored and "20" has none.
  EXPECT_NE(svg.find("text-anchor=\"end\">20</text>"), std::string::npos);
}

}  // namespace
}  // namespace korva::viewer
