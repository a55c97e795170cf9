// korva GROUP.json: a pile group document runs as a group and writes its report, its results
// document and its page; a bad one ends with its input error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/command_fixture.hpp"
#include "tests/run_fixture.hpp"

namespace korva::testing {
namespace {

// Counts matches of what in text; each search resumes one character past the last match, so
// overlapping matches all count.
size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(GroupCommand, GroupDocumentWritesReportResultsAndPage) {
  ScratchDir dir;
  const std::string example = std::string(KORVA_SOURCE_DIR) + "/examples/pile_group_3x3.group.json";
  const CommandResult done = run_korva("'" + example + "' -o out --html", dir.path());
  ASSERT_EQ(done.exitStatus, 0) << done.output;
  EXPECT_EQ(done.output,
            "korva: the pile group analysis ended normally; report: out/pile_group_3x3.group.out; "
            "results: out/pile_group_3x3.group.results.json\n"
            "korva: page written: out/pile_group_3x3.group.html\n");
  const std::string report = read_file(dir.path() / "out/pile_group_3x3.group.out");
  // One cap rotation line is expected per load case, which agrees with the five load cases in the
  // results document.
  EXPECT_EQ(count_of(report, "  Cap rotation                = "), 5U);
  EXPECT_NE(report.find("\nThe analysis ended normally.\n"), std::string::npos);
  const auto results =
      nlohmann::json::parse(read_file(dir.path() / "out/pile_group_3x3.group.results.json"));
  EXPECT_EQ(results["format"], "korva-group-results");
  ASSERT_EQ(results["loadCases"].size(), 5U);
  // Index 4 is the last of the five load cases, and its nine pile entries match the 3x3 group.
  EXPECT_EQ(results["loadCases"][4]["piles"].size(), 9U);
  const std::string page = read_file(dir.path() / "out/pile_group_3x3.group.html");
  // The page gets one elevation per load case (5).
  EXPECT_EQ(count_of(page, "class=\"elevation\""), 5U);
  // The page gets one force entry per pile per load case: 5 x 9 = 45.
  EXPECT_EQ(count_of(page, "class=\"force\""), 5U * 9U);
  // Each pile in each case gets two charts: 5 x 9 x 2 = 90.
  EXPECT_EQ(count_of(page, "class=\"chart\""), 5U * 9U * 2U);
  // The page text must not contain "http" anywhere.
  EXPECT_EQ(count_of(page, "http"), 0U);
}

TEST(GroupCommand, BadGroupDocumentEndsWithItsInputError) {
  ScratchDir dir;
  write_file(dir.path() / "bad.json",
             R"({"format": "korva-group", "formatVersion": 1, "model": {}, "piles": []})");
  const CommandResult done = run_korva("bad.json", dir.path());
  EXPECT_EQ(done.exitStatus, 1);
  EXPECT_TRUE(done.output.starts_with(
      "korva: the pile group was not analysed: input error INP00033\n"
      "  Problem:  The pile model of /model is not valid:\n"
      "            Problem:  /format is missing; the document is not a Korva model document.\n"))
      << done.output;
  // A document rejected for its input leaves no report file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "bad.out"));
}

}  // namespace
}  // namespace korva::testing
