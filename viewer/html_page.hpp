// One self-contained HTML page of a run's results: summary table, inline SVG charts and, with
// LRFD, the performance table, every value in the page's units (page_units.hpp). It loads
// nothing from the network and opens from a file. The parts are also given one by one, for pages
// that show the same results inside their own frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/input_summary.hpp"
#include "viewer/plot_data.hpp"
#include "viewer/report_summary.hpp"

namespace korva::viewer {

struct PageContent {
  std::string runName;                  // the stem of the run's files
  std::vector<std::string> titleLines;  // title of the input file, when it could be read
  PlotData plot;
  SummaryTables summary;
  std::optional<InputSummary> input;  // the input as read, for the drawing of the pile
};

std::string html_page(const PageContent& content);

// The summary of pile responses (from the report's table, else from plot record Line 13); empty
// for a run without load cases.
std::string summary_table_html(const PlotData& plot, const SummaryTables& summary);
// The LRFD performance table; empty without LRFD.
std::string lrfd_table_html(const PlotData& plot, const SummaryTables& summary);
// A <section> of charts per chart group.
std::string charts_html(const PlotData& plot, const SummaryTables& summary);
// The three above in the page's order.
std::string results_html(const PlotData& plot, const SummaryTables& summary);

// The page's style sheet; the script that marks drawn charts and shows the coordinates under the
// pointer (after the charts).
std::string_view page_style();
std::string_view page_end_script();

}  // namespace korva::viewer
