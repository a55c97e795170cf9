// LOADING, AXIAL THRUST LOADS, LRFD sections, the supplementary tables and the EI thrust list.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "input_reader_fixture.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::OptionChoices;
using testing::options_section;
using testing::ReaderRun;

// One SECTIONS block with a single section; the EI thrust list tests add it because the reader
// builds that list only when sections are present (see the "no sections" case further down).
const std::string kPipeSection = "SECTIONS\n1\n1\n4\n50\n24\n0.5\n36000\n29E6\n";

TEST(LoadingInput, LoadRowsAndDeflectionVersusLengthCode) {
  ReaderRun r;
  // Values preset before reading show that a LOADING section clears the distributed load table
  // even when its point count is zero.
  r.model().distributedLoad.depth[1] = 5.0;
  r.model().distributedLoad.intensity[2] = 7.0;
  // Each load row is number, type, two conditions, axial thrust and a deflection-versus-length
  // code; the lone 0 after the rows is the distributed point count.
  ASSERT_EQ(
      r.read(options_section() + "LOADING\n3\n1, 1, 1000, 2000, 3000, 1\n2, 4, 0.5, 0, 100, 0\n"
                                 "3, 5, 0.25, 0.01, 100, 2\n0\nEND\n"),
      0);
  const AnalysisModel& m = r.model();
  EXPECT_EQ(m.numLoads, 3);
  // Row 2 has type 4, so type code 4 maps to kDeflectionAndMoment; indices are 1-based, so
  // loads[1] is the first row.
  EXPECT_EQ(m.loads[2].loadType, kDeflectionAndMoment);
  EXPECT_DOUBLE_EQ(m.loads[1].condition2, 2000.0);
  EXPECT_DOUBLE_EQ(m.loads[1].axialThrust, 3000.0);
  // Code 1 gives kFalse, while both 0 and 2 give kTrue, so only the value 1 switches it off.
  EXPECT_EQ(m.loads[1].computeDeflectionVsLength, kFalse);
  EXPECT_EQ(m.loads[2].computeDeflectionVsLength, kTrue);
  EXPECT_EQ(m.loads[3].computeDeflectionVsLength, kTrue);
  EXPECT_EQ(m.distributedLoad.numPoints, 0);
  EXPECT_DOUBLE_EQ(m.distributedLoad.depth[1], 0.0);
  EXPECT_DOUBLE_EQ(m.distributedLoad.intensity[2], 0.0);
  // The message file gets one progress line per section read, in reading order.
  EXPECT_EQ(r.message(), "Reading analysis options\nReading pile head loading data\n");
}

TEST(LoadingInput, DistributedLoadPoints) {
  ReaderRun r;
  // A point count of 2 after the load rows is followed by two rows of point number, depth and
  // intensity.
  ASSERT_EQ(r.read(options_section() +
                   "LOADING\n1\n1, 1, 1000, 0, 0, 1\n2\n1, 0.0, 10.0\n2, 20.0, 5.0\nEND\n"),
            0);
  EXPECT_EQ(r.model().distributedLoad.numPoints, 2);
  EXPECT_DOUBLE_EQ(r.model().distributedLoad.depth[2], 20.0);
  EXPECT_DOUBLE_EQ(r.model().distributedLoad.intensity[2], 5.0);
}

// Thrusts read in the order 300, 100, 200 are stored ascending, and the count replaces numLoads.
TEST(AxialThrustInput, ThrustsAreSortedAndZeroCountMeansOneCase) {
  ReaderRun r;
  // Preset load type checks that sorting moves only the thrust values and leaves the rest of each
  // load where it was.
  r.model().loads[1].loadType = kShearAndSlope;
  ASSERT_EQ(r.read(options_section({.eiOnly = true}) +
                   "AXIAL THRUST LOADS\n3\n1, 300\n2, 100\n3, 200\nEND\n"),
            0);
  EXPECT_EQ(r.model().numLoads, 3);
  EXPECT_DOUBLE_EQ(r.model().loads[1].axialThrust, 100.0);
  EXPECT_DOUBLE_EQ(r.model().loads[2].axialThrust, 200.0);
  EXPECT_DOUBLE_EQ(r.model().loads[3].axialThrust, 300.0);
  EXPECT_EQ(r.model().loads[1].loadType, kShearAndSlope);  // only the thrusts move
  EXPECT_EQ(r.message(),
            "Reading analysis options\n"
            "Reading axial thrust force data for EI-only computations\n");

  // A zero count leaves a single load case and writes no progress line for the section.
  ReaderRun none;
  ASSERT_EQ(none.read(options_section() + "AXIAL THRUST LOADS\n0\nEND\n"), 0);
  EXPECT_EQ(none.model().numLoads, 1);
  EXPECT_EQ(none.message(), "Reading analysis options\n");
}

TEST(SupplementaryInput, SlopeAndBatterInRadians) {
  ReaderRun r;
  // Both angles are read in degrees and stored in radians; the second one is subtracted from the
  // first, so 10 and 4 give 6 degrees.
  ASSERT_EQ(r.read(options_section() + "PILE BATTER AND SLOPE\n10.0\n4.0\nEND\n"), 0);
  EXPECT_DOUBLE_EQ(r.model().groundSlopeAngle, 10.0 * 3.141592653589793 / 180.0);
  EXPECT_DOUBLE_EQ(r.model().slopeMinusBatter, 6.0 * 3.141592653589793 / 180.0);
}

TEST(SupplementaryInput, GroupFactorsTipShearAndPrintedDepths) {
  ReaderRun r;
  // GROUPEFF is accepted as the keyword of the group factor table; the printed-depth table needs
  // PrintPYCurves on, and each table is a count followed by numbered rows.
  ASSERT_EQ(r.read(options_section({.pyModifiers = true, .printPyCurves = true}) +
                   "GROUPEFF\n2\n1, 0, 0.7, 1.0\n2, 40, 0.8, 1.1\n"
                   "TIP SHEAR\n2\n1, 0, 0\n2, 0.5, 1000\n"
                   "DEPTHS OF PRINTED P-Y CURVES\n2\n1, 5.0\n2, 10.0\nEND\n"),
            0)
      << r.report();
  const AnalysisModel& m = r.model();
  EXPECT_EQ(m.groupActionFactors.count, 2);
  // The fourth field of a group factor row is the y multiplier, so row 2 gives 1.1.
  EXPECT_DOUBLE_EQ(m.groupActionFactors.yMultiplier[2], 1.1);
  EXPECT_EQ(m.tipShear.count, 2);
  EXPECT_DOUBLE_EQ(m.tipShear.shearForce[2], 1000.0);
  EXPECT_EQ(m.pyOutputDepths.count, 2);
  EXPECT_DOUBLE_EQ(m.pyOutputDepths.depth[2], 10.0);
  EXPECT_EQ(r.message(),
            "Reading analysis options\nReading p-y multiplier data\nReading tip shear data\n"
            "Reading p-y output depths data\n");

  // A zero count replaces the preset of UsePYModifiers and reads no rows.
  ReaderRun zero;
  ASSERT_EQ(zero.read(options_section({.pyModifiers = true}) +
                      "GROUP EFFECT FACTORS\n0\nTIP SHEAR\n0\nEND\n"),
            0);
  EXPECT_EQ(zero.model().groupActionFactors.count, 0);
  EXPECT_EQ(zero.message(), "Reading analysis options\n");
}

TEST(SupplementaryInput, SoilMovementsInSiAreConvertedToMeters) {
  ReaderRun r;
  // In SI the movement column is divided by 1000, so 25.0 becomes 0.025, while the depth column is
  // kept as read.
  ASSERT_EQ(r.read(options_section({.units = "SI", .soilMovement = true}) +
                   "SOIL MOVEMENTS\n2\n1, 0.0, 25.0\n2, 4.0, 0.0\nEND\n"),
            0);
  EXPECT_EQ(r.model().soilMovement.count, 2);
  EXPECT_DOUBLE_EQ(r.model().soilMovement.movement[1], 0.025);
  EXPECT_DOUBLE_EQ(r.model().soilMovement.depth[2], 4.0);
}

// With the matching option off, the reader takes only the keyword line, so the count line "2" is
// then read as an unknown keyword and stops the run with 199, reported as INP00099.
TEST(SupplementaryInput, DisabledSectionsConsumeOnlyTheirKeyword) {
  for (const std::string keyword : {"SOIL MOVEMENTS", "DEPTHS OF PRINTED P-Y CURVES"}) {
    testing::EngineRun engine;
    // EngineRun reads a whole file, so its text starts with the KORVAP6 header line, unlike
    // ReaderRun, which is given only the lines after the header.
    const auto out = engine.analyse("KORVAP6\n" + options_section() + keyword + "\n2\nEND\n");
    EXPECT_EQ(out.status, 199) << keyword;
    EXPECT_TRUE(out.report.find("INP00099") != std::string::npos) << keyword;
  }
}

TEST(SupplementaryInput, SoilMovementCountOutsideTwoToHundred) {
  // Counts just below, just above and well below the range 2 to 100 all stop with 153.
  for (const int count : {1, 101, -2}) {
    testing::EngineRun engine;
    const auto out = engine.analyse("KORVAP6\n" + options_section({.soilMovement = true}) +
                                    fmt::format("SOIL MOVEMENTS\n{}\nEND\n", count));
    EXPECT_EQ(out.status, 153) << count;
    // The same five-line block, with the count right-aligned in 12 characters, must appear in both
    // the message file and the report.
    const std::vector<std::string> text = {
        "**** Input Data Error No. 53 ****", "",
        fmt::format("Number of lines specified for soil movement data = {:>12}", count),
        "The number of lines of soil movement data cannot be less than 2 or exceed 100.", ""};
    EXPECT_TRUE(testing::contains_block(out.messageLines(), text)) << out.message;
    EXPECT_TRUE(testing::contains_block(out.reportLines(), text)) << out.report;
    EXPECT_TRUE(out.report.find("input error number INP00053") != std::string::npos);
  }
}

// LRFD loads: n loads of type 1 with no distributed points, and one with `points` points.
std::string lrfd_loads(int n, int points = 0) {
  std::string text = fmt::format("LRFD LOADS\n{}\n", n);
  for (int i = 1; i <= n; ++i) {
    // Load types cycle through 1 to 13 and the axial force is 100 times the load number; for
    // example, load 2 gets type 2 and force 200, which is what LoadsAndCombinations expects.
    text +=
        fmt::format("{}, {}, 1000, 0, {}, {}\n", i, (i - 1) % 13 + 1, 100 * i, i == 1 ? points : 0);
    if (i == 1) {
      // Point k is written at depth k with intensity 5; a negative point count writes no rows.
      for (int k = 1; k <= points; ++k) text += fmt::format("{}, {}, 5\n", k, k);
    }
  }
  return text;
}

std::string lrfd_factors(int n) {
  std::string text = fmt::format("LRFD FACTORS AND CASES\n{}\n", n);
  for (int c = 1; c <= n; ++c) {
    // Each combination takes three lines: number and the first seven load factors, the other six
    // load factors with the flexure and shear resistance factors, then its name. That gives 13
    // load factors, all zero except 1.25 and 1.75.
    text += fmt::format(
        "{}, 1.25, 1.75, 0, 0, 0, 0, 0,\n0, 0, 0, 0, 0, 0, 0.75, 0.9\nStrength {}\n", c, c);
  }
  return text;
}

TEST(LrfdInput, LoadsAndCombinations) {
  ReaderRun r;
  ASSERT_EQ(r.read(options_section({.lrfd = true}) + lrfd_loads(2, 2) + lrfd_factors(2) + "END\n"),
            0)
      << r.report();
  const AnalysisModel& m = r.model();
  EXPECT_EQ(m.numLrfdLoads, 2);
  EXPECT_EQ(m.lrfdLoads[2].loadType, kLl);
  EXPECT_DOUBLE_EQ(m.lrfdLoads[2].axialForce, 200.0);
  EXPECT_EQ(m.lrfdLoads[1].numDistributedPoints, 2);
  EXPECT_DOUBLE_EQ(m.lrfdLoads[1].distDepth[2], 2.0);
  EXPECT_EQ(m.numLrfdCombinations, 2);
  EXPECT_DOUBLE_EQ(m.lrfdCombinations[2].loadFactor[2], 1.75);
  EXPECT_DOUBLE_EQ(m.lrfdCombinations[2].loadFactor[13], 0.0);
  EXPECT_DOUBLE_EQ(m.lrfdCombinations[2].resistanceFactorFlexure, 0.75);
  EXPECT_DOUBLE_EQ(m.lrfdCombinations[2].resistanceFactorShear, 0.9);
  EXPECT_EQ(m.lrfdCombinations[2].name, "Strength 2");
  // The trailing space before the last newline is part of the expected message text and must be
  // kept.
  EXPECT_EQ(r.message(),
            "Reading analysis options\nReading LRFD unfactored load data\n"
            "Reading LRFD load and resistance factor data \n");
}

// Pairs a section text with the status that reading it must return.
struct LrfdCountCase {
  std::string section;
  int32_t status;
};

class LrfdCounts : public ::testing::TestWithParam<LrfdCountCase> {};

TEST_P(LrfdCounts, BoundariesOfTheCounts) {
  ReaderRun r;
  EXPECT_EQ(r.read(options_section({.lrfd = true}) + GetParam().section + "END\n"),
            GetParam().status)
      << r.report();
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, LrfdCounts,
    ::testing::Values(LrfdCountCase{lrfd_loads(0), 198}, LrfdCountCase{lrfd_loads(1), 0},
                      LrfdCountCase{lrfd_loads(2), 0}, LrfdCountCase{lrfd_loads(100), 0},
                      LrfdCountCase{lrfd_loads(101), 198}, LrfdCountCase{lrfd_factors(0), 194},
                      LrfdCountCase{lrfd_factors(1), 0}, LrfdCountCase{lrfd_factors(2), 0},
                      LrfdCountCase{lrfd_factors(100), 0}, LrfdCountCase{lrfd_factors(101), 194},
                      LrfdCountCase{lrfd_loads(1, 1), 195}, LrfdCountCase{lrfd_loads(1, 2), 0},
                      LrfdCountCase{lrfd_loads(1, 50), 0}, LrfdCountCase{lrfd_loads(1, 51), 189},
                      LrfdCountCase{lrfd_loads(1, 100), 189},
                      LrfdCountCase{lrfd_loads(1, 101), 195},
                      LrfdCountCase{lrfd_loads(1, -2), 195}));

// name becomes the test suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P.
struct LrfdTextCase {
  const char* name;
  std::string section;
  int32_t status;
  std::vector<std::string> expected;
};

class LrfdErrorTexts : public ::testing::TestWithParam<LrfdTextCase> {};

TEST_P(LrfdErrorTexts, ReportBlockAndKey) {
  testing::EngineRun engine;
  const auto out =
      engine.analyse("KORVAP6\n" + options_section({.lrfd = true}) + GetParam().section + "END\n");
  EXPECT_EQ(out.status, GetParam().status);
  EXPECT_TRUE(testing::contains_block(out.reportLines(), GetParam().expected)) << out.report;
  // The report names the error key as status minus 100 in five digits; for example, 198 gives
  // INP00098.
  EXPECT_TRUE(out.report.find(fmt::format("input error number INP{:05d}", out.status - 100)) !=
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LrfdErrorTexts,
    ::testing::Values(
        LrfdTextCase{"Loads98",
                     "LRFD LOADS\n101\n",
                     198,
                     {"", "", "***** Input Data Error No. 98 *****", "",
                      "Number of LRFD loads specified is          101",
                      "This is outside of the valid range to 1 to 100", "", ""}},
        LrfdTextCase{"LoadOrder97",
                     "LRFD LOADS\n2\n1, 1, 0, 0, 0, 0\n3, 1, 0, 0, 0, 0\n",
                     197,
                     {"", "", "***** Input Data Error No. 97 *****", "",
                      "Input appears to be out-of-order for LRFD loading",
                      "Input load number is            3 and the expected load number is       "
                      "     2",
                      "", ""}},
        LrfdTextCase{"PointOrder96",
                     "LRFD LOADS\n1\n1, 1, 0, 0, 0, 2\n1, 0, 5\n1, 10, 5\n",
                     196,
                     {"", "", "***** Input Data Error No. 96 *****", "",
                      "Input appears to be out-of-order for LRFD distributed load            1", "",
                      "Input distributed load point is            1",
                      " and the expected point number is            2", "", ""}},
        LrfdTextCase{"PointCount95",
                     "LRFD LOADS\n1\n1, 1, 0, 0, 0, 1\n",
                     195,
                     {"", "", "***** Input Data Error No. 95 *****", "",
                      "Number of distributed load points for LRFD load number            1 is "
                      "outside of the valid range of 0 or 2 to 100.",
                      "", "The input number of distributed load points is            1", "", ""}},
        LrfdTextCase{"Combinations94",
                     "LRFD FACTORS AND CASES\n0\n",
                     194,
                     {"", "", "***** Input Data Error No. 94 *****", "",
                      "Number of LRFD load combinations outside of the valid range of 1 to 100.",
                      "", "Number of LRFD load combinations input is            0", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EiThrustList, DistinctPileHeadThrustsInKips) {
  ReaderRun r;
  // The thrusts 1000, 1000, 3000 and 2000 reduce to the distinct values 1, 2 and 3, sorted
  // ascending and divided by 1000, so the duplicate counts once and slot 4 stays zero.
  ASSERT_EQ(r.read(options_section() + kPipeSection +
                   "LOADING\n4\n1, 1, 0, 0, 1000, 1\n2, 1, 0, 0, 1000, 1\n3, 1, 0, 0, 3000, 1\n"
                   "4, 1, 0, 0, 2000, 1\n0\nEND\n"),
            0);
  const EiThrustList& list = r.model().eiThrusts;
  EXPECT_EQ(list.count, 3);
  EXPECT_DOUBLE_EQ(list.thrust[1], 1.0);
  EXPECT_DOUBLE_EQ(list.thrust[2], 2.0);
  EXPECT_DOUBLE_EQ(list.thrust[3], 3.0);
  EXPECT_DOUBLE_EQ(list.thrust[4], 0.0);
}

// With LRFD the list is made of the factored thrusts of the combinations, later.
TEST(EiThrustList, LrfdLeavesItToTheCombinations) {
  ReaderRun r;
  // The loads carry thrusts of 500, -20 and 500, yet the reader leaves the list empty.
  ASSERT_EQ(r.read(options_section({.units = "SI", .lrfd = true}) + kPipeSection +
                   "LRFD LOADS\n3\n1, 1, 0, 0, 500, 0\n2, 2, 0, 0, -20, 0\n3, 3, 0, 0, 500, 0\n"
                   "END\n"),
            0);
  EXPECT_EQ(r.model().eiThrusts.count, 0);
}

TEST(EiThrustList, LeftAloneWithInteractionOrWithoutSections) {
  const std::string loading = "LOADING\n1\n1, 1, 0, 0, 5000, 1\n0\nEND\n";
  for (const auto& [body, name] :
       {std::pair{options_section({.interaction = true}) + kPipeSection + loading, "interaction"},
        std::pair{options_section() + loading, "no sections"}}) {
    ReaderRun r;
    // Preset values reveal any write: neither case may touch the count or the first thrust.
    r.model().eiThrusts.count = 7;
    r.model().eiThrusts.thrust[1] = 42.0;
    ASSERT_EQ(r.read(body), 0) << name;
    EXPECT_EQ(r.model().eiThrusts.count, 7) << name;
    EXPECT_DOUBLE_EQ(r.model().eiThrusts.thrust[1], 42.0) << name;
  }
}

}  // namespace
}  // namespace korva
