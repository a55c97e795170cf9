// Runs on several threads at once, each with its own record, give exactly what the same runs give
// one at a time: no run shares mutable state with another. (The test suite is also built with
// ThreadSanitizer, which checks the same runs for data races.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/run_results.hpp"
#include "engine/run_sequence.hpp"
#include "run/run.hpp"
#include "tests/run_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;

struct MemoryOutcome {
  int32_t status = 0;
  std::vector<std::string> report, plot, message;
  bool operator==(const MemoryOutcome&) const = default;
};

std::vector<std::string> without_date(const std::string& text) {
  std::vector<std::string> lines = testing::split_lines(text);
  for (std::string& line : lines) {
    if (line.find("Date:") != std::string::npos && line.find("Time:") != std::string::npos) {
      line = "<date and time>";
    }
  }
  return lines;
}

MemoryOutcome analyse(const std::string& text) {
  const FileNames names = {"case.inp", "case.out", "case.plt", "case.msg"};
  korva::Run run;
  MemoryOutcome out;
  out.status = run_analysis_in_memory(run, text, names);
  out.report = without_date(run.files.report.text());
  out.plot = testing::split_lines(run.files.plot.text());
  out.message = testing::split_lines(run.files.message.text());
  return out;
}

std::vector<std::string> example_texts() {
  std::vector<std::string> texts;
  for (const char* name : {"soft_clay_elastic_pile.inp", "si_soft_clay_pipe.inp",
                           "layered_profile.inp", "pipe_pile_api_sand.inp", "minimal_pile.inp"}) {
    texts.push_back(testing::read_file(fs::path(KORVA_SOURCE_DIR) / "examples" / name));
  }
  // A failing run among them: an input error in the last load case.
  std::string bad = texts.front();
  bad.replace(bad.find("5, 5, 0.25,"), 11, "5, 7, 0.25,");
  texts.push_back(bad);
  return texts;
}

TEST(ConcurrentRuns, GiveWhatEachRunGivesAlone) {
  const std::vector<std::string> texts = example_texts();
  std::vector<MemoryOutcome> alone;
  for (const std::string& text : texts) alone.push_back(analyse(text));

  constexpr size_t kRuns = 100;
  constexpr size_t kThreads = 8;
  std::vector<MemoryOutcome> together(kRuns);
  {
    std::vector<std::jthread> threads;
    for (size_t t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (size_t i = t; i < kRuns; i += kThreads) together[i] = analyse(texts[i % texts.size()]);
      });
    }
  }
  for (size_t i = 0; i < kRuns; ++i) {
    EXPECT_TRUE(together[i] == alone[i % texts.size()]) << "run " << i;
  }
}

// The results a host collects are those of the run's own load cases, also among other runs.
TEST(ConcurrentRuns, CollectedResultsBelongToTheirRun) {
  const std::string text =
      testing::read_file(fs::path(KORVA_SOURCE_DIR) / "examples" / "soft_clay_elastic_pile.inp");
  const FileNames names = {"case.inp", "case.out", "case.plt", "case.msg"};
  const std::string_view input = text;
  std::vector<RunResults> results(16);
  {
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
      threads.emplace_back([&, i] {
        korva::Run run;
        results[i] = analyse_and_collect(run, RunSource{&names, &input});
      });
    }
  }
  for (const RunResults& r : results) {
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.cases.size(), 5U);
    for (size_t c = 0; c < r.cases.size(); ++c) {
      EXPECT_EQ(r.cases[c].caseNumber, static_cast<int32_t>(c + 1));
      EXPECT_EQ(r.nodes(c).deflection.size(), 101U);
      EXPECT_EQ(r.cases[c].summary.headDeflection, results.front().cases[c].summary.headDeflection);
      EXPECT_EQ(r.nodes(c).moment, results.front().nodes(c).moment);
    }
  }
}

}  // namespace
}  // namespace korva
