// The summary tables read back from the report: responses, LRFD performance, end of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "viewer/html_page.hpp"
#include "viewer/report_summary.hpp"
#include "viewer_fixture.hpp"

namespace korva::viewer {
namespace {

// The shared fixture report has two load-case response rows; the first gives its head conditions
// by symbol V and the second by y, so both condition kinds are read back.
TEST(ReportSummary, SummaryOfPileResponses) {
  // The file name passed here is the one that error messages quote, as the unreadable-row test
  // below shows with "b.out".
  const ReportSummary s = parse_report_summary(korva::testing::fixture_report_text(), "a.out");
  EXPECT_EQ(s.inputFile, "/nowhere/pile.inp");
  EXPECT_TRUE(s.endedNormally);
  EXPECT_FALSE(s.lrfd);
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].loadCase, 1);
  EXPECT_EQ(s.rows[0].loadType, 1);
  EXPECT_EQ(s.rows[0].symbol1, "V");
  EXPECT_EQ(s.rows[0].condition1, 1000.0);
  EXPECT_EQ(s.rows[0].maxMoment, 80000.0);
  EXPECT_EQ(s.rows[0].headRotation, -0.004);
  EXPECT_EQ(s.rows[1].loadType, 4);
  EXPECT_EQ(s.rows[1].symbol1, "y");
  // A condition the report prints as a non-number comes back as NaN rather than failing the parse,
  // so it can only be checked with std::isnan.
  EXPECT_TRUE(std::isnan(s.rows[1].condition2));  // "Not-a-Number"
}

// LRFD rows laid out in the report's columns: combination, section, resistance factor, factored
// capacity, moment developed, fraction, verdict, shear, head deflection and rotation, name.
std::string lrfd_report() {
  // Row three covers the special cells: "Infinite" capacity and "N/A" fraction and verdict. The
  // closing sentence after the blank line is the run's overall LRFD verdict.
  return "--------------------------------------------------------------------------------\n"
         "                   LRFD Performance by Load Case Combination\n"
         "--------------------------------------------------------------------------------\n"
         "\n\n"
         "Load             Resistance    Factored      Maximum      Moment      Pass/Fail     "
         "Maximum                           \n"
         "----   -------   ----------   ----------   ----------   ----------   ----------   "
         "----------   ----------   ----------   -----------------------------------------\n"
         "  1         1         0.7500         1234567.      900000.       0.7290       Pass     "
         "    12000.       0.2500    -0.001000   Strength I: 1.25 DL + 1.75 LL\n"
         "  2         1         0.7500         1234567.     1300000.       1.0530     > FAIL <  "
         "    15000.       0.4000    -0.002000   Strength III\n"
         "  2         2         0.7500       Infinite       10000.        N/A          N/A       "
         "     300.       0.4000    -0.002000   Strength III\n"
         "\n"
         "           1 LRFD load combinations have failed.\n";
}

// Numbers are compared exactly, so each printed field must parse to the double its literal gives,
// for example "0.7290" to 0.729.
TEST(ReportSummary, LrfdPerformanceTable) {
  const ReportSummary s = parse_report_summary(lrfd_report(), "lrfd.out");
  ASSERT_EQ(s.lrfdRows.size(), 3u);
  const LrfdRow& pass = s.lrfdRows[0];
  EXPECT_EQ(pass.combination, 1);
  EXPECT_EQ(pass.section, 1);
  EXPECT_EQ(pass.resistanceFactor, 0.75);
  EXPECT_EQ(pass.factoredCapacity, 1234567.0);
  EXPECT_EQ(pass.momentDeveloped, 900000.0);
  EXPECT_EQ(pass.fractionMobilized, 0.729);
  EXPECT_EQ(pass.outcome, LrfdRow::Outcome::kPass);
  EXPECT_EQ(pass.maxShear, 12000.0);
  EXPECT_EQ(pass.headRotation, -0.001);
  EXPECT_EQ(pass.name, "Strength I: 1.25 DL + 1.75 LL");
  // The verdict column reads "> FAIL <" with its markers, yet it still maps to kFail.
  EXPECT_EQ(s.lrfdRows[1].outcome, LrfdRow::Outcome::kFail);
  EXPECT_EQ(s.lrfdRows[1].maxShear, 15000.0);
  const LrfdRow& elastic = s.lrfdRows[2];
  // "Infinite" and "N/A" leave the optional fields empty instead of holding a sentinel number.
  EXPECT_FALSE(elastic.factoredCapacity.has_value());
  EXPECT_FALSE(elastic.fractionMobilized.has_value());
  EXPECT_EQ(elastic.outcome, LrfdRow::Outcome::kNotApplicable);
  EXPECT_EQ(elastic.name, "Strength III");
  // The verdict keeps only the sentence, without the leading spaces the report indents it by.
  EXPECT_EQ(s.lrfdVerdict, "1 LRFD load combinations have failed.");
}

// Each LRFD row's outcome becomes the row's CSS class, and the page rescales its numbers.
TEST(ReportSummary, PageColoursPassAndFail) {
  PageContent content;
  content.runName = "lrfd";
  content.plot = parse_plot_text(korva::testing::fixture_plot_text(), "fixture.plt");
  content.summary = parse_report_summary(lrfd_report(), "lrfd.out");
  const std::string page = html_page(content);
  EXPECT_NE(page.find("<tr class=\"pass\"><td>1</td><td>1</td>"), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"fail\"><td>2</td><td>1</td>"), std::string::npos);
  // The verdict cell shows plain FAIL, without the report's "> <" markers.
  EXPECT_NE(page.find("<td class=\"verdict\">FAIL</td>"), std::string::npos);
  // An empty capacity is written back as the word Infinite rather than as a blank cell.
  EXPECT_NE(page.find("<td>Infinite</td>"), std::string::npos);
  // Moments in kip-ft, shear in kips, four significant digits.
  EXPECT_NE(page.find("<tr class=\"pass\"><td>1</td><td>1</td><td>0.75</td><td>102.9</td>"
                      "<td>75</td><td>0.729</td><td class=\"verdict\">Pass</td><td>12</td>"
                      "<td>0.25</td><td>-0.001</td><td class=\"text\">Strength I: 1.25 DL + "
                      "1.75 LL</td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<th>Factored moment capacity (kip-ft)</th>"), std::string::npos);
  // The stylesheet must hold a rule for failing rows' verdict cells, or the fail class would
  // change nothing on screen.
  EXPECT_NE(page.find("tr.fail td.verdict { background"), std::string::npos);
}

// Two failure modes: a run that ended early still parses, while a malformed table row throws.
TEST(ReportSummary, FailedRunAndUnreadableRow) {
  const ReportSummary failed = parse_report_summary(
      "Korva ended prematurely due to runtime error number RUN00019\n", "f.out");
  EXPECT_FALSE(failed.endedNormally);
  // The key is the token that follows "runtime error number" on the report's closing line.
  EXPECT_EQ(failed.failureKey, "RUN00019");
  std::string broken = korva::testing::fixture_report_text();
  // Swapping zeros for letters keeps the field's width, so only the number check can reject it.
  broken.replace(broken.find("0.50000000"), 10, "0.5oooo000");
  try {
    parse_report_summary(broken, "b.out");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    // The message gives the file name, the 1-based report line and the exact offending token in
    // quotes.
    EXPECT_EQ(std::string(error.what()),
              "b.out line 16: cannot read the table row: \"0.5oooo000\" is not a number");
  }
}

}  // namespace
}  // namespace korva::viewer
