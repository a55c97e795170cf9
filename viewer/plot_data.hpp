// The records of a plot file, read back into plain tables for charts and machine-readable output.
// Values are those of the file, in the units the engine writes them (see result_units.hpp).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_tables.hpp"

namespace korva::viewer {

// A plot file that cannot be read: missing, not written by Korva, malformed or ending early.
class PlotFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The records of Lines 1 to 14, as the tables a run produces.
using PlotHeader = results::RunHeader;               // Line 1
using MomentCurvatureCurve = results::SectionCurve;  // Lines 4 and 5
using PyCurveRecord = results::PrintedPyCurve;       // Lines 7 and 8
using NodeTable = results::NodeColumns;              // Line 10
using LengthPoint = results::LengthPoint;            // Line 12
using LoadCaseRecords = results::LoadCaseTables;     // Lines 10 to 12 of a load case
using HeadResponse = results::HeadResponse;          // Line 13
using StiffnessLevel = results::StiffnessRow;        // Line 14
using PlotData = results::ResultTables;

struct PlotReadOptions {
  // The run is known to have ended normally, so a file that stops before the first load case
  // comes from an input without load cases rather than from a run cut short.
  bool endedNormally = false;
};

// Reads a whole plot file; throws PlotFileError with a message that names the file and the record.
PlotData read_plot_file(const std::filesystem::path& path, PlotReadOptions options = {});
// The same for plot-file text; `name` is used in messages.
PlotData parse_plot_text(std::string_view text, std::string_view name,
                         PlotReadOptions options = {});

}  // namespace korva::viewer
