// The inputs that matter for reading a run's results (units, pile, layers, loads), read from the
// run's input file (keyword format or JSON model document) with the engine's own readers, in the
// input file's units.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva {
struct AnalysisModel;
}

namespace korva::viewer {

struct InputSummary {
  std::vector<std::string> titleLines;
  nlohmann::ordered_json units;   // unit name of every input quantity below
  nlohmann::ordered_json input;   // pile, sections, layers, loads, LRFD combinations
  double groundSlopeDegrees = 0;  // for the drawing of the pile, not in the results document
  double pileBatterDegrees = 0;
};

// None when the file is missing or is not an input file the engine reads without error.
std::optional<InputSummary> read_input_summary(const std::filesystem::path& inputFile);
// The same from the text of an input file.
std::optional<InputSummary> input_summary_of_text(std::string_view text);
// The summary of a model read from a keyword-format input file, in its input units.
InputSummary input_summary_of_model(const AnalysisModel& model);

}  // namespace korva::viewer
