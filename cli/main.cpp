// korva: runs the lateral analysis of one input file from the command line.
//
//   korva INPUT [-o DIR]   writes STEM.out, STEM.plt and STEM.msg beside INPUT (or in DIR)
//   korva --names          reads the four file names from NAMES.DAT, as the host program does
//   korva                  the same, when NAMES.DAT is in the current directory
//   korva INPUT... [-j N]  runs many files (or folders of *.inp files) at once, with a table
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/batch.hpp"
#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "report/fields.hpp"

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

std::string warning_codes(const korva::Run& run) {
  std::string codes;
  const auto& raised = run.messages.warnings.raisedInRun;
  for (size_t c = 1; c < raised.size(); ++c) {
    if (raised[c]) codes += (codes.empty() ? "" : ", ") + std::to_string(c);
  }
  return codes;
}

int report_outcome(const korva::Run& run, int32_t status) {
  const std::string report{korva::trim_right(run.files.names[korva::kReportFile])};
  if (status > 0) {
    const std::string key = run.messages.errorKey.empty() ? fmt::format("error code {}", status)
                                                          : run.messages.errorKey.str();
    fmt::print("korva: the analysis failed with {}; see {}\n", key,
               report.empty() ? std::string("the messages above") : report);
    return kExitFailed;
  }
  const std::string codes = warning_codes(run);
  if (codes.empty()) {
    fmt::print("korva: the analysis ended normally; report: {}\n", report);
  } else {
    fmt::print("korva: the analysis ended normally with warnings {}; report: {}\n", codes, report);
  }
  return kExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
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
  auto* jobsOption =
      app.add_option("-j,--jobs", jobs, "Runs at once in a batch (default: one per core)")
          ->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? kExitNormal : kExitUsage;
  }
  const bool batch = inputs.size() > 1 || jobsOption->count() > 0 ||
                     (inputs.size() == 1 && fs::is_directory(inputs.front()));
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
  const auto run = std::make_unique<korva::Run>();
  int32_t status = 0;
  if (input.empty()) {
    status = korva::run_analysis(*run);
  } else {
    if (!outputDir.empty()) {
      std::error_code ignored;
      fs::create_directories(outputDir, ignored);
    }
    const korva::FileNames names = names_for_input(input, outputDir);
    status = korva::run_analysis(*run, &names);
  }
  return report_outcome(*run, status);
}
