#include "engine/run_results.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "lateral/deflection_vs_length.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

std::vector<double> nodes_of(const Indexed<double, kMaxNodes>& values, int count) {
  return {values.begin() + 1, values.begin() + 1 + count};
}

void copy_node_table(const NodeTable& table, NodeResults& nodes) {
  const int n = table.numNodes;
  nodes.depth = nodes_of(table.depth, n);
  nodes.deflection = nodes_of(table.deflection, n);
  nodes.slope = nodes_of(table.slope, n);
  nodes.moment = nodes_of(table.moment, n);
  nodes.shear = nodes_of(table.shear, n);
  nodes.soilReaction = nodes_of(table.soilReaction, n);
  nodes.stiffness = nodes_of(table.stiffness, n);
  nodes.stress = nodes_of(table.stress, n);
  nodes.distributedLoad = nodes_of(table.distributedLoad, n);
}

void add_node_columns(int caseNumber, const NodeTable& table, results::ResultTables& tables) {
  results::LoadCaseTables& added = tables.loadCases.emplace_back();
  added.number = caseNumber;
  const int n = table.numNodes;
  results::NodeColumns& nodes = added.nodes;
  nodes.depth = nodes_of(table.depth, n);
  nodes.deflection = nodes_of(table.deflection, n);
  nodes.moment = nodes_of(table.moment, n);
  nodes.shear = nodes_of(table.shear, n);
  nodes.soilReaction = nodes_of(table.soilReaction, n);
  nodes.bendingStiffness = nodes_of(table.stiffness, n);
  if (tables.loadCases.size() == 1) tables.numNodes = n;
}

// Deflection against length of every load case.
void gather_length_curves(const AnalysisModel& model, const LateralResults& lateral,
                          results::ResultTables& tables) {
  for (results::LoadCaseTables& loadCase : tables.loadCases) {
    loadCase.lrfd = is_set(model.options.useLrfd);
    if (loadCase.number >= 1 && loadCase.number <= kMaxLoadCaseResults) {
      loadCase.lengthCurve =
          length_points(lateral.lengthCurves[static_cast<size_t>(loadCase.number)]);
    }
  }
}

// The run's tables, from its model and results once it has ended (`olderFormatOption` as the
// run found it); the curves, node columns, summary rows, head responses and stiffness rows were
// added by the stages as they ran.
void gather_tables(const AnalysisModel& model, const LateralResults& lateral,
                   int32_t olderFormatOption, RunResults& results) {
  results::ResultTables& tables = results.tables;
  tables.header = {model.options.analysisKind, model.options.unitSystem, olderFormatOption,
                   is_set(model.options.computeStiffnessMatrix) ? 1 : 0};
  tables.numSections = model.numSections;
  results.summary.lrfd = is_set(model.options.useLrfd);
  gather_length_curves(model, lateral, tables);
}

}  // namespace

std::vector<int32_t> raised_warnings(const WarningTally& tally) {
  std::vector<int32_t> codes;
  const auto& raised = tally.raisedInRun;
  for (size_t c = 1; c < raised.size(); ++c) {
    if (raised[c]) codes.push_back(static_cast<int32_t>(c));
  }
  return codes;
}

std::string error_text_of_run(const Run& run, int32_t status) {
  if (status <= 0) return {};
  if (!run.errorText.empty()) return run.errorText;
  return fmt::format("The analysis stopped with error number {}; the report gives no text for it.",
                     status);
}

RunResults analyse_and_collect(Run& run, const RunSource& source) {
  RunResults results;
  run.onLoadCaseResults = [&results, &tables = run.tables](int caseNumber,
                                                           const LoadCaseSummary& summary,
                                                           const NodeTable& table) {
    CaseResults& entry = results.cases.emplace_back();
    entry.caseNumber = caseNumber;
    entry.summary = summary;
    copy_node_table(table, entry.nodes);
    add_node_columns(caseNumber, table, tables);
  };
  run.sectionCurves = &run.tables.momentCurvature;
  run.sectionProperties = &run.tables.sectionProperties;
  run.printedPyCurves = &run.tables.pyCurves;
  results.status = run_analysis(run, source);
  run.onLoadCaseResults = nullptr;
  run.sectionCurves = nullptr;
  run.sectionProperties = nullptr;
  run.printedPyCurves = nullptr;
  results.tables = std::move(run.tables);
  results.summary = std::move(run.summary);
  gather_tables(run.model, run.lateralResults, run.olderFormatOption, results);
  results.errorKey = run.messages.errorKey.str();
  results.inputErrorLine = run.inputErrorLine;
  results.inputErrorLineText = run.inputErrorLineText;
  results.errorText = error_text_of_run(run, results.status);
  results.errorNote = run.errorNote;
  results.warnings = raised_warnings(run.messages.warnings);
  results.unitSystem = run.model.options.unitSystem;
  return results;
}

}  // namespace korva
