// A run for the p-y generator tests: the pile and soil fixture plus the plot file in memory, the
// soil type names, and helpers to set deflections, group-action factors and printed depths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lateral/run_py_context.hpp"
#include "model/codes.hpp"
#include "pycurves/py_framework.hpp"
#include "tests/pile_fixture.hpp"

namespace korva::testing {

class PyRun : public PileRun {
 public:
  explicit PyRun(int unitSystem = kUsCustomary)
      : PileRun(unitSystem), context_(std::make_unique<RunPyContext>(run())) {
    run().files.plot.open_in_memory();
    run().soilTypeNames = build_soil_type_name_table();
    reset_py_state(run().py);
  }

  // The generators' context of the run.
  PyContext& ctx() { return **context_; }

  void set_deflections(double y) {
    for (int i = 1; i <= grid().numNodes; ++i) grid().deflection[i] = y;
  }

  // A two-row group-action table from the head to `bottom`.
  void set_group_factors(double bottom, double pTop, double pBottom, double yTop, double yBottom) {
    GroupActionFactors& table = model().groupActionFactors;
    table.count = 2;
    table.depth[1] = 0.0;
    table.depth[2] = bottom;
    table.pMultiplier[1] = pTop;
    table.pMultiplier[2] = pBottom;
    table.yMultiplier[1] = yTop;
    table.yMultiplier[2] = yBottom;
  }

  // Printed depths, numbered in order, all of them in `layer`; print mode from now on.
  void print_at(int layer, const std::vector<double>& depths) {
    PrintedDepths& printed = run().py.printed;
    printed.count = static_cast<int32_t>(depths.size());
    for (size_t k = 0; k < depths.size(); ++k) printed.depth[static_cast<int>(k) + 1] = depths[k];
    printed.firstCurve[layer] = 1;
    printed.lastCurve[layer] = printed.count;
    run().py.mode = PyMode::kPrint;
  }

  std::vector<std::string> plot_lines() { return split_lines(run().files.plot.text()); }

 private:
  std::unique_ptr<RunPyContext> context_;
};

}  // namespace korva::testing
