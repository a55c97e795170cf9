// How a load case in soft clay ends when it cannot be solved: excess deflection and
// non-convergence, with their texts, keys and return values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::contains_block;
using testing::EngineRun;
using testing::read_file;

std::string soft_clay_example() {
  return read_file(std::string(KORVA_SOURCE_DIR) + "/examples/soft_clay_elastic_pile.inp");
}

std::string replace_line(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from + "\n");
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The example with one load case of the given row.
std::string single_case(std::string text, const std::string& row) {
  const size_t start = text.find("LOADING\n");
  const size_t end = text.find("\n0\nEND");
  return text.substr(0, start) + "LOADING\n1\n" + row + text.substr(end);
}

TEST(LoadCaseErrors, SoftClayExampleEndsNormallyAndPassesItsEquilibriumCheck) {
  EngineRun engine;
  const auto out = engine.analyse(soft_clay_example());
  ASSERT_EQ(out.status, 0) << out.message;
  size_t verified = 0;
  for (const auto& line : out.reportLines()) {
    if (line ==
        "Output Verification: Computed forces and moments are within specified convergence "
        "limits.") {
      ++verified;
    }
  }
  EXPECT_EQ(verified, 5U);
}

TEST(LoadCaseErrors, ExcessDeflectionIsRuntimeError9) {
  // Case 1 of the example deflects about 0.4 in and needs more than 11 iterations.
  std::string text = replace_line(soft_clay_example(), "MaxDefl 50.0", "MaxDefl 0.1");
  EngineRun engine;
  const auto out = engine.analyse(text);
  EXPECT_EQ(out.status, 209);
  const auto report = out.reportLines();
  EXPECT_TRUE(
      contains_block(report, {"", "", "**** Runtime Error No. 9 ****", "",
                              "An error in the analysis was detected by the program.  ", "",
                              "Problem:  The computed deflection is larger than the specified "
                              "excess deflection limit."}));
  EXPECT_TRUE(
      contains_block(report, {"The specified excess deflection limit is      1.0000E-01 in", "",
                              "This error may be due to overloading the pile or bad input data.",
                              "", "", "Solution:", ""}));
  EXPECT_TRUE(contains_block(
      report, {"", "", "Korva ended prematurely due to runtime error number RUN00009"}));
  // The message file has the same text without the empty lines after the deflection and
  // after "Solution:".
  EXPECT_TRUE(contains_block(
      out.messageLines(),
      {"The specified excess deflection limit is      1.0000E-01 in", "",
       "This error may be due to overloading the pile or bad input data.", "", "Solution:",
       "Please check input values for pile loading and soil properties for "
       "accuracy and/or "}));
  // Not before iteration 11.
  EXPECT_NE(out.message.find("Analysis Case 1,   Iteration 11,"), std::string::npos);
  EXPECT_EQ(out.message.find("Analysis Case 1,   Iteration 12,"), std::string::npos);
}

TEST(LoadCaseErrors, ConvergedDeflectionBeyondTheLimitIsNotANormalEnd) {
  // A shear so large that the soil is at its ultimate resistance everywhere: the iteration
  // settles on an absurd deflection, which must not be reported as a normal end.
  std::string text = single_case(soft_clay_example(), "1, 1, 1.0E25, 0.0, 50000.0, 1");
  EngineRun engine;
  EXPECT_EQ(engine.analyse(text).status, 209);
}

TEST(LoadCaseErrors, NonConvergenceIsRuntimeError10) {
  std::string text = replace_line(soft_clay_example(), "MaxIter 100", "MaxIter 30");
  text = replace_line(text, "Tolerance 0.00001", "Tolerance 1.0E-10");
  text = single_case(text, "1, 1, 15000.0, 0.0, 50000.0, 1");
  EngineRun engine;
  const auto out = engine.analyse(text);
  EXPECT_EQ(out.status, 210);
  const auto report = out.reportLines();
  EXPECT_TRUE(
      contains_block(report, {"", "", "**** Runtime Error No. 10 ****", "",
                              "The analysis failed to converge within the limit of           30 "
                              "iterations.",
                              ""}));
  EXPECT_TRUE(contains_block(report, {"", "Specified convergence tolerance =  1.000E-10 in", ""}));
  // The last five iterations reach the report.
  size_t iterationLines = 0;
  for (const auto& line : report) iterationLines += line.starts_with("Iteration ") ? 1 : 0;
  EXPECT_EQ(iterationLines, 5U);
  // Load types other than 4 write no results.
  EXPECT_EQ(out.report.find("Output Summary for Load Case No."), std::string::npos);
}

TEST(LoadCaseErrors, NonConvergenceWithLoadType4StillWritesTheResults) {
  std::string text = replace_line(soft_clay_example(), "MaxIter 100", "MaxIter 30");
  text = replace_line(text, "Tolerance 0.00001", "Tolerance 1.0E-10");
  text = single_case(text, "1, 4, 0.5, 0.0, 50000.0, 1");
  EngineRun engine;
  const auto out = engine.analyse(text);
  EXPECT_EQ(out.status, 210);
  const size_t error = out.report.find("**** Runtime Error No. 10 ****");
  const size_t summary = out.report.find("Output Summary for Load Case No.            1:");
  ASSERT_NE(error, std::string::npos);
  ASSERT_NE(summary, std::string::npos);
  EXPECT_LT(error, summary);
  EXPECT_NE(out.report.find("The analysis ended due to a runtime error. "), std::string::npos);
  // The run ends after the case: no summary of pile responses.
  EXPECT_EQ(out.report.find("Summary of Pile Response(s)"), std::string::npos);
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

TEST(LoadCaseErrors, LoadCasesWithoutOptionsAreAnInputError) {
  std::string text = soft_clay_example();
  text.erase(text.find("OPTIONS"), text.find("SECTIONS") - text.find("OPTIONS"));
  testing::EngineRun engine;
  const auto out = engine.analyse(text);
  EXPECT_EQ(out.status, 179);
  EXPECT_TRUE(testing::contains_block(
      out.reportLines(), {"", "**** Input Data Error No. 79 ****", "",
                          "Problem:  The input data file has load cases but no OPTIONS section."}));
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

TEST(LoadCaseErrors, StiffnessThatWouldOverflowIsRejectedAsInput) {
  // E and I of 1E300 once made the bending stiffness overflow to infinity and the solution lose
  // its numbers (computation error 28); values above 1E30 are now refused where they are read.
  std::string text = soft_clay_example();
  for (const char* value : {"29000000.0", "2549.4", "2549.4"}) {
    const std::string line = std::string("\n") + value + "\n";
    text.replace(text.find(line), line.size(), "\n1.0E300\n");
  }
  testing::EngineRun engine;
  const auto out = engine.analyse(text);
  EXPECT_EQ(out.status, 144);
  EXPECT_TRUE(testing::contains_block(out.reportLines(), {"**** Input Data Error No. 44 ****"}));
  EXPECT_NE(out.report.find("Korva ended prematurely due to input error number INP00044"),
            std::string::npos);
}

}  // namespace
}  // namespace korva
