// Factored LRFD loads: the unfactored groups summed by load type, every combination's factored
// head loads, their transformation for the pile batter, the distinct factored thrusts, and the
// factored distributed load along the pile.
#pragma once

#include "model/analysis_model.hpp"
#include "run/lrfd_state.hpp"

namespace korva {

struct Run;

// The load cases of the run: the factored LRFD combinations when LRFD is used, else the
// pile-head load cases.
int load_case_count(const AnalysisModel& model);

// Totals by load type, factored loads of every combination (Hc, Mc, Pc), the batter
// transformation (Vc, Qc) and the sorted distinct values of Qc.
void compute_factored_loads(const AnalysisModel& model, LrfdState& state);

// Makes the distinct factored thrusts the thrust list of the bending stiffness tables (kips in
// US customary runs, kilonewtons in SI).
void use_factored_thrusts(Run& run);

// Sums the groups' distributed loads by load type at every node of the current grid (each table
// averaged over the node's tributary length) and writes them to the report.
void factored_distributed_loads(Run& run);

// The factored distributed load of `combination` at `node`.
double factored_node_load(const Run& run, int node, int combination);

}  // namespace korva
