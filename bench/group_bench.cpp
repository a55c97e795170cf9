// A pile group against one pile: the 3 x 3 group of the bundled example (nine fixed-head piles,
// three rows, five cap load cases) analysed in memory, and one run of one of its piles with one
// load case, the unit the group's time is quoted in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "group/group_analysis.hpp"
#include "group/lateral_pile.hpp"

namespace {

korva::group::GroupModel example_group() {
  std::ifstream in(std::filesystem::path(KORVA_SOURCE_DIR) / "examples/pile_group_3x3.group.json");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return korva::group::read_group_document_text(text);
}

void BM_GroupThreeByThreeFiveCases(benchmark::State& state) {
  const korva::group::GroupModel group = example_group();
  for (auto _ : state) {
    const korva::group::GroupResults results = korva::group::analyse_group(group);
    if (results.failed()) state.SkipWithError("the example group failed");
    benchmark::DoNotOptimize(results.cases.data());
  }
}
BENCHMARK(BM_GroupThreeByThreeFiveCases)->Unit(benchmark::kMillisecond);

// One pile of the group with its head deflection and slope prescribed (about those of the
// second load case), in memory.
void BM_GroupPileSingleRun(benchmark::State& state) {
  const korva::group::GroupModel group = example_group();
  const korva::group::PileType& type = group.types.front();
  for (auto _ : state) {
    const korva::group::LateralRuns runs =
        korva::group::run_lateral(type, true, 0.4, 100000.0, {{0.04, -1e-4}});
    if (runs.failed()) state.SkipWithError("the pile's run failed");
    benchmark::DoNotOptimize(runs.results.cases.data());
  }
}
BENCHMARK(BM_GroupPileSingleRun)->Unit(benchmark::kMicrosecond);

}  // namespace
