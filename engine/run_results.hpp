// The results of a whole run gathered for a host program: how the run ended, its warnings, per
// analysed load case the summary values and the node columns, and the run's result tables (curves,
// stiffness matrix, deflection against length, summary and LRFD rows), in internal solution units
// (pounds and inches in US customary runs, kilonewtons and meters in SI; the moment-curvature
// curves in the section's units: kips and inches, or kilonewtons and meters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/run_sequence.hpp"
#include "results/result_tables.hpp"
#include "run/lateral_results.hpp"
#include "run/message_state.hpp"

namespace korva {

struct Run;

// The summary of an analysed load case; its node columns are those of the load case at the same
// place in `RunResults::tables.loadCases`.
struct CaseResults {
  int32_t caseNumber = 0;
  LoadCaseSummary summary;
};

struct RunResults {
  int32_t status = 0;              // the return value of the run
  std::string errorKey;            // message key of the error that ended the run, if any
  int32_t inputErrorLine = 0;      // input line being read when an input error stopped it, or 0
  std::string inputErrorLineText;  // that line's text, without its trailing blanks
  // The error's text as the report gives it (heading, problem and solution), never empty for a
  // failed run.
  std::string errorText;
  std::string errorNote;  // what the report does not say and helps to fix the error, or empty
  std::vector<int32_t> warnings;  // codes raised anywhere in the run, ascending
  // The text of each of those warnings as the report gives it, without its leading empty lines,
  // its lines joined by line ends (empty for a code without a text).
  std::vector<std::string> warningTexts;
  int32_t unitSystem = 0;
  std::vector<CaseResults> cases;  // one per analysed load case, in the order of analysis
  // The tables of a run that did not fail (for a failed run they hold what was reached).
  results::ResultTables tables;
  results::SummaryTables summary;
  bool failed() const { return status > 0; }
  // The node columns of `cases[i]`.
  const results::NodeColumns& nodes(size_t i) const { return tables.loadCases[i].nodes; }
  // The error's text followed by the note, if any.
  std::string error_message() const {
    return errorNote.empty() ? errorText : errorText + "\n" + errorNote;
  }
};

// Runs the analysis on the fresh record `run` and gathers its results.
RunResults analyse_and_collect(Run& run, const RunSource& source);

// The text of the error that ended `run` (empty when it did not fail): as the report gives it, or
// a line naming the error number when the report has no text for it.
std::string error_text_of_run(const Run& run, int32_t status);

// Codes of the warnings raised anywhere in the run, ascending.
std::vector<int32_t> raised_warnings(const WarningTally& tally);

// The text of warning `code` as the report gives it, without its leading empty lines, its lines
// joined by line ends; empty for a code without a text.
std::string warning_text_of(int32_t code);

}  // namespace korva
