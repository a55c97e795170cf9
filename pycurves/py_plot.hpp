// Where the p-y curves printed at requested depths go: the plot file's records and, when a host
// collects them, the curves as plain data in the same order.
#pragma once

#include <string_view>
#include <vector>

#include "results/result_tables.hpp"
#include "text/text_file.hpp"

namespace korva {

struct PrintedCurvePlot {
  // Implicit from the plot file alone: nothing is collected then.
  PrintedCurvePlot(TextFile& plotFile, std::vector<results::PrintedPyCurve>* collected = nullptr)
      : file(plotFile), curves(collected) {}
  TextFile& file;
  std::vector<results::PrintedPyCurve>* curves;

  // A curve begins at `depth` with `count` points; `criterion` names its p-y criterion (empty
  // for a depth that was rejected).
  void begin_curve(double depth, int count, std::string_view criterion) const;
  void add_point(double y, double p) const {
    if (curves && !curves->empty()) {
      curves->back().y.push_back(y);
      curves->back().p.push_back(p);
    }
  }
};

}  // namespace korva
