// Whole runs of the engine on bundled examples, files written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/run_sequence.hpp"
#include "run/run.hpp"

namespace {

void run_example(benchmark::State& state, const char* example) {
  // Outputs go to memory-backed storage where the machine has it, so that the figure is the
  // engine's own work rather than the disk's (rewriting a file in place on ext4 flushes it).
  const std::filesystem::path shm = "/dev/shm";
  const auto base =
      std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  const auto dir = base / "korva-bench";
  std::filesystem::create_directories(dir);
  const korva::FileNames names = {std::string(KORVA_SOURCE_DIR) + "/examples/" + example,
                                  (dir / "bench.out").string(), (dir / "bench.plt").string(),
                                  (dir / "bench.msg").string()};
  // A fresh record per run, as the library's entry point makes one per call.
  for (auto _ : state) {
    korva::Run run;
    benchmark::DoNotOptimize(korva::run_analysis(run, &names));
  }
}

void BM_RunMinimalPile(benchmark::State& state) {
  run_example(state, "minimal_pile.inp");
}
BENCHMARK(BM_RunMinimalPile)->Unit(benchmark::kMicrosecond);

// Five load cases of an elastic pile in soft clay, report and plot files written.
void BM_RunSoftClayExample(benchmark::State& state) {
  run_example(state, "soft_clay_elastic_pile.inp");
}
BENCHMARK(BM_RunSoftClayExample)->Unit(benchmark::kMillisecond);

// Six factored LRFD combinations of a drilled shaft, with the moment-curvature tables of its
// section at every distinct factored thrust.
void BM_RunLrfdDrilledShaft(benchmark::State& state) {
  run_example(state, "lrfd_drilled_shaft.inp");
}
BENCHMARK(BM_RunLrfdDrilledShaft)->Unit(benchmark::kMillisecond);

// The same pile and load cases with the derived analyses: the twenty stiffness solutions, the
// head deflection of shorter piles for two load cases, and three printed p-y curves.
void BM_RunSoftClayDerivedAnalyses(benchmark::State& state) {
  run_example(state, "soft_clay_derived_analyses.inp");
}
BENCHMARK(BM_RunSoftClayDerivedAnalyses)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The main example from an input text in memory with its outputs kept in memory: the engine's
// own work per run, as a host that runs many analyses (the Python module) sees it.
void BM_RunSoftClayInMemory(benchmark::State& state) {
  std::ifstream in(std::string(KORVA_SOURCE_DIR) + "/examples/soft_clay_elastic_pile.inp");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const korva::FileNames names = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
  for (auto _ : state) {
    korva::Run run;
    benchmark::DoNotOptimize(korva::run_analysis_in_memory(run, text, names));
  }
}
BENCHMARK(BM_RunSoftClayInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
