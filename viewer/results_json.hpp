// The machine-readable results of a run: one JSON document with the inputs that matter, every
// load case's summary and node table, and the derived outputs. Numbers are JSON numbers (a value
// that is not a number is null); the unit of every quantity is named once, under "units".
// The document is written straight as text: a run's results hold tens of thousands of numbers.
#pragma once

#include <optional>
#include <string>

#include "viewer/input_summary.hpp"
#include "viewer/json_writer.hpp"
#include "viewer/plot_data.hpp"
#include "viewer/report_summary.hpp"

namespace korva::viewer {

inline constexpr int kResultsFormatVersion = 1;

struct ResultsContent {
  std::string runName;
  std::string inputFile;  // name of the input file, without its directory
  PlotData plot;
  SummaryTables summary;
  std::optional<InputSummary> input;
};

// The names the document gives a moment-curvature curve's kind and an LRFD row's outcome.
const char* curve_kind_name(MomentCurvatureCurve::Kind kind);
const char* outcome_name(LrfdRow::Outcome outcome);

// Writes the document as the next value of `json`.
void write_results_document(JsonWriter& json, const ResultsContent& content);

// The document's text; `indent` as for JsonWriter (compact below 0).
std::string results_json_text(const ResultsContent& content, int indent = -1);

}  // namespace korva::viewer
