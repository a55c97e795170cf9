// One self-contained HTML page of a run's results: summary table, inline SVG charts and, with
// LRFD, the performance table. It loads nothing from the network and opens from a file.
#pragma once

#include <string>
#include <string_view>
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

// The results part of the page (summary table, chart groups, LRFD table), for a page that shows
// the results of runs it makes itself; it takes `page_style()` and runs `chart_script()` after
// every change of its charts.
std::string results_html(const PageContent& content);
// The page's style sheet and the script that marks the drawn charts and shows the coordinates
// under the pointer.
std::string_view page_style();
std::string_view chart_script();

}  // namespace korva::viewer
