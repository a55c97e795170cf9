// The one place where the server meets the JSON model document: the model of an input text
// (for the page's tables of sections, soil layers and load cases) and the keyword text of a
// model (for a run of a model, and for the editor after a table cell changed).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace korva::server {

// Whether this build reads JSON model documents.
bool json_models_available();

// The JSON model of an input text in any format; none when the text is not a model the reader
// takes without an input error, or when this build has no JSON models.
std::optional<nlohmann::json> model_of_text(std::string_view text);

// The keyword input text of a JSON model document; throws BadRequest (run_api.hpp) saying what
// is wrong with the document, or that this build has no JSON models.
std::string text_of_model(const nlohmann::json& model);

}  // namespace korva::server
