// The tables of the report that the plot file does not carry: the summary of pile responses
// (load types, head conditions, axial loads) and the LRFD performance table.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_tables.hpp"

namespace korva::viewer {

using SummaryRow = results::SummaryRow;
using LrfdRow = results::LrfdRow;
using SummaryTables = results::SummaryTables;

// The summary tables (`lrfd` set by the LRFD heading) and what the report's header and end say.
struct ReportSummary : results::SummaryTables {
  std::string inputFile;       // path and name of the input file from the report header
  bool endedNormally = false;  // the report says "The analysis ended normally."
  std::string failureKey;      // the message key of a run that ended prematurely
};

// Reads the tables from report text; tables that are absent stay empty. A row that cannot be
// read throws std::runtime_error naming the report line.
ReportSummary parse_report_summary(std::string_view text, std::string_view name);
// The same from a report file; an absent file gives an empty summary.
ReportSummary read_report_summary(const std::filesystem::path& path);

}  // namespace korva::viewer
