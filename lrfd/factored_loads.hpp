// Factored LRFD loads: the unfactored groups summed by load type, every combination's factored
// head loads, their transformation for the pile batter, the distinct factored thrusts, and the
// factored distributed load along the pile.
#pragma once

#include "model/analysis_model.hpp"
#include "pile/pile_state.hpp"
#include "report/unit_labels.hpp"
#include "run/lrfd_state.hpp"

namespace korva {

class TextFile;

// The load cases of the run: the factored LRFD combinations when LRFD is used, else the
// pile-head load cases.
int load_case_count(const AnalysisModel& model);

// Totals by load type, factored loads of every combination (Hc, Mc, Pc), the batter
// transformation (Vc, Qc) and the sorted distinct values of Qc.
void compute_factored_loads(const AnalysisModel& model, LrfdState& state);

// Makes the distinct factored thrusts the thrust list of the bending stiffness tables (kips in
// US customary runs, kilonewtons in SI).
void use_factored_thrusts(const LrfdState& state, int32_t unitSystem, EiThrustList& list);

// Sums the groups' distributed loads by load type at every node of the current grid (each table
// averaged over the node's tributary length) and writes them to the report.
void sum_distributed_loads(const AnalysisModel& model, const NodeGrid& grid, LrfdState& state);

// What the table of the distributed loads by load type reads and where it is written.
struct DistributedLoadsReport {
  const NodeGrid& grid;
  const LrfdState& lrfd;
  int32_t unitSystem;
  const UnitLabels& labels;
  TextFile& report;
};

// The sums of the distributed loads per load type at the nodes, when any group has one.
void write_distributed_loads(const DistributedLoadsReport& out);

// The factored distributed load of `combination` at `node`.
double factored_node_load(const AnalysisModel& model, const LrfdState& state, int node,
                          int combination);

}  // namespace korva
