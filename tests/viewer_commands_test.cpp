// korva plot, korva json, and --html / --json after a run: the files they write, the JSON read
// back number by number against the plot file (and the document of --json, written from the
// run's own tables, equal to it as the plot file's 8 digits allow), and no page at all from a
// file that is not whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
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
using testing::ScratchDir;
using testing::split_lines;
using testing::write_file;

// Names are sorted because directory iteration order is unspecified, so the comparison with a
// fixed list below does not depend on the file system.
std::vector<std::string> files_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The numbers of a plot record, split at blanks: the fields end where the label begins.
std::vector<double> record_numbers(const std::string& line) {
  std::istringstream in(line.substr(0, line.find("Line ")));
  std::vector<double> values;
  // strtod reads the file's exponent form such as "1.0000000E+03". With no end pointer checked, a
  // token that is not a number becomes 0 instead of failing.
  for (std::string token; in >> token;) values.push_back(std::strtod(token.c_str(), nullptr));
  return values;
}

// Copies an input from the source tree's examples directory into the scratch directory. copy_file
// with default options throws if the target already exists.
void copy_example(const char* name, const fs::path& to) {
  fs::copy_file(fs::path(KORVA_SOURCE_DIR) / "examples" / name, to);
}

TEST(ViewerCommands, JsonMatchesThePlotFileNumberByNumber) {
  ScratchDir dir;
  copy_example("soft_clay_elastic_pile.inp", dir.path() / "pile.inp");
  const auto result = run_korva("pile.inp --json", dir.path());
  ASSERT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_NE(result.output.find("korva: JSON results written: pile.json"), std::string::npos);
  // The run's document is kept in memory before the file is removed.
  const auto fromRun = nlohmann::json::parse(read_file(dir.path() / "pile.json"));
  // korva json on the stem reads the files back.
  fs::remove(dir.path() / "pile.json");
  ASSERT_EQ(run_korva("json pile", dir.path()).exitStatus, 0);
  const auto json = nlohmann::json::parse(read_file(dir.path() / "pile.json"));

  std::vector<std::vector<double>> nodes, summaries;
  for (const std::string& line : split_lines(read_file(dir.path() / "pile.plt"))) {
    if (line.find("Line 10(") != std::string::npos) nodes.push_back(record_numbers(line));
    if (line.find("Line 13:") != std::string::npos) summaries.push_back(record_numbers(line));
  }
  const auto& cases = json.at("loadCases");
  ASSERT_EQ(cases.size(), 5u);
  ASSERT_EQ(summaries.size(), 5u);
  ASSERT_EQ(nodes.size(), 5u * 101u);
  const char* columns[] = {"depth", "deflection",   "moment",
                           "shear", "soilReaction", "bendingStiffness"};
  for (size_t c = 0; c < cases.size(); ++c) {
    EXPECT_EQ(cases[c].at("number"), c + 1);
    const auto& table = cases[c].at("nodes");
    for (size_t k = 0; k < 6; ++k) {
      ASSERT_EQ(table.at(columns[k]).size(), 101u);
      for (size_t i = 0; i < 101; ++i) {
        const double file = nodes[c * 101 + i][k];
        // Exact equality holds because the json command parses the very text compared here.
        EXPECT_EQ(table.at(columns[k])[i].get<double>(), file)
            << "case " << c + 1 << " node " << i + 1 << " " << columns[k];
        const double run = fromRun.at("loadCases")[c].at("nodes").at(columns[k])[i];
        // The plot file keeps 8 significant digits, so rounding leaves a relative error of at most
        // 5e-8. For example, 123.456789 is written as 1.2345679E+02, a relative difference of
        // about 8e-9. When the file value is 0 the tolerance is 0, so the run's value must be
        // exactly 0.
        EXPECT_NEAR(run, file, 1e-7 * std::fabs(file))
            << "case " << c + 1 << " node " << i + 1 << " " << columns[k];
      }
    }
    const auto& summary = cases[c].at("summary");
    const char* keys[] = {"headShear", "headDeflection", "maxMoment", "maxShear", "headRotation"};
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(summary.at(keys[k]).get<double>(), summaries[c][k]) << keys[k];
    }
  }
  // Load types and head conditions from the report; inputs in the input file's units.
  EXPECT_EQ(cases[3].at("loadType"), 4);
  EXPECT_EQ(cases[3].at("condition1").at("symbol"), "y");
  EXPECT_EQ(cases[3].at("condition1").at("value"), 0.5);
  EXPECT_EQ(cases[2].at("condition2").at("value"), 1.0e9);
  EXPECT_EQ(cases[0].at("axialLoad"), 50000.0);
  EXPECT_EQ(json.at("units").at("results").at("moment"), "in-lb");
  EXPECT_EQ(json.at("units").at("input").at("depth"), "ft");
  const auto& input = json.at("input");
  EXPECT_EQ(input.at("pileLength"), 60.0);
  EXPECT_EQ(input.at("sections")[0].at("elasticModulus"), 29000000.0);
  ASSERT_EQ(input.at("layers").size(), 2u);
  EXPECT_EQ(input.at("layers")[1].at("topDepth"), 15.0);
  EXPECT_EQ(input.at("layers")[1].at("bottomDepth"), 70.0);
  EXPECT_EQ(input.at("loads")[4].at("condition1"), 0.25);
  EXPECT_EQ(json.at("run").at("unitSystem"), "US customary");
  EXPECT_EQ(json.at("momentCurvature").size(), 1u);

  // Everything but the numbers of the tables is the same in both.
  EXPECT_EQ(fromRun.at("input"), input);
  EXPECT_EQ(fromRun.at("units"), json.at("units"));
  EXPECT_EQ(fromRun.at("run"), json.at("run"));
}

TEST(ViewerCommands, PlotAfterARunAndFromTheStem) {
  ScratchDir dir;
  copy_example("si_soft_clay_pipe.inp", dir.path() / "si.inp");
  // With -o out the run's files land in out/, so the stem given to plot below carries that
  // directory, and the message repeats it.
  ASSERT_EQ(run_korva("si.inp -o out", dir.path()).exitStatus, 0);
  const auto result = run_korva("plot out/si", dir.path());
  ASSERT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_EQ(result.output, "korva: page written: out/si.html\n");
  const std::string page = read_file(dir.path() / "out" / "si.html");
  EXPECT_NE(page.find("data-chart=\"deflection\""), std::string::npos);
  // The SI run shows moments in kN·m.
  EXPECT_NE(page.find("Bending moment (kN·m)"), std::string::npos);
  // The title comes from the input file the report names.
  EXPECT_NE(page.find("<h1>SI units: elastic steel pipe pile"), std::string::npos);
}

TEST(ViewerCommands, HandWrittenRunWithEveryRecord) {
  ScratchDir dir;
  // The plot file and report from viewer_fixture.hpp, with every record kind, are written under
  // the stem "full".
  write_file(dir.path() / "full.plt", testing::fixture_plot_text());
  write_file(dir.path() / "full.out", testing::fixture_report_text());
  ASSERT_EQ(run_korva("plot full.plt", dir.path()).exitStatus, 0);
  const std::string page = read_file(dir.path() / "full.html");
  for (const char* chart : {"deflection", "py-curves", "moment-curvature-2",
                            "stiffness-curvature-1", "deflection-vs-length", "k33"}) {
    EXPECT_NE(page.find(std::string("data-chart=\"") + chart + "\""), std::string::npos) << chart;
  }
  ASSERT_EQ(run_korva("json full", dir.path()).exitStatus, 0);
  const auto json = nlohmann::json::parse(read_file(dir.path() / "full.json"));
  EXPECT_TRUE(json.at("input").is_null());  // the report's input file does not exist
  // JSON has no NaN, so the report's "Not-a-Number" condition is written as null.
  EXPECT_EQ(json.at("loadCases")[1].at("condition2").at("value"), nullptr);  // Not-a-Number
  // The value 40 is read from "0.4000000E+02", the leading-zero exponent form.
  EXPECT_EQ(json.at("pyCurves")[0].at("p")[1], 40.0);
  EXPECT_EQ(json.at("stiffnessMatrix")[1].at("K23"), 1.8e6);
  EXPECT_EQ(json.at("loadCases")[0].at("deflectionVsLength")[1].at("pileLength"), 216.0);
  EXPECT_EQ(json.at("momentCurvature")[1].at("kind"), "elastic-plastic");
}

TEST(ViewerCommands, IncompleteOrForeignFilesWriteNothing) {
  ScratchDir dir;
  write_file(dir.path() / "cut.plt", testing::fixture_plot_text(25));
  const auto cut = run_korva("plot cut", dir.path());
  EXPECT_EQ(cut.exitStatus, 1);
  EXPECT_EQ(cut.output,
            "korva: no page written: cut.plt is incomplete: it ends where Line 12 (point 2 of 2 "
            "of deflection versus length) should follow\n");
  write_file(dir.path() / "other.plt", "Some other program's plot data\n1 2 3\n");
  const auto foreign = run_korva("json other.plt", dir.path());
  EXPECT_EQ(foreign.exitStatus, 1);
  EXPECT_EQ(foreign.output,
            "korva: no JSON results written: other.plt line 1: not a Korva plot file (its first "
            "line is not a Line 1 record)\n");
  // A stem with no plot file also fails with status 1.
  EXPECT_EQ(run_korva("plot missing", dir.path()).exitStatus, 1);
  // After three failed commands only the two files written here remain. No page or JSON document
  // was left behind, not even a partial one.
  EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"cut.plt", "other.plt"}));
}

TEST(ViewerCommands, FailedRunGivesNoPage) {
  ScratchDir dir;
  // An input the analysis cannot complete, so it does not end normally.
  write_file(dir.path() / "bad.inp", "KORVAP6\nNONSENSE\nEND\n");
  // --html and --json are asked for together, and one message covers both.
  const auto result = run_korva("bad.inp --html --json", dir.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.output.find("korva: no page or JSON results written: the analysis did not "
                               "end normally"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "bad.html"));
  EXPECT_FALSE(fs::exists(dir.path() / "bad.json"));
  // The plot file of the failed run, plotted later, is named incomplete with the run's key.
  const auto later = run_korva("plot bad", dir.path());
  EXPECT_EQ(later.exitStatus, 1);
  EXPECT_NE(later.output.find("(the run ended prematurely with INP00099; see bad.out)"),
            std::string::npos)
      << later.output;
}

}  // namespace
}  // namespace korva
