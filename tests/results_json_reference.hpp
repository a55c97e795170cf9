// The results document built the way `korva json` and `korva serve` first built it: as a
// nlohmann::json tree. Kept as the reference that the document written as text must equal.
#pragma once

#include <nlohmann/json.hpp>

#include "viewer/results_json.hpp"

namespace korva::testing {

nlohmann::ordered_json reference_results_json(const viewer::ResultsContent& content);

}  // namespace korva::testing
