// Pile-head deflection versus embedded length: the load case is analysed again on piles 5 %, 10 %,
// ... shorter than the input length (the number of increments kept), to show the designer how the
// head deflection and the largest moment and shear grow as the pile is shortened. The report
// table and plot records Line 11 and Line 12 follow the load case's own results, which are not
// changed.
#pragma once

namespace korva {

struct Run;

// Runs the trials of load case `caseNumber` (pile-head load cases) and writes their results.
void deflection_vs_length(Run& run, int caseNumber);

}  // namespace korva
