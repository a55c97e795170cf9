// The tables of the report that the plot file does not carry: the summary of pile responses
// (load types, head conditions, axial loads) and the LRFD performance table.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva::viewer {

struct SummaryRow {
  int loadCase = 0;
  int loadType = 0;
  std::string symbol1, symbol2;  // "V" or "y"; "M", "S" or "R"
  double condition1 = 0.0, condition2 = 0.0;
  double axialLoad = 0.0, headDeflection = 0.0, maxMoment = 0.0, maxShear = 0.0;
  double headRotation = 0.0;
};

struct LrfdRow {
  enum class Outcome { kPass, kFail, kNotApplicable };
  int combination = 0;
  int section = 0;
  double resistanceFactor = 0.0;
  std::optional<double> factoredCapacity;  // none for an elastic section ("Infinite")
  double momentDeveloped = 0.0;
  std::optional<double> fractionMobilized;  // none for an elastic section ("N/A")
  Outcome outcome = Outcome::kNotApplicable;
  double maxShear = 0.0, headDeflection = 0.0, headRotation = 0.0;
  std::string name;  // name of the load case combination
};

struct ReportSummary {
  std::vector<SummaryRow> rows;
  bool lrfd = false;  // the summary has the LRFD heading
  std::vector<LrfdRow> lrfdRows;
  std::string lrfdVerdict;     // the line after the LRFD table
  std::string inputFile;       // path and name of the input file from the report header
  bool endedNormally = false;  // the report says "The analysis ended normally."
  std::string failureKey;      // the message key of a run that ended prematurely
};

// Reads the tables from report text; tables that are absent stay empty. A row that cannot be
// read throws std::runtime_error naming the report line.
ReportSummary parse_report_summary(std::string_view text, std::string_view name);
// The same from a report file; an absent file gives an empty summary.
ReportSummary read_report_summary(const std::filesystem::path& path);

}  // namespace korva::viewer
