#include "server/run_api.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>

#include "engine/run_results.hpp"
#include "jsonmodel/model_document.hpp"
#include "run/run.hpp"
#include "server/input_folder.hpp"
#include "viewer/html_page.hpp"
#include "viewer/input_summary.hpp"
#include "viewer/json_writer.hpp"
#include "viewer/results_json.hpp"

namespace korva::server {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kDefaultName = "input.inp";
// Room in the answer beyond the report: the results document takes about this many bytes per
// node value of its load cases, and its other parts fit in the margin.
constexpr size_t kBytesPerNodeValue = 20;
constexpr size_t kNodeColumns = 6;
constexpr size_t kAnswerMargin = 48 * 1024;

std::string string_member(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return {};
  if (!it->is_string()) throw BadRequest(fmt::format("\"{}\" must be a string", key));
  return it->get<std::string>();
}

bool flag_member(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end()) return false;
  if (!it->is_boolean()) throw BadRequest(fmt::format("\"{}\" must be true or false", key));
  return it->get<bool>();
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

// What a run left in memory (its record is kept for its texts until the answer is written), and
// what was taken from its model as soon as it was read.
struct RunTexts {
  std::unique_ptr<Run> record = std::make_unique<Run>();
  RunResults results;
  // The inputs that matter (keyword format and model documents, as `korva json` gives them).
  std::optional<viewer::InputSummary> input;
  Json model;  // the model as a document, when asked for and when it has one
  const std::string& report() const { return record->files.report.text(); }
};

using Analyse = std::function<RunResults(Run&)>;

RunTexts run_in_memory(const Analyse& analyse, bool withModel) {
  RunTexts out;
  out.record->onInputRead = [&out, withModel](const AnalysisModel& model, int32_t format) {
    if (format == kKeywordFormat) out.input = viewer::input_summary_of_model(model);
    if (!withModel) return;
    try {
      out.model = jsonmodel::model_to_document(model, format);
    } catch (const jsonmodel::ModelError&) {
      // An older-format model that the document cannot hold: no tables for it.
    }
  };
  out.results = analyse(*out.record);
  out.record->onInputRead = nullptr;
  return out;
}

// The results of a run that ended normally, from the tables the run gathered; none when they
// are not results (a keyword file without an OPTIONS section runs in no unit system).
std::optional<viewer::ResultsContent> results_content(RunTexts& run, const fs::path& input) {
  const results::RunHeader& header = run.results.tables.header;
  if (header.analysisKind < 1 || header.analysisKind > 3 || header.unitSystem < 1 ||
      header.unitSystem > 3) {
    return std::nullopt;
  }
  viewer::ResultsContent content;
  content.runName = input.stem().string();
  content.inputFile = input.filename().string();
  content.summary = std::move(run.results.summary);
  content.plot = std::move(run.results.tables);
  content.input = std::move(run.input);
  return content;
}

// The results document and, when asked for, the page's HTML of a run that ended normally.
void write_results(viewer::JsonWriter& answer, const viewer::ResultsContent& content,
                   bool withHtml) {
  viewer::write_results_document(answer.key("results"), content);
  if (withHtml) {
    answer.key("resultsHtml").string(viewer::results_html(content.plot, content.summary));
  }
}

// The texts of a model that a run read: its keyword input text and its JSON document, written
// from the model (so that a real is written as a real however the request wrote it).
void write_texts_of_model(viewer::JsonWriter& answer, const Json& model) {
  try {
    const std::string text = jsonmodel::write_keyword_text(model);
    answer.key("text").string(text);
  } catch (const jsonmodel::ModelError&) {
    // A model the keyword format cannot hold has no keyword text.
  }
  answer.key("documentText").string(model.dump(2) + "\n");
}

// The line of a JSON syntax error, which its text names ("at line 3, column 19").
Json syntax_error_line(const std::string& message) {
  const size_t at = message.find("at line ");
  if (at == std::string::npos) return nullptr;
  int line = 0;
  const char* first = message.data() + at + 8;
  const auto [end, error] = std::from_chars(first, message.data() + message.size(), line);
  return error == std::errc() && line > 0 ? Json(line) : Json();
}

Json error_line(const RunResults& results, const std::string& message) {
  if (results.inputErrorLine > 0) return results.inputErrorLine;
  if (results.errorKey == fmt::format("INP{:05d}", jsonmodel::kErrorJsonSyntax)) {
    return syntax_error_line(message);
  }
  return nullptr;
}

void write_warnings(viewer::JsonWriter& answer, const std::vector<int32_t>& warnings) {
  answer.key("warnings").begin_array();
  for (const int32_t code : warnings) answer.integer(code);
  answer.end_array();
}

// How the run ended: its return value, outcome, error and warnings.
void write_run_end(viewer::JsonWriter& answer, const RunResults& results) {
  const std::string message = results.error_message();
  answer.key("status").integer(results.status).key("outcome").string(outcome_of(results));
  answer.key("errorKey").string(results.errorKey);
  answer.key("errorLine").tree(error_line(results, message));
  if (results.inputErrorLine > 0) {
    answer.key("errorLineText").string(results.inputErrorLineText);
  } else {
    answer.key("errorLineText").null();
  }
  answer.key("errorMessage").string(message);
  write_warnings(answer, results.warnings);
}

}  // namespace

RunRequest parse_run_request(std::string_view body) {
  // The body holds the model one level down: {"model": {...}}.
  constexpr size_t kMaxBodyNesting = jsonmodel::kMaxJsonNesting + 1;
  if (!jsonmodel::json_nesting_within(body, kMaxBodyNesting)) {
    throw BadRequest(
        fmt::format("the body nests arrays and objects more than {} levels deep", kMaxBodyNesting));
  }
  const Json parsed = Json::parse(body, nullptr, false);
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
  request.withHtml = flag_member(parsed, "html");
  request.withModel = flag_member(parsed, "withModel");
  return request;
}

std::string run_request(const RunRequest& request, const InputFolder& folder) {
  const ResolvedName input = folder.resolve(request.name.empty() ? kDefaultName : request.name);
  if (input.refused()) throw BadRequest("\"name\": " + input.refusal);
  const FileNames names = run_names(input.path);
  Analyse analyse;
  if (request.model) {
    analyse = [&](Run& run) { return jsonmodel::run_model_document(run, *request.model, names); };
  } else if (jsonmodel::is_model_document_text(request.text)) {
    analyse = [&](Run& run) {
      return jsonmodel::run_model_document_text(run, request.text, names);
    };
  } else {
    analyse = [&](Run& run) {
      const std::string_view text = request.text;
      // The answer holds the results as data, never the plot file.
      RunSource source{&names, &text};
      source.keepPlotText = false;
      return analyse_and_collect(run, source);
    };
  }
  RunTexts run = run_in_memory(analyse, request.withModel || request.model);
  std::string text;
  const results::ResultTables& tables = run.results.tables;
  text.reserve(run.report().size() + kAnswerMargin +
               tables.loadCases.size() * static_cast<size_t>(std::max(tables.numNodes, 0)) *
                   kNodeColumns * kBytesPerNodeValue);
  viewer::JsonWriter answer(text);
  answer.begin_object();
  if (request.model && !run.model.is_null()) write_texts_of_model(answer, run.model);
  write_run_end(answer, run.results);
  const std::optional<viewer::ResultsContent> content =
      run.results.failed() ? std::nullopt : results_content(run, input.path);
  if (content) {
    write_results(answer, *content, request.withHtml);
  } else {
    answer.key("results").null();
  }
  if (request.withModel) answer.key("model").tree(run.model);
  answer.key("report").string(run.report());
  answer.end_object();
  return text;
}

}  // namespace korva::server
