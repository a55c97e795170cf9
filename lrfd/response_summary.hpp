// The summary of pile responses after the last load case: one table row and one plot record
// Line 13 per load case, computed as rows first and then written.
#pragma once

#include <vector>

#include "model/analysis_model.hpp"
#include "results/result_tables.hpp"
#include "run/lateral_results.hpp"

namespace korva {

class TextFile;

// Adds the summary row and the head response of each of the first `numCases` load cases.
void add_response_summary(const LateralResults& results, int numCases,
                          std::vector<results::SummaryRow>& rows,
                          std::vector<results::HeadResponse>& heads);

// The table of the summary rows in the report and a record Line 13 per head response in the plot
// file.
void write_response_summary(const AnalysisOptions& options,
                            const std::vector<results::SummaryRow>& rows,
                            const std::vector<results::HeadResponse>& heads, TextFile& report,
                            TextFile& plot);

}  // namespace korva
