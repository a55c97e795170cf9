// p-y curves reported at depths the user lists: the depths are checked, assigned to the soil
// layers by their distance along the pile, and the criterion of each layer prints the curve at
// every depth it holds (report block, plot records Line 7 and Line 8). The analysis node grid is
// left as it was, so that the load case's results do not change.
#pragma once

#include <string_view>

#include "model/analysis_model.hpp"

namespace korva {

struct Run;
class Diagnostics;

// Stops the run with input error 30 when a requested depth lies below the pile tip: the pile
// ends there and no curve can be reported for it.
void check_printed_depths_within_pile(const AnalysisModel& model, std::string_view lengthUnit,
                                      Diagnostics& diagnostics);

// Writes the section of curves at the requested depths (first load case, after convergence).
// A depth above the ground surface is input error 23, which is not fatal: it is reported, a
// Line 7 record with no points stands for it, and no curve is printed.
void report_py_curves_at_depths(Run& run);

}  // namespace korva
