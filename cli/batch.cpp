/*
 * Runs many input files and prints one summary of them. `expand_inputs` turns the given names into
 * a list of files, with folders read in name order. `run_all` starts worker threads that take
 * entries by index from a shared atomic counter. Each worker runs its entry with its own `Run` and
 * stores the results in that entry, and `Progress` serialises the output it prints as runs end.
 * Only after every thread has joined do `print_table` and `print_details` walk the entries, in
 * input order. `run_batch` then turns the outcomes into the exit status.
 */
#include "cli/batch.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "cli/run_outcome.hpp"
#include "engine/run_results.hpp"
#include "jsonmodel/model_document.hpp"
#include "run/run.hpp"
#include "viewer/number_text.hpp"
#include "viewer/page_units.hpp"

namespace fs = std::filesystem;

namespace korva::cli {

namespace {

// One per input file; its `results` are written only by the worker that took its index, and read
// only after all workers have joined.
struct BatchEntry {
  fs::path input;
  RunResults results;
};

// Outputs take the input's stem in the chosen folder, or beside the input when no folder is given:
// for example "runs/pile.inp" with no folder gives runs/pile.out, runs/pile.plt and runs/pile.msg.
korva::FileNames names_for(const fs::path& input, const fs::path& outputDir) {
  const fs::path dir = outputDir.empty() ? input.parent_path() : outputDir;
  const fs::path stem = dir / input.stem();
  return {input.string(), stem.string() + ".out", stem.string() + ".plt", stem.string() + ".msg"};
}

// A failure shows its error key, or the numeric status in parentheses when the key is empty, such
// as "failed (3)". Runs that did not fail show "normal", or the warning codes in order, such as
// "warnings 12 40".
std::string outcome_text(const RunResults& results) {
  if (results.failed()) {
    return "failed " +
           (results.errorKey.empty() ? fmt::format("({})", results.status) : results.errorKey);
  }
  if (results.warnings.empty()) return "normal";
  std::string text = "warnings";
  for (const int32_t code : results.warnings) text += " " + std::to_string(code);
  return text;
}

// A value of the run in the page's unit, written as the page writes it ("1,150,000" never
// "1.150241E+06"), with the unit's name after it.
std::string page_value(const viewer::PageUnits& units, viewer::PageQuantity quantity,
                       double value) {
  // A quantity whose unit name is empty is printed as the bare number.
  const std::string unit = units.name(quantity);
  const std::string number = viewer::significant_text(units.convert(quantity, value));
  return unit.empty() ? number : number + " " + unit;
}

// Shows progress: a bar redrawn in place on a terminal, one plain line per run otherwise.
class Progress {
 public:
  // Whether output is a terminal is decided once, so the choice between bar and lines holds for
  // the whole batch.
  explicit Progress(size_t total) : total_(total), terminal_(isatty(STDOUT_FILENO) != 0) {}

  void run_done(const BatchEntry& entry) {
    // Workers finish concurrently; the lock keeps `done_` and each printed line from interleaving.
    const std::lock_guard lock(mutex_);
    ++done_;
    if (terminal_) {
      constexpr size_t kWidth = 30;
      // Integer division rounds down: with 7 of 10 runs done, 30 * 7 / 10 gives 21 filled cells.
      const size_t filled = kWidth * done_ / total_;
      fmt::print("\r[{}{}] {}/{}", std::string(filled, '#'), std::string(kWidth - filled, '.'),
                 done_, total_);
      // After the last run the bar is overwritten with blanks, 24 wider than the bar to cover the
      // counts, and the cursor returns, so the table starts on a clean line.
      if (done_ == total_) fmt::print("\r{}\r", std::string(kWidth + 24, ' '));
    } else {
      fmt::print("[{}/{}] {}: {}\n", done_, total_, entry.input.string(),
                 outcome_text(entry.results));
    }
    std::fflush(stdout);
  }

 private:
  std::mutex mutex_;
  size_t total_;
  size_t done_ = 0;
  bool terminal_;
};

void print_table(const std::vector<BatchEntry>& entries) {
  size_t width = 4;
  // The first column is at least as wide as its "file" heading.
  for (const BatchEntry& entry : entries) width = std::max(width, entry.input.string().size());
  fmt::print("{:<{}}  {:<20}  {:>4}  {:>18}  {:>18}\n", "file", width, "outcome", "case",
             "head deflection", "largest moment");
  for (const BatchEntry& entry : entries) {
    const RunResults& r = entry.results;
    // Units are built per entry because each run carries its own unit system.
    const viewer::PageUnits units(r.unitSystem);
    const std::string file = entry.input.string();
    const std::string outcome = outcome_text(r);
    // A run without load cases, such as a failed one, still gets one row of dashes, so every file
    // appears in the table.
    if (r.cases.empty()) {
      fmt::print("{:<{}}  {:<20}  {:>4}  {:>18}  {:>18}\n", file, width, outcome, "-", "-", "-");
    }
    for (const CaseResults& c : r.cases) {
      fmt::print("{:<{}}  {:<20}  {:>4}  {:>18}  {:>18}\n", file, width, outcome, c.caseNumber,
                 page_value(units, viewer::PageQuantity::kDeflection, c.summary.headDeflection),
                 page_value(units, viewer::PageQuantity::kMoment, c.summary.maxMoment));
    }
  }
}

// Below the table: the error of every failed run and the warnings of the others, in words.
void print_details(const std::vector<BatchEntry>& entries) {
  for (const BatchEntry& entry : entries) {
    const RunResults& r = entry.results;
    const std::string file = entry.input.string();
    std::vector<std::string> lines;
    // Only failed runs and runs with warnings get a section; normal runs print nothing here.
    if (r.failed()) {
      fmt::print("\n{}: {}\n", file, outcome_text(r));
      lines = failure_lines(r, file);
    } else if (!r.warnings.empty()) {
      fmt::print("\n{}: {}\n", file, outcome_text(r));
      lines = warning_lines(r.warnings);
    }
    for (const std::string& line : lines) fmt::print("{}\n", line);
  }
}

void run_all(std::vector<BatchEntry>& entries, const fs::path& outputDir, unsigned jobs) {
  Progress progress(entries.size());
  std::atomic<size_t> next{0};
  const auto worker = [&] {
    // `next++` hands out each index exactly once across threads; a worker stops at its first index
    // past the end.
    for (size_t i = next++; i < entries.size(); i = next++) {
      BatchEntry& entry = entries[i];
      const korva::FileNames names = names_for(entry.input, outputDir);
      korva::Run run;
      entry.results = jsonmodel::analyse_input_file(run, names);
      progress.run_done(entry);
    }
  };
  // `std::jthread` joins when destroyed, so `run_all` returns only after every run has finished,
  // which the printing after it depends on.
  std::vector<std::jthread> threads;
  // At most one thread per entry; `run_batch` passes at least one entry and a job count of at
  // least 1, so at least one thread starts.
  const unsigned count = std::min<size_t>(jobs, entries.size());
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
}

}  // namespace

std::vector<fs::path> expand_inputs(const std::vector<std::string>& inputs,
                                    std::vector<std::string>& missing,
                                    std::vector<std::string>& empty) {
  std::vector<fs::path> files;
  for (const std::string& name : inputs) {
    std::error_code error;
    // The `error_code` overloads do not throw: a name that cannot be examined falls through to
    // `missing`.
    if (fs::is_directory(name, error)) {
      std::vector<fs::path> found;
      // Only the folder's own entries are scanned, not its subfolders; a folder that cannot be
      // read yields nothing and is reported as empty.
      for (const auto& item : fs::directory_iterator(name, error)) {
        if (item.is_regular_file() && item.path().extension() == ".inp") {
          found.push_back(item.path());
        }
      }
      std::sort(found.begin(), found.end());
      if (found.empty()) empty.push_back(name);
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::is_regular_file(name, error)) {
      files.emplace_back(name);
    } else {
      missing.push_back(name);
    }
  }
  return files;
}

int run_batch(const BatchOptions& options) {
  std::vector<std::string> missing, empty;
  const std::vector<fs::path> files = expand_inputs(options.inputs, missing, empty);
  for (const std::string& name : missing) {
    fmt::print(stderr, "korva: {} is neither an input file nor a folder\n", name);
  }
  for (const std::string& name : empty) {
    fmt::print(stderr, "korva: the folder {} holds no input files (*.inp)\n", name);
  }
  if (files.empty()) {
    fmt::print(stderr, "korva: no input to run\n");
    return 2;
  }
  if (!options.outputDir.empty()) {
    std::error_code ignored;
    // A failure to create the folder is ignored here.
    fs::create_directories(options.outputDir, ignored);
  }
  std::vector<BatchEntry> entries(files.size());
  for (size_t i = 0; i < files.size(); ++i) entries[i].input = files[i];
  // `hardware_concurrency` may return 0, hence the floor of one thread.
  const unsigned jobs =
      options.jobs > 0 ? options.jobs : std::max(1U, std::thread::hardware_concurrency());
  run_all(entries, options.outputDir, jobs);
  print_table(entries);
  print_details(entries);
  // A missing name sets 2 and a failed run raises the status to 1 only, so both together still
  // give 2.
  int status = missing.empty() ? 0 : 2;
  for (const BatchEntry& entry : entries) {
    if (entry.results.failed()) status = std::max(status, 1);
  }
  return status;
}

}  // namespace korva::cli
