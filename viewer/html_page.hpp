// One self-contained HTML page of a run's results: summary table, inline SVG charts and, with
// LRFD, the performance table. It loads nothing from the network and opens from a file.
#pragma once

#include <string>
#include <vector>

#include "viewer/plot_data.hpp"
#include "viewer/report_summary.hpp"

namespace korva::viewer {

struct PageContent {
  std::string runName;                  // the stem of the run's files
  std::vector<std::string> titleLines;  // title of the input file, when it could be read
  PlotData plot;
  ReportSummary summary;
};

std::string html_page(const PageContent& content);

}  // namespace korva::viewer
