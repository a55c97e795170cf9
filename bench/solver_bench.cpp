// One linear solution of the pile equations, as the load case iteration calls it.
#include <benchmark/benchmark.h>

#include <memory>

#include "lateral/fd_solver.hpp"

namespace {

// Builds the equations once: n increments give n + 1 nodes spaced 1200 / n apart, which is 12 for
// 100 and 2.4 for 500. Bending stiffness is uniform, and soil modulus rises linearly from 50 at
// node 1. The head takes a prescribed shear and moment.
void BM_SolvePileEquations(benchmark::State& state) {
  const int increments = static_cast<int>(state.range(0));
  auto eq = std::make_unique<korva::PileEquations>();
  auto solution = std::make_unique<korva::PileSolution>();
  auto ws = std::make_unique<korva::SolverWorkspace>();
  eq->numNodes = increments + 1;
  eq->increment = 1200.0 / increments;
  eq->axialLoad = 1.0e5;
  eq->head = {korva::kShearAndMoment, 2.0e4, 1.0e5};
  for (int i = 1; i <= eq->numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    eq->bendingStiffness[k] = 4.0e10;
    eq->soilModulus[k] = 50.0 * i;
  }
  // Every iteration solves the same equations, reusing the solution and workspace buffers;
  // `ClobberMemory` keeps the writes to them.
  for (auto _ : state) {
    benchmark::DoNotOptimize(korva::solve_beam_column(*eq, *solution, *ws));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SolvePileEquations)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
