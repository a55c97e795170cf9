// One p-y pass over every node of a 500-increment pile in soft clay (analysis mode), as each
// iteration of a load case makes it: three layers, so that the layering correction runs too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "pile/node_grid.hpp"
#include "pycurves/py_generators.hpp"

namespace {

void add_clay_layer(korva::AnalysisModel& m, double top, double bottom, double cTop,
                    double cBottom) {
  const int j = ++m.numLayers;
  m.layers[j].typeIndex = korva::kSoftClay;
  m.layers[j].topDepth = top;
  m.layers[j].bottomDepth = bottom;
  korva::SoilProfile& s = m.soilProfile;
  for (const int p : {2 * j - 1, 2 * j}) {
    s.depth[p] = s.uwDepth[p] = p % 2 == 1 ? top : bottom;
    s.strength[p] = p % 2 == 1 ? cTop : cBottom;
    s.unitWeight[p] = 0.02;
    s.strainFactor[p] = 0.01;
  }
  s.numPropertyPoints = s.numUnitWeightPoints = 2 * j;
}

std::unique_ptr<korva::Run> soft_clay_pile() {
  auto run = std::make_unique<korva::Run>();
  korva::initialise_run(*run);
  run->files.report.open_in_memory();
  korva::AnalysisModel& m = run->model;
  m.options.unitSystem = korva::kUsCustomary;
  m.options.numPileIncrements = 500;
  m.numSections = 1;
  m.pileLength = 1200.0;
  m.pileProfile.numPoints = 2;
  m.pileProfile.depth[2] = 1200.0;
  m.pileProfile.width[1] = m.pileProfile.width[2] = 24.0;
  add_clay_layer(m, 0.0, 300.0, 2.0, 4.0);
  add_clay_layer(m, 300.0, 700.0, 4.0, 6.0);
  add_clay_layer(m, 700.0, 1300.0, 6.0, 8.0);
  korva::prepare_node_grid(*run, m.pileLength);
  korva::NodeGrid& grid = run->pile.grid;
  for (int i = 1; i <= grid.numNodes; ++i) grid.deflection[i] = 2.0 * std::exp(-0.01 * i);
  return run;
}

void BM_SoftClayPass(benchmark::State& state) {
  auto run = soft_clay_pile();
  for (auto _ : state) {
    run->pile.layering.rockAboveCount = 0;
    for (int layer = 1; layer <= run->model.numLayers; ++layer) {
      if (run->pile.grid.firstNode[layer] > 0) korva::generate_py_curves(*run, layer);
    }
    benchmark::DoNotOptimize(run->pile.grid.soilModulus[250]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SoftClayPass)->Unit(benchmark::kMicrosecond);

}  // namespace
