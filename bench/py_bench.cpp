// One p-y pass over every node of a 500-increment pile (analysis mode), as each iteration of a
// load case makes it: three layers of one criterion, so that the layering correction runs too
// where the criterion takes part in it. Soft clay is the reference; every other criterion is
// measured the same way.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/run_sequence.hpp"
#include "lateral/run_py_context.hpp"
#include "pile/node_grid.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/py_generators.hpp"
#include "run/run.hpp"

namespace {

using korva::SoilProfile;

// Properties of both points of layer j of criterion `type`, growing with the layer number.
void fill_layer(korva::AnalysisModel& m, int j, int type) {
  // Layer j owns property points 2j-1 and 2j: layer 1 has points 1 and 2, and layer 3 has points 5
  // and 6, matching the six points `pile_in` declares.
  SoilProfile& s = m.soilProfile;
  korva::SoilLayer& layer = m.layers[j];
  for (const int p : {2 * j - 1, 2 * j}) {
    // Values rise with depth both within and between layers: layer 1 gives 1.5 at its top and 1.75
    // at its bottom, and layer 3 gives 2.5 and 2.75.
    const double grow = 1.0 + 0.5 * j + (p % 2 == 0 ? 0.25 : 0.0);
    s.unitWeight[p] = 0.02 * grow;
    switch (type) {
      case korva::kWeakRock:
        s.strength[p] = 300.0 * grow;
        s.rqd[p] = 50.0;
        s.strainFactor[p] = 0.0002;
        // Weak rock also sets the layer's k, the same value at its top and bottom.
        layer.kTop = layer.kBottom = 20000.0;
        break;
      case korva::kVuggyLimestone:
        s.strength[p] = 1500.0 * grow;
        break;
      case korva::kMassiveRock:
        s.strength[p] = 3000.0 * grow;
        layer.kTop = layer.kBottom = 1.0e6;
        break;
      case korva::kCementedSilt:
        s.strength[p] = 4.0 * grow;
        s.frictionAngle[p] = 30.0;
        break;
      case korva::kLoess:
        s.qc[p] = 150.0 * grow;
        break;
      case korva::kPiedmont:
        s.fieldTest[p] = korva::kSpt;
        s.sptBlowCount[p] = 10.0 * grow;
        break;
      case korva::kElasticSubgrade:
        s.subgradeModulus[p] = 50.0 * grow;
        break;
      // Braces scope the reference to this case. The six points start at the origin: y is 0, 0.2,
      // 0.8, 1.8, 3.2 and 5.0, while p grows as the square root of k - 1, scaled by `grow`.
      case korva::kUserPy: {
        korva::UserPyCurve& curve = s.userPyCurve[p];
        curve.depth = s.depth[p];
        curve.numPoints = 6;
        for (int k = 1; k <= 6; ++k) {
          curve.y[k] = 0.2 * (k - 1) * (k - 1);
          curve.p[k] = 100.0 * grow * std::sqrt(k - 1.0);
        }
        break;
      }
      // Every criterion not named above gets these clay-style properties, among them the liquefied
      // sand captured below.
      default:  // the soft clays
        s.strength[p] = 2.0 * grow;
        s.strainFactor[p] = 0.01;
        s.jFactor[p] = 0.5;
        break;
    }
  }
}

// Builds one run with a 24-wide pile 1200 long at 500 increments, in three layers of the chosen
// criterion. The layer bounds are 0, 300, 700 and 1300, so the last layer reaches past the pile
// tip. Report and messages are kept in memory.
std::unique_ptr<korva::Run> pile_in(int type) {
  auto run = std::make_unique<korva::Run>();
  korva::initialise_run(*run);
  run->files.report.open_in_memory();
  run->files.message.open_in_memory();
  korva::AnalysisModel& m = run->model;
  m.options.unitSystem = korva::kUsCustomary;
  m.options.numPileIncrements = 500;
  m.options.numCycles = 1.0;
  m.numSections = 1;
  m.pileLength = 1200.0;
  m.pileProfile.numPoints = 2;
  m.pileProfile.depth[2] = 1200.0;
  m.pileProfile.width[1] = m.pileProfile.width[2] = 24.0;
  const double bounds[] = {0.0, 300.0, 700.0, 1300.0};
  for (int j = 1; j <= 3; ++j) {
    // After the loop `numLayers` is 3.
    m.numLayers = j;
    m.layers[j].typeIndex = type;
    m.layers[j].topDepth = bounds[j - 1];
    m.layers[j].bottomDepth = bounds[j];
    SoilProfile& s = m.soilProfile;
    // Property and unit-weight points sit at each layer's top and bottom, so the depths 300 and
    // 700 appear twice, once for each layer that meets there.
    s.depth[2 * j - 1] = s.uwDepth[2 * j - 1] = bounds[j - 1];
    s.depth[2 * j] = s.uwDepth[2 * j] = bounds[j];
    fill_layer(m, j, type);
  }
  // Two points per layer for three layers.
  m.soilProfile.numPropertyPoints = m.soilProfile.numUnitWeightPoints = 6;
  korva::RunDiagnostics diagnostics(*run);
  // The node grid is prepared only after the layers are complete; the deflections and stiffnesses
  // below are written into the grid it builds.
  korva::prepare_node_grid(run->pile.grid, m, m.pileLength, diagnostics);
  korva::NodeGrid& grid = run->pile.grid;
  for (int i = 1; i <= grid.numNodes; ++i) {
    // A deflection that decays along the pile, so that the nodes sit at different points on their
    // curves: about 0.495 at node 1 and about 0.041 at node 250.
    grid.deflection[i] = 0.5 * std::exp(-0.01 * i);
    // The same bending stiffness at every node.
    grid.bendingStiffness[i] = 29.0e6 * 2549.4;
  }
  return run;
}

void BM_PyPass(benchmark::State& state, int type) {
  auto run = pile_in(type);
  korva::RunPyContext context(*run);
  for (auto _ : state) {
    // The count is reset at the start of each pass, so every iteration begins from the state the
    // first one had.
    run->pile.layering.rockAboveCount = 0;
    for (int layer = 1; layer <= run->model.numLayers; ++layer) {
      // Layers are walked from the top down. Curves are generated only for layers the grid gives a
      // first node, but `update_rock_above` runs for every layer, and this is the state the
      // layering correction reads.
      if (run->pile.grid.firstNode[layer] > 0) korva::generate_py_curves(*context, layer);
      korva::update_rock_above(run->pile.layering, layer, run->model.layers[layer].typeIndex);
    }
    // These two calls keep the pass's writes to the grid from being dropped as unused.
    benchmark::DoNotOptimize(run->pile.grid.soilModulus[250]);
    benchmark::ClobberMemory();
  }
  // Reports the soil modulus at node 250 after the last pass, so each criterion's figure can be
  // checked for a value.
  state.counters["Es_250"] = run->pile.grid.soilModulus[250];
}
// One benchmark per criterion; each builds its own run with that criterion in all three layers.
BENCHMARK_CAPTURE(BM_PyPass, SoftClay, korva::kSoftClay)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, SoftClayJ, korva::kSoftClayJ)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, LiquefiedSand, korva::kLiquefiedSand)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, CementedSilt, korva::kCementedSilt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, WeakRock, korva::kWeakRock)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, VuggyLimestone, korva::kVuggyLimestone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, MassiveRock, korva::kMassiveRock)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, Loess, korva::kLoess)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, Piedmont, korva::kPiedmont)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, ElasticSubgrade, korva::kElasticSubgrade)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PyPass, UserPy, korva::kUserPy)->Unit(benchmark::kMicrosecond);

}  // namespace
