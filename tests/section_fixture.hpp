// Runs with structural sections built in code, for the slicing, material and moment-curvature
// tests: in-memory output files and a model of the given unit system.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "input/bar_layout.hpp"
#include "output/run_diagnostics.hpp"
#include "run/run.hpp"
#include "section/capacities.hpp"
#include "section/section_record.hpp"
#include "section/section_setup.hpp"
#include "section/section_stiffness.hpp"
#include "section/slicing.hpp"

namespace korva::testing {

inline std::unique_ptr<Run> section_run(int unitSystem = kUsCustomary) {
  auto run = std::make_unique<Run>();
  run->files.report.open_in_memory();
  run->files.plot.open_in_memory();
  run->files.message.open_in_memory();
  run->model.options.unitSystem = unitSystem;
  run->labels = select_unit_labels(unitSystem);
  run->model.options.analysisKind = kBendingStiffnessOnly;
  run->model.numSections = 1;
  return run;
}

// A drilled shaft (US customary: in, psi) with n bars of diameter db and area ab on a circle.
inline PileSection& drilled_shaft(Run& run, double d, double fc, double fy, int n, double db,
                                  double ab, double cover) {
  PileSection& s = run.model.sections[1];
  s.sectionType = kDrilledShaft;
  s.length = 60.0;
  s.diameter = d;
  s.concrete.compressiveStrength = fc;
  s.concrete.maxAggregateSize = 0.75;
  RebarLayout& r = s.rebar;
  r.circular = kTrue;
  r.yieldStress = fy;
  r.steelModulus = 29.0e6;
  r.numPositions = n;
  r.barsPerBundle = 1;
  r.numBars = n;
  r.barDiameter = db;
  r.barArea = ab;
  r.cover = cover;
  for (int j = 1; j <= n; ++j) {
    r.barDiam[static_cast<size_t>(j)] = db;
    r.barAreaJ[static_cast<size_t>(j)] = ab;
  }
  place_bars_on_circle(r.barX, r.barY, d, cover, r.barDiameter, n, 1);
  return s;
}

inline PileSection& steel_pipe(Run& run, double d, double t, double fy, double e) {
  PileSection& s = run.model.sections[1];
  s.sectionType = kSteelPipe;
  s.length = 50.0;
  s.diameter = d;
  s.casingWallThickness = t;
  s.casingYieldStress = fy;
  s.casingModulus = e;
  return s;
}

// A rectangular pile of the given depth and width with noncircular bars at (x, y).
inline PileSection& rectangular_pile(Run& run, double depth, double width, double fc, double fy,
                                     double es, double barDiameter, double barArea,
                                     std::initializer_list<std::pair<double, double>> bars) {
  PileSection& s = run.model.sections[1];
  s.sectionType = kRectangularConcrete;
  s.length = 40.0;
  s.depth = s.diameter = depth;
  s.width = width;
  s.concrete.compressiveStrength = fc;
  RebarLayout& r = s.rebar;
  r.circular = kFalse;
  r.yieldStress = fy;
  r.steelModulus = es;
  r.numBars = static_cast<int32_t>(bars.size());
  int j = 0;
  for (const auto& [x, y] : bars) {
    const auto k = static_cast<size_t>(++j);
    r.barDiam[k] = barDiameter;
    r.barAreaJ[k] = barArea;
    r.barX[k] = x;
    r.barY[k] = y;
  }
  return s;
}

// Adds a permanent steel casing to the drilled shaft of section 1, and optionally a steel core
// tube (filled with concrete or void).
inline PileSection& add_casing(Run& run, double wall, double fy, double e) {
  PileSection& s = run.model.sections[1];
  s.sectionType = kDrilledShaftWithCasing;
  s.casingWallThickness = wall;
  s.casingYieldStress = fy;
  s.casingModulus = e;
  return s;
}
inline PileSection& add_core(Run& run, double diameter, double wall, bool filled) {
  PileSection& s = run.model.sections[1];
  s.sectionType = kDrilledShaftWithCasingAndCore;
  s.coreOutsideDiameter = diameter;
  s.coreWallThickness = wall;
  s.coreYieldStress = s.casingYieldStress;
  s.coreModulus = s.casingModulus;
  s.coreConcreteFilled = filled ? kTrue : kFalse;
  return s;
}

// Layout of the strands of a prestressed test pile.
enum class StrandPattern { kSquare, kCircle };

struct PrestressedPile {
  int32_t type;
  double width;  // pile width or diameter (in or m)
  double chamfer;
  double voidDiameter;
  int strands;
  StrandPattern pattern;
  double cover;
  double initialForce;  // lbs or kN
  double loss;
  int sizeCode = 3;
};

// A prestressed pile of PCI 270 strands (size code 3: 0.5 in, 0.153 sq in), f'c 6 ksi
// (41 370 kPa in SI runs).
inline PileSection& prestressed_pile(Run& run, const PrestressedPile& data) {
  PileSection& s = run.model.sections[1];
  s.sectionType = data.type;
  s.length = 40.0;
  s.diameter = data.width;
  s.cornerChamfer = data.chamfer;
  s.voidDiameter = data.voidDiameter;
  const bool si = run.model.options.unitSystem == kSi;
  s.concrete.compressiveStrength = si ? 41370.0 : 6000.0;
  s.concrete.maxAggregateSize = si ? 0.019 : 0.75;
  StrandLayout& st = s.strands;
  st.autoPositioned = kTrue;
  st.strandType = kPci270;
  st.sizeCode = data.sizeCode;
  st.numStrands = data.strands;
  st.initialPrestressForce = data.initialForce;
  st.prestressLossFraction = data.loss;
  st.cover = data.cover;
  st.pattern = data.pattern == StrandPattern::kSquare ? 1 : 0;
  for (int j = 1; j <= data.strands; ++j)
    assign_strand_properties(run.model, 1, j, kPci270, data.sizeCode);
  st.strandDiameter = s.rebar.barDiam[1];
  st.strandArea = s.rebar.barAreaJ[1];
  if (data.pattern == StrandPattern::kSquare) {
    position_strands_on_square(s.rebar.barX, s.rebar.barY, data.width, data.cover,
                               st.strandDiameter, data.strands);
  } else {
    place_bars_on_circle(s.rebar.barX, s.rebar.barY, data.width, data.cover, st.strandDiameter,
                         data.strands, 1);
  }
  return s;
}

inline SectionUnits units_of(const Run& run) {
  return {run.model.options.unitSystem};
}

// Set-up, slicing at the top of the section without rotation, and the capacities.
inline SectionWork& prepared_section(Run& run, int index = 1) {
  SectionWork& work = run.section;
  RunDiagnostics diagnostics(run);
  set_up_section(run.model.sections[static_cast<size_t>(index)], index, units_of(run), work);
  slice_section(work, SliceCut{}, run.files.report, diagnostics);
  compute_section_capacities(work);
  return work;
}

// What the bending stiffness stage reads and writes of a test's run, as the engine hands it over.
struct SectionStageOfRun {
  explicit SectionStageOfRun(Run& run)
      : lateralThrusts(lateral_thrusts_of(run)),
        diagnostics(run),
        input{run.model, lateralThrusts, run.labels.depth},
        files{run.files.report, run.files.message, run.files.plot} {}

  static std::vector<double> lateral_thrusts_of(const Run& run) {
    std::vector<double> thrusts;
    if (is_set(run.model.options.useLrfd)) {
      for (int c = 1; c <= run.model.numLrfdCombinations; ++c) {
        thrusts.push_back(run.lrfd.factored[static_cast<size_t>(c)].axial);
      }
    } else {
      for (int k = 1; k <= run.model.numLoads; ++k) {
        thrusts.push_back(run.model.loads[static_cast<size_t>(k)].axialThrust);
      }
    }
    return thrusts;
  }

  std::vector<double> lateralThrusts;
  RunDiagnostics diagnostics;
  SectionStageInput input;
  SectionStageFiles files;
};

// The moment-curvature part of the stage for a section prepared in `work`, into the run's table.
inline void run_moment_curvature(Run& run, SectionWork& work) {
  SectionStageOfRun stage(run);
  compute_moment_curvature(
      stage.input, work,
      section_properties(run.model.sections[static_cast<size_t>(work.section)], work),
      run.bendingStiffness, stage.files, stage.diagnostics);
}

// The whole stage for one section of the run.
inline void run_section_stiffness(Run& run, int section) {
  SectionStageOfRun stage(run);
  compute_section_stiffness(stage.input, section, run.section, run.bendingStiffness, stage.files,
                            stage.diagnostics);
}

}  // namespace korva::testing
