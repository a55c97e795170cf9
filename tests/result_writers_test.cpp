// The report's and the plot file's sections written again from a run's gathered results are the
// run's own, byte for byte: the results hold everything each section shows, in US customary and
// SI runs, with and without LRFD combinations, the pile-head stiffness matrix and deflection
// against pile length; and every sliced section's property blocks, moment-curvature tables,
// capacity summary and plot records.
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
#include "section/section_report.hpp"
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

// A run of an example with its gathered results.
template <typename Param>
class ExampleRun : public ::testing::TestWithParam<Param> {
 protected:
  void analyse(const char* file) {
    text_ = testing::read_file(std::string(KORVA_SOURCE_DIR) + "/examples/" + file);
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

class ResultWriters : public ExampleRun<ExampleSections> {
 protected:
  void SetUp() override { analyse(GetParam().file); }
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

// Examples with sections cut into slices: drilled shafts with and without casing or core, steel
// pipes, rectangular and prestressed piles, in US customary and SI runs, with lateral loading
// and for bending stiffness alone.
class SectionWriters : public ExampleRun<const char*> {
 protected:
  void SetUp() override { analyse(GetParam()); }

  std::vector<results::SectionCurve> curves_of(int section) const {
    std::vector<results::SectionCurve> curves;
    for (const results::SectionCurve& curve : results_.tables.momentCurvature) {
      if (curve.section == section) curves.push_back(curve);
    }
    return curves;
  }
};

TEST_P(SectionWriters, SectionTablesWrittenAgainAreTheRunsOwn) {
  const SectionUnits units{run_.model.options.unitSystem};
  const auto& sections = results_.tables.sectionProperties;
  ASSERT_FALSE(sections.empty());
  for (const results::SectionProperties& props : sections) {
    SCOPED_TRACE(props.section);
    Rewritten blocks;
    write_dimension_block(blocks.report, run_.model.sections[static_cast<size_t>(props.section)],
                          units, props, run_.labels.depth);
    write_concrete_block(blocks.report, units, props);
    write_bar_table(blocks.report, units, props);
    expect_within_run_files(blocks);

    const std::vector<results::SectionCurve> curves = curves_of(props.section);
    ASSERT_FALSE(curves.empty());
    Rewritten tables;
    write_results_header(tables.report, props);
    for (const results::SectionCurve& curve : curves) {
      ASSERT_EQ(curve.messages.size(), curve.curvature.size());
      ASSERT_EQ(curve.neutralAxis.size(), curve.curvature.size());
      ASSERT_NE(curve.end, results::SectionCurve::End::kPointLimit);  // its warning is counted
      write_thrust_header(tables.report, units, curve);
      write_point_rows(tables.report, curve);
      if (curve.end == results::SectionCurve::End::kNoEquilibrium) {
        write_unbalanced_thrust_note(tables.report, units, curve);
      }
    }
    write_curve_plot_records(tables.plot, curves);
    write_capacity_summary(tables.report, units, props, curves);
    expect_within_run_files(tables);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SectionWriters,
                         ::testing::Values("lrfd_drilled_shaft.inp", "si_units.inp",
                                           "cased_shaft_filled_core.inp", "steel_pipe_sand.inp",
                                           "rectangular_pile.inp",
                                           "prestressed_square_pile_sand.inp",
                                           "hollow_octagonal_pile_bending_stiffness.inp"));

}  // namespace
}  // namespace korva
