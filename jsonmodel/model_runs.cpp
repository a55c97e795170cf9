// Conversions of whole input texts and runs of model documents, for the layers above the engine.
#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "jsonmodel/document_access.hpp"
#include "jsonmodel/model_document.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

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

// Whether the file's first byte that is not a blank (or a byte of a UTF-8 byte order mark) is the
// brace of a JSON document, as `is_model_document_text` decides for a text; reads no further.
bool file_holds_model_document(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  constexpr std::string_view kSkipped = " \t\r\n\xEF\xBB\xBF";
  char c = 0;
  while (in.get(c)) {
    if (kSkipped.find(c) == std::string_view::npos) return c == '{';
  }
  return false;
}

std::string read_file(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

RunResults analyse_input_file(Run& run, const FileNames& names) {
  const std::string path(trim_right(names[kInputFile]));
  // Only a model document is read here (its reader needs the text); the engine reads any other
  // input itself, and reports a file that cannot be read, as for any input.
  bool ok = false;
  const std::string text = file_holds_model_document(path) ? read_file(path, ok) : std::string();
  if (!ok) return analyse_and_collect(run, RunSource{&names, nullptr, nullptr});
  const ModelReader reader = [&text](ModelReading& reading) {
    read_model_document_text(text, reading);
  };
  return analyse_and_collect(run, RunSource{&names, nullptr, &reader});
}

}  // namespace korva::jsonmodel
