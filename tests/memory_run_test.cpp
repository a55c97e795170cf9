// A run of an input text held in memory goes through the same stages as a run from files: the same
// report, plot and message texts (apart from the date and time), and no file is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/run_results.hpp"
#include "tests/run_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::EngineRun;
using testing::RunOutput;
using testing::ScratchDir;
using testing::split_lines;

std::vector<std::string> without_date(const std::string& text) {
  std::vector<std::string> lines = split_lines(text);
  for (std::string& line : lines) {
    if (line.find("Date:") != std::string::npos && line.find("Time:") != std::string::npos) {
      line = "<date and time>";
    }
  }
  return lines;
}

TEST(MemoryRun, GivesTheOutputsOfTheRunFromFilesAndWritesNothing) {
  for (const auto& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".inp") continue;
    const std::string name = entry.path().filename().string();
    EngineRun engine;
    const RunOutput fromFiles = engine.analyse(testing::read_file(entry.path()));

    ScratchDir dir;
    const FileNames names = {
        (engine.dir() / "case.inp").string(), (engine.dir() / "case.out").string(),
        (engine.dir() / "case.plt").string(), (engine.dir() / "case.msg").string()};
    for (const auto& file : {names[1], names[2], names[3]}) fs::remove(file);
    korva::Run run;
    const int32_t status = run_analysis_in_memory(run, testing::read_file(entry.path()), names);
    EXPECT_EQ(status, fromFiles.status) << name;
    EXPECT_EQ(without_date(run.files.report.text()), without_date(fromFiles.report)) << name;
    EXPECT_EQ(split_lines(run.files.plot.text()), fromFiles.plotLines()) << name;
    EXPECT_EQ(split_lines(run.files.message.text()), fromFiles.messageLines()) << name;
    for (const auto& file : {names[1], names[2], names[3]}) {
      EXPECT_FALSE(fs::exists(file)) << name << " wrote " << file;
    }
  }
}

TEST(MemoryRun, EmptyInputTextIsInputError25) {
  korva::Run run;
  const FileNames names = {"in.dat", "out.txt", "plot.txt", "msg.txt"};
  EXPECT_EQ(run_analysis_in_memory(run, "", names), 125);
  EXPECT_NE(run.files.message.text().find("Size of input data file is 0 bytes."),
            std::string::npos);
  EXPECT_FALSE(fs::exists("out.txt"));
}

// The collected results name the input line an input error stopped the reading at, for an editor
// to mark; an error found after the whole input was read has no line.
TEST(MemoryRun, ResultsNameTheLineWhereTheReadingStopped) {
  const std::string example =
      testing::read_file(fs::path(KORVA_SOURCE_DIR) / "examples" / "soft_clay_elastic_pile.inp");
  const auto with_line = [&example](int number, const std::string& replacement) {
    std::vector<std::string> lines = split_lines(example);
    lines[static_cast<size_t>(number - 1)] = replacement;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  };
  struct Case {
    std::string text;
    std::string key;
    int32_t line;
  };
  const std::vector<Case> cases = {
      {example, "", 0},
      {with_line(43, "55.0, 4x0.0, 0.02"), "INP00081", 43},
      {with_line(29, "sixty"), "INP00081", 29},
      {with_line(45, "1, 15.0, 50.0"), "INP00018", 0},  // the profile against the pile: the echo
  };
  const FileNames names = {"in.inp", "in.out", "in.plt", "in.msg"};
  for (const Case& c : cases) {
    korva::Run run;
    const std::string_view input = c.text;
    const RunResults results = analyse_and_collect(run, RunSource{&names, &input});
    EXPECT_EQ(results.errorKey, c.key) << c.line;
    EXPECT_EQ(results.inputErrorLine, c.line) << c.key;
  }
}

}  // namespace
}  // namespace korva
