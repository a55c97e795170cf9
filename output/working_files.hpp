// The control file NAMES.DAT, the four working files and the report header.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace korva {

struct Run;

// Names of the input, report, plot and message files, in that order.
using FileNames = std::array<std::string, 4>;

// Reads NAMES.DAT in the current directory into the run's four file names.
void read_control_file(Run& run);
// Checks the names, opens the four files and rejects an empty input file and one larger than
// the largest input a run reads (input error 40).
void open_working_files(Run& run);
// The same with the input file's content read by the caller (at most one byte beyond the largest
// input): the input file is not opened again.
void open_working_files(Run& run, std::string_view content);
// The same with the input text given and the three output files kept in memory; the names are
// only printed.
void open_working_files_in_memory(Run& run, std::string_view content);
// Banner, "Files Used for Analysis" and "Date and Time of Analysis".
void write_report_header(Run& run);

}  // namespace korva
