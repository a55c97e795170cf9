// The LRFD performance table: for every factored combination and pile section, the factored
// moment capacity at the combination's thrust against the largest moment the section develops,
// with warning 400 counted for every combination that fails. The rows are computed first, then
// written.
#pragma once

#include <string>
#include <vector>

#include "model/analysis_model.hpp"
#include "results/result_tables.hpp"
#include "run/lateral_results.hpp"
#include "run/lrfd_state.hpp"
#include "section/bending_stiffness_table.hpp"

namespace korva {

class Diagnostics;
class TextFile;

// What the table reads: the combinations and sections, their factored thrusts, the results of
// the combinations and the sections' moment capacities.
struct LrfdPerformanceData {
  const AnalysisModel& model;
  const LrfdState& lrfd;
  const LateralResults& results;
  const BendingStiffnessTable& bendingStiffness;
};

// The rows of the table, combination by combination and section by section.
std::vector<results::LrfdRow> lrfd_performance_rows(const LrfdPerformanceData& data);
// The sentence under the table: all passed, or how many rows failed.
std::string lrfd_verdict(const std::vector<results::LrfdRow>& rows);

// Fills the rows and the sentence of `summary`, counting warning 400 for every failed row.
void compute_lrfd_performance(const LrfdPerformanceData& data, results::SummaryTables& summary,
                              Diagnostics& diagnostics);

// The table of the rows and the sentence under it.
void write_lrfd_performance(const results::SummaryTables& summary, TextFile& report);

}  // namespace korva
