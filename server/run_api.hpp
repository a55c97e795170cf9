// POST /api/run: one in-memory run of an input text or of a JSON model document per request,
// answered with the results document of `korva json`, how the run ended and the report text.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korva::server {

class InputFolder;

// A request body the server cannot use; its text says why (answered with 400).
class BadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RunRequest {
  std::string text;                             // an input text in any of the four formats
  std::optional<nlohmann::ordered_json> model;  // or a JSON model document
  std::string name;                             // file name the report prints; "" for input.inp
  bool withHtml = false;                        // also the results as the page's HTML sections
  bool withModel = false;                       // also the model as a JSON model document
};

// Reads the body {"text": "..."} or {"model": {...}}, with "name", "html" and "withModel"
// optional; throws BadRequest.
RunRequest parse_run_request(std::string_view body);

// Runs the request in memory and gives the answer's JSON text: "status" (the run's return value),
// "outcome" ("normal", "warnings" or "failed"), "errorKey", "errorLine" (the input line where an
// input error stopped the reading, or null), "errorLineText" (that line's text, or null),
// "errorMessage" (the error's text as the report gives it, and what helps to fix it that the
// report does not say; never empty for a failed run),
// "warnings", "results" (the document of `korva json`, null when the run failed), "report"; with
// "html" also "resultsHtml", with "withModel" also "model" (the model as the run read it, as a
// JSON model document; null when the input could not be read or has no such document). A run of a
// model that could be read also gives the texts of the model as read: "text", its keyword input
// text (absent when the keyword format cannot hold it), and "documentText", its JSON document as
// `korva convert` writes it. Throws BadRequest for a name that is refused.
std::string run_request(const RunRequest& request, const InputFolder& folder);

}  // namespace korva::server
