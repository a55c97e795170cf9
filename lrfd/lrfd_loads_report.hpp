// The LRFD part of the input listing: the unfactored loading groups and their totals by load
// type, the load and resistance factors, the factored loads of every combination, their
// transformation for the pile batter and the sorted distinct factored thrusts.
#pragma once

namespace korva {

struct Run;

// Computes the factored loads and the thrust list of the bending stiffness tables and writes
// the LRFD load sections of the report.
void report_lrfd_loads(Run& run);

}  // namespace korva
