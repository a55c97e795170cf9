// The LRFD part of the input listing: the unfactored loading groups and their totals by load
// type, the load and resistance factors, the factored loads of every combination, their
// transformation for the pile batter and the sorted distinct factored thrusts.
#pragma once

namespace korva {

struct Run;
struct AnalysisModel;
struct LrfdState;
class TextFile;

// What the LRFD load sections read: the model's loading groups and combinations, the factored
// loads computed from them, and the report they are written to.
struct LrfdLoadsReport {
  const AnalysisModel& model;
  const LrfdState& lrfd;
  TextFile& report;
};

// Writes the LRFD load sections of the report from the factored loads.
void write_lrfd_loads(const LrfdLoadsReport& out);

// Computes the factored loads and the thrust list of the bending stiffness tables and writes
// the LRFD load sections of the report.
void report_lrfd_loads(Run& run);

}  // namespace korva
