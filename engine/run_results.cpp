#include "engine/run_results.hpp"

#include <fmt/format.h>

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
  run.onLoadCaseResults = [&results](int caseNumber, const LoadCaseSummary& summary,
                                     const NodeTable& table) {
    CaseResults& entry = results.cases.emplace_back();
    entry.caseNumber = caseNumber;
    entry.summary = summary;
    copy_node_table(table, entry.nodes);
  };
  results.status = run_analysis(run, source);
  run.onLoadCaseResults = nullptr;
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
