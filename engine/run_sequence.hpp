// The run sequence: one call is one analysis, from the working files to the return value.
#pragma once

#include <cstdint>
#include <string_view>

#include "output/working_files.hpp"

namespace korva {

struct Run;

// Where a run's input comes from and its outputs go.
struct RunSource {
  // The four file names; null: read them from NAMES.DAT in the current directory.
  const FileNames* names = nullptr;
  // The input text itself; null: read the input file. With the text given, the report, plot and
  // message texts are kept in the run's files in memory (`run.files.report.text()` and the
  // others, also after the run) and nothing is written to disk; the names are only printed.
  const std::string_view* inputText = nullptr;
};

// Runs the whole analysis on a fresh run record. Returns 0, a run error number, or a negated
// warning code (-300 for several).
int32_t run_analysis(Run& run, const RunSource& source);
// From files: without `names` the four file names come from NAMES.DAT in the current directory.
int32_t run_analysis(Run& run, const FileNames* names = nullptr);
// From an input text in memory, outputs kept in memory.
int32_t run_analysis_in_memory(Run& run, std::string_view inputText, const FileNames& names);

// Sets the few starting values of a fresh run record that are not zero.
void initialise_run(Run& run);

}  // namespace korva
