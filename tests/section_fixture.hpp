// Runs with structural sections built in code, for the slicing, material and moment-curvature
// tests: in-memory output files and a model of the given unit system.
#pragma once

#include <memory>

#include "input/bar_layout.hpp"
#include "run/run.hpp"
#include "section/capacities.hpp"
#include "section/section_setup.hpp"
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

// Set-up, slicing at the top of the section without rotation, and the capacities.
inline SectionWork& prepared_section(Run& run, int index = 1) {
  SectionWork& work = run.section;
  set_up_section(run, index, work);
  slice_section(run, work, 0.0, 0.0, false);
  compute_section_capacities(run, work);
  return work;
}

}  // namespace korva::testing
