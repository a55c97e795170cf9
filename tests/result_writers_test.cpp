// The report's and the plot file's sections written again from a run's gathered results are the
// run's own, byte for byte: the results hold everything each section shows, in US customary and
// SI runs, with and without LRFD combinations, the pile-head stiffness matrix and deflection
// against pile length.
#include <gtest/gtest.h>

#include <string>

#include "engine/run_results.hpp"
#include "engine/run_sequence.hpp"
#include "lateral/deflection_vs_length.hpp"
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

struct ExampleSections {
  const char* file;
  bool lrfd, stiffnessMatrix;  // whether the run writes these sections
  int lengthCurves;            // load cases with deflection against pile length
};

class ResultWriters : public ::testing::TestWithParam<ExampleSections> {
 protected:
  void SetUp() override {
    text_ = testing::read_file(std::string(KORVA_SOURCE_DIR) + "/examples/" + GetParam().file);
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

TEST_P(ResultWriters, SectionsWrittenAgainAreTheRunsOwn) {
  const bool si = run_.model.options.unitSystem == kSi;
  ASSERT_FALSE(results_.summary.rows.empty());
  Rewritten summary;
  write_response_summary(run_.model.options, results_.summary.rows, results_.tables.headResponses,
                         summary.report, summary.plot);
  expect_within_run_files(summary);

  ASSERT_EQ(!results_.summary.lrfdRows.empty(), GetParam().lrfd);
  if (GetParam().lrfd) {
    Rewritten lrfd;
    write_lrfd_performance(results_.summary, lrfd.report);
    expect_within_run_files(lrfd);
  }

  ASSERT_EQ(!results_.tables.stiffness.empty(), GetParam().stiffnessMatrix);
  if (GetParam().stiffnessMatrix) {
    Rewritten stiffness;
    write_head_stiffness(results_.tables.stiffness, si, stiffness.report, stiffness.plot);
    expect_within_run_files(stiffness);
  }

  int lengthCurves = 0;
  for (const results::LoadCaseTables& loadCase : results_.tables.loadCases) {
    const PileHeadLoad& load = run_.model.loads[static_cast<size_t>(loadCase.number)];
    if (!is_set(load.computeDeflectionVsLength)) continue;
    ++lengthCurves;
    Rewritten curve;
    write_deflection_vs_length({loadCase.number, load, run_.model.options.unitSystem, run_.labels,
                                curve.report, curve.plot},
                               loadCase.lengthCurve);
    expect_within_run_files(curve);
  }
  EXPECT_EQ(lengthCurves, GetParam().lengthCurves);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ResultWriters,
    ::testing::Values(ExampleSections{"soft_clay_elastic_pile.inp", false, false, 0},
                      ExampleSections{"si_units.inp", false, false, 0},
                      ExampleSections{"lrfd_drilled_shaft.inp", true, false, 0},
                      ExampleSections{"steel_pipe_sand.inp", false, true, 0},
                      ExampleSections{"soft_clay_derived_analyses.inp", false, true, 2}));

}  // namespace
}  // namespace korva
