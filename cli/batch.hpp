// Batch runs: many input files analysed at once on several threads, each run with its own record,
// then one table of every file's outcome, head deflection and largest moment per load case.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korva::cli {

struct BatchOptions {
  std::vector<std::string> inputs;  // files, or folders whose *.inp files are all run
  std::filesystem::path outputDir;  // empty: outputs beside each input
  unsigned jobs = 0;                // 0: one thread per core
};

// The input files named by `inputs`: files as given, folders expanded to their *.inp files in
// name order. Names that are neither are returned in `missing`, folders without an input file
// in `empty`.
std::vector<std::filesystem::path> expand_inputs(const std::vector<std::string>& inputs,
                                                 std::vector<std::string>& missing,
                                                 std::vector<std::string>& empty);

// Runs every input and prints the table; the exit status is the worst of the runs (0 normal end,
// warnings included; 1 a failed run; 2 a name that is neither a file nor a folder, or nothing to
// run at all).
int run_batch(const BatchOptions& options);

}  // namespace korva::cli
