// Where the p-y curves printed at requested depths go: the plot file's records and the run's
// record of the curves, in the same order.
#pragma once

#include <string_view>
#include <vector>

#include "results/result_tables.hpp"
#include "text/text_file.hpp"

namespace korva {

struct PrintedCurvePlot {
  // Implicit from the plot file alone: no curve is kept then.
  PrintedCurvePlot(TextFile& plotFile, std::vector<results::PrintedPyCurve>* collected = nullptr)
      : file(plotFile), curves(collected) {}
  TextFile& file;
  std::vector<results::PrintedPyCurve>* curves;

  // Keeps a curve of `count` points at `depth` whose p-y criterion is `criterion` (empty for a
  // depth that was rejected, which has no points).
  void begin_curve(double depth, int count, std::string_view criterion) const;
};

}  // namespace korva
