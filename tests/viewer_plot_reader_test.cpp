// Reading the plot file back: every record kind from a hand-written file, and the errors of
// files that are truncated, foreign or malformed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/plot_data.hpp"
#include "viewer_fixture.hpp"

namespace korva::viewer {
namespace {

using korva::testing::fixture_plot_records;
using korva::testing::fixture_plot_text;
using korva::testing::plot_record;

using Doubles = std::vector<double>;

TEST(PlotReader, ReadsEveryRecordKind) {
  const PlotData plot = parse_plot_text(fixture_plot_text(), "fixture.plt");
  EXPECT_EQ(plot.header.analysisKind, 3);
  EXPECT_EQ(plot.header.unitSystem, 1);
  EXPECT_EQ(plot.header.stiffnessMatrix, 1);
  EXPECT_EQ(plot.numSections, 2);

  ASSERT_EQ(plot.momentCurvature.size(), 2u);
  const MomentCurvatureCurve& first = plot.momentCurvature[0];
  EXPECT_EQ(first.section, 1);
  EXPECT_EQ(first.kind, MomentCurvatureCurve::Kind::kNonlinear);
  EXPECT_EQ(first.thrust, 100.0);
  EXPECT_EQ(first.nominalCapacity, 4500.0);
  EXPECT_EQ(first.moment, (Doubles{1000.0, 3000.0, 4400.0}));
  EXPECT_EQ(first.stiffness, (Doubles{1.0e6, 7.5e5, 2.2e5}));
  EXPECT_EQ(first.curvature, (Doubles{1.0e-3, 4.0e-3, 2.0e-2}));
  EXPECT_EQ(plot.momentCurvature[1].section, 2);
  EXPECT_EQ(plot.momentCurvature[1].kind, MomentCurvatureCurve::Kind::kElasticPlastic);

  ASSERT_EQ(plot.pyCurves.size(), 2u);
  EXPECT_EQ(plot.pyCurves[0].depth, 12.0);
  // The criterion is the label's text after "p-y curve depth in".
  EXPECT_EQ(plot.pyCurves[0].criterion, "soft clay");
  EXPECT_EQ(plot.pyCurves[0].y, (Doubles{0.0, 0.1, 1.0}));
  EXPECT_EQ(plot.pyCurves[0].p, (Doubles{0.0, 40.0, 90.0}));
  EXPECT_EQ(plot.pyCurves[1].criterion, "sand");

  EXPECT_EQ(plot.numNodes, 3);
  ASSERT_EQ(plot.loadCases.size(), 2u);
  const NodeTable& nodes = plot.loadCases[0].nodes;
  // Depths stay in the file's inches. No page units apply in the reader.
  EXPECT_EQ(nodes.depth, (Doubles{0.0, 120.0, 240.0}));
  EXPECT_EQ(nodes.deflection, (Doubles{0.5, 0.1, -0.01}));
  EXPECT_EQ(nodes.moment, (Doubles{0.0, 80000.0, 0.0}));
  EXPECT_EQ(nodes.shear, (Doubles{1000.0, -200.0, 0.0}));
  EXPECT_EQ(nodes.soilReaction, (Doubles{-20.0, -30.0, 5.0}));
  EXPECT_EQ(nodes.bendingStiffness, (Doubles{3.0e10, 3.0e10, 3.0e10}));
  ASSERT_EQ(plot.loadCases[0].lengthCurve.size(), 2u);
  EXPECT_EQ(plot.loadCases[0].lengthCurve[1].length, 216.0);
  EXPECT_EQ(plot.loadCases[0].lengthCurve[1].headDeflection, 0.62);
  EXPECT_TRUE(plot.loadCases[1].lengthCurve.empty());
  EXPECT_EQ(plot.loadCases[1].nodes.moment, (Doubles{50000.0, 60000.0, 0.0}));

  ASSERT_EQ(plot.headResponses.size(), 2u);
  EXPECT_EQ(plot.headResponses[0].rotation, -0.004);
  EXPECT_EQ(plot.headResponses[1].shear, 800.0);
  ASSERT_EQ(plot.stiffness.size(), 2u);
  EXPECT_EQ(plot.stiffness[1].k22, 4.0e4);
  EXPECT_EQ(plot.stiffness[1].k33, 8.0e7);
  EXPECT_EQ(plot.stiffness[1].headRotation, 1.25e-4);
}

// A file cut after any record is incomplete: every count announces records that never came.
TEST(PlotReader, EveryTruncationIsReported) {
  const size_t total = fixture_plot_records().size();
  // The file is cut after 1 up to total - 2 records, so it always lacks the last two records or
  // more. Each cut file must raise PlotFileError naming the file as incomplete.
  for (size_t kept = 1; kept < total - 1; ++kept) {
    try {
      parse_plot_text(fixture_plot_text(kept), "cut.plt");
      // Reached only if parsing succeeded. An exception of another type escapes the loop and fails
      // the test.
      ADD_FAILURE() << "no error after " << kept << " records";
    } catch (const PlotFileError& error) {
      EXPECT_NE(std::string(error.what()).find("cut.plt is incomplete"), std::string::npos)
          << error.what();
    }
  }
}

// A named bad input and the start of the message it must produce.
struct BadFile {
  const char* what;
  std::string text;
  const char* message;
};

TEST(PlotReader, ForeignAndMalformedFiles) {
  const std::string good = fixture_plot_text();
  std::string badNumber = good;
  badNumber.replace(badNumber.find("1.2000000E+02"), 13, "1.2000000X+02");
  std::string cutLine = good;
  const size_t line13 = cutLine.find("  1.0000000E+03  5.0000000E-01  8.0000000E+04");
  cutLine.replace(line13, 45, "  1.0000000E+03");
  const std::vector<BadFile> cases = {
      {"empty", "", "bad.plt is incomplete: the file is empty"},
      {"a report", "Korva report\nLine 1 of it\n",
       "bad.plt line 1: not a Korva plot file (its first line is not a Line 1 record)"},
      {"another first record", plot_record("    2", "Line 2 : Total number of sections"),
       "bad.plt line 1: not a Korva plot file (its first record is not Line 1)"},
      {"unknown Line 1", plot_record("    3    1    0    0", "Line 1 : something else"),
       "bad.plt line 1: not a Korva plot file (unknown Line 1 label)"},
      {"unknown units", plot_record("    3    7    0    0", "Line 1 : ICOM, IUNITS, KYL, KXX"),
       "bad.plt line 1: Line 1 gives an unknown analysis kind or unit system"},
      {"bad number", badNumber,
       "bad.plt line 22: Line 10 has \"1.2000000X+02\" where a number should be"},
      {"short record", cutLine, "bad.plt line 31: Line 13 is too short"},
      {"record out of place", good + fixture_plot_records()[1],
       "bad.plt line 35: Line 2 follows the last record of the run"},
  };
  for (const BadFile& c : cases) {
    try {
      parse_plot_text(c.text, "bad.plt");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const PlotFileError& error) {
      // Only the start of the message is compared, so text after it does not matter.
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.message).size()), c.message)
          << c.what << ": " << error.what();
    }
  }
}

// Line 3 may come before the first section only: the curves of the later sections follow with
// the section and thrust numbers of their Line 5 labels.
TEST(PlotReader, SectionsWithoutALine3OfTheirOwn) {
  const auto& records = fixture_plot_records();
  std::string text;
  for (size_t k = 0; k < records.size(); ++k) {
    if (k != 7) text += records[k];  // the second section's Line 3
  }
  const PlotData plot = parse_plot_text(text, "one-line3.plt");
  ASSERT_EQ(plot.momentCurvature.size(), 2u);
  EXPECT_EQ(plot.momentCurvature[0].section, 1);
  EXPECT_EQ(plot.momentCurvature[1].section, 2);
  EXPECT_EQ(plot.momentCurvature[1].thrustNumber, 1);
  EXPECT_EQ(plot.momentCurvature[1].moment, (Doubles{1500.0, 2000.0}));
}

TEST(PlotReader, BendingStiffnessOnlyRunEndsAfterTheSectionCurves) {
  const auto& records = fixture_plot_records();
  std::string text = plot_record("    2    1    0    0", "Line 1 : ICOM, IUNITS, KYL, KXX");
  for (size_t k = 1; k <= 10; ++k) text += records[k];
  const PlotData plot = parse_plot_text(text, "ei.plt");
  EXPECT_EQ(plot.momentCurvature.size(), 2u);
  EXPECT_TRUE(plot.loadCases.empty());
  // Without the second section's curves the file is incomplete.
  std::string cut = plot_record("    2    1    0    0", "Line 1 : ICOM, IUNITS, KYL, KXX");
  for (size_t k = 1; k <= 6; ++k) cut += records[k];
  EXPECT_THROW(parse_plot_text(cut, "ei.plt"), PlotFileError);
}

TEST(PlotReader, RunWithoutLoadCasesOnlyWhenItEndedNormally) {
  const std::string text = fixture_plot_text(11);  // up to the last Line 5
  EXPECT_THROW(parse_plot_text(text, "a.plt"), PlotFileError);
  // The options argument marks the run as ended normally, so the same text is accepted with no
  // load cases.
  const PlotData plot = parse_plot_text(text, "a.plt", {.endedNormally = true});
  EXPECT_TRUE(plot.loadCases.empty());
  EXPECT_EQ(plot.momentCurvature.size(), 2u);
}

}  // namespace
}  // namespace korva::viewer
