// The LRFD part of the input listing: the unfactored loading groups and their totals by load
// type, the load and resistance factors, the factored loads of every combination, their
// transformation for the pile batter and the sorted distinct factored thrusts.
#pragma once

namespace korva {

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

// Writes the LRFD load sections of the report from the factored loads, which the run sequence
// computes once the model is derived and checked.
void write_lrfd_loads(const LrfdLoadsReport& out);

}  // namespace korva
