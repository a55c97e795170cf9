/*
 * A build without JSON models: no text yields a model, and writing a model's text always throws
 * BadRequest.
 */
#include "server/model_bridge.hpp"

#include "server/run_api.hpp"

namespace korva::server {

bool json_models_available() {
  return false;
}

std::optional<nlohmann::json> model_of_text(std::string_view) {
  return std::nullopt;
}

std::string text_of_model(const nlohmann::json&) {
  throw BadRequest("this build of korva does not read JSON model documents");
}

}  // namespace korva::server
