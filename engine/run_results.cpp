/*
 * Runs one analysis on a run record and turns what it left into a RunResults for a host program.
 * `analyse_and_collect` points the section stage's curve and property outputs at the run's own
 * tables while `run_analysis` runs, then clears those pointers. It then moves the tables and
 * summary out of the run, adds the header, length curves and per-case summaries, and copies the
 * error details and the warning codes and texts.
 */
#include "engine/run_results.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "lateral/deflection_vs_length.hpp"
#include "output/warning_texts.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Deflection against length of every load case.
void gather_length_curves(const AnalysisModel& model, const LateralResults& lateral,
                          results::ResultTables& tables) {
  // Every case gets the LRFD flag, but only numbers from 1 to kMaxLoadCaseResults index
  // `lengthCurves`; a case outside that range keeps an empty curve.
  for (results::LoadCaseTables& loadCase : tables.loadCases) {
    loadCase.lrfd = is_set(model.options.useLrfd);
    if (loadCase.number >= 1 && loadCase.number <= kMaxLoadCaseResults) {
      loadCase.lengthCurve =
          length_points(lateral.lengthCurves[static_cast<size_t>(loadCase.number)]);
    }
  }
}

// The summary of every load case whose node columns the load case stage recorded.
void gather_case_summaries(const LateralResults& lateral, RunResults& results) {
  // One entry is made per table entry, in the same order, so `cases[i]` pairs with
  // `tables.loadCases[i]` as `nodes(i)` expects. An out-of-range number keeps a default summary.
  for (const results::LoadCaseTables& loadCase : results.tables.loadCases) {
    CaseResults& entry = results.cases.emplace_back();
    entry.caseNumber = loadCase.number;
    if (loadCase.number >= 1 && loadCase.number <= kMaxLoadCaseResults) {
      entry.summary = lateral.cases[static_cast<size_t>(loadCase.number)];
    }
  }
}

// The run's tables, from its model and results once it has ended (`olderFormatOption` as the
// run found it); the curves, node columns, summary rows, head responses and stiffness rows were
// added by the stages as they ran.
void gather_tables(const AnalysisModel& model, const LateralResults& lateral,
                   int32_t olderFormatOption, RunResults& results) {
  results::ResultTables& tables = results.tables;
  // The fourth value is 1 when a head stiffness matrix was asked for, otherwise 0.
  tables.header = {model.options.analysisKind, model.options.unitSystem, olderFormatOption,
                   is_set(model.options.computeStiffnessMatrix) ? 1 : 0};
  tables.numSections = model.numSections;
  results.summary.lrfd = is_set(model.options.useLrfd);
  gather_length_curves(model, lateral, tables);
  gather_case_summaries(lateral, results);
}

}  // namespace

std::vector<int32_t> raised_warnings(const WarningTally& tally) {
  std::vector<int32_t> codes;
  const auto& raised = tally.raisedInRun;
  // Index 0 is skipped and each set flag c yields code c, so the codes come out ascending; flags
  // at 302 and 5501 give {302, 5501}.
  for (size_t c = 1; c < raised.size(); ++c) {
    if (raised[c]) codes.push_back(static_cast<int32_t>(c));
  }
  return codes;
}

std::string warning_text_of(int32_t code) {
  std::string text;
  // A line end goes in only once the text is non-empty, so leading empty lines vanish while inner
  // ones stay: {"", "A", "", "B"} gives "A\n\nB".
  for (const std::string_view line : warning_text(code)) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::string error_text_of_run(const Run& run, int32_t status) {
  // Success and negated warning codes both give no error text.
  if (status <= 0) return {};
  if (!run.errorText.empty()) return run.errorText;
  return fmt::format("The analysis stopped with error number {}; the report gives no text for it.",
                     status);
}

RunResults analyse_and_collect(Run& run, const RunSource& source) {
  RunResults results;
  // The section stage writes its moment-curvature curves and properties through these pointers.
  // They are cleared before the tables are moved, so the run keeps no pointer into moved storage.
  run.sectionCurves = &run.tables.momentCurvature;
  run.sectionProperties = &run.tables.sectionProperties;
  results.status = run_analysis(run, source);
  run.sectionCurves = nullptr;
  run.sectionProperties = nullptr;
  // These moves must come before `gather_tables`, which adds to `results.tables` and sets
  // `results.summary.lrfd`; a later move would overwrite those values.
  results.tables = std::move(run.tables);
  results.summary = std::move(run.summary);
  gather_tables(run.model, run.lateralResults, run.olderFormatOption, results);
  results.errorKey = run.messages.errorKey.str();
  results.inputErrorLine = run.inputErrorLine;
  results.inputErrorLineText = run.inputErrorLineText;
  results.errorText = error_text_of_run(run, results.status);
  results.errorNote = run.errorNote;
  results.warnings = raised_warnings(run.messages.warnings);
  // `warningTexts[i]` is the text of `warnings[i]`.
  for (const int32_t code : results.warnings) results.warningTexts.push_back(warning_text_of(code));
  results.unitSystem = run.model.options.unitSystem;
  return results;
}

}  // namespace korva
