// The machine-readable results of a run: one JSON document with the inputs that matter, every
// load case's summary and node table, and the derived outputs. Numbers are JSON numbers (a value
// that is not a number is null); the unit of every quantity is named once, under "units".
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "viewer/input_summary.hpp"
#include "viewer/plot_data.hpp"
#include "viewer/report_summary.hpp"

namespace korva::viewer {

inline constexpr int kResultsFormatVersion = 1;

struct ResultsContent {
  std::string runName;
  std::string inputFile;  // name of the input file, without its directory
  PlotData plot;
  ReportSummary summary;
  std::optional<InputSummary> input;
};

nlohmann::ordered_json results_json(const ResultsContent& content);

}  // namespace korva::viewer
