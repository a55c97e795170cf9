// Conversions of whole input texts and runs of model documents, for the layers above the engine.
#include <fmt/format.h>

#include <memory>

#include "jsonmodel/document_access.hpp"
#include "jsonmodel/model_document.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"
#include "text/bounded_read.hpp"

namespace korva::jsonmodel {

namespace {

// The lines of an input error as the report of the failed reading holds them, without the
// closing status lines.
std::vector<std::string> error_lines(const std::string& report) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    const std::string line(trim_right(std::string_view(report).substr(start, end - start)));
    start = end + 1;
    if (line.empty() || line.starts_with("The analysis ended")) continue;
    lines.push_back(line);
  }
  return lines;
}

Json read_text_input(std::string_view text) {
  Run run;
  const FileNames names{"input.inp", "input.out", "input.plt", "input.msg"};
  const InputReading reading = read_input_only(run, RunSource{&names, &text, nullptr});
  if (reading.status > 0) {
    const int number = reading.status >= 100 && reading.status < 200 ? reading.status - 100 : 0;
    throw ModelError(number, error_lines(run.files.report.text()));
  }
  return model_to_document(run.model, reading.inputFormat);
}

}  // namespace

Json read_any_input(std::string_view text) {
  if (!is_model_document_text(text)) return read_text_input(text);
  const Json document = parse_document(text);
  // Read in full, and given back in the form documents are written in (codes by name).
  auto model = std::make_unique<AnalysisModel>();
  ModelReading reading{*model, {}, 0, {}};
  read_model_document(document, reading);
  if (reading.inputError > 0) throw ModelError(reading.inputError, reading.errorLines);
  return model_to_document(*model, kKeywordFormat);
}

RunResults run_model_document_text(Run& run, std::string_view documentText,
                                   const FileNames& names) {
  const ModelReader reader = [documentText](ModelReading& reading) {
    read_model_document_text(documentText, reading);
  };
  return analyse_and_collect(run, RunSource{&names, &documentText, &reader});
}

RunResults run_model_document(Run& run, const Json& document, const FileNames& names) {
  // The text is only held as the input file's content, which the reader does not read.
  const std::string text = document.dump();
  const std::string_view input = text;
  const ModelReader reader = [&document](ModelReading& reading) {
    read_model_document(document, reading);
  };
  return analyse_and_collect(run, RunSource{&names, &input, &reader});
}

RunResults analyse_input_file(Run& run, const FileNames& names, const std::string* content) {
  // The file is read once, to at most one byte beyond the largest input (the engine refuses a
  // larger one), and a model document is read by its reader; the engine reports a file that
  // cannot be read, as for any input.
  std::string read;
  if (content == nullptr) {
    if (!read_file_bounded(std::string(trim_right(names[kInputFile])), read)) {
      return analyse_and_collect(run, RunSource{&names, nullptr, nullptr});
    }
    content = &read;
  }
  const std::string_view text = *content;
  const ModelReader reader = [text](ModelReading& reading) {
    read_model_document_text(text, reading);
  };
  const bool document = is_model_document_text(text);
  return analyse_and_collect(run, RunSource{&names, nullptr, document ? &reader : nullptr, &text});
}

}  // namespace korva::jsonmodel
