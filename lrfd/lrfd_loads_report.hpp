// The LRFD part of the input listing: the unfactored loading groups and their totals by load
// type, the load and resistance factors, the factored loads of every combination, their
// transformation for the pile batter and the sorted distinct factored thrusts.
#pragma once

namespace korva {

struct Run;

// Writes the LRFD load sections of the report: the factored loads and the thrust list that the
// run sequence computed once the model was derived and checked.
void report_lrfd_loads(Run& run);

}  // namespace korva
