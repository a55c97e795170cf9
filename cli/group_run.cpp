/*
 * Decides whether an input is a pile-group document and, if so, analyses it and writes its
 * outputs. `std::nullopt` means the text is not a group document and is left for the caller's
 * other readers. A group is read and then analysed with `analyse_group`. Its report (.out) and
 * results document (.results.json) are written even when the analysis fails, and the HTML page
 * only after a normal end and when asked for. The returned exit status is 0 only when the analysis
 * succeeds and every file is written.
 */
#include "cli/group_run.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "group/group_analysis.hpp"
#include "group/group_output.hpp"
#include "group/group_page.hpp"

namespace fs = std::filesystem;

namespace korva::cli {

namespace {

bool write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // The stream is checked after `close`, so an error while flushing the text also counts as a
  // failed write.
  if (!out) fmt::print(stderr, "korva: cannot write {}\n", path.string());
  return static_cast<bool>(out);
}

}  // namespace

std::optional<int> run_if_group(const GroupRunRequest& request) {
  const std::string& text = request.content;
  // A quick check of the text comes before the full parse, so other inputs are rejected cheaply.
  if (!jsonmodel::is_model_document_text(text)) return std::nullopt;
  group::Json document;
  try {
    document = jsonmodel::parse_document(text);
  } catch (const jsonmodel::ModelError&) {
    return std::nullopt;  // the model document's reader reports it
  }
  // A model document that is not a group goes back to the caller untouched.
  if (!group::is_group_document(document)) return std::nullopt;
  const fs::path input(request.input);
  group::GroupModel model;
  try {
    model = group::read_group_document(document);
  } catch (const jsonmodel::ModelError& error) {
    fmt::print("korva: the pile group was not analysed: input error {}\n", error.key());
    for (const std::string& line : error.lines()) fmt::print("  {}\n", line);
    return 1;
  }
  const group::GroupResults results = group::analyse_group(model);
  const fs::path dir =
      request.outputDir.empty() ? input.parent_path() : fs::path(request.outputDir);
  // A folder is created only when one is named; otherwise the input's own folder is used as it is.
  if (!request.outputDir.empty()) {
    std::error_code ignored;
    fs::create_directories(dir, ignored);
  }
  const fs::path stem = dir / input.stem();
  const fs::path report = stem.string() + ".out";
  const fs::path resultsFile = stem.string() + ".results.json";
  const std::string name = input.filename().string();
  // Both files are written before the outcome is checked, so a failed analysis still leaves a
  // report holding its error. In the second statement `write_text` comes before `&&`, so the
  // results file is written even when the report could not be.
  bool written = write_text(report, group::group_report(model, results, name));
  written =
      write_text(resultsFile, group::group_results_document(model, results, name).dump(1) + "\n") &&
      written;
  // A failed analysis returns 1 before any page is written.
  if (results.failed()) {
    fmt::print("korva: the pile group analysis failed with {}; see {}\n", results.errorKey,
               report.string());
    for (const std::string& line : results.errorLines) fmt::print("  {}\n", line);
    return 1;
  }
  fmt::print("korva: the pile group analysis ended normally; report: {}; results: {}\n",
             report.string(), resultsFile.string());
  if (request.writePage) {
    const fs::path page = stem.string() + ".html";
    // The page is written only after a normal end and only when asked for; its success is folded
    // into the same `written` flag.
    written = write_text(page, group::group_page(model, results, name)) && written;
    if (written) fmt::print("korva: page written: {}\n", page.string());
  }
  return written ? 0 : 1;
}

}  // namespace korva::cli
