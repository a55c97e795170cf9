#include "server/run_api.hpp"

#include <fmt/format.h>

#include <memory>

#include "engine/run_results.hpp"
#include "run/run.hpp"
#include "server/input_folder.hpp"
#include "server/model_bridge.hpp"
#include "viewer/html_page.hpp"
#include "viewer/input_summary.hpp"
#include "viewer/plot_data.hpp"
#include "viewer/report_summary.hpp"
#include "viewer/results_json.hpp"

namespace korva::server {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kDefaultName = "input.inp";

std::string string_member(const nlohmann::json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return {};
  if (!it->is_string()) throw BadRequest(fmt::format("\"{}\" must be a string", key));
  return it->get<std::string>();
}

const char* outcome_of(const RunResults& results) {
  if (results.failed()) return "failed";
  return results.warnings.empty() ? "normal" : "warnings";
}

// The names the report prints: the input file in the folder and its outputs beside it.
FileNames run_names(const fs::path& input) {
  const std::string stem = (input.parent_path() / input.stem()).string();
  return {input.string(), stem + ".out", stem + ".plt", stem + ".msg"};
}

// What the run left in memory.
struct RunTexts {
  RunResults results;
  std::string report, plot;
  // The inputs that matter, taken from the model as the run read it (keyword-format input, as
  // `korva json` gives them).
  std::optional<viewer::InputSummary> input;
};

RunTexts run_in_memory(std::string_view text, const FileNames& names) {
  RunTexts out;
  const auto run = std::make_unique<Run>();
  run->onInputRead = [&out](const AnalysisModel& model, int32_t format) {
    if (format == kKeywordFormat) out.input = viewer::input_summary_of_model(model);
  };
  out.results = analyse_and_collect(*run, RunSource{&names, &text});
  out.report = run->files.report.text();
  out.plot = run->files.plot.text();
  return out;
}

// The results document and, when asked for, the page's HTML of a run that ended normally.
void add_results(Json& answer, RunTexts& run, const fs::path& input, bool withHtml) {
  viewer::ResultsContent content;
  content.runName = input.stem().string();
  content.inputFile = input.filename().string();
  content.summary = viewer::parse_report_summary(run.report, content.inputFile);
  content.plot = viewer::parse_plot_text(run.plot, content.inputFile, {.endedNormally = true});
  content.input = std::move(run.input);
  answer["results"] = viewer::results_json(content);
  if (withHtml) answer["resultsHtml"] = viewer::results_html(content.plot, content.summary);
}

}  // namespace

RunRequest parse_run_request(std::string_view body) {
  const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded()) throw BadRequest("the body is not a JSON document");
  if (!parsed.is_object()) throw BadRequest("the body must be a JSON object");
  RunRequest request;
  const bool hasText = parsed.contains("text"), hasModel = parsed.contains("model");
  if (hasText == hasModel) throw BadRequest("give either \"text\" or \"model\"");
  if (hasText) {
    if (!parsed["text"].is_string()) throw BadRequest("\"text\" must be a string");
    request.text = parsed["text"].get<std::string>();
  } else {
    if (!parsed["model"].is_object()) throw BadRequest("\"model\" must be a JSON object");
    request.model = parsed["model"];
  }
  request.name = string_member(parsed, "name");
  if (parsed.contains("html")) {
    if (!parsed["html"].is_boolean()) throw BadRequest("\"html\" must be true or false");
    request.withHtml = parsed["html"].get<bool>();
  }
  return request;
}

std::string error_message_of_report(std::string_view report) {
  const size_t end = report.rfind("\nKorva ended prematurely");
  if (end == std::string_view::npos) return {};
  const std::string_view before = report.substr(0, end);
  size_t start = std::string_view::npos;
  for (size_t at = before.rfind("\n**** "); at != std::string_view::npos;
       at = at == 0 ? std::string_view::npos : before.rfind("\n**** ", at - 1)) {
    const size_t lineEnd = before.find('\n', at + 1);
    if (before.substr(at, lineEnd - at).find("Error No.") != std::string_view::npos) {
      start = at + 1;
      break;
    }
  }
  if (start == std::string_view::npos) return {};
  std::string message(before.substr(start));
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

Json run_request(const RunRequest& request, const InputFolder& folder) {
  Json answer;
  std::string modelText;
  if (request.model) {
    modelText = text_of_model(*request.model);
    answer["text"] = modelText;
  }
  const std::string_view text = request.model ? std::string_view(modelText) : request.text;
  const ResolvedName input = folder.resolve(request.name.empty() ? kDefaultName : request.name);
  if (input.refused()) throw BadRequest("\"name\": " + input.refusal);
  RunTexts run = run_in_memory(text, run_names(input.path));
  const RunResults& results = run.results;
  answer["status"] = results.status;
  answer["outcome"] = outcome_of(results);
  answer["errorKey"] = results.errorKey;
  answer["errorLine"] = results.inputErrorLine > 0 ? Json(results.inputErrorLine) : Json();
  answer["errorMessage"] = results.failed() ? error_message_of_report(run.report) : "";
  answer["warnings"] = results.warnings;
  answer["results"] = nullptr;
  if (!results.failed()) add_results(answer, run, input.path, request.withHtml);
  if (!request.model && json_models_available()) {
    const auto model = model_of_text(text);
    answer["model"] = model ? Json(*model) : Json();
  }
  answer["report"] = run.report;
  return answer;
}

}  // namespace korva::server
