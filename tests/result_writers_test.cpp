// The report's and the plot file's sections written again from a run's gathered results are the
// run's own, byte for byte: the results hold everything each section shows, in US customary and
// SI runs, with and without LRFD combinations and the pile-head stiffness matrix.
#include <gtest/gtest.h>

#include <string>

#include "engine/run_results.hpp"
#include "engine/run_sequence.hpp"
#include "lateral/head_stiffness_matrix.hpp"
#include "lrfd/lrfd_performance.hpp"
#include "lrfd/response_summary.hpp"
#include "run/run.hpp"
#include "run_fixture.hpp"
#include "text/text_file.hpp"

namespace korva {
namespace {

struct Rewritten {
  TextFile report, plot;
  Rewritten() {
    report.open_in_memory();
    plot.open_in_memory();
  }
};

class ResultWriters : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    text_ = testing::read_file(std::string(KORVA_SOURCE_DIR) + "/examples/" + GetParam());
    const std::string_view input = text_;
    results_ = analyse_and_collect(run_, RunSource{&kNames, &input});
    ASSERT_FALSE(results_.failed()) << results_.errorText;
  }
  void expect_within_run_files(const Rewritten& again) const {
    EXPECT_NE(run_.files.report.text().find(again.report.text()), std::string::npos)
        << again.report.text();
    EXPECT_NE(run_.files.plot.text().find(again.plot.text()), std::string::npos)
        << again.plot.text();
  }

  static inline const FileNames kNames = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
  std::string text_;
  korva::Run run_;
  RunResults results_;
};

TEST_P(ResultWriters, SummaryOfPileResponses) {
  ASSERT_FALSE(results_.summary.rows.empty());
  Rewritten again;
  write_response_summary(run_.model.options, results_.summary.rows, results_.tables.headResponses,
                         again.report, again.plot);
  expect_within_run_files(again);
}

TEST_P(ResultWriters, LrfdPerformance) {
  if (!results_.summary.lrfd) GTEST_SKIP() << "no LRFD combinations";
  ASSERT_FALSE(results_.summary.lrfdRows.empty());
  Rewritten again;
  write_lrfd_performance(results_.summary, again.report);
  expect_within_run_files(again);
}

TEST_P(ResultWriters, HeadStiffnessMatrix) {
  if (results_.tables.header.stiffnessMatrix == 0) GTEST_SKIP() << "no stiffness matrix";
  ASSERT_FALSE(results_.tables.stiffness.empty());
  Rewritten again;
  write_head_stiffness(results_.tables.stiffness, run_.model.options.unitSystem == kSi,
                       again.report, again.plot);
  expect_within_run_files(again);
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultWriters,
                         ::testing::Values("soft_clay_elastic_pile.inp", "si_units.inp",
                                           "lrfd_drilled_shaft.inp", "steel_pipe_sand.inp"));

}  // namespace
}  // namespace korva
