// The run sequence: one call is one analysis, from the working files to the return value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "output/working_files.hpp"

namespace korva {

struct Run;
struct AnalysisModel;

// A reader outside the engine that fills the analysis model itself, in place of the readers of
// the input text (the JSON model document). It fills `model` as the keyword reader would (values
// in the input's units, the derived pile profile, soil profile and thrust list included) and
// lists the progress lines the message file receives; on bad input it sets `inputError` to the
// input error number and `errorLines` to the "Problem:" and "Solution:" lines of its text, and
// the run ends with that input error.
struct ModelReading {
  AnalysisModel& model;  // the run's own model, fresh
  std::vector<std::string> progress;
  int inputError = 0;
  std::vector<std::string> errorLines;
};
using ModelReader = std::function<void(ModelReading&)>;

// Where a run's input comes from and its outputs go.
struct RunSource {
  // The four file names; null: read them from NAMES.DAT in the current directory.
  const FileNames* names = nullptr;
  // The input text itself; null: read the input file. With the text given, the report, plot and
  // message texts are kept in the run's files in memory (`run.files.report.text()` and the
  // others, also after the run) and nothing is written to disk; the names are only printed.
  const std::string_view* inputText = nullptr;
  // A reader that fills the model in place of the readers of the input text; null: the reader
  // that the input's first token selects. The input file is opened (or the text loaded) all the
  // same, so that the run's files are those of any other run.
  const ModelReader* modelReader = nullptr;
  // The input file's content as the caller read it (at most one byte beyond the largest input);
  // null: the run reads the input file itself. Unlike `inputText`, the outputs go to their files.
  // The input file is then read once, so that a pipe or FIFO can be the input.
  const std::string_view* inputFileContent = nullptr;
  // With the input text given, false leaves the plot file's text out: a host that takes the
  // results as data (RunResults) and never shows the plot file saves writing it.
  bool keepPlotText = true;
};

// The input stage of a run alone: how reading ended, and the layout of the input read.
struct InputReading {
  int32_t status = 0;       // 0, or the input error number + 100
  int32_t inputFormat = 0;  // `InputFormat` of the input read
};

// Runs the whole analysis on a fresh run record. Returns 0, a run error number, or a negated
// warning code (-300 for several).
int32_t run_analysis(Run& run, const RunSource& source);
// From files: without `names` the four file names come from NAMES.DAT in the current directory.
int32_t run_analysis(Run& run, const FileNames* names = nullptr);
// From an input text in memory, outputs kept in memory.
int32_t run_analysis_in_memory(Run& run, std::string_view inputText, const FileNames& names);

// Opens the files of `source` and reads its input into the fresh record's model, then closes the
// files as a run does; nothing is analysed and the echo's checks are not made. The model read is
// `run.model`; the message file (in memory with an input text) holds any error's text.
InputReading read_input_only(Run& run, const RunSource& source);

// A note for a file read as the format without a header whose first word is close to a header
// ("KORVA6", "korvap6"): names the probable misspelling; empty when the word is not close to one.
std::string misspelt_header_note(std::string_view firstLine);

// Sets the few starting values of a fresh run record that are not zero.
void initialise_run(Run& run);

}  // namespace korva
