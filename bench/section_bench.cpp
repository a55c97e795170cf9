// Moment-curvature computations: one 150-point curve, a bending-stiffness-only run, and the
// largest model (20 sections of 100 thrusts each, every curve 150 points).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/run_sequence.hpp"
#include "input/bar_layout.hpp"
#include "output/run_diagnostics.hpp"
#include "run/run.hpp"
#include "section/capacities.hpp"
#include "section/moment_curvature.hpp"
#include "section/section_setup.hpp"
#include "section/section_stiffness.hpp"
#include "section/slicing.hpp"

namespace {

using namespace korva;

// A 36 in shaft with four #3 bars: so lightly reinforced that every curve runs to 150 points.
void add_light_shaft(Run& run, int index) {
  // Sections are numbered from 1, as the loop in `in_memory_run` uses them.
  PileSection& s = run.model.sections[static_cast<size_t>(index)];
  s.sectionType = kDrilledShaft;
  s.length = 5.0;
  s.diameter = 36.0;
  s.concrete.compressiveStrength = 4000.0;
  RebarLayout& r = s.rebar;
  r.circular = kTrue;
  r.yieldStress = 60000.0;
  r.steelModulus = 29.0e6;
  // Four bar positions, one bar each, single bars rather than bundles.
  r.numPositions = r.numBars = 4;
  r.barsPerBundle = 1;
  r.barDiameter = 0.375;
  r.cover = 3.0;
  for (int j = 1; j <= 4; ++j) {
    r.barDiam[static_cast<size_t>(j)] = 0.375;
    r.barAreaJ[static_cast<size_t>(j)] = 0.11;
  }
  // Places the four bars on the 36-wide circle at a cover of 3, filling the bar coordinates of the
  // layout.
  place_bars_on_circle(r.barX, r.barY, 36.0, 3.0, r.barDiameter, 4, 1);
}

// Builds a run that only computes bending stiffness, with all three outputs in memory. Its thrusts
// are spaced 2 apart from zero: thrust 1 is 0 and thrust 100 is 198.
std::unique_ptr<Run> in_memory_run(int sections, int thrusts) {
  auto run = std::make_unique<Run>();
  run->files.report.open_in_memory();
  run->files.plot.open_in_memory();
  run->files.message.open_in_memory();
  run->model.options.unitSystem = kUsCustomary;
  run->model.options.analysisKind = kBendingStiffnessOnly;
  run->model.numSections = sections;
  for (int i = 1; i <= sections; ++i) add_light_shaft(*run, i);
  run->model.eiThrusts.count = thrusts;
  for (int t = 1; t <= thrusts; ++t) run->model.eiThrusts.thrust[t] = 2.0 * (t - 1);
  return run;
}

// Setup, slicing and capacities run once, before the timed loop, because the curve computation
// uses what they leave in `work`.
void BM_OneCurveOf150Points(benchmark::State& state) {
  auto run = in_memory_run(1, 1);
  SectionWork& work = run->section;
  RunDiagnostics diagnostics(*run);
  set_up_section(run->model.sections[1], 1, {run->model.options.unitSystem}, work);
  slice_section(work, SliceCut{}, run->files.report, diagnostics);
  compute_section_capacities(work);
  for (auto _ : state) {
    // The cracked flag is cleared each time, so every iteration starts from uncracked concrete as
    // the first did.
    work.materials.concreteCracked = false;
    benchmark::DoNotOptimize(compute_thrust_curve(work, 0.0, diagnostics));
  }
  // The point count of the last curve, shown beside the time.
  state.counters["points"] = work.numPoints;
}
BENCHMARK(BM_OneCurveOf150Points)->Unit(benchmark::kMicrosecond);

// A whole run from the bundled input, with its outputs written to a folder under the system temp
// directory.
void BM_BendingStiffnessOnlyShaftRun(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "korva-bench";
  std::filesystem::create_directories(dir);
  const FileNames names = {std::string(KORVA_SOURCE_DIR) + "/examples/shaft_bending_stiffness.inp",
                           (dir / "bench.out").string(), (dir / "bench.plt").string(),
                           (dir / "bench.msg").string()};
  // A record serves one run: each call gets a fresh one, as the entry point does.
  for (auto _ : state) {
    // A new `Run` per iteration.
    const auto run = std::make_unique<Run>();
    benchmark::DoNotOptimize(run_analysis(*run, &names));
  }
}
BENCHMARK(BM_BendingStiffnessOnlyShaftRun)->Unit(benchmark::kMillisecond);

void BM_TwentySectionsOfHundredThrusts(benchmark::State& state) {
  for (auto _ : state) {
    // Building the run and its inputs is left out of the timing; only the stiffness computation is
    // measured.
    state.PauseTiming();
    auto run = in_memory_run(kMaxSections, kMaxEiThrusts);
    RunDiagnostics diagnostics(*run);
    const SectionStageInput input{run->model, {}, run->labels.depth};
    state.ResumeTiming();
    compute_all_section_stiffness(input, run->section, run->bendingStiffness,
                                  {run->files.report, run->files.message, run->files.plot},
                                  diagnostics);
    // Reads the last section's last curve so the work is kept.
    benchmark::DoNotOptimize(run->bendingStiffness.curve(kMaxSections, kMaxEiThrusts).numPoints);
  }
}
// A fixed two iterations.
BENCHMARK(BM_TwentySectionsOfHundredThrusts)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
