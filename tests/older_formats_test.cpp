// The two older list-directed input formats: the same pile in all three formats gives the same
// results, the older-format records fill the model, and every input error of these readers ends
// the run with its key and return code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::contains_block;
using testing::EngineRun;
using testing::read_file;
using testing::split_lines;

// Reads an example input from the examples directory under KORVA_SOURCE_DIR, so the tests run
// against the shipped example files and edit copies of them rather than keeping their own inputs.
std::string example(const std::string& name) {
  return read_file(std::filesystem::path(KORVA_SOURCE_DIR) / "examples" / name);
}

// Each element is one record line, so a test can swap a record by its zero-based index in the
// vector before the text is joined again.
std::vector<std::string> example_lines(const std::string& name) {
  return split_lines(example(name));
}

// Every line, the last included, gets a trailing newline. A replacement holding embedded newlines
// turns one vector element into several input lines, which is how the tests insert extra records
// without shifting the indices of later elements.
std::string join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The results of a lateral analysis: every node table, every output summary and the summary of
// pile responses to the end of the report.
std::vector<std::string> results_tables(const std::vector<std::string>& report) {
  // Three independent flags, because a line can belong to more than one region and a region can
  // start while another is open.
  std::vector<std::string> out;
  bool inTable = false;
  bool inSummary = false;
  bool inResponses = false;
  for (const auto& line : report) {
    // A node table starts at its column heading and runs until the first empty line.
    if (line.starts_with("   Depth    Deflect.")) inTable = true;
    // A load-case summary runs from its heading through the line counting zero deflection points,
    // which is still kept because the flag is cleared only after the push.
    if (line.starts_with("Output Summary for Load Case No.")) inSummary = true;
    // Never cleared, so everything from the pile response summary to the end of the report is
    // kept, blank lines included.
    if (line.find("Summary of Pile Response(s)") != std::string::npos) inResponses = true;
    // Checked after the start tests, so a blank line ends a table and is dropped unless a summary
    // or the response section is open.
    if (inTable && line.empty()) inTable = false;
    if (inTable || inSummary || inResponses) out.push_back(line);
    if (line.starts_with("Number of zero deflection points")) inSummary = false;
  }
  return out;
}

// Plot records of the load cases (Line 6 onwards); Lines 1 to 5 describe the analysis kind and
// the section stiffness stage.
std::vector<std::string> load_case_records(const std::vector<std::string>& plot) {
  std::vector<std::string> out;
  for (const auto& line : plot) {
    const bool stage = line.size() > 86 && line.compare(80, 5, "Line ") == 0 && line[85] >= '1' &&
                       line[85] <= '5' && line[86] == ' ';
    if (!stage) out.push_back(line);
  }
  return out;
}

TEST(OlderFormats, SamePileInAllThreeFormatsGivesIdenticalResults) {
  EngineRun keyword;
  EngineRun previous;
  EngineRun headerless;
  // A separate EngineRun for each format, so no state from one run can reach the next.
  const auto k = keyword.analyse(example("soft_clay_elastic_pile.inp"));
  const auto p = previous.analyse(example("soft_clay_elastic_pile_v5.inp"));
  const auto h = headerless.analyse(example("soft_clay_elastic_pile_headerless.inp"));
  // ASSERT stops the test on a failed run and prints its report; without this, the comparisons
  // below would fail on mere empty output.
  ASSERT_EQ(k.status, 0) << k.report;
  ASSERT_EQ(p.status, 0) << p.report;
  ASSERT_EQ(h.status, 0) << h.report;
  // The keyword-format run is the reference. The size check stops an empty extraction from making
  // the equality checks pass trivially.
  const auto tables = results_tables(k.reportLines());
  // Five load cases of 101 nodes at a printing increment of 5: 21 rows and 4 heading lines each.
  ASSERT_GT(tables.size(), 5U * 25U);
  EXPECT_EQ(results_tables(p.reportLines()), tables);
  EXPECT_EQ(results_tables(h.reportLines()), tables);
  EXPECT_EQ(load_case_records(p.plotLines()), load_case_records(k.plotLines()));
  EXPECT_EQ(load_case_records(h.plotLines()), load_case_records(k.plotLines()));
}

TEST(OlderFormats, PlotLine1CarriesTheAnalysisKindAndTheOlderFormatOption) {
  // The options record sits at index 2 of the previous-format example; here it is set to "1 1 3 0
  // 0".
  auto lines = example_lines("soft_clay_elastic_pile_v5.inp");
  lines[2] = "1 1 3 0 0";
  EngineRun engine;
  const auto out = engine.analyse(join(lines));
  ASSERT_EQ(out.status, 0) << out.report;
  // Four of the five option values are written in 5-wide integer fields. The plot label begins at
  // column 80 after 60 blanks.
  const std::string expected =
      "    1    1    3    0" + std::string(60, ' ') + "Line 1 : ICOM, IUNITS, KYL, KXX";
  EXPECT_EQ(out.plotLines().at(0), expected);
  const auto messages = out.messageLines();
  // The first message names the format that was detected, and the second confirms that reading
  // finished.
  EXPECT_EQ(messages.at(0), "Reading input data of the previous format");
  EXPECT_EQ(messages.at(1), "Input of data completed");
}

TEST(OlderFormats, HeaderlessFileIsReadFromItsFirstLine) {
  EngineRun engine;
  const auto out = engine.analyse(example("soft_clay_elastic_pile_headerless.inp"));
  ASSERT_EQ(out.status, 0) << out.report;
  // The model is read from the engine after the run. Its tables are indexed from 1, as sections[1]
  // and sections[2] with numSections 2 show further down.
  const AnalysisModel& m = engine.run().model;
  EXPECT_EQ(m.titleLines[1].view(),
            "Elastic steel pipe pile, 24 in diameter and 0.5 in wall, 60 ft long, in two layers "
            "of soft clay");
  EXPECT_EQ(engine.run().inputFormat, kHeaderlessFormat);
  EXPECT_EQ(m.options.analysisKind, kLateralWithGivenStiffness);
  EXPECT_EQ(m.layers[2].kBottom, 0.0);
  EXPECT_EQ(m.numLoads, 5);
  EXPECT_EQ(m.loads[3].condition2, 1.0e9);
}

// A stepped profile becomes one elastic section per pair of points at different depths; the
// loading flag 0 selects cyclic loading; the other options records and tables are stored.
TEST(OlderFormats, PreviousFormatRecordsFillTheModel) {
  auto lines = example_lines("soft_clay_elastic_pile_v5.inp");
  // Options record of the previous format. The later replacements give the pile record, then a
  // profile of four points at 0, 20, 20 and 60 ft.
  lines[2] = "1 1 0 1 0";
  // 100 increments and four profile points. Ground surface at 2.0 ft, which becomes 24.0 in, and a
  // slope of 10 degrees, which the model stores in radians.
  lines[3] = "100 4 2.0 60.0 10.0";
  lines[4] = "0.0 30.0 4000.0 40.0 29000000.0";
  // One element expands to three profile points. The two points at 20 ft split the pile into
  // sections of 20 and 40 ft, and section lengths stay in feet while profile depths become inches
  // (20 ft → 240.0).
  lines[5] =
      "20.0 30.0 4000.0 40.0 29000000.0\n20.0 24.0 2549.4 36.91 29000000.0\n"
      "60.0 24.0 2549.4 36.91 29000000.0";
  // Layer 1 with a k of 30 at the top and 0 at the bottom. The bottom value of 0 is replaced by
  // the top one.
  lines[7] = "1 2.0 15.0 30.0 0.0";
  lines[9] = "2.0 55.0";  // unit weights start at the ground surface
  // Distributed-load record followed by its two points. The checks read 2 as the point count, 0 as
  // the loading flag (cyclic) and 20 as the number of cycles.
  lines[17] = "2 0 20.0\n0.0 10.0\n10.0 0.0";
  EngineRun engine;
  const auto out = engine.analyse(join(lines));
  ASSERT_EQ(out.status, 0) << out.report;
  const AnalysisModel& m = engine.run().model;
  ASSERT_EQ(m.numSections, 2);
  EXPECT_EQ(m.sections[1].sectionType, kElasticPile);
  EXPECT_EQ(m.sections[1].length, 20.0);
  EXPECT_EQ(m.sections[2].length, 40.0);
  EXPECT_EQ(m.sections[2].elastic.topInertia, 2549.4);
  // Internal units after the run: inches.
  EXPECT_EQ(m.pileProfile.numPoints, 4);
  EXPECT_EQ(m.pileProfile.depth[2], 240.0);
  EXPECT_EQ(m.pileProfile.depth[3], 240.0);
  EXPECT_EQ(m.pileProfile.width[2], 30.0);
  EXPECT_EQ(m.pileProfile.width[3], 24.0);
  EXPECT_EQ(m.groundSurfaceDepth, 24.0);
  EXPECT_DOUBLE_EQ(m.groundSlopeAngle, 10.0 * 3.141592653589793 / 180.0);
  EXPECT_EQ(m.layers[1].kTop, 30.0);
  EXPECT_EQ(m.layers[1].kBottom, 30.0);  // a k at the bottom of 0 takes the top value
  EXPECT_TRUE(is_set(m.options.cyclicLoading));
  EXPECT_EQ(m.options.numCycles, 20.0);
  EXPECT_EQ(m.distributedLoad.numPoints, 2);
  EXPECT_TRUE(is_set(m.options.computeDeflectionVsLength));
  EXPECT_TRUE(is_set(m.loads[5].computeDeflectionVsLength));
  EXPECT_FALSE(is_set(m.options.printSummaryOnly));
  EXPECT_EQ(m.options.printingIncrement, 5);
  EXPECT_EQ(m.options.maxIterations, 100);
}

// Strength points of the older formats have depths of their own; rock strengths (psi) are not
// converted, those of the soil above (psf) are.
TEST(OlderFormats, RockStrengthPointsKeepTheirUnits) {
  auto lines = example_lines("soft_clay_elastic_pile_v5.inp");
  // Layer 2 becomes soil type 8 from 15 to 70 ft. The strength points at those depths are then set
  // to 1000 psi.
  lines[8] = "8 15.0 70.0 0.0 0.0";
  lines[15] = "15.0 1000.0 0.0 0.0005 50.0";
  lines[16] = "70.0 1000.0 0.0 0.0005 50.0";
  EngineRun engine;
  // The status is not checked; only the converted strengths matter here.
  engine.analyse(join(lines));
  const SoilProfile& s = engine.run().model.soilProfile;
  // Soil strength points are given in psf and divided by 144 to get psi. For example, 400 psf
  // gives 400/144 ≈ 2.78 psi.
  EXPECT_DOUBLE_EQ(s.strength[1], 400.0 / 144.0);
  EXPECT_DOUBLE_EQ(s.strength[2], 600.0 / 144.0);
  EXPECT_EQ(s.strength[3], 1000.0);
  EXPECT_EQ(s.strength[4], 1000.0);
}

TEST(OlderFormats, PreviousFormatSectionRecordsOfABendingStiffnessAnalysis) {
  EngineRun engine;
  // A previous-format file with analysis kind 2 and three thrust values in pounds. It ends with
  // one steel pipe section record of 24 in diameter and 0.5 in wall.
  const auto out = engine.analyse(
      "KORVAP5\nSteel pipe stiffness\n1 2 0 0 0\n0\n3\n100000.0\n50000.0\n100000.0\n5\n"
      "4000.0 60000.0 36000.0 29000000.0\n0.0 24.0 0.0 0.5 0.0\n");
  const AnalysisModel& m = engine.run().model;
  EXPECT_EQ(m.numSections, 1);
  EXPECT_EQ(m.sections[1].sectionType, kSteelPipe);
  EXPECT_EQ(m.sections[1].diameter, 24.0);
  EXPECT_EQ(m.sections[1].casingWallThickness, 0.5);
  EXPECT_EQ(m.sections[1].casingYieldStress, 36000.0);
  // The three thrusts 100000, 50000 and 100000 are stored as two values in kips, 50 and 100: the
  // duplicate is gone and the values are in ascending order.
  ASSERT_EQ(m.eiThrusts.count, 2);
  EXPECT_EQ(m.eiThrusts.thrust[1], 50.0);
  EXPECT_EQ(m.eiThrusts.thrust[2], 100.0);
  // Checked after the model so the model expectations still run when the status is wrong. A
  // bending-stiffness-only run reports the section but no pile loading.
  EXPECT_EQ(out.status, 0) << out.report;
  EXPECT_TRUE(contains_block(out.reportLines(), {"Dimensions and Properties of Steel Pipe Pile:"}));
  EXPECT_EQ(out.report.find("Computed Values of Pile Loading"), std::string::npos);
}

TEST(OlderFormats, ThreeHundredIncrementsAreAccepted) {
  auto lines = example_lines("soft_clay_elastic_pile_v5.inp");
  // 300 increments is the largest accepted count; 301 fails with status 156 below.
  lines[3] = "300 2 0.0 60.0 0.0";
  // Together with 100 iterations, the case also shows that the upper bounds of iterations and
  // tolerance pass.
  lines[26] = "100 0.001 50.0";  // the largest tolerance in inches
  EngineRun engine;
  EXPECT_EQ(engine.analyse(join(lines)).status, 0);
}

struct ErrorCase {
  const char* name;
  bool headerless;
  std::vector<std::pair<size_t, std::string>> replacements;  // line index, new text
  // Expected return code. The report key is derived from it by subtracting 100.
  int32_t status;
  std::string text;  // a line the error writes to the report and the message file
};

// Picks the header-less or previous-format example. at() throws on an index past the end of the
// file instead of writing out of range.
std::string with_replacements(const ErrorCase& c) {
  auto lines = example_lines(c.headerless ? "soft_clay_elastic_pile_headerless.inp"
                                          : "soft_clay_elastic_pile_v5.inp");
  for (const auto& [index, text] : c.replacements) lines.at(index) = text;
  return join(lines);
}

class OlderFormatErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(OlderFormatErrors, EndTheRunWithTheirKey) {
  const ErrorCase& c = GetParam();
  EngineRun engine;
  const auto out = engine.analyse(with_replacements(c));
  EXPECT_EQ(out.status, c.status) << out.report;
  // Status minus 100, padded with zeros to five digits. For example, 155 gives 55 and the key
  // "INP00055"; 185 gives "INP00085".
  const std::string key = "INP" + std::string(5 - std::to_string(c.status - 100).size(), '0') +
                          std::to_string(c.status - 100);
  EXPECT_TRUE(contains_block(out.reportLines(),
                             {"Korva ended prematurely due to input error number " + key}))
      << out.report;
  // The same error line must appear in both the report and the message file.
  EXPECT_TRUE(contains_block(out.reportLines(), {c.text})) << out.report;
  EXPECT_TRUE(contains_block(out.messageLines(), {c.text})) << out.message;
  // Nothing of the analysis follows the input error.
  EXPECT_EQ(out.report.find("Computed Values of Pile Loading"), std::string::npos);
}

// Line indices of the previous-format example: 2 options, 3 pile, 4-5 profile, 6 counts,
// 7-8 layers, 9-12 unit weights, 13-16 strengths, 17 distributed load, 18-23 loads, 24 tip
// shear, 25 output, 26 solution control. The header-less example has every index one lower and
// its soil movement record at 26.
const std::vector<ErrorCase> kErrorCases = {
    {"Increments39",
     false,
     {{3, "39 2 0.0 60.0 0.0"}},
     155,
     "Problem:  The number of pile increments is less than 40."},
    {"Increments301",
     false,
     {{3, "301 2 0.0 60.0 0.0"}},
     156,
     "Problem:  The number of pile increments is more than 300."},
    {"PileLengthZero",
     false,
     {{3, "100 2 0.0 0.0 0.0"}},
     157,
     "Problem:  The input value for pile length is zero."},
    {"ProfilePoints41",
     false,
     {{3, "100 41 0.0 60.0 0.0"}},
     159,
     "Problem:  The number of pile diameter values is more than 40."},
    {"NoProfilePoints",
     false,
     {{3, "100 0 0.0 60.0 0.0"}},
     176,
     "Problem:  The pile profile has no points, so the pile has no width and no bending "
     "stiffness."},
    {"ProfileGoesUp",
     false,
     {{5, "-1.0 24.0 2549.4 36.91 29000000.0"}},
     178,
     "Problem:  Point 2 of the pile profile lies above point 1."},
    {"NoUnitWeightsNorCurves",
     false,
     {{6, "2 0 4 0 0"}},
     107,
     "Problem:  Number of points defining effective unit weight vs. depth is"},
    {"LayerTopAtBottom",
     false,
     {{8, "1 70.0 70.0 0.0 0.0"}},
     147,
     "Solution: Correct the data for top and bottom depths of soil layer            2"},
    {"LiquefiedSandNarrowPile",
     false,
     {{4, "0.0 11.8 2549.4 36.91 29000000.0"}, {7, "7 0.0 15.0 0.0 0.0"}},
     171,
     "Problem:  A pile diameter of less than 0.3 meters (11.8 inches) was defined"},
    {"TopLayerAboveHead",
     false,
     {{7, "1 -5.0 0.0 0.0 0.0"}},
     161,
     "Problem:  The depth of the bottom of the top soil layer is less than "},
    {"UnknownSoilType",
     false,
     {{7, "18 0.0 15.0 0.0 0.0"}},
     183,
     "Problem:  The soil type of layer 1 is 18, which names no p-y criterion."},
    {"TooManyLayers",
     false,
     {{6, "41 4 4 0 0"}},
     185,
     "Problem:  The number of soil layers is 41, more than the limit of 40."},
    {"Iterations39",
     false,
     {{26, "39 0.00001 50.0"}},
     164,
     "Input value for iteration limit is outside the range of 40 to 1000."},
    {"Iterations1001",
     false,
     {{26, "1001 0.00001 50.0"}},
     164,
     "Input value for iteration limit is outside the range of 40 to 1000."},
    {"ToleranceTooSmallUs",
     false,
     {{26, "100 1.0E-11 50.0"}},
     165,
     "Input value of convergence tolerance is too small (less than 1E-10 inches)."},
    {"ToleranceTooLargeUs",
     false,
     {{26, "100 0.0011 50.0"}},
     166,
     "Input value of convergence tolerance is too large (more than 0.001 inches). "},
    {"ToleranceTooSmallSi",
     false,
     {{2, "2 1 0 0 0"}, {26, "100 1.0E-12 50.0"}},
     167,
     "Input value of convergence tolerance is too small (less than 2.5E-12 meters). "},
    {"ToleranceTooLargeSi",
     false,
     {{2, "2 1 0 0 0"}, {26, "100 3.0E-5 50.0"}},
     168,
     "Input value of convergence tolerance too large (more than 2.54E-5 meters). "},
    {"DeflectionLimitBelowTenthOfWidth",
     false,
     {{26, "100 0.00001 2.0"}},
     169,
     "Input value of excessive deflection limit is less than 10 percent of the pile diameter."},
    {"OneSoilMovementLine",
     false,
     {{2, "1 1 0 0 1"}, {26, "100 0.00001 50.0\n1\n0.0 1.0"}},
     153,
     "Number of lines of soil movement data =            1"},
    {"SoilMovementLines51",
     false,
     {{2, "1 1 0 0 1"}, {26, "100 0.00001 50.0\n51"}},
     153,
     "The number of lines of soil movement data cannot exceed 50"},
    {"UnknownUnitSystem",
     false,
     {{2, "4 1 0 0 0"}},
     182,
     "Problem:  The unit system code of the options record is 4."},
    {"UnknownAnalysisKind",
     false,
     {{2, "1 5 0 0 0"}},
     182,
     "Problem:  The analysis kind of the options record is 5."},
    {"NonlinearBendingOfAProfile",
     false,
     {{2, "1 3 0 0 0"}},
     177,
     "Problem:  Analysis kind 3 is not read from input files of this older format."},
    {"UnknownLoadType",
     false,
     {{19, "6 15000.0 0.0 50000.0"}},
     182,
     "Problem:  The pile-head load type of load case 1 is 6, which is not a defined load type."},
    {"ValueNotANumber",
     false,
     {{26, "100 abc 50.0"}},
     181,
     "Problem:  The value \"abc\" on line 27 of the input data file is not a number."},
    {"FileEndsEarly",
     false,
     {{26, ""}},
     180,
     "Problem:  The input data file ended before all of its records were read."},
    {"BarCountAbove100",
     false,
     {{2, "1 2 0 0 0\n1\n1\n0.0\n2\n4000.0 60000.0 0.0 0.0\n0.0 36.0 0.0 0.0 0.0\n3.0 101 1 0.0"}},
     126,
     "Solution: The number of rebar bars cannot exceed 100 bars."},
    {"BarRecordsNotRead",
     false,
     {{2, "1 2 0 0 0\n1\n1\n0.0\n2\n4000.0 60000.0 0.0 0.0\n0.0 36.0 0.0 0.0 0.0\n3.0 12 1 0.0"}},
     177,
     "Problem:  The bar records of Section 1 in this older format are not read by this "
     "version."},
    {"CoreDiameterZero",
     false,
     {{2, "1 2 0 0 0\n1\n1\n0.0\n4\n4000.0 60000.0 36000.0 29000000.0\n0.0 36.0 0.0 0.5 0.0"}},
     170,
     "Problem:  Diameter of inner core =   0.0000 for Section 1"},
    {"HeaderlessNoUnitWeightsNorCurves",
     true,
     {{5, "2 0 4 0 0"}},
     107,
     "Number of points defining effective unit weight vs. depth is zero "},
    {"HeaderlessMultipliersWithUserCurves",
     true,
     {{5, "2 4 4 1 1"}},
     106,
     "p-y multipliers cannot be specified for use with user-specified p-y curves"},
    {"HeaderlessOneSoilMovementLine",
     true,
     {{26, "1 1\n0.0 1.0"}},
     153,
     "Number of lines of soil movement data =            1"},
    {"HeaderlessSoilMovementLines51Unused",
     true,
     {{26, "51 0"}},
     153,
     "The number of lines of soil movement data cannot exceed 50"},
    {"HeaderlessBendingStiffnessOnly",
     true,
     {{1, "1 2 0 0"}},
     177,
     "Problem:  Analysis kind 2 is not read from input files of this older format."},
    {"HeaderlessLayerTopBelowBottom",
     true,
     {{7, "1 80.0 70.0 0.0"}},
     147,
     "Solution: Correct the data for top and bottom depths of soil layer            2"},
};

// Each case's name field becomes the test name, so names must stay unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, OlderFormatErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva
