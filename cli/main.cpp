// korva: runs the lateral analysis of one input file from the command line.
//
//   korva INPUT [-o DIR]   writes STEM.out, STEM.plt and STEM.msg beside INPUT (or in DIR)
//   korva --names          reads the four file names from NAMES.DAT, as the host program does
//   korva                  the same, when NAMES.DAT is in the current directory
//   korva INPUT... [-j N]  runs many files (or folders of *.inp files) at once, with a table
//   korva INPUT --html     also writes STEM.html, a page of plots (--json: STEM.json)
//   korva plot RUN         writes STEM.html from the outputs of an earlier run
//   korva json RUN         writes STEM.json from the outputs of an earlier run
//   korva convert IN -o OUT converts an input file of any format to a JSON model document
//                          (OUT.json) or to the keyword format (OUT.inp)
//   korva serve [DIR]      serves the inputs of DIR to the browser: edit, see results, save
//                          (the program korva-serve beside this one, started in its place)
//
// INPUT may be a JSON model document (its first character "{"); it runs as its keyword twin. A
// pile group document ("format": "korva-group") runs as a group: STEM.out, the report, and
// STEM.results.json, the results document (--html: STEM.html, the group's page).
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.hpp"
#include "cli/group_run.hpp"
#include "cli/run_outcome.hpp"
#include "cli/serve_start.hpp"
#include "engine/run_results.hpp"
#include "engine/run_sequence.hpp"
#include "jsonmodel/model_document.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"
#include "text/bounded_read.hpp"
#include "viewer/plot_data.hpp"
#include "viewer/run_outputs.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

korva::FileNames names_for_input(const fs::path& input, const fs::path& outputDir) {
  const fs::path dir = outputDir.empty() ? input.parent_path() : outputDir;
  const fs::path stem = dir / input.stem();
  return {input.string(), stem.string() + ".out", stem.string() + ".plt", stem.string() + ".msg"};
}

void print_lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) fmt::print("{}\n", line);
}

int report_outcome(const korva::Run& run, const korva::RunResults& results,
                   const std::string& input) {
  const std::string report{korva::trim_right(run.files.names[korva::kReportFile])};
  if (results.failed()) {
    const std::string key =
        results.errorKey.empty() ? fmt::format("error code {}", results.status) : results.errorKey;
    const bool written = run.reportOpened && !report.empty();
    fmt::print("korva: the analysis failed with {}; {}\n", key,
               written ? "see " + report : std::string("no report was written"));
    print_lines(korva::cli::failure_lines(
        results, input.empty() ? std::string(run.files.names[korva::kInputFile]) : input));
    return kExitFailed;
  }
  if (results.warnings.empty()) {
    fmt::print("korva: the analysis ended normally; report: {}\n", report);
    return kExitNormal;
  }
  std::string codes;
  for (const int32_t code : results.warnings) {
    codes += (codes.empty() ? "" : ", ") + std::to_string(code);
  }
  fmt::print("korva: the analysis ended normally with warnings {}; report: {}\n", codes, report);
  print_lines(korva::cli::warning_lines(results.warnings));
  return kExitNormal;
}

// Why INPUT cannot be run, or empty when it is a file that can be read.
std::string unreadable_input(const std::string& input) {
  std::error_code error;
  const fs::file_status status = fs::status(input, error);
  if (!fs::exists(status)) return "there is no such file";
  if (fs::is_directory(status)) return "it is a folder";
  // Asked of the system rather than tried: opening a FIFO would take the writer's data, and
  // the run that follows would wait for a writer that is gone.
  if (::access(input.c_str(), R_OK) != 0) return "it cannot be opened for reading";
  return {};
}

// The files of the run just made, named as the run named them.
korva::viewer::RunFiles run_files(const korva::Run& run, const std::string& input) {
  const auto name = [&run](int file) {
    return fs::path(std::string(korva::trim_right(run.files.names[static_cast<size_t>(file)])));
  };
  korva::viewer::RunFiles files;
  files.plot = name(korva::kPlotFile);
  files.report = name(korva::kReportFile);
  files.stem = fs::path(files.plot).replace_extension();
  files.input = input.empty() ? name(korva::kInputFile) : fs::path(input);
  return files;
}

enum class Product { kPage, kJson };

// Writes the page or the JSON document of a run's outputs and says where; exit status 1 with
// the reason when the outputs cannot be read.
// With `run`, the tables of the run just made are written instead of its files read back.
int write_product(const korva::viewer::RunFiles& files, Product product,
                  const korva::viewer::RunTables* run = nullptr) {
  const char* what = product == Product::kPage ? "page" : "JSON results";
  try {
    const bool page = product == Product::kPage;
    const fs::path written = run ? (page ? korva::viewer::write_html_page(files, *run)
                                         : korva::viewer::write_results_json(files, *run))
                                 : (page ? korva::viewer::write_html_page(files)
                                         : korva::viewer::write_results_json(files));
    fmt::print("korva: {} written: {}\n", what, written.string());
    return kExitNormal;
  } catch (const std::exception& error) {
    fmt::print(stderr, "korva: no {} written: {}\n", what, error.what());
    return kExitFailed;
  }
}

// Converts INPUT (any format) to OUTPUT: a JSON model document for ".json", the keyword format
// for ".inp". A bad input says its message key and its problem, with exit status 1.
int convert(const std::string& input, const std::string& output) {
  const fs::path target(output);
  const std::string extension = target.extension().string();
  if (extension != ".json" && extension != ".inp") {
    fmt::print(stderr, "korva: the output of convert is a .json or an .inp file, not {}\n", output);
    return kExitUsage;
  }
  std::string text;  // at most one byte more than the largest input: a larger one is refused
  if (!korva::read_file_bounded(input, text)) {
    fmt::print(stderr, "korva: cannot read {}\n", input);
    return kExitFailed;
  }
  std::string converted;
  try {
    const korva::jsonmodel::Json document = korva::jsonmodel::read_any_input(text);
    converted = extension == ".json" ? document.dump(2) + "\n"
                                     : korva::jsonmodel::write_keyword_text(document);
  } catch (const korva::jsonmodel::ModelError& error) {
    fmt::print(stderr, "korva: {} not converted: input error {}\n", input, error.key());
    for (const std::string& line : error.lines()) fmt::print(stderr, "  {}\n", line);
    return kExitFailed;
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << converted;
  out.close();
  if (!out) {
    fmt::print(stderr, "korva: cannot write {}\n", output);
    return kExitFailed;
  }
  fmt::print("korva: {} written\n", output);
  return kExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "serve") {
    return korva::cli::start_serve(argv[0], std::vector<std::string>(argv + 1, argv + argc));
  }
  CLI::App app{"Korva: lateral analysis of single piles and drilled shafts by the p-y method"};
  app.set_version_flag("--version", std::string("korva ") + std::string(korva::kVersionText));
  std::vector<std::string> inputs;
  std::string outputDir;
  bool useNamesFile = false;
  unsigned jobs = 0;
  app.add_option("INPUT", inputs,
                 "Input data files or folders of *.inp files; several run at once, with a table "
                 "of their results");
  app.add_option("-o,--output-dir", outputDir, "Directory for the report, plot and message files");
  app.add_flag("--names", useNamesFile,
               "Read the four file names from NAMES.DAT in this directory");
  bool writePage = false;
  bool writeJson = false;
  app.add_flag("--html", writePage,
               "After the run, write STEM.html: plots and tables of the results");
  app.add_flag("--json", writeJson, "After the run, write STEM.json: the results as JSON");
  std::string plotRun;
  CLI::App* plot = app.add_subcommand("plot", "Write STEM.html from the outputs of a run");
  plot->add_option("RUN", plotRun, "The input file, or the stem of its outputs")->required();
  std::string jsonRun;
  CLI::App* json = app.add_subcommand("json", "Write STEM.json from the outputs of a run");
  json->add_option("RUN", jsonRun, "The input file, or the stem of its outputs")->required();
  std::string convertInput;
  std::string convertOutput;
  CLI::App* convertCommand = app.add_subcommand(
      "convert", "Convert an input file of any format to a JSON model document or keyword input");
  convertCommand->add_option("INPUT", convertInput, "The input file (any of the four formats)")
      ->required();
  convertCommand
      ->add_option("-o,--output", convertOutput,
                   "The file written: .json for the model document, .inp for the keyword format")
      ->required();
  // Listed here; korva-serve reads its own options (korva serve --help shows them).
  CLI::App* serve = app.add_subcommand(
      "serve", "Serve the input files of DIR to the browser: edit them and see the results live");
  serve->prefix_command();
  serve->set_help_flag();
  app.require_subcommand(0, 1);
  auto* jobsOption =
      app.add_option("-j,--jobs", jobs, "Runs at once in a batch (default: one per core)")
          ->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? kExitNormal : kExitUsage;
  }
  if (serve->parsed()) {
    std::vector<std::string> serveArguments{"serve"};
    for (const std::string& argument : serve->remaining()) serveArguments.push_back(argument);
    return korva::cli::start_serve(argv[0], serveArguments);
  }
  if (plot->parsed()) return write_product(korva::viewer::locate_run(plotRun), Product::kPage);
  if (json->parsed()) return write_product(korva::viewer::locate_run(jsonRun), Product::kJson);
  if (convertCommand->parsed()) return convert(convertInput, convertOutput);
  const bool batch = inputs.size() > 1 || jobsOption->count() > 0 ||
                     (inputs.size() == 1 && fs::is_directory(inputs.front()));
  if (batch && (writePage || writeJson)) {
    fmt::print(stderr,
               "korva: --html and --json take one INPUT; after a batch, use korva plot RUN or "
               "korva json RUN for each run\n");
    return kExitUsage;
  }
  if (batch && !useNamesFile) return korva::cli::run_batch({inputs, outputDir, jobs});
  const std::string input = inputs.empty() ? std::string() : inputs.front();
  if (useNamesFile && !input.empty()) {
    fmt::print(stderr, "korva: give either INPUT or --names, not both\n");
    return kExitUsage;
  }
  if (input.empty() && !useNamesFile && !fs::exists("NAMES.DAT")) {
    fmt::print(stderr, "korva: no INPUT given and no NAMES.DAT here; see korva --help\n");
    return kExitUsage;
  }
  if (!input.empty()) {
    if (const std::string why = unreadable_input(input); !why.empty()) {
      fmt::print(stderr, "korva: cannot read the input file {}: {}; nothing was run\n", input, why);
      return kExitUsage;
    }
  }
  const auto run = std::make_unique<korva::Run>();
  korva::RunResults results;
  if (input.empty()) {
    results = korva::analyse_and_collect(*run, korva::RunSource{});
  } else {
    if (!outputDir.empty()) {
      std::error_code ignored;
      fs::create_directories(outputDir, ignored);
    }
    const korva::FileNames names = names_for_input(input, outputDir);
    // The input is read once (a FIFO keeps its data for the run), at most one byte beyond the
    // largest input; the engine reports one it cannot read.
    std::string content;
    if (!korva::read_file_bounded(input, content)) {
      results = korva::jsonmodel::analyse_input_file(*run, names);
    } else if (const auto status =
                   korva::cli::run_if_group({input, content, outputDir, writePage})) {
      // A pile group document runs as a group: its report and results document (always, so
      // --json adds nothing), and with --html its page.
      return *status;
    } else {
      results = korva::jsonmodel::analyse_input_file(*run, names, &content);
    }
  }
  int exitStatus = report_outcome(*run, results, input);
  if (!writePage && !writeJson) return exitStatus;
  if (exitStatus != kExitNormal) {
    fmt::print(stderr,
               "korva: no page or JSON results written: the analysis did not end normally\n");
    return exitStatus;
  }
  const korva::viewer::RunFiles files = run_files(*run, input);
  const korva::viewer::RunTables tables{results.tables, results.summary};
  if (writePage) exitStatus = std::max(exitStatus, write_product(files, Product::kPage, &tables));
  if (writeJson) exitStatus = std::max(exitStatus, write_product(files, Product::kJson, &tables));
  return exitStatus;
}
