// The page as a person sees it: headless Chromium opens the HTML of a run from its file, runs its
// scripts, and the DOM it gives back must show every expected chart drawn (a path of non-zero
// length for every series) and no script error. A screenshot of each page is kept under the
// build tree (browser-artifacts/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "command_fixture.hpp"
#include "run_fixture.hpp"
#include "viewer_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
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

struct DrawnChart {
  int series = -1;
  int drawn = -1;
};

std::string attribute(const std::string& tag, const std::string& name) {
  const std::regex pattern(" " + name + "=\"([^\"]*)\"");
  std::smatch match;
  return std::regex_search(tag, match, pattern) ? match[1].str() : std::string();
}

// Opens `page` in the browser; gives the charts found in the DOM after its scripts ran.
std::map<std::string, DrawnChart> open_in_browser(const fs::path& page, const std::string& name) {
  const fs::path work = page.parent_path();
  const fs::path dom = work / (name + ".dom.html");
  const fs::path log = work / (name + ".chromium.log");
  const auto dump =
      run_shell(chromium(work / "profile-dom", "--dump-dom 'file://" + page.string() + "' > '" +
                                                   dom.string() + "' 2> '" + log.string() + "'"),
                work);
  EXPECT_EQ(dump.exitStatus, 0) << read_file(log);
  const std::string text = read_file(dom);
  const std::string console = read_file(log);
  EXPECT_EQ(console.find("Uncaught"), std::string::npos) << console;
  // The page's own scripts mark <html> on any error and <body> when they have run to the end.
  std::smatch html, body;
  if (!std::regex_search(text, html, std::regex("<html[^>]*>")) ||
      !std::regex_search(text, body, std::regex("<body[^>]*>"))) {
    ADD_FAILURE() << name << ": the browser gave back no page";
    return {};
  }
  EXPECT_EQ(attribute(html.str(), "data-script-errors"), "") << name << ": script errors";
  EXPECT_EQ(attribute(body.str(), "data-script"), "done") << name << ": script did not end";

  std::map<std::string, DrawnChart> charts;
  const std::regex svg("<svg [^>]*class=\"chart\"[^>]*>");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), svg); it != std::sregex_iterator();
       ++it) {
    const std::string tag = it->str();
    DrawnChart chart;
    chart.series = std::atoi(attribute(tag, "data-series-count").c_str());
    const std::string drawn = attribute(tag, "data-drawn-series");
    chart.drawn = drawn.empty() ? -1 : std::atoi(drawn.c_str());
    charts[attribute(tag, "data-chart")] = chart;
  }

  const fs::path artifacts = fs::path(KORVA_BUILD_DIR) / "browser-artifacts";
  fs::create_directories(artifacts);
  const fs::path shot = artifacts / (name + ".png");
  fs::remove(shot);
  const auto screenshot = run_shell(
      chromium(work / "profile-shot", "--window-size=1280,2400 --screenshot='" + shot.string() +
                                          "' 'file://" + page.string() + "' > /dev/null 2>&1"),
      work);
  EXPECT_EQ(screenshot.exitStatus, 0);
  EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 10000) << shot;
  return charts;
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

std::vector<std::string> with_profiles(std::vector<std::string> more) {
  more.insert(more.end(), kProfiles.begin(), kProfiles.end());
  return more;
}

TEST_F(BrowserPage, SoftClayPile) {
  fs::copy_file(fs::path(KORVA_SOURCE_DIR) / "examples/soft_clay_elastic_pile.inp",
                dir_.path() / "soft_clay.inp");
  ASSERT_EQ(run_korva("soft_clay.inp --html", dir_.path()).exitStatus, 0);
  const auto charts = open_in_browser(dir_.path() / "soft_clay.html", "soft_clay_elastic_pile");
  expect_drawn(charts, with_profiles({"moment-curvature-1", "stiffness-curvature-1"}), "soft clay");
}

TEST_F(BrowserPage, DrilledShaftWithSections) {
  fs::copy_file(fs::path(KORVA_SOURCE_DIR) / "examples/drilled_shaft_layered.inp",
                dir_.path() / "shaft.inp");
  ASSERT_EQ(run_korva("shaft.inp --html", dir_.path()).exitStatus, 0);
  const auto charts = open_in_browser(dir_.path() / "shaft.html", "drilled_shaft_layered");
  expect_drawn(charts, with_profiles({"moment-curvature-1", "stiffness-curvature-1"}), "shaft");
}

// Every chart kind, from the hand-written outputs of a run with sections, printed p-y curves,
// deflection versus length and the stiffness matrix.
TEST_F(BrowserPage, EveryChartKind) {
  write_file(dir_.path() / "full.plt", testing::fixture_plot_text());
  write_file(dir_.path() / "full.out", testing::fixture_report_text());
  ASSERT_EQ(run_korva("plot full", dir_.path()).exitStatus, 0);
  const auto charts = open_in_browser(dir_.path() / "full.html", "every_chart_kind");
  expect_drawn(charts,
               with_profiles({"py-curves", "moment-curvature-1", "stiffness-curvature-1",
                              "moment-curvature-2", "stiffness-curvature-2", "deflection-vs-length",
                              "k22", "k32", "k23", "k33"}),
               "every chart kind");
}

}  // namespace
}  // namespace korva
