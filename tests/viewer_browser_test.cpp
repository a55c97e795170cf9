// The page as a person sees it: headless Chromium opens the HTML of a run from its file, runs its
// scripts and a check script (tools/page_check.js) that reads the laid-out page back. For the page
// of every bundled example that ends normally, and for a hand-written run with every kind of
// chart, the DOM it gives back must show every chart drawn, no script error, no text of a chart
// clipped or overlapping another, captions and table headings in the units engineers read, tick
// labels on round steps, table values to four significant digits and no number in exponent form.
// A screenshot of each page is kept under the build tree (browser-artifacts/).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "command_fixture.hpp"
#include "run_fixture.hpp"
#include "viewer/plot_data.hpp"
#include "viewer_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::read_file;
using testing::run_korva;
using testing::run_shell;
using testing::ScratchDir;
using testing::write_file;

bool chromium_available() {
  return run_shell("command -v chromium >/dev/null", fs::temp_directory_path()).exitStatus == 0;
}

std::string chromium(const fs::path& profile, const std::string& arguments) {
  return "timeout 180 chromium --headless --no-sandbox --disable-gpu --disable-quic "
         "--no-first-run --disable-background-networking --disable-component-update "
         "--disable-sync --enable-logging=stderr --v=0 --user-data-dir='" +
         profile.string() + "' " + arguments;
}

std::string attribute(const std::string& tag, const std::string& name) {
  const std::regex pattern(" " + name + "=\"([^\"]*)\"");
  std::smatch match;
  return std::regex_search(tag, match, pattern) ? match[1].str() : std::string();
}

struct DrawnChart {
  int series = -1;
  int drawn = -1;
};

// What the browser gave back: the charts with the series it drew, and the check script's findings.
struct BrowserView {
  std::map<std::string, DrawnChart> charts;
  Json findings;
};

// The page with the check script run after its own scripts.
std::string with_check_script(std::string page) {
  const std::string script =
      read_file(fs::path(KORVA_SOURCE_DIR) / "tests" / "tools" / "page_check.js");
  EXPECT_FALSE(script.empty());
  const size_t end = page.rfind("</body>");
  EXPECT_NE(end, std::string::npos);
  if (end != std::string::npos) page.insert(end, "<script>" + script + "</script>\n");
  return page;
}

Json findings_of(const std::string& dom, const std::string& name) {
  const std::string open = "<script type=\"application/json\" id=\"korva-page-check\">";
  const size_t start = dom.rfind(open);  // the element the script appended, after its own text
  if (start == std::string::npos) {
    ADD_FAILURE() << name << ": the check script wrote no findings";
    return Json::object();
  }
  const size_t from = start + open.size();
  return Json::parse(dom.substr(from, dom.find("</script>", from) - from));
}

// Opens `page` with the check script in the browser, keeps a screenshot, and gives back the DOM
// after the scripts ran.
std::string browse(const fs::path& page, const std::string& name) {
  const fs::path work = page.parent_path();
  const fs::path checked = work / (name + ".checked.html");
  write_file(checked, with_check_script(read_file(page)));
  const fs::path artifacts = fs::path(KORVA_BUILD_DIR) / "browser-artifacts";
  fs::create_directories(artifacts);
  const fs::path shot = artifacts / (name + ".png");
  fs::remove(shot);
  const fs::path dom = work / (name + ".dom.html");
  const fs::path log = work / (name + ".chromium.log");
  const auto run = run_shell(
      chromium(work / "profile", "--window-size=1280,2400 --screenshot='" + shot.string() +
                                     "' --dump-dom 'file://" + checked.string() + "' > '" +
                                     dom.string() + "' 2> '" + log.string() + "'"),
      work);
  EXPECT_EQ(run.exitStatus, 0) << read_file(log);
  EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 10000) << shot;
  const std::string console = read_file(log);
  EXPECT_EQ(console.find("Uncaught"), std::string::npos) << console;
  return read_file(dom);
}

// A results page in the browser: its scripts ran to the end without error.
BrowserView open_in_browser(const fs::path& page, const std::string& name) {
  const std::string text = browse(page, name);
  // The page's own scripts mark <html> on any error and <body> when they have run to the end.
  std::smatch html, body;
  if (!std::regex_search(text, html, std::regex("<html[^>]*>")) ||
      !std::regex_search(text, body, std::regex("<body[^>]*>"))) {
    ADD_FAILURE() << name << ": the browser gave back no page";
    return {};
  }
  EXPECT_EQ(attribute(html.str(), "data-script-errors"), "") << name << ": script errors";
  EXPECT_EQ(attribute(body.str(), "data-script"), "done") << name << ": script did not end";

  BrowserView view;
  const std::regex svg("<svg [^>]*class=\"chart\"[^>]*>");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), svg); it != std::sregex_iterator();
       ++it) {
    const std::string tag = it->str();
    DrawnChart chart;
    chart.series = std::atoi(attribute(tag, "data-series-count").c_str());
    const std::string drawn = attribute(tag, "data-drawn-series");
    chart.drawn = drawn.empty() ? -1 : std::atoi(drawn.c_str());
    view.charts[attribute(tag, "data-chart")] = chart;
  }
  view.findings = findings_of(text, name);
  return view;
}

void expect_drawn(const std::map<std::string, DrawnChart>& charts,
                  const std::vector<std::string>& expected, const std::string& page) {
  std::set<std::string> found;
  for (const auto& [id, chart] : charts) {
    found.insert(id);
    EXPECT_GT(chart.series, 0) << page << " " << id;
    EXPECT_EQ(chart.drawn, chart.series) << page << " " << id << ": series not drawn";
  }
  for (const std::string& id : expected) EXPECT_TRUE(found.contains(id)) << page << ": no " << id;
}

// --- Units ---------------------------------------------------------------------------------------

// The unit engineers read each quantity in: US customary, SI.
struct UnitNames {
  const char* us;
  const char* si;
};
const std::map<std::string, UnitNames> kUnitOf = {
    {"depth", {"ft", "m"}},
    {"deflection", {"in", "mm"}},
    {"rotation", {"rad", "rad"}},
    {"force", {"kips", "kN"}},
    {"moment", {"kip-ft", "kN·m"}},
    {"soil reaction", {"kips/ft", "kN/m"}},
    {"bending stiffness", {"kip-in²", "kN·m²"}},
    {"curvature", {"rad/ft", "rad/m"}},
    {"K22", {"kips/in", "kN/mm"}},
    {"K23", {"kips/rad", "kN/rad"}},
    {"K32", {"kip-ft/in", "kN·m/mm"}},
    {"K33", {"kip-ft/rad", "kN·m/rad"}},
};

// The quantities along x and y of each chart; an id ending in '-' names a family of charts.
struct ChartAxes {
  const char* id;
  const char* x;
  const char* y;
};
const ChartAxes kChartAxes[] = {
    {"deflection", "deflection", "depth"},
    {"moment", "moment", "depth"},
    {"shear", "force", "depth"},
    {"soil-reaction", "soil reaction", "depth"},
    {"bending-stiffness", "bending stiffness", "depth"},
    {"py-curves", "deflection", "soil reaction"},
    {"moment-curvature-", "curvature", "moment"},
    {"stiffness-curvature-", "curvature", "bending stiffness"},
    {"deflection-vs-length", "depth", "deflection"},
    {"k22", "deflection", "K22"},
    {"k32", "deflection", "K32"},
    {"k23", "rotation", "K23"},
    {"k33", "rotation", "K33"},
};

// The quantity of each table heading that names a unit, by its text before the unit.
const std::map<std::string, std::string> kHeadingQuantity = {
    {"Axial load", "force"},
    {"Pile-head shear", "force"},
    {"Pile-head deflection", "deflection"},
    {"Maximum moment", "moment"},
    {"Maximum shear", "force"},
    {"Pile-head rotation", "rotation"},
    {"Factored moment capacity", "moment"},
    {"Maximum moment developed", "moment"},
    {"Maximum shear developed", "force"},
};

// The quantity of a pile-head condition by its symbol.
const std::map<std::string, std::string> kConditionQuantity = {
    {"V", "force"}, {"y", "deflection"}, {"M", "moment"}, {"S", "rotation"}, {"R", "K33"}};

// General units name none but radians.
std::string unit_name(const std::string& quantity, int unitSystem) {
  if (unitSystem != 1 && unitSystem != 2) return quantity == "rotation" ? "rad" : "";
  const auto it = kUnitOf.find(quantity);
  if (it == kUnitOf.end()) {
    ADD_FAILURE() << "no unit known for " << quantity;
    return "?";
  }
  return unitSystem == 1 ? it->second.us : it->second.si;
}

// The unit a caption names in its closing parentheses, less a power-of-ten multiple
// ("Rotation (10⁻⁶ rad)" names "rad").
std::string caption_unit(const std::string& caption) {
  const size_t open = caption.rfind(" (");
  if (open == std::string::npos || !caption.ends_with(")")) return {};
  std::string unit = caption.substr(open + 2, caption.size() - open - 3);
  if (unit.starts_with("10")) {
    const size_t space = unit.find(' ');
    unit = space == std::string::npos ? std::string() : unit.substr(space + 1);
  }
  return unit;
}

const ChartAxes* axes_of(const std::string& id) {
  for (const ChartAxes& axes : kChartAxes) {
    const std::string family = axes.id;
    if (id == family || (family.ends_with("-") && id.starts_with(family))) return &axes;
  }
  return nullptr;
}

void expect_chart_units(const Json& chart, int unitSystem, const std::string& page) {
  const std::string id = chart["id"];
  const ChartAxes* axes = axes_of(id);
  if (axes == nullptr) {
    ADD_FAILURE() << page << ": no units known for chart " << id;
    return;
  }
  EXPECT_EQ(caption_unit(chart["xCaption"]), unit_name(axes->x, unitSystem))
      << page << " " << id << " x caption " << chart["xCaption"];
  EXPECT_EQ(caption_unit(chart["yCaption"]), unit_name(axes->y, unitSystem))
      << page << " " << id << " y caption " << chart["yCaption"];
}

// --- Numbers -------------------------------------------------------------------------------------

// A number as the page writes it: digits in groups of three, an optional fraction, no exponent.
bool plain_number(const std::string& text, double& value) {
  static const std::regex kPlain(R"(-?\d{1,3}(,\d{3})*(\.\d+)?)");
  if (!std::regex_match(text, kPlain)) return false;
  std::string digits;
  for (char c : text) {
    if (c != ',') digits += c;
  }
  value = std::stod(digits);
  return true;
}

// Tick labels of an axis: plain numbers, evenly spaced by 1, 2, 2.5 or 5 times a power of ten.
void expect_round_ticks(const Json& labels, const std::string& where) {
  std::vector<double> values;
  for (const std::string label : labels) {
    double v = 0.0;
    EXPECT_TRUE(plain_number(label, v)) << where << ": tick label \"" << label << "\"";
    values.push_back(v);
  }
  ASSERT_GE(values.size(), 2u) << where;
  const double step = values[1] - values[0];
  for (size_t i = 2; i < values.size(); ++i) {
    EXPECT_NEAR(values[i] - values[i - 1], step, 1e-9 * std::fabs(step)) << where;
  }
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(std::fabs(step)) + 1e-9));
  bool round = false;
  for (double m : {1.0, 2.0, 2.5, 5.0}) round = round || std::fabs(mantissa - m) < 1e-6;
  EXPECT_TRUE(round) << where << ": step " << step;
}

// Significant digits of a number written in plain form ("0.002867" has four, "15,000" two).
int significant_digits(std::string text) {
  std::string digits;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
  }
  const bool fraction = digits.find('.') != std::string::npos;
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  digits.erase(0, digits.find_first_not_of('0'));
  if (!fraction) digits.erase(digits.find_last_not_of('0') + 1);
  return static_cast<int>(digits.size());
}

void expect_table(const Json& table, int unitSystem, const std::string& page) {
  const std::string where = page + " table " + table["id"].get<std::string>();
  int headingsWithUnits = 0;
  for (const std::string heading : table["headings"]) {
    const std::string unit = caption_unit(heading);
    if (unit.empty()) continue;
    const std::string quantity = heading.substr(0, heading.rfind(" ("));
    const auto it = kHeadingQuantity.find(quantity);
    if (it == kHeadingQuantity.end()) {
      ADD_FAILURE() << where << ": heading \"" << heading << "\" of no known quantity";
      continue;
    }
    EXPECT_EQ(unit, unit_name(it->second, unitSystem)) << where << ": " << heading;
    ++headingsWithUnits;
  }
  if (unitSystem == 1 || unitSystem == 2) {
    EXPECT_GE(headingsWithUnits, 4) << where;
  }
  static const std::regex kCondition(R"(([VyMSR]) = (\S+) (.+))");
  static const std::regex kNumber(R"(-?\d[\d,]*(\.\d+)?)");
  for (const Json& row : table["rows"]) {
    for (const std::string cell : row) {
      std::smatch condition;
      if (std::regex_match(cell, condition, kCondition)) {
        EXPECT_EQ(condition[3].str(), unit_name(kConditionQuantity.at(condition[1]), unitSystem))
            << where << ": " << cell;
      }
      for (auto it = std::sregex_iterator(cell.begin(), cell.end(), kNumber);
           it != std::sregex_iterator(); ++it) {
        EXPECT_LE(significant_digits(it->str()), 4) << where << ": " << cell;
      }
    }
  }
}

// Everything the check script found on one page.
void expect_readable(const BrowserView& view, int unitSystem, const std::string& page) {
  const Json& f = view.findings;
  ASSERT_TRUE(f.contains("charts")) << page;
  for (const std::string problem : f["problems"]) ADD_FAILURE() << page << ": " << problem;
  for (const std::string text : f["exponentTexts"]) {
    ADD_FAILURE() << page << ": a number in exponent form in \"" << text << "\"";
  }
  EXPECT_EQ(f["charts"].size(), view.charts.size()) << page;
  for (const Json& chart : f["charts"]) {
    const std::string where = page + " " + chart["id"].get<std::string>();
    expect_chart_units(chart, unitSystem, page);
    expect_round_ticks(chart["xTicks"], where + " x");
    expect_round_ticks(chart["yTicks"], where + " y");
  }
  for (const Json& table : f["tables"]) expect_table(table, unitSystem, page);
}

class BrowserPage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!chromium_available()) {
      if (std::getenv("CI") != nullptr) FAIL() << "chromium is not installed";
      GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
    }
  }
  ScratchDir dir_;
};

const std::vector<std::string> kProfiles = {"deflection", "moment", "shear", "soil-reaction",
                                            "bending-stiffness"};

// The checks catch what they are for: on a page written with a clipped label, two tick labels on
// top of each other, a number in exponent form, a moment in in-lb and a table value of seven
// digits, each one is reported.
TEST_F(BrowserPage, ChecksReportEveryKindOfFault) {
  const std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>svg.chart { border: 1px solid "
      "#ddd; } text { font: 11px sans-serif; }</style></head><body>\n"
      "<svg class=\"chart\" data-chart=\"moment\" viewBox=\"0 0 300 120\" width=\"300\" "
      "height=\"120\" xmlns=\"http://www.w3.org/2000/svg\">\n"
      "<text class=\"tick-label\" data-axis=\"x\" x=\"40\" y=\"90\" "
      "text-anchor=\"middle\">0</text>\n"
      "<text class=\"tick-label\" data-axis=\"x\" x=\"100\" y=\"90\" "
      "text-anchor=\"middle\">1,000</text>\n"
      "<text class=\"tick-label\" data-axis=\"x\" x=\"112\" y=\"90\" "
      "text-anchor=\"middle\">2,000</text>\n"
      "<text class=\"tick-label\" data-axis=\"x\" x=\"296\" y=\"90\" "
      "text-anchor=\"middle\">1.5e+07</text>\n"
      "<text class=\"tick-label\" data-axis=\"y\" x=\"30\" y=\"20\" text-anchor=\"end\">0</text>\n"
      "<text class=\"tick-label\" data-axis=\"y\" x=\"30\" y=\"50\" text-anchor=\"end\">5</text>\n"
      "<text class=\"axis-caption\" data-axis=\"x\" x=\"150\" y=\"110\" "
      "text-anchor=\"middle\">Bending moment (in-lb)</text>\n"
      "<text class=\"axis-caption\" data-axis=\"y\" x=\"0\" y=\"0\">Depth below pile head "
      "(ft)</text>\n"
      "</svg>\n"
      "<section id=\"summary\"><table><tr><th>Maximum moment (in-lb)</th><th>Maximum shear "
      "(kips)</th><th>Pile-head deflection (in)</th><th>Pile-head rotation (rad)</th></tr>"
      "<tr><td>1,150,241</td><td>15</td><td>0.3985</td><td>-0.002867</td></tr></table>"
      "</section>\n</body></html>\n";
  write_file(dir_.path() / "faulty.html", page);
  BrowserView view;
  view.findings = findings_of(browse(dir_.path() / "faulty.html", "faulty_page"), "faulty");
  view.charts["moment"] = {1, 1};
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    expect_readable(view, 1, "faulty");
  }
  std::string reported;
  for (int i = 0; i < failures.size(); ++i) {
    reported += failures.GetTestPartResult(i).message() + std::string("\n");
  }
  for (const char* fault : {"\"1.5e+07\" is clipped", "\"2,000\" overlaps tick-label x \"1,000\"",
                            "x caption \"Bending moment (in-lb)\"", "tick label \"1.5e+07\"",
                            "Maximum moment (in-lb)", "1,150,241", "a number in exponent form"}) {
    EXPECT_NE(reported.find(fault), std::string::npos) << fault << "\n" << reported;
  }
}

// Every chart kind, from the hand-written outputs of a run with sections, printed p-y curves,
// deflection versus length and the stiffness matrix.
TEST_F(BrowserPage, EveryChartKind) {
  write_file(dir_.path() / "full.plt", testing::fixture_plot_text());
  write_file(dir_.path() / "full.out", testing::fixture_report_text());
  ASSERT_EQ(run_korva("plot full", dir_.path()).exitStatus, 0);
  const BrowserView view = open_in_browser(dir_.path() / "full.html", "every_chart_kind");
  std::vector<std::string> expected = {"py-curves",
                                       "moment-curvature-1",
                                       "stiffness-curvature-1",
                                       "moment-curvature-2",
                                       "stiffness-curvature-2",
                                       "deflection-vs-length",
                                       "k22",
                                       "k32",
                                       "k23",
                                       "k33"};
  expected.insert(expected.end(), kProfiles.begin(), kProfiles.end());
  expect_drawn(view.charts, expected, "every chart kind");
  expect_readable(view, 1, "every chart kind");
}

std::vector<std::string> bundled_examples() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".inp") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ExamplePage : public BrowserPage, public ::testing::WithParamInterface<std::string> {};

// The page of a bundled example, as `korva INPUT --html` writes it.
TEST_P(ExamplePage, ReadsInEngineersUnits) {
  const std::string name = GetParam();
  fs::copy_file(fs::path(KORVA_SOURCE_DIR) / "examples" / (name + ".inp"),
                dir_.path() / (name + ".inp"));
  run_korva(name + ".inp --html", dir_.path());
  if (read_file(dir_.path() / (name + ".out")).find("The analysis ended normally.") ==
      std::string::npos) {
    GTEST_SKIP() << name << " does not end normally";
  }
  const viewer::PlotData plot =
      viewer::read_plot_file(dir_.path() / (name + ".plt"), {.endedNormally = true});
  const BrowserView view = open_in_browser(dir_.path() / (name + ".html"), name);
  std::vector<std::string> expected;
  if (!plot.loadCases.empty()) expected = kProfiles;
  for (const viewer::MomentCurvatureCurve& curve : plot.momentCurvature) {
    if (!curve.curvature.empty() && curve.kind != viewer::MomentCurvatureCurve::Kind::kElastic)
      expected.push_back("moment-curvature-" + std::to_string(curve.section));
  }
  expect_drawn(view.charts, expected, name);
  expect_readable(view, plot.header.unitSystem, name);
}

INSTANTIATE_TEST_SUITE_P(BundledExamples, ExamplePage, ::testing::ValuesIn(bundled_examples()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace korva
