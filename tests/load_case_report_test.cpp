// The report section, plot records and kept summary of a load case, for a small hand-made node
// table whose numbers are easy to format by hand.
#include "lateral/load_case_report.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/run.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using korva::testing::split_lines;

// A label, blanks so that "= " starts in column 56, and the rest.
std::string at56(const std::string& label, const std::string& rest) {
  // Pads the label with blanks to 55 characters, so "= " starts in column 56; for example "Shear
  // force at pile head" has 24 characters and gets 31 blanks. The padded label lines in the
  // expected blocks only line up if the label is at most 55 characters.
  return label + std::string(55 - label.size(), ' ') + rest;
}

// The 80-character rule that opens and closes the section heading in every expected report.
const std::string kDashes(80, '-');

// gtest builds a new fixture for each test, so each test starts from a fresh Run and NodeTable.
// SetUp fills both, and the test may change options, units, the table or the load case before
// calling write().
class LoadCaseReport : public ::testing::Test {
 protected:
  // Report, plot and message files are opened in memory so each test can read back their text.
  // Printing increment 2 makes the report table show nodes 1, 3 and 5, while the plot still gets
  // all five.
  void SetUp() override {
    run->files.report.open_in_memory();
    run->files.plot.open_in_memory();
    run->files.message.open_in_memory();
    set_units(kUsCustomary);
    run->model.options.analysisKind = kLateralWithGivenStiffness;
    run->model.options.printingIncrement = 2;
    // Five nodes 12 in apart, a constant shear of -1000 lbs, no lateral load: the moment falls
    // by 12000 in-lbs per increment and the solution is in equilibrium.
    NodeTable& t = *table;
    t.numNodes = 5;
    t.increment = 12.0;
    // Deflection crosses zero once, between node 3 (0.1) and node 4 (-0.05), which is the single
    // zero deflection point in the expected summary.
    const double y[] = {0.5, 0.3, 0.1, -0.05, -0.2};
    const double slope[] = {-0.02, -0.0175, -0.015, -0.0125, -0.0125};
    const double stress[] = {1234.5, 1000.0, 800.0, 600.0, 400.0};
    // The table is filled from index 1 through numNodes, and the node number i maps directly to
    // the index k.
    for (int i = 1; i <= 5; ++i) {
      const auto k = static_cast<size_t>(i);
      // Depths 0, 12, 24, 36 and 48 in match the Depth column of the printed rows.
      t.depth[k] = 12.0 * (i - 1);
      t.deflection[k] = y[i - 1];
      // The moment runs from 50000 at the head down to 2000 at 48 in. Its change of 12000 per
      // 12-inch increment balances the constant shear of -1000, so the equilibrium check passes.
      t.moment[k] = 50000.0 - 1000.0 * t.depth[k];
      t.shear[k] = -1000.0;
      t.slope[k] = slope[i - 1];
      t.stress[k] = stress[i - 1];
      t.stiffness[k] = 2.5e10;
      // End nodes carry half the spring force of interior nodes. The expected table prints 6000 as
      // "6000.0000" but 12000 as "12000.", so the format changes with magnitude.
      t.springForce[k] = i == 1 || i == 5 ? 6000.0 : 12000.0;
    }
    loadCase.caseNumber = 1;
    loadCase.numCases = 1;
    // These are the applied head values echoed in the pile-head block. They are separate from the
    // table's shear of -1000, which is what the summary reports.
    loadCase.head = {kShearAndMoment, 1000.0, 50000.0};
    // Echoed unchanged as "Number of iterations = 7" in the summary.
    loadCase.iterations = 7;
  }

  // Units and labels are changed together, so every unit word in the report follows the selected
  // system.
  void set_units(int32_t units) {
    run->model.options.unitSystem = units;
    run->labels = select_unit_labels(units);
  }

  // Renders one load case the same way a run does. Node columns are built with the run's soil
  // modulus, and the summary and equilibrium check come from the same table. Only the report lines
  // are returned; plot and message text stay in their buffers for the tests to read.
  std::vector<std::string> write() {
    const LoadCaseFiles files{run->model.options, run->model.options.unitSystem,
                              run->labels,        run->files.report,
                              run->files.plot,    run->files.message};
    results::NodeColumns nodes;
    record_node_columns(*table, run->lateral.equations.soilModulus, nodes);
    write_load_case_results(files, loadCase, nodes, summarize_load_case(loadCase, *table),
                            check_equilibrium(*table));
    return split_lines(run->files.report.text());
  }

  // Held by unique_ptr and rebuilt with each fixture, so no test sees another test's table or file
  // text.
  std::unique_ptr<korva::Run> run = std::make_unique<korva::Run>();
  std::unique_ptr<NodeTable> table = std::make_unique<NodeTable>();
  LoadCaseDescription loadCase;
};

// Checks the full report for the fixture as set up: heading, head conditions, table, verification
// line and summary.
TEST_F(LoadCaseReport, WholeSectionOfAFreeHeadCaseInUsUnits) {
  // One table row per printed node: nodes 1, 3 and 5, at depths 0, 24 and 48.
  const std::vector<std::string> expected = {
      "",
      "",
      kDashes,
      "                 Computed Values of Pile Loading and Deflection",
      "                   for Lateral Loading for Load Case Number            1",
      kDashes,
      "",
      "Pile-head conditions are Shear and Moment (Loading Type 1)",
      "",
      at56("Horizontal shear force at pile head", "=        1000.000 lbs"),
      at56("Applied moment at pile head        ", "=       50000.000 in-lbs"),
      at56("Axial thrust load on pile head     ", "=           0.000 lbs"),
      "",
      "   Depth    Deflect.    Bending    Shear       Slope      Total    Bending   Soil Res.  "
      "Soil Spr.   Distrib. ",
      "     X         y        Moment     Force         S       Stress   Stiffness      p       "
      "  Es*h    Lat. Load ",
      "   inches    inches     in-lbs      lbs       radians     psi*      lb-in^2    lb/in      "
      "lb/inch    lb/inch ",
      "---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- "
      "---------- ----------",
      // nodes 1, 3 and 5 (printing increment 2)
      "      0.00     0.5000     50000. -1000.0000    -0.0200  1234.5000  2.500E+10      0.000 "
      " 6000.0000      0.000",
      "    24.000     0.1000     26000. -1000.0000    -0.0150   800.0000  2.500E+10      0.000 "
      "    12000.      0.000",
      "    48.000    -0.2000  2000.0000 -1000.0000    -0.0125   400.0000  2.500E+10      0.000 "
      " 6000.0000      0.000",
      "",
      "Output Verification: Computed forces and moments are within specified convergence limits.",
      "",
      "",
      "Output Summary for Load Case No.            1:",
      "",
      "Pile-head deflection             =      0.5000000 inches",
      "Computed slope at pile head      =     -0.0200000 radians",
      "Maximum bending moment           =         50000. inch-lbs",
      "Maximum shear force              =  -1000.0000000 lbs",
      "Depth of maximum bending moment  =       0.000000 inches below pile head",
      "Depth of maximum shear force     =       0.000000 inches below pile head",
      "Number of iterations             =              7",
      "Number of zero deflection points =              1",
      "",
  };
  // The table is in equilibrium, so no imbalance warning is written and the message file stays
  // empty.
  EXPECT_EQ(write(), expected);
  EXPECT_EQ(run->files.message.text(), "");
}

TEST_F(LoadCaseReport, PlotRecordsOfTheFirstLoadCase) {
  write();
  const auto plot = split_lines(run->files.plot.text());
  ASSERT_EQ(plot.size(), 6u);
  // The header gives 1 load, 5 nodes and unit code 1 for US customary, padded to 80 columns before
  // its label.
  EXPECT_EQ(plot[0], "    1    5    1" + std::string(65, ' ') +
                         "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI");
  // Fields are depth, y, M, V, p and EI. p is zero, as it is in the report's Soil Res. column.
  EXPECT_EQ(plot[1],
            "  0.0000000E+00  5.0000000E-01  5.0000000E+04 -1.0000000E+03  0.0000000E+00  "
            "2.5000000E+10 Line 10(  1): nodal depth, y, M, V, p, EI");
  EXPECT_EQ(plot[5],
            "  4.8000000E+01 -2.0000000E-01  2.0000000E+03 -1.0000000E+03  0.0000000E+00  "
            "2.5000000E+10 Line 10(  5): nodal depth, y, M, V, p, EI");
}

TEST_F(LoadCaseReport, LaterLoadCasesWriteNoLine9) {
  loadCase.caseNumber = 2;
  write();
  const auto plot = split_lines(run->files.plot.text());
  ASSERT_EQ(plot.size(), 5u);
  // Six 15-character numeric fields fill 90 columns, and a blank follows them, so the record label
  // starts at offset 91.
  EXPECT_EQ(plot[0].substr(91), "Line 10(  1): nodal depth, y, M, V, p, EI");
}

// One head-condition scenario: the name becomes the test suffix, and lines is the block expected
// right after the seven heading lines.
struct HeadCase {
  const char* name;
  int32_t units;
  HeadConditions head;
  double axial;
  std::vector<std::string> lines;
};

class HeadConditionBlock : public LoadCaseReport, public ::testing::WithParamInterface<HeadCase> {};

// Index 7 follows two blanks, the dashes, two title lines, the dashes and one blank. The block
// must be followed directly by the table's column heading.
TEST_P(HeadConditionBlock, FollowsTheHeading) {
  set_units(GetParam().units);
  loadCase.head = GetParam().head;
  loadCase.axialLoad = GetParam().axial;
  const auto lines = write();
  const auto& expected = GetParam().lines;
  // Guards the slice so it cannot run past the end of the report.
  ASSERT_GE(lines.size(), 7 + expected.size());
  const std::vector<std::string> block(lines.begin() + 7,
                                       lines.begin() + 7 + static_cast<long>(expected.size()));
  EXPECT_EQ(block, expected);
  EXPECT_EQ(lines[7 + expected.size()].substr(0, 11), "   Depth   ");
}

// Covers loading types 1 to 5 in both unit systems. Types 1 and 2 put a blank line after the
// conditions sentence and types 3 to 5 do not. Type 2 adds a fixed-head or rotated-head note
// depending on whether the slope is zero. Rotations print in E format, and the type 3 US shear
// unit is "lb".
INSTANTIATE_TEST_SUITE_P(
    AllLoadTypes, HeadConditionBlock,
    ::testing::Values(
        HeadCase{"Type1Si",
                 kSi,
                 {kShearAndMoment, 10.0, 5.0},
                 0.0,
                 {"Pile-head conditions are Shear and Moment (Loading Type 1)", "",
                  at56("Horizontal shear force at pile head", "=          10.000 kN"),
                  at56("Applied moment at pile head        ", "=           5.000 kN-m"),
                  at56("Axial thrust load on pile head     ", "=           0.000 kN"), ""}},
        HeadCase{"Type2FixedUs",
                 kUsCustomary,
                 {kShearAndSlope, 1500.0, 0.0},
                 100000.0,
                 {"Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)", "",
                  at56("Shear force at pile head", "=        1500.000 lbs"),
                  at56("Rotation of pile head   ", "=       0.000E+00 radians"),
                  at56("Axial load at pile head ", "=      100000.000 lbs"), "",
                  "(Zero slope for this load indicates fixed-head conditions)", ""}},
        HeadCase{"Type2RotatedUs",
                 kUsCustomary,
                 {kShearAndSlope, 1500.0, 0.001},
                 0.0,
                 {"Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)", "",
                  at56("Shear force at pile head", "=        1500.000 lbs"),
                  at56("Rotation of pile head   ", "=       1.000E-03 radians"),
                  at56("Axial load at pile head ", "=           0.000 lbs"), "",
                  "(Non-zero slope for this load does indicates rotated pile-head condition)", ""}},
        HeadCase{"Type3Si",
                 kSi,
                 {kShearAndRotationalStiffness, 12.5, 250000.0},
                 0.0,
                 {"Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)",
                  at56("Shear force at pile head", "=          12.500 kN"),
                  at56("Rotational stiffness    ", "=      250000.000 kN-m/rad"),
                  at56("Axial load at pile head ", "=           0.000 kN"), ""}},
        HeadCase{"Type3Us",
                 kUsCustomary,
                 {kShearAndRotationalStiffness, 800.0, 3.0e9},
                 0.0,
                 {"Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)",
                  at56("Shear force at pile head", "=         800.000 lb"),
                  at56("Rotational stiffness    ", "=  3000000000.000 in-lb/rad"),
                  at56("Axial load at pile head ", "=           0.000 lbs"), ""}},
        HeadCase{"Type4Us",
                 kUsCustomary,
                 {kDeflectionAndMoment, 0.25, -1.0e5},
                 5000.0,
                 {"Pile-head conditions are Displacement and Moment (Loading Type 4)",
                  at56("Displacement of pile head", "=        0.250000 inches"),
                  at56("Moment at pile head      ", "=     -100000.000 in-lbs"),
                  at56("Axial load at pile head  ", "=        5000.000 lbs"), ""}},
        HeadCase{"Type5Si",
                 kSi,
                 {kDeflectionAndSlope, 0.01, -0.002},
                 300.0,
                 {"Pile-head conditions are Displacement and Pile-head Rotation (Loading Type 5)",
                  at56("Displacement of pile head", "=        0.010000 meters"),
                  at56("Rotation of pile head    ", "=      -2.000E-03 radians"),
                  at56("Axial load on pile head  ", "=         300.000 kN"), ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 15 is the unit row of the column heading: 7 heading lines, 6 lines of head conditions,
// then two heading rows.
TEST_F(LoadCaseReport, SiUnitsLineAndSummaryWording) {
  set_units(kSi);
  const auto lines = write();
  EXPECT_EQ(
      lines[15],
      "   meters    meters      kN-m       kN        radians     kPa*      kN-m^2     kN/m     "
      "   kN/m      kN/m    ");
  // The last nine lines are the eight summary values and the closing blank line.
  const std::vector<std::string> summary(lines.end() - 9, lines.end());
  EXPECT_EQ(summary, (std::vector<std::string>{
                         "Pile-head deflection             =      0.5000000 meters",
                         "Computed slope at pile head      =     -0.0200000 radians",
                         "Maximum bending moment           =         50000. kN-m",
                         "Maximum shear force              =  -1000.0000000 kN",
                         "Depth of maximum bending moment  =       0.000000 meters below pile head",
                         "Depth of maximum shear force     =       0.000000 meters below pile head",
                         "Number of iterations             =              7",
                         "Number of zero deflection points =              1",
                         "",
                     }));
}

// The LRFD heading takes 11 lines. The combination name has its trailing blanks dropped, and a
// blank line sits between the title and the dashes.
TEST_F(LoadCaseReport, LrfdHeadingNamesTheCombination) {
  loadCase.lrfd = true;
  loadCase.caseNumber = 3;
  loadCase.combinationName = "Strength I     ";
  const auto lines = write();
  const std::vector<std::string> heading(lines.begin(), lines.begin() + 11);
  EXPECT_EQ(heading,
            (std::vector<std::string>{
                "", "", kDashes, "                 Computed Values of Pile Loading and Deflection",
                "                 for Lateral Loading for LRFD Load Case Number            3", "",
                "Load Case No.            3:  Strength I", "", "", kDashes, ""}));
}

// The three table rows end at index 19, so the note takes indices 20 to 24. Index 25 lies between
// the note and the verification line.
TEST_F(LoadCaseReport, NonlinearBendingNoteFollowsTheTable) {
  run->model.options.analysisKind = kBendingStiffnessThenLateral;
  const auto lines = write();
  const std::vector<std::string> note(lines.begin() + 20, lines.begin() + 25);
  EXPECT_EQ(
      note,
      (std::vector<std::string>{
          "",
          "* This analysis makes computations of pile response using nonlinear "
          "moment-curvature relationships. ",
          "  The above values of total stress are computed for combined axial stress and do "
          "not equal the ",
          "  actual stresses in concrete and steel in the range of nonlinear bending. ", ""}));
  EXPECT_EQ(lines[26],
            "Output Verification: Computed forces and moments are within specified "
            "convergence limits.");
}

// With summary-only printing the report stays empty, but all six plot records are still written.
TEST_F(LoadCaseReport, SummaryOnlyWritesNothingToTheReportButKeepsThePlotRecords) {
  run->model.options.printSummaryOnly = kTrue;
  EXPECT_TRUE(write().empty());
  EXPECT_EQ(split_lines(run->files.plot.text()).size(), 6u);
}

// General units skip the head-condition block, the verification line and the summary. Seven
// heading lines, four column-heading rows and three node rows make 14 lines, and the last row is
// the node at depth 48.
TEST_F(LoadCaseReport, GeneralUnitsWriteTheTableOnly) {
  set_units(kGeneralUnits);
  const auto lines = write();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[7].substr(0, 11), "   Depth   ");
  EXPECT_EQ(lines[13].substr(0, 10), "    48.000");
}

// The head values come from node 1 of the table, not from the applied head values, so headShear is
// -1000 while the applied shear is 1000. condition2 holds the applied head moment of 50000.
TEST_F(LoadCaseReport, SummaryHoldsTheHeadResponseAndConditions) {
  const LoadCaseSummary s = summarize_load_case(loadCase, *table);
  EXPECT_EQ(s.iterations, 7);
  EXPECT_EQ(s.headMoment, 50000.0);
  EXPECT_EQ(s.headShear, -1000.0);
  EXPECT_EQ(s.headDeflection, 0.5);
  EXPECT_EQ(s.headSlope, -0.02);
  EXPECT_EQ(s.condition2, 50000.0);
}

TEST_F(LoadCaseReport, ImbalanceWarningInUsUnits) {
  // Node 3 becomes 26010 in-lbs, so its two neighbouring increments are each 10 in-lbs out of
  // balance, while the shear stays balanced.
  table->moment[3] += 10.0;  // 10 in-lbs out of balance over increments 2-3 and 3-4
  const auto lines = write();
  const std::vector<std::string> expected = {
      "",
      "",
      "**** Warning - POSSIBLE SOLUTION ERROR 5501 ****",
      "",
      "Force and moment imbalances may be too large for a good solution.",
      "",
      "The cause of the imbalance may be due to extreme changes in magnitude",
      "of nonlinear bending stiffness within three nodal points of the top of the pile",
      "which may affect the finite difference computation of shear force.",
      "",
      "Please examine curves and printed output for deflection, moment, shear force,",
      "and number of iterations to determine if computed values are reasonable.",
      "If the shear force shows large changes, increase the number of nodal points",
      "(pile increments) and repeat the analysis.",
      "",
      "Maximum internal moment imbalance for pile        =     10.00000 in-lbs",
      "Maximum internal lateral force imbalance for pile =       0.0000 lbs",
  };
  // after the table, in place of the verification line, and before the output summary
  const std::vector<std::string> block(lines.begin() + 20, lines.begin() + 37);
  // The 17-line warning takes indices 20 to 36, in place of the verification line. A blank line
  // and the output summary follow it.
  EXPECT_EQ(block, expected);
  EXPECT_EQ(lines[37], "");
  EXPECT_EQ(lines[38], "Output Summary for Load Case No.            1:");

  // The message file carries the same warning as number 550 instead of 5501, in E format, and adds
  // the node of each maximum imbalance.
  const auto message = split_lines(run->files.message.text());
  ASSERT_EQ(message.size(), 17u);
  EXPECT_EQ(message[2], "**** Warning - POSSIBLE SOLUTION ERROR 550 ****");
  EXPECT_EQ(message[15],
            "Maximum internal moment imbalance for pile solution         =  1.00000E+01 in-lbs at "
            "node            3");
  EXPECT_EQ(message[16],
            "Maximum internal lateral force imbalance for pile  solution =  0.00000E+00 lbs at "
            "node            3");
}

TEST_F(LoadCaseReport, ImbalanceWarningInSiUnits) {
  set_units(kSi);
  // Subtracting 0.01 kN-m at node 4 puts the node of the maximum imbalance at 4.
  table->moment[4] -= 0.01;  // far above one inch-pound in kN-m
  const auto lines = write();
  // In SI units the warning title is in mixed case.
  EXPECT_EQ(lines[22], "**** Warning - Possible Solution Error 5501 ****");
  // the moment unit is the deflection unit, a hyphen and the force unit
  EXPECT_EQ(lines[35], "Maximum internal moment imbalance for pile        =      0.01000 m-kN");
  EXPECT_EQ(lines[36], "Maximum internal lateral force imbalance for pile =       0.0000 kN");
  const auto message = split_lines(run->files.message.text());
  EXPECT_EQ(message[2], "**** Warning - Possible Solution Error 550 ****");
  EXPECT_EQ(message[15],
            "Maximum internal moment imbalance for pile solution         =  1.00000E-02 m-kN at "
            "node            4");
}

// Uses a bare table without the fixture. Magnitudes choose the maxima, and the sign and depth of
// the chosen node are kept.
TEST(LoadCaseSummaryValues, MaximaKeepSignDepthAndSection) {
  auto table = std::make_unique<NodeTable>();
  table->numNodes = 4;
  const double depth[] = {0.0, 10.0, 20.0, 30.0};
  const double y[] = {1.0, -1.0, 0.0, 1.0};  // one crossing; touching zero is none
  const double moment[] = {10.0, -30.0, 20.0, 0.0};
  const double shear[] = {5.0, 5.0, -5.0, 2.0};
  const int32_t section[] = {1, 1, 2, 2};
  for (int i = 1; i <= 4; ++i) {
    const auto k = static_cast<size_t>(i);
    table->depth[k] = depth[i - 1];
    table->deflection[k] = y[i - 1];
    table->moment[k] = moment[i - 1];
    table->shear[k] = shear[i - 1];
    table->section[k] = section[i - 1];
  }
  LoadCaseDescription loadCase;
  loadCase.head = {kDeflectionAndSlope, 1.0, 0.0};
  const LoadCaseSummary s = summarize_load_case(loadCase, *table);
  // |-30| is the largest moment, so the summary keeps -30 at depth 10. Shears of 5, 5 and -5 tie,
  // and the expected depth of 0 shows the first node reached wins.
  EXPECT_EQ(s.maxMoment, -30.0);
  EXPECT_EQ(s.maxMomentDepth, 10.0);
  EXPECT_EQ(s.maxShear, 5.0);
  EXPECT_EQ(s.maxShearDepth, 0.0);
  EXPECT_EQ(s.zeroDeflectionPoints, 1);
  // Section maxima are stored as magnitudes: section 1 holds |-30| = 30, section 2 holds max(|20|,
  // |0|) = 20 for moment and max(|-5|, |2|) = 5 for shear.
  EXPECT_EQ(s.sectionMaxMoment[1], 30.0);
  EXPECT_EQ(s.sectionMaxMoment[2], 20.0);
  EXPECT_EQ(s.sectionMaxShear[2], 5.0);
  // loadType is copied from the load case head, here type 5.
  EXPECT_EQ(s.loadType, kDeflectionAndSlope);
}

}  // namespace
}  // namespace korva
