// Whole runs with sand and stiff clay layers: the bundled examples end normally with verified
// equilibrium in every load case, and each strength or friction angle warning of these criteria
// reaches the warning summary and the return value of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/warning_texts.hpp"
#include "tests/run_fixture.hpp"

namespace korva {
namespace {

using testing::EngineRun;
using testing::RunOutput;

// The report line written once per load case whose equilibrium check passes. It is compared as a
// whole line, so its exact spacing matters.
constexpr std::string_view kVerified =
    "Output Verification: Computed forces and moments are within specified convergence limits.";

// Counts lines equal to `text` as a whole, not lines that contain it. Texts that end with a space,
// such as the normal-end line, must keep that space.
long count_lines(const std::vector<std::string>& lines, std::string_view text) {
  return std::count(lines.begin(), lines.end(), std::string(text));
}

// Runs each bundled example from the source tree. A status of 0 together with one verification
// line per load case shows that every load case converged.
TEST(SandAndStiffClayRuns, ExamplesEndNormally) {
  struct Example {
    const char* file;
    int loadCases;
  };
  // `loadCases` must equal the number of load cases in the example file, because it is the
  // expected count of verification lines.
  const Example examples[] = {
      {"pipe_pile_api_sand.inp", 4},
      {"shaft_stiff_clay_cyclic.inp", 3},
      {"layered_profile.inp", 2},
  };
  for (const Example& example : examples) {
    // The scratch directory is named from the process and the test only, so every engine in this
    // test uses the same folder. The loop works because each engine is destroyed, and its folder
    // removed, before the next one is created.
    EngineRun engine;
    const RunOutput out =
        engine.analyse_file(std::filesystem::path(KORVA_SOURCE_DIR) / "examples" / example.file);
    EXPECT_EQ(out.status, 0) << example.file;  // no error and no warning
    const std::vector<std::string> report = out.reportLines();
    // `count_lines` returns a long, so `example.loadCases` is compared after promotion to long.
    EXPECT_EQ(count_lines(report, kVerified), example.loadCases) << example.file;
    EXPECT_EQ(count_lines(report, "The analysis ended normally. "), 1) << example.file;
  }
}

// An elastic pipe pile 50 ft (15 m) long in 100 increments, wholly in one layer of `soil`, under
// one shear load.
std::string one_layer_input(bool si, const std::string& soil) {
  // Values of the single section, ordered as the SECTIONS block expects. The first value is the
  // length, 50 ft or 15 m.
  const std::string section =
      si ? "15.0\n3\n200000000.0\n600.0\n600.0\n12.0\n12.0\n22167.08\n22167.08\n958422000.0\n"
           "958422000.0\n"
         : "50.0\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n36.91\n36.91\n2549.4\n2549.4\n";
  // One load case holding a single shear load: 10000 in US units or 50 in SI units.
  const std::string load = si ? "1, 1, 50.0, 0.0, 0.0, 1\n" : "1, 1, 10000.0, 0.0, 0.0, 1\n";
  // `soil` is placed right after the layer count. It must supply the layer row, the top row and
  // the bottom row, each ending in a newline. SI also switches the MaxDefl and Tolerance rows.
  return std::string("KORVAP6\nTITLE\nWarning run\n\n\n\n\nOPTIONS\n") +
         (si ? "Units SI\n" : "Units USCS\n") +
         "UseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
         "ComputeEIOnly NO\nLoading STATIC     0\nMaxIter 100\n" +
         (si ? "MaxDefl 1.27\nTolerance 2.54E-7\n" : "MaxDefl 50.0\nTolerance 0.00001\n") +
         "Increments 100\nPrintSummaryOnly NO\nPrintInc 10\nPrintPYCurves NO\n"
         "ComputeInteraction NO\nSECTIONS\n1\n1\n11\n" +
         section + "SOIL LAYERS\n1\n" + soil + "LOADING\n1\n" + load + "0\nEND\n";
}

// Copies the warning text views into strings so they can be compared with a slice of the report
// lines.
std::vector<std::string> text_of(int code) {
  std::vector<std::string> lines;
  for (const std::string_view line : warning_text(code)) lines.emplace_back(line);
  return lines;
}

// Each case pairs a warning code with one layer whose values trip that code. Top and bottom rows
// are equal, so the property is constant through the layer.
TEST(SandAndStiffClayRuns, EachWarningReachesTheSummaryAndTheReturnValue) {
  struct Case {
    int code;
    bool si;
    const char* soil;  // layer row, top row, bottom row
  };
  const Case cases[] = {
      {302, false, "5, 0.0, 60.0\n110.0, 15.0, 50.0\n110.0, 15.0, 50.0\n"},
      {303, false, "6, 0.0, 60.0\n110.0, 50.0, 100.0\n110.0, 50.0, 100.0\n"},
      {3051, false, "2, 0.0, 60.0\n60.0, 400.0, 0.02, 100.0\n60.0, 400.0, 0.02, 100.0\n"},
      {3052, false, "2, 0.0, 60.0\n60.0, 9000.0, 0.004, 0.0\n60.0, 9000.0, 0.004, 0.0\n"},
      {3053, true, "2, 0.0, 20.0\n9.0, 20.0, 0.02, 0.0\n9.0, 20.0, 0.02, 0.0\n"},
      {3054, true, "2, 0.0, 20.0\n9.0, 400.0, 0.004, 0.0\n9.0, 400.0, 0.004, 0.0\n"},
      {3061, false, "3, 0.0, 60.0\n110.0, 400.0, 0.02\n110.0, 400.0, 0.02\n"},
      {3062, false, "3, 0.0, 60.0\n110.0, 9000.0, 0.0\n110.0, 9000.0, 0.0\n"},
      {3063, true, "3, 0.0, 20.0\n17.0, 20.0, 0.02\n17.0, 20.0, 0.02\n"},
      {3064, true, "3, 0.0, 20.0\n17.0, 400.0, 0.0\n17.0, 400.0, 0.0\n"},
      {3261, false, "4, 0.0, 60.0\n110.0, 400.0, 0.02, 0.0\n110.0, 400.0, 0.02, 0.0\n"},
      {3262, false, "4, 0.0, 60.0\n110.0, 9000.0, 0.0, 2000.0\n110.0, 9000.0, 0.0, 2000.0\n"},
      {3263, true, "4, 0.0, 20.0\n17.0, 20.0, 0.02, 0.0\n17.0, 20.0, 0.02, 0.0\n"},
      {3264, true, "4, 0.0, 20.0\n17.0, 400.0, 0.0, 0.0\n17.0, 400.0, 0.0, 0.0\n"},
  };
  for (const Case& c : cases) {
    EngineRun engine;
    const RunOutput out = engine.analyse(one_layer_input(c.si, c.soil));
    // A run that ends normally with a warning returns the negative of its code, for example -302.
    EXPECT_EQ(out.status, -c.code) << c.code;
    const std::vector<std::string> report = out.reportLines();
    EXPECT_EQ(count_lines(report, kVerified), 1) << c.code;
    EXPECT_EQ(count_lines(report, "The analysis ended normally. "), 1) << c.code;

    // Every node (101) at every p-y update (all iterations but the converged last one).
    const auto iterations = std::find_if(report.begin(), report.end(), [](const std::string& l) {
      // The label is matched with its exact padding, up to the equals sign.
      return l.starts_with("Number of iterations             =");
    });
    ASSERT_NE(iterations, report.end()) << c.code;
    // The last iteration converges without a p-y update, so updates = iterations - 1. For example,
    // 4 iterations give 3 updates, and 101 nodes give 303 warnings.
    const int updates = std::stoi(iterations->substr(iterations->find('=') + 1)) - 1;
    // The count is right-aligned in 12 columns. For 303 that is 9 spaces and then "303".
    const auto count = std::find(report.begin(), report.end(),
                                 "The following warning was reported " +
                                     std::string(12 - std::to_string(101 * updates).size(), ' ') +
                                     std::to_string(101 * updates) + " times");
    ASSERT_NE(count, report.end()) << c.code;
    const std::vector<std::string> text = text_of(c.code);
    ASSERT_FALSE(text.empty()) << c.code;
    // The warning text starts two lines after the count line. This check keeps the slice below
    // inside the report.
    ASSERT_GE(static_cast<size_t>(report.end() - count), text.size() + 2) << c.code;
    EXPECT_EQ(std::vector<std::string>(count + 2, count + 2 + static_cast<long>(text.size())), text)
        << c.code;
  }
}

// A friction angle of 49 degrees lies above the limit of 48 degrees, so the sand layer trips
// warning 302. The lines are matched verbatim and consecutively, so a change to the wording must
// also be made here.
TEST(SandAndStiffClayRuns, SandFrictionAngleWarningText) {
  // The summary repeats the text of warning 302 as the sand criterion words it.
  EngineRun engine;
  const RunOutput out = engine.analyse(
      one_layer_input(false, "5, 0.0, 60.0\n110.0, 49.0, 200.0\n110.0, 49.0, 200.0\n"));
  EXPECT_EQ(out.status, -302);
  EXPECT_TRUE(testing::contains_block(
      out.reportLines(), {"", "**** Warning ****", "",
                          "An unreasonable value was input for friction angle has been specified",
                          "for a soil layer defined uisng the sand criteria.  The input value is",
                          "either smaller than 20 degrees or higher than 48 degrees.  The input",
                          "data should be checked for correctness."}));
}

// An input error ends the run with a positive status of 100 plus the error number, for example 108
// for INP00008.
TEST(SandAndStiffClayRuns, InputErrorsOfTheCriteriaEndTheRun) {
  struct Case {
    const char* what;
    const char* soil;
    int status;
    const char* key;
  };
  // The layer types are 5 for Reese sand, 6 for API sand, 2 for stiff clay with free water and 3
  // for stiff clay without it. A zero friction angle or zero strength gives each case its error.
  const Case cases[] = {
      {"Reese sand, phi 0", "5, 0.0, 60.0\n110.0, 0.0, 50.0\n110.0, 0.0, 50.0\n", 108, "INP00008"},
      {"API sand, phi 0", "6, 0.0, 60.0\n110.0, 0.0, 50.0\n110.0, 0.0, 50.0\n", 101, "INP00001"},
      {"stiff clay with free water, c 0",
       "2, 0.0, 60.0\n60.0, 0.0, 0.005, 0.0\n60.0, 0.0, 0.005, 0.0\n", 114, "INP00014"},
      {"stiff clay without free water, c 0", "3, 0.0, 60.0\n110.0, 0.0, 0.005\n110.0, 0.0, 0.005\n",
       113, "INP00013"},
  };
  for (const Case& c : cases) {
    EngineRun engine;
    const RunOutput out = engine.analyse(one_layer_input(false, c.soil));
    EXPECT_EQ(out.status, c.status) << c.what;
    const std::vector<std::string> report = out.reportLines();
    EXPECT_EQ(
        count_lines(report,
                    std::string("Korva ended prematurely due to input error number ") + c.key),
        1)
        << c.what;
    // The input error must end the run, and both the error key and the ending line must appear
    // exactly once.
    EXPECT_EQ(count_lines(report, "The analysis ended due to an input error. "), 1) << c.what;
  }
}

}  // namespace
}  // namespace korva
