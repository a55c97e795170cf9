// The page and the JSON document of a run, written beside the run's plot file. Each is written
// to a temporary file first and renamed into place, so a failure never leaves half a file.
#pragma once

#include <filesystem>
#include <string_view>

#include "results/result_tables.hpp"

namespace korva::viewer {

struct RunFiles {
  std::filesystem::path stem;    // outputs are STEM.html and STEM.json
  std::filesystem::path plot;    // STEM.plt
  std::filesystem::path report;  // STEM.out
  std::filesystem::path input;   // the input file; empty when unknown
};

// RUN is the input file, the stem of its outputs, or one of the output files. The input file is
// RUN itself when it is an existing file other than an output, else the one the report names.
RunFiles locate_run(const std::filesystem::path& run);

// Writes `text` to `target` through a temporary file in the same directory.
void write_file_atomically(const std::filesystem::path& target, std::string_view text);

// Read the run's files and write STEM.html or STEM.json; return the path written. Errors
// (PlotFileError, std::runtime_error) leave no output file behind.
std::filesystem::path write_html_page(const RunFiles& files);
std::filesystem::path write_results_json(const RunFiles& files);

// The same for the run just made, from its result tables instead of its files; a run without
// results (one that ran in no unit system) throws std::runtime_error.
struct RunTables {
  const results::ResultTables& tables;
  const results::SummaryTables& summary;
};
std::filesystem::path write_html_page(const RunFiles& files, const RunTables& run);
std::filesystem::path write_results_json(const RunFiles& files, const RunTables& run);

}  // namespace korva::viewer
