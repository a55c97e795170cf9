// The bending stiffness stage: for every pile section, the rows of its moment-curvature tables
// and the report and plot records that describe them.
#pragma once

namespace korva {

struct Run;

// Computes the bending stiffness of every pile section, with the report section around it.
void compute_all_section_stiffness(Run& run);
// Fills the table rows of one section (1-based) and writes its report lines and plot records.
void compute_section_stiffness(Run& run, int section);

}  // namespace korva
