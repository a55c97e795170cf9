// The run sequence: one call is one analysis, from the working files to the return value.
#pragma once

#include <cstdint>

#include "engine/working_files.hpp"

namespace korva {

struct Run;

// Runs the whole analysis. Without `names` the four file names come from NAMES.DAT in the
// current directory. Returns 0, a run error number, or a negated warning code (-300 for several).
int32_t run_analysis(Run& run, const FileNames* names = nullptr);

// Sets the few starting values of a fresh run record that are not zero.
void initialise_run(Run& run);

}  // namespace korva
