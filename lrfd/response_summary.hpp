// The summary of pile responses after the last load case: one table row and one plot record
// Line 13 per load case.
#pragma once

#include "model/analysis_model.hpp"
#include "run/lateral_results.hpp"

namespace korva {

class TextFile;

void write_response_summary(const AnalysisOptions& options, const LateralResults& results,
                            int numCases, TextFile& report, TextFile& plot);

}  // namespace korva
