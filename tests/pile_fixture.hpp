// A run record whose model is filled directly in C++, for the pile model and soil profile tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/codes.hpp"
#include "output/run_diagnostics.hpp"
#include "output/run_messages.hpp"
#include "pile/node_grid.hpp"
#include "pile/soil_properties.hpp"
#include "report/unit_labels.hpp"
#include "run/run.hpp"
#include "tests/run_fixture.hpp"

namespace korva::testing {

// Values of one end (top or bottom) of a soil layer.
struct PointValues {
  double unitWeight = 0.0;
  double strength = 0.0;
  double strainFactor = 0.0;
  double frictionAngle = 0.0;
  double rqd = 0.0;
  double jFactor = 0.0;
};

class PileRun {
 public:
  explicit PileRun(int unitSystem = kUsCustomary)
      : run_(std::make_unique<Run>()), diag_(std::make_unique<RunDiagnostics>(*run_)) {
    run_->files.report.open_in_memory();
    run_->files.message.open_in_memory();
    run_->labels = select_unit_labels(unitSystem);
    run_->model.options.unitSystem = unitSystem;
    run_->model.options.numPileIncrements = 100;
    reset_layering(run_->pile.layering);
  }

  Run& run() { return *run_; }
  AnalysisModel& model() { return run_->model; }
  NodeGrid& grid() { return run_->pile.grid; }
  Diagnostics& diag() { return *diag_; }
  // Vertical depth of the pile tip of the grid built last.
  double tip() const { return run_->pile.grid.tipDepth; }

  // Appends a layer with its two profile points (top, bottom), as the soil layer reader does.
  void add_layer(int typeIndex, double top, double bottom, PointValues atTop = {},
                 PointValues atBottom = {}) {
    AnalysisModel& m = run_->model;
    const int j = ++m.numLayers;
    m.layers[j].typeIndex = typeIndex;
    m.layers[j].topDepth = top;
    m.layers[j].bottomDepth = bottom;
    set_point(2 * j - 1, top, atTop);
    set_point(2 * j, bottom, atBottom);
    m.soilProfile.numPropertyPoints = m.soilProfile.numUnitWeightPoints = 2 * j;
    if (j == 1) m.groundSurfaceDepth = top;
  }

  // Appends a uniform elastic section of the given length below the previous one.
  void add_section(double length, double width, double inertia = 0.0, double modulus = 0.0) {
    AnalysisModel& m = run_->model;
    const int k = ++m.numSections;
    PileProfile& p = m.pileProfile;
    for (const int point : {2 * k - 1, 2 * k}) {
      p.width[point] = width;
      p.inertia[point] = inertia;
      p.modulus[point] = modulus;
    }
    p.depth[2 * k - 1] = m.pileLength;
    m.pileLength += length;
    p.depth[2 * k] = m.pileLength;
    p.numPoints = 2 * k;
  }

  // Builds the grid for the model's pile length and assigns nodes to layers.
  void build_grid() {
    set_up_layer_boundaries(run_->model);
    build_node_grid(run_->pile.grid, run_->model, run_->model.pileLength, *diag_);
    assign_nodes_to_layers(run_->pile.grid, run_->model, run_->pile.grid.numNodes, *diag_);
  }

  // Runs `stage` and returns the code of the stop it raised (0 when it ran through).
  template <typename Stage>
  int32_t stop_code(Stage&& stage) {
    try {
      stage();
    } catch (const RunStopped& stopped) {
      return stopped.code;
    }
    return 0;
  }

  std::vector<std::string> report_lines() const { return split_lines(run_->files.report.text()); }
  std::vector<std::string> message_lines() const { return split_lines(run_->files.message.text()); }

 private:
  void set_point(int p, double depth, const PointValues& v) {
    SoilProfile& s = run_->model.soilProfile;
    s.depth[p] = s.uwDepth[p] = depth;
    s.unitWeight[p] = v.unitWeight;
    s.strength[p] = v.strength;
    s.strainFactor[p] = v.strainFactor;
    s.frictionAngle[p] = v.frictionAngle;
    s.rqd[p] = v.rqd;
    s.jFactor[p] = v.jFactor;
  }

  std::unique_ptr<Run> run_;
  std::unique_ptr<RunDiagnostics> diag_;
};

}  // namespace korva::testing
