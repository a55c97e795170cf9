// Whole runs of the engine on bundled examples, files written.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/run_sequence.hpp"
#include "run/run.hpp"

namespace {

// The input example and output names of a benchmark run. Outputs go to memory-backed storage
// where the machine has it, so that the figure is the engine's own work rather than the disk's
// (rewriting a file in place on ext4 flushes it).
korva::FileNames bench_names(const char* example) {
  const std::filesystem::path shm = "/dev/shm";
  const auto base =
      std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  const auto dir = base / "korva-bench";
  std::filesystem::create_directories(dir);
  return {std::string(KORVA_SOURCE_DIR) + "/examples/" + example, (dir / "bench.out").string(),
          (dir / "bench.plt").string(), (dir / "bench.msg").string()};
}

void run_example(benchmark::State& state, const char* example) {
  const korva::FileNames names = bench_names(example);
  // A fresh record per run, as the library's entry point makes one per call.
  for (auto _ : state) {
    korva::Run run;
    benchmark::DoNotOptimize(korva::run_analysis(run, &names));
  }
}

// Only the system calls a run of the smallest input makes on its files, with the sizes its
// outputs have: open, read and close the input; open, write, cut and close each output. What
// these cost on a machine is the least BM_RunMinimalPile can cost there.
void BM_FileCallsOfMinimalRun(benchmark::State& state) {
  const korva::FileNames names = bench_names("minimal_pile.inp");
  {
    korva::Run run;
    korva::run_analysis(run, &names);
  }
  std::array<std::string, 3> outputs;
  for (size_t i = 0; i < outputs.size(); ++i) {
    outputs[i].assign(std::filesystem::file_size(names[i + 1]), 'x');
  }
  std::array<char, 65536> input{};
  for (auto _ : state) {
    const int in = ::open(names[0].c_str(), O_RDONLY | O_CLOEXEC);
    benchmark::DoNotOptimize(::pread(in, input.data(), input.size(), 0));
    ::close(in);
    for (size_t i = 0; i < outputs.size(); ++i) {
      const int out = ::open(names[i + 1].c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
      benchmark::DoNotOptimize(::write(out, outputs[i].data(), outputs[i].size()));
      benchmark::DoNotOptimize(::ftruncate(out, static_cast<off_t>(outputs[i].size())));
      ::close(out);
    }
  }
}
BENCHMARK(BM_FileCallsOfMinimalRun)->Unit(benchmark::kMicrosecond);

// One system call that does nothing: the fixed price of entering the kernel and returning.
void BM_NullSystemCall(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(::syscall(SYS_getppid));
}
BENCHMARK(BM_NullSystemCall);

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

std::string example_text(const char* example) {
  std::ifstream in(std::string(KORVA_SOURCE_DIR) + "/examples/" + example);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The smallest complete input in memory: the engine's own part of BM_RunMinimalPile, the file
// system calls left out.
void BM_RunMinimalPileInMemory(benchmark::State& state) {
  const std::string text = example_text("minimal_pile.inp");
  const korva::FileNames names = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
  for (auto _ : state) {
    korva::Run run;
    benchmark::DoNotOptimize(korva::run_analysis_in_memory(run, text, names));
  }
}
BENCHMARK(BM_RunMinimalPileInMemory)->Unit(benchmark::kMicrosecond);

// The main example from an input text in memory with its outputs kept in memory: the engine's
// own work per run, as a host that runs many analyses (the Python module) sees it.
void BM_RunSoftClayInMemory(benchmark::State& state) {
  const std::string text = example_text("soft_clay_elastic_pile.inp");
  const korva::FileNames names = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
  for (auto _ : state) {
    korva::Run run;
    benchmark::DoNotOptimize(korva::run_analysis_in_memory(run, text, names));
  }
}
BENCHMARK(BM_RunSoftClayInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
