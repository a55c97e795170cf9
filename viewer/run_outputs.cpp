/*
 * Finds a run's files from whatever path names the run, then writes the run's HTML page or results
 * JSON beside them. locate_run derives the stem and the .plt and .out paths, and takes the input
 * file from the given path or from the report. Each public writer fills a content object, either
 * from the report and plot file or from tables passed in after a run. It then hands that object to
 * write_page_of or write_document_of, which add the run name and input summary and write through
 * write_file_atomically.
 */
#include "viewer/run_outputs.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include "viewer/html_page.hpp"
#include "viewer/input_summary.hpp"
#include "viewer/results_json.hpp"

namespace korva::viewer {

namespace fs = std::filesystem;

namespace {

bool is_output_extension(const fs::path& extension) {
  for (const char* known : {".plt", ".out", ".msg", ".html", ".json"}) {
    if (extension == known) return true;
  }
  return false;
}

// Appends rather than replacing an extension, so stem "pile.v2" gives "pile.v2.plt" and not
// "pile.plt".
fs::path with_suffix(const fs::path& stem, const char* suffix) {
  return fs::path(stem.string() + suffix);
}

// The input file the report names, taken as given or, when it has moved with its outputs,
// beside them.
fs::path input_named_by_report(const RunFiles& files) {
  const ReportSummary summary = read_report_summary(files.report);
  if (summary.inputFile.empty()) return {};
  const fs::path named(summary.inputFile);
  if (fs::is_regular_file(named)) return named;
  // Falls back to the input's file name in the stem's directory: a report naming /old/a.lp with
  // stem /runs/a tries /runs/a.lp, and the result is empty when neither exists.
  const fs::path beside = files.stem.parent_path() / named.filename();
  return fs::is_regular_file(beside) ? beside : fs::path{};
}

std::string run_name(const RunFiles& files) {
  return files.stem.filename().string();
}

// The plot file, read with what the report says about the end of the run; the error of a run
// that stopped early says so.
PlotData read_run_plot(const RunFiles& files, const ReportSummary& summary) {
  try {
    return read_plot_file(files.plot, {.endedNormally = summary.endedNormally});
  } catch (const PlotFileError& error) {
    // Without a failure key the original error is rethrown unchanged.
    if (summary.failureKey.empty()) throw;
    throw PlotFileError(fmt::format("{} (the run ended prematurely with {}; see {})", error.what(),
                                    summary.failureKey, files.report.string()));
  }
}

}  // namespace

RunFiles locate_run(const fs::path& run) {
  RunFiles files;
  // "piles/a.plt" gives stem "piles/a" and an input found through piles/a.out, while a path that
  // is not an existing file and has no output extension is taken as the stem itself.
  const bool existingInput = fs::is_regular_file(run) && !is_output_extension(run.extension());
  if (existingInput || is_output_extension(run.extension())) {
    files.stem = fs::path(run).replace_extension();
  } else {
    files.stem = run;
  }
  files.plot = with_suffix(files.stem, ".plt");
  files.report = with_suffix(files.stem, ".out");
  files.input = existingInput ? run : input_named_by_report(files);
  return files;
}

void write_file_atomically(const fs::path& target, std::string_view text) {
  std::random_device entropy;
  // Eight random hex digits are appended to the target's own name, so the temporary sits in the
  // same directory as the target and the rename replaces it in one step.
  const fs::path temporary =
      fs::path(target.string() + fmt::format(".tmp{:08x}", static_cast<unsigned>(entropy())));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the check makes a failed flush count as a write failure.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw std::runtime_error(fmt::format("cannot write {}", target.string()));
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    throw std::runtime_error(fmt::format("cannot write {}", target.string()));
  }
}

namespace {

// A run that ran in no unit system (a keyword file without an OPTIONS section) has no results.
void check_has_results(const RunTables& run) {
  const results::RunHeader& header = run.tables.header;
  // Both the analysis kind and the unit system must lie in 1 to 3.
  if (header.analysisKind < 1 || header.analysisKind > 3 || header.unitSystem < 1 ||
      header.unitSystem > 3) {
    throw std::runtime_error("the run has no results: it ran in no unit system");
  }
}

// The page of `content`, whose tables are filled.
fs::path write_page_of(const RunFiles& files, PageContent& content) {
  content.runName = run_name(files);
  if (!files.input.empty()) {
    content.input = read_input_summary(files.input);
    if (content.input) content.titleLines = content.input->titleLines;
  }
  const fs::path target = with_suffix(files.stem, ".html");
  write_file_atomically(target, html_page(content));
  return target;
}

// The document of `content`, whose tables are filled.
fs::path write_document_of(const RunFiles& files, ResultsContent& content) {
  content.runName = run_name(files);
  if (!files.input.empty()) {
    content.inputFile = files.input.filename().string();
    content.input = read_input_summary(files.input);
  }
  fs::path target = with_suffix(files.stem, ".json");
  // An input that is itself a JSON model document keeps its name; the results go beside it.
  std::error_code ignored;
  // weakly_canonical lets the comparison work even though the target may not exist yet.
  if (!files.input.empty() &&
      fs::weakly_canonical(target, ignored) == fs::weakly_canonical(files.input, ignored)) {
    target = with_suffix(files.stem, ".results.json");
  }
  write_file_atomically(target, results_json_text(content, 1) + "\n");
  return target;
}

}  // namespace

fs::path write_html_page(const RunFiles& files) {
  PageContent content;
  const ReportSummary summary = read_report_summary(files.report);
  content.summary = summary;
  content.plot = read_run_plot(files, summary);
  return write_page_of(files, content);
}

fs::path write_results_json(const RunFiles& files) {
  ResultsContent content;
  const ReportSummary summary = read_report_summary(files.report);
  content.summary = summary;
  content.plot = read_run_plot(files, summary);
  return write_document_of(files, content);
}

fs::path write_html_page(const RunFiles& files, const RunTables& run) {
  check_has_results(run);
  PageContent content;
  content.summary = run.summary;
  content.plot = run.tables;
  return write_page_of(files, content);
}

fs::path write_results_json(const RunFiles& files, const RunTables& run) {
  check_has_results(run);
  ResultsContent content;
  content.summary = run.summary;
  content.plot = run.tables;
  return write_document_of(files, content);
}

}  // namespace korva::viewer
