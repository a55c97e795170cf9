// The bending stiffness stage: for every pile section, the rows of its moment-curvature tables
// and the report and plot records that describe them. Each curve is computed first, then the
// report writes it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "model/analysis_model.hpp"
#include "results/result_tables.hpp"
#include "section/bending_stiffness_table.hpp"
#include "section/section_state.hpp"

namespace korva {

class Diagnostics;
class TextFile;

// What the stage reads: the model, the thrusts of the lateral analysis that every section must
// carry (model units; the pile-head thrust of each load case or the factored thrust of each LRFD
// combination) and the unit of a section's length along the pile as the report prints it.
struct SectionStageInput {
  const AnalysisModel& model;
  std::span<const double> lateralThrusts;
  std::string_view sectionLengthLabel;
};

// The files the stage writes: the report, the run messages and the plot records of the curves.
struct SectionStageFiles {
  TextFile& report;
  TextFile& message;
  TextFile& plot;
  // The curves as plain data, in the order of the plot records, when a host asks for them.
  std::vector<results::SectionCurve>* curves = nullptr;
  // The properties of the sliced sections, in section order, when a host asks for them.
  std::vector<results::SectionProperties>* properties = nullptr;
};

// Computes the bending stiffness of every pile section into `table`, with the report section
// around it; `work` is the working state of the section being analysed.
void compute_all_section_stiffness(const SectionStageInput& input, SectionWork& work,
                                   BendingStiffnessTable& table, const SectionStageFiles& files,
                                   Diagnostics& diagnostics);
// Fills the table rows of one section (1-based) and writes its report lines and plot records.
void compute_section_stiffness(const SectionStageInput& input, int section, SectionWork& work,
                               BendingStiffnessTable& table, const SectionStageFiles& files,
                               Diagnostics& diagnostics);

// The moment-curvature part of a sliced section already set up in `work`: the thrust values,
// then for each thrust its curve and the report's table of it, the plot records of the curves
// and the capacity summary; `props` are the section's properties.
void compute_moment_curvature(const SectionStageInput& input, SectionWork& work,
                              const results::SectionProperties& props, BendingStiffnessTable& table,
                              const SectionStageFiles& files, Diagnostics& diagnostics);

}  // namespace korva
