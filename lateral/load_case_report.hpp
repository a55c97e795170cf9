// The results of one converged load case: its node columns recorded from the working node table,
// the report section (heading, pile-head conditions, node table, equilibrium check, output
// summary) and the plot records Line 9 and Line 10 written from them, and the summary values kept
// in `Run::lateralResults`.
#pragma once

#include <cstdint>
#include <string_view>

#include "lateral/node_response.hpp"
#include "results/result_tables.hpp"
#include "run/lateral_results.hpp"

namespace korva {

class TextFile;
struct UnitLabels;

// Where and how a load case's results are written: the report's options and units, and the
// report, plot and message files.
struct LoadCaseFiles {
  const AnalysisOptions& options;
  int32_t unitSystem;
  const UnitLabels& labels;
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

// The node columns of a solved load case from its node table and the soil moduli Es of its
// solution (the secant moduli the node table's soil reactions and spring forces were formed with).
void record_node_columns(const NodeTable& table, const Indexed<double, kMaxNodes>& soilModulus,
                         results::NodeColumns& nodes);

// The heading, head conditions (US customary and SI only), node table (every printing
// increment-th node) and, for nonlinear bending, the note on total stress of the load case in the
// report; nothing when "PrintSummaryOnly" is set.
void write_load_case_table(TextFile& report, const AnalysisOptions& options,
                           const LoadCaseDescription& loadCase, const results::NodeColumns& nodes);

// The output summary of the load case in the report; nothing when "PrintSummaryOnly" is set or the
// units are general.
void write_output_summary(TextFile& report, const AnalysisOptions& options, int32_t caseNumber,
                          const LoadCaseSummary& summary);

// The plot records of the load case: Line 9 before the first case, then Line 10 per node.
void write_node_records(TextFile& plot, const LoadCaseDescription& loadCase,
                        const results::NodeColumns& nodes, int32_t unitSystem);

// The whole results of the load case in the report and plot files, in the order above with the
// equilibrium check of its solution between the node table and the output summary.
void write_load_case_results(const LoadCaseFiles& files, const LoadCaseDescription& loadCase,
                             const results::NodeColumns& nodes, const LoadCaseSummary& summary,
                             const EquilibriumImbalance& equilibrium);

// The verification line (unless `printSummaryOnly`; US customary and SI only), or warning 5501
// to the report and message files when the moment imbalance exceeds the limit.
void write_equilibrium_check(const LoadCaseFiles& files, const EquilibriumImbalance& imbalance,
                             bool printSummaryOnly);

}  // namespace korva
