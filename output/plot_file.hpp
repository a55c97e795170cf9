// The run's own records of the plot file: the analysis kind and units (Line 1) and the number of
// pile sections (Line 2).
#pragma once

#include "report/plot_fields.hpp"

namespace korva {

struct Run;

// Line 1: analysis kind, unit system, older-format option, stiffness-matrix switch.
void write_plot_line1(Run& run);
// Line 2: number of pile sections.
void write_plot_line2(Run& run);

}  // namespace korva
