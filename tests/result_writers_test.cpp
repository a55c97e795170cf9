// The report's and the plot file's sections written again from a run's gathered results are the
// run's own, byte for byte: the results hold everything each section shows, in US customary and
// SI runs, with and without LRFD combinations, the pile-head stiffness matrix and deflection
// against pile length; every sliced section's property blocks, moment-curvature tables,
// capacity summary and plot records; and every p-y curve printed at a requested depth, in the
// layout of each criterion, from the record the run keeps of it. The soil modulus the results
// hold beside the report's columns is the elastic subgrade's Ks b.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/run_results.hpp"
#include "engine/run_sequence.hpp"
#include "lateral/deflection_vs_length.hpp"
#include "lateral/head_stiffness_matrix.hpp"
#include "lateral/load_case_report.hpp"
#include "lrfd/factored_loads.hpp"
#include "lrfd/lrfd_performance.hpp"
#include "lrfd/response_summary.hpp"
#include "pycurves/printed_py_curve.hpp"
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

  // The load case as the report's section describes it, from the model and the case's summary.
  LoadCaseDescription description_of(const CaseResults& c) const {
    const AnalysisModel& model = run_.model;
    LoadCaseDescription d;
    d.caseNumber = c.caseNumber;
    d.numCases = load_case_count(model);
    d.head = {c.summary.loadType, c.summary.condition1, c.summary.condition2};
    d.axialLoad = c.summary.axialLoad;
    d.iterations = c.summary.iterations;
    d.lrfd = is_set(model.options.useLrfd);
    if (d.lrfd)
      d.combinationName = model.lrfdCombinations[static_cast<size_t>(c.caseNumber)].name.view();
    return d;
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

// Every load case's node table, output summary and Line 9 and 10 records, once each: the derived
// analyses' solutions add no columns.
TEST_P(ResultWriters, LoadCaseSectionsWrittenAgainAreTheRunsOwn) {
  const AnalysisOptions& options = run_.model.options;
  ASSERT_EQ(results_.cases.size(), static_cast<size_t>(load_case_count(run_.model)));
  ASSERT_EQ(results_.tables.loadCases.size(), results_.cases.size());
  for (size_t i = 0; i < results_.cases.size(); ++i) {
    const CaseResults& c = results_.cases[i];
    const results::NodeColumns& nodes = results_.nodes(i);
    ASSERT_EQ(results_.tables.loadCases[i].number, c.caseNumber);
    ASSERT_EQ(nodes.size(), static_cast<size_t>(run_.pile.grid.numNodes));
    const LoadCaseDescription description = description_of(c);
    Rewritten table;
    write_load_case_table(table.report, options, description, nodes);
    write_node_records(table.plot, description, nodes, options.unitSystem);
    expect_within_run_files(table);
    Rewritten summary;
    write_output_summary(summary.report, options, c.caseNumber, c.summary);
    expect_within_run_files(summary);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ResultWriters,
    ::testing::Values(ExampleSections{"soft_clay_elastic_pile.inp", false, false, 0},
                      ExampleSections{"si_units.inp", false, false, 0},
                      ExampleSections{"lrfd_drilled_shaft.inp", true, false, 0},
                      ExampleSections{"steel_pipe_sand.inp", false, true, 0},
                      ExampleSections{"soft_clay_derived_analyses.inp", false, true, 2}));

// Inputs that print p-y curves, with the criteria of the curves they print.
struct PrintedCurves {
  const char* file;  // under the source folder
  std::set<std::string> criteria;
};

class PrintedCurveWriter : public ::testing::TestWithParam<PrintedCurves> {};

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_P(PrintedCurveWriter, BlocksWrittenAgainFromTheRecordAreTheRunsOwn) {
  const std::string text =
      testing::read_file(std::string(KORVA_SOURCE_DIR) + "/" + GetParam().file);
  const std::string_view input = text;
  korva::Run run;
  static const FileNames kNames = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
  const RunResults results = analyse_and_collect(run, RunSource{&kNames, &input});
  ASSERT_FALSE(results.failed()) << results.errorText;
  const std::vector<results::PrintedPyCurve>& curves = results.tables.pyCurves;
  // Every curve of the plot file is in the record.
  EXPECT_EQ(curves.size(), count_of(run.files.plot.text(), "Line 7:  p-y curve depth in "));
  std::set<std::string> criteria;
  for (const results::PrintedPyCurve& curve : curves) {
    criteria.insert(curve.criterion);
    EXPECT_FALSE(curve.parameters.empty()) << curve.criterion;
    Rewritten again;
    write_printed_py_curve(curve, run.labels, again.report, again.plot);
    EXPECT_NE(run.files.report.text().find(again.report.text()), std::string::npos)
        << again.report.text();
    EXPECT_NE(run.files.plot.text().find(again.plot.text()), std::string::npos)
        << again.plot.text();
  }
  EXPECT_EQ(criteria, GetParam().criteria);
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, PrintedCurveWriter,
    ::testing::Values(
        PrintedCurves{"examples/soft_clay_derived_analyses.inp", {"soft clay"}},
        PrintedCurves{"tests/regressions/printed_soft_clay_j_cyclic.inp", {"soft clay with J"}},
        PrintedCurves{"tests/regressions/printed_layered_profile.inp",
                      {"soft clay", "sand", "stiff clay with free water", "API sand",
                       "stiff clay w/o free water", "stiff clay w/o free water with k"}},
        PrintedCurves{"tests/regressions/printed_layered_profile_cyclic.inp",
                      {"soft clay", "sand", "stiff clay with free water", "API sand",
                       "stiff clay w/o free water", "stiff clay w/o free water with k"}},
        PrintedCurves{"tests/regressions/printed_loess_over_piedmont.inp",
                      {"loess", "Piedmont residual soil"}},
        PrintedCurves{"tests/regressions/printed_user_py_curves.inp",
                      {"user-input p-y curve", "elastic subgrade soil"}},
        PrintedCurves{"tests/regressions/printed_pipe_pile_in_rock.inp",
                      {"soft clay", "vuggy limestone", "massive rock"}},
        PrintedCurves{"tests/regressions/printed_sand_below_rock.inp",
                      {"weak rock", "API sand", "sand"}},
        PrintedCurves{"tests/regressions/printed_liquefied_sand_deep.inp",
                      {"liquefied sand", "sand"}},
        PrintedCurves{"tests/regressions/printed_cemented_silt_cyclic.inp",
                      {"cemented silt", "API sand"}}));

// A 24 in pipe in uniform soft clay (110 pcf, c = 500 psf, epsilon50 = 0.01, J = 0.5) with the
// curve printed 10 ft below the head, at the ground surface.
constexpr std::string_view kSoftClayPrintedAt10Feet = R"(KORVAP6
TITLE
Soft clay curve printed at 10 ft
A 24 in pipe in uniform soft clay



OPTIONS
Units USCS
UseLRFD NO
ComputeKmatrix NO
UseTipShear NO
UseSoilMovement NO
UsePYModifiers NO
ComputeEIOnly NO
Loading STATIC     0
MaxIter 100
MaxDefl 100.0
Tolerance 0.00001
Increments 100
PrintSummaryOnly YES
PrintInc 1
PrintPYCurves YES
ComputeInteraction NO
SECTIONS
1
1
11
60.0
3
29000000.0
24.0
24.0
0.5
0.5
36.91
36.91
2549.4
2549.4
SOIL LAYERS
1
1, 0.0, 70.0
110.0, 500.0, 0.01
110.0, 500.0, 0.01
LOADING
1
1, 1, 10000.0, 0.0, 0.0, 1
0
DEPTHS OF PRINTED P-Y CURVES
1
1, 10.0
END
)";

// The value the record states under `name`; a value of no such name fails the test.
results::PyParameter parameter(const results::PrintedPyCurve& curve, std::string_view name) {
  const auto found = std::find_if(curve.parameters.begin(), curve.parameters.end(),
                                  [name](const results::PyParameter& p) { return p.name == name; });
  if (found != curve.parameters.end()) return *found;
  ADD_FAILURE() << "no parameter " << name;
  return {};
}

// Matlock's soft clay at x = 120 in, b = 24 in, gamma' = 110/1728 pci, c = 500/144 psi (c b =
// 83.333 lb/in): pu_s = (3 + gamma' x / c + J x / b) c b = (3 + 2.2 + 2.5) c b = 641.667 lb/in,
// pu_d = 9 c b = 750 lb/in, y50 = 2.5 epsilon50 b = 0.6 in, and p = pu / 2 at y = y50.
TEST(PrintedCurveRecord, SoftClayValuesAgainstHandComputation) {
  korva::Run run;
  static const FileNames kNames = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
  const RunResults results =
      analyse_and_collect(run, RunSource{&kNames, &kSoftClayPrintedAt10Feet});
  ASSERT_FALSE(results.failed()) << results.errorText;
  ASSERT_EQ(results.tables.pyCurves.size(), 1u);
  const results::PrintedPyCurve& curve = results.tables.pyCurves[0];
  EXPECT_EQ(curve.criterion, "soft clay");
  EXPECT_EQ(curve.layer, 1);
  const double cb = 500.0 / 144.0 * 24.0;
  EXPECT_NEAR(parameter(curve, "Depth below pile head").value, 120.0, 1e-9);
  EXPECT_NEAR(parameter(curve, "Equivalent Depth").value, 120.0, 1e-9);
  EXPECT_NEAR(parameter(curve, "Cohesion, c").value, 500.0 / 144.0, 1e-9);
  const results::PyParameter shallow = parameter(curve, "pu_s");
  EXPECT_NEAR(shallow.value, 7.7 * cb, 1e-9 * cb);
  EXPECT_EQ(shallow.unit, "lbs/in");
  EXPECT_NEAR(parameter(curve, "pu_d").value, 9.0 * cb, 1e-9 * cb);
  const results::PyParameter y50 = parameter(curve, "Y50");
  EXPECT_NEAR(y50.value, 0.6, 1e-12);
  EXPECT_EQ(y50.unit, "in");
  ASSERT_EQ(curve.y.size(), 17u);
  EXPECT_NEAR(curve.y[5], 0.6, 1e-12);
  EXPECT_NEAR(curve.p[5], 0.5 * 7.7 * cb, 1e-9 * cb);
}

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

// An elastic pile 50 ft (15 m) long and 24 in (600 mm) wide in 100 increments, under a head shear,
// in two elastic subgrade layers: Ks1 down to half the pile's length, Ks2 below.
std::string subgrade_input(bool si, double ks1, double ks2) {
  const std::string section =
      si ? "15.0\n3\n200000000.0\n600.0\n600.0\n12.0\n12.0\n22167.08\n22167.08\n958422000.0\n"
           "958422000.0\n"
         : "50.0\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n36.91\n36.91\n2549.4\n2549.4\n";
  const double half = si ? 7.5 : 25.0, bottom = si ? 20.0 : 60.0;
  const std::string layer1 = fmt::format("13, 0.0, {}\n20.0, {}\n20.0, {}\n", half, ks1, ks1);
  const std::string layer2 =
      fmt::format("13, {}, {}\n20.0, {}\n20.0, {}\n", half, bottom, ks2, ks2);
  return std::string("KORVAP6\nTITLE\nSoil modulus\n\n\n\n\nOPTIONS\nUnits ") +
         (si ? "SI" : "USCS") +
         "\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\n"
         "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC     0\nMaxIter 100\n" +
         (si ? "MaxDefl 1.27\nTolerance 2.54E-7\n" : "MaxDefl 50.0\nTolerance 0.00001\n") +
         "Increments 100\nPrintSummaryOnly NO\nPrintInc 10\nPrintPYCurves NO\n"
         "ComputeInteraction NO\nSECTIONS\n1\n1\n11\n" +
         section + "SOIL LAYERS\n2\n" + layer1 + layer2 + "LOADING\n1\n1, 1, " +
         (si ? "50.0" : "10000.0") + ", 0.0, 0.0, 1\n0\nEND\n";
}

// A linear p-y curve's secant modulus is Es = Ks b at every deflection, in the run's units:
// lb/in^2 from pci and inches, kN/m^2 from kN/m^3 and meters. The spring force is Es times the
// node's tributary length and the soil reaction -Es y.
TEST(NodeColumns, SoilModulusOfAnElasticSubgradeIsKsTimesWidth) {
  struct Case {
    bool si;
    double ks1, ks2;  // pci, or kN/m^3
    double width, half, increment;
  };
  const Case cases[] = {{false, 100.0, 300.0, 24.0, 300.0, 6.0},
                        {true, 20000.0, 50000.0, 0.6, 7.5, 0.15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.si ? "SI" : "US customary");
    const std::string text = subgrade_input(c.si, c.ks1, c.ks2);
    const std::string_view input = text;
    const FileNames names = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
    korva::Run run;
    const RunResults results = analyse_and_collect(run, RunSource{&names, &input});
    ASSERT_EQ(results.status, 0) << results.errorText;
    const results::NodeColumns& nodes = results.nodes(0);
    ASSERT_EQ(nodes.size(), 101U);
    ASSERT_EQ(nodes.soilModulus.size(), 101U);
    for (size_t k = 0; k < nodes.size(); ++k) {
      const double depth = nodes.depth[k];
      if (std::abs(depth - c.half) < 1e-9) continue;  // on the layer boundary
      const double es = (depth < c.half ? c.ks1 : c.ks2) * c.width;
      EXPECT_NEAR(nodes.soilModulus[k], es, 1e-9 * es) << "depth " << depth;
      const double tributary = k == 0 || k == 100 ? c.increment / 2.0 : c.increment;
      EXPECT_NEAR(nodes.springForce[k], es * tributary, 1e-9 * es * tributary) << depth;
      EXPECT_NEAR(nodes.soilReaction[k], -es * nodes.deflection[k],
                  1e-9 * es * std::abs(nodes.deflection[0]))
          << depth;
    }
  }
}

}  // namespace
}  // namespace korva
