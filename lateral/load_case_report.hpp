// The results of one converged load case: report section (heading, pile-head conditions, node
// table, equilibrium check, output summary), plot records Line 9 and Line 10, and the summary
// values kept in `Run::lateralResults`.
#pragma once

#include <cstdint>
#include <string_view>

#include "lateral/node_response.hpp"
#include "run/lateral_results.hpp"

namespace korva {

class TextFile;
struct UnitLabels;

// Where and how a load case's results are written: the report's options and units, and the
// report, plot and message files. Quiet solutions (the derived analyses' extra cases) write only
// the report's summary lines.
struct LoadCaseFiles {
  const AnalysisOptions& options;
  int32_t unitSystem;
  const UnitLabels& labels;
  bool quiet;
  TextFile& report;
  TextFile& plot;
  TextFile& message;
};

struct LoadCaseDescription {
  int32_t caseNumber = 0;
  int32_t numCases = 0;  // load cases (or LRFD combinations) of the run, for Line 9
  HeadConditions head;
  double axialLoad = 0.0;
  int32_t iterations = 0;
  bool lrfd = false;
  std::string_view combinationName;  // LRFD only
};

// The summary values of a load case from its node table.
LoadCaseSummary summarize_load_case(const LoadCaseDescription& loadCase, const NodeTable& table);

// Writes the results of the load case to the report and plot files, as the options
// ("PrintSummaryOnly", printing increment, analysis kind, unit system) and the quiet mode of
// `run.lateralResults` decide, and stores its summary under its case number. The node table is
// written for every analysis kind unless "PrintSummaryOnly" is set. The equilibrium of the table
// is checked in every mode; its warning is not written in the quiet mode.
// The heading, head conditions, node table, equilibrium check and output summary of a solved load
// case in the report, and its plot records (Line 9 before the first case, Line 10 per node).
void write_load_case_results(const LoadCaseFiles& files, const LoadCaseDescription& loadCase,
                             const NodeTable& table, const LoadCaseSummary& summary,
                             const EquilibriumImbalance& equilibrium);

// The verification line (unless `printSummaryOnly`; US customary and SI only) and, with
// `reportFlag`, warning 5501 to the report and message files when the moment imbalance exceeds
// the limit.
void write_equilibrium_check(const LoadCaseFiles& files, const EquilibriumImbalance& imbalance,
                             bool printSummaryOnly, bool reportFlag);

}  // namespace korva
