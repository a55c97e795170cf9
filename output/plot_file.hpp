// The run's own records of the plot file: the analysis kind and units (Line 1) and the number of
// pile sections (Line 2).
#pragma once

#include <cstdint>

#include "model/analysis_model.hpp"
#include "report/plot_fields.hpp"

namespace korva {

class TextFile;

// Line 1: analysis kind, unit system, older-format option, stiffness-matrix switch.
void write_plot_line1(TextFile& plot, const AnalysisOptions& options, int32_t olderFormatOption);
// Line 2: number of pile sections.
void write_plot_line2(TextFile& plot, int32_t numSections);

}  // namespace korva
