// The charts of a run's results, grouped as the page shows them, with values in the page's units.
// A group whose records the run did not write is left out.
#pragma once

#include <string>
#include <vector>

#include "viewer/chart.hpp"
#include "viewer/page_units.hpp"
#include "viewer/plot_data.hpp"
#include "viewer/report_summary.hpp"

namespace korva::viewer {

struct ChartGroup {
  std::string id;
  std::string heading;
  std::vector<Chart> charts;
};

std::vector<ChartGroup> build_chart_groups(const PlotData& plot, const SummaryTables& summary);

// Legend name of a load case: "Case 2 (type 3)", or "LRFD case 2" for a combination.
std::string load_case_name(const LoadCaseRecords& loadCase, const SummaryTables& summary);

}  // namespace korva::viewer
