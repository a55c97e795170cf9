// The inputs that matter for reading a run's results (units, pile, layers, loads), read from the
// run's input file (keyword format or JSON model document) with the engine's own readers, in the
// input file's units.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace korva::viewer {

struct InputSummary {
  std::vector<std::string> titleLines;
  nlohmann::ordered_json units;  // unit name of every input quantity below
  nlohmann::ordered_json input;  // pile, sections, layers, loads, LRFD combinations
};

// None when the file is missing or is not an input file the engine reads without error.
std::optional<InputSummary> read_input_summary(const std::filesystem::path& inputFile);

}  // namespace korva::viewer
