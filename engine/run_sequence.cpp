#include "engine/run_sequence.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/input_echo.hpp"
#include "input/input_file.hpp"
#include "input/model_checks.hpp"
#include "input/older_formats.hpp"
#include "input/section_reading.hpp"
#include "lateral/head_stiffness_matrix.hpp"
#include "lateral/load_case.hpp"
#include "lateral/py_curves_at_depths.hpp"
#include "lrfd/factored_loads.hpp"
#include "lrfd/lrfd_performance.hpp"
#include "lrfd/response_summary.hpp"
#include "output/plot_file.hpp"
#include "output/run_diagnostics.hpp"
#include "output/run_messages.hpp"
#include "pile/node_grid.hpp"
#include "pile/soil_properties.hpp"
#include "pile/unit_conversion.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_state.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"
#include "section/section_stiffness.hpp"

namespace korva {

namespace {

void open_files(Run& run, const RunSource& source) {
  if (source.names != nullptr) {
    for (size_t i = 0; i < source.names->size(); ++i)
      run.files.names[i] = cut_and_trimmed((*source.names)[i], kTextLength);
  } else {
    read_control_file(run);
  }
  if (source.inputText != nullptr) {
    open_working_files_in_memory(run, *source.inputText);
    if (!source.keepPlotText) run.files.plot.close();
  } else if (source.inputFileContent != nullptr) {
    open_working_files(run, *source.inputFileContent);
  } else {
    open_working_files(run);
  }
}

// A reader outside the engine fills the model; its progress lines and any input error it found
// are written as a reader of the input text writes them.
void read_with_model_reader(Run& run, const ModelReader& reader) {
  ModelReading reading{run.model, {}, 0, {}};
  reader(reading);
  for (const std::string& line : reading.progress) run.files.message.line(line);
  if (reading.inputError > 0) {
    RunDiagnostics diagnostics(run);
    fail_with_input_error(diagnostics, reading.inputError, reading.errorLines);
  }
}

// Edits (insertions, deletions, changes of one character) that turn `a` into `b`.
size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string misspelt_header_note(std::string_view firstLine) {
  const size_t start = firstLine.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const size_t end = firstLine.find_first_of(" \t,", start);
  const std::string_view word = firstLine.substr(start, end - start);
  // A header has its format's digit: a title's first word rarely has one.
  if (word.size() < 4 || word.size() > 10 ||
      word.find_first_of("0123456789") == std::string_view::npos) {
    return {};
  }
  std::string upper(word);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string_view closest;
  size_t fewest = 3;  // edits that still make a probable misspelling, plus one
  for (const std::string_view header : {kCurrentFormatHeader, kPreviousFormatHeader}) {
    const size_t edits = edit_distance(upper, header);
    if (edits < fewest) {
      fewest = edits;
      closest = header;
    }
  }
  if (closest.empty()) return {};
  return fmt::format(
      "The first word of the file, \"{}\", is probably a misspelling of the header \"{}\": "
      "the file was read as the format without a header, whose first line is the title.",
      word, closest);
}

namespace {

void read_input_with_its_reader(Run& run) {
  const std::string header = read_header_token(run.files.input);
  if (header == kCurrentFormatHeader) {
    read_input_file(run);
  } else if (header == kPreviousFormatHeader) {
    read_version5_input(run);
  } else {
    // The oldest format has no header: its first line is the title.
    run.files.input.rewind();
    read_headerless_input(run);
  }
}

// Reads the input file with the reader its first token selects, or with the source's own reader.
// A run stopped by the reading of a text keeps the number of the line it was reading, which an
// editor can mark.
void read_input(Run& run, const RunSource& source) {
  if (source.modelReader != nullptr) {
    read_with_model_reader(run, *source.modelReader);
  } else {
    try {
      read_input_with_its_reader(run);
    } catch (const RunStopped&) {
      const size_t line = run.files.input.line_number();
      run.inputErrorLine = static_cast<int32_t>(line);
      run.inputErrorLineText = trim_right(run.files.input.line_text(line));
      if (run.inputFormat == kHeaderlessFormat) {
        run.errorNote = misspelt_header_note(run.files.input.line_text(1));
      }
      throw;
    }
  }
  run.files.message.line("Input of data completed");
  if (run.onInputRead) run.onInputRead(run.model, run.inputFormat);
}

void start_report(Run& run) {
  const int32_t units = run.model.options.unitSystem;
  if (units == kUsCustomary) run.convertedToInternalUnits = false;
  if (units == kSi) run.convertedToInternalUnits = true;
  run.labels = select_unit_labels(units);
  run.files.report.rewind();
  write_report_header(run);
  write_plot_line1(run.files.plot, run.model.options, run.olderFormatOption);
}

// The thrusts of the lateral analysis that every section must carry, in model units: the
// factored thrust of each LRFD combination, or the pile-head thrust of each load case.
std::vector<double> lateral_thrusts(const AnalysisModel& model, const LrfdState& lrfd) {
  std::vector<double> thrusts;
  if (is_set(model.options.useLrfd)) {
    for (int c = 1; c <= model.numLrfdCombinations; ++c) {
      thrusts.push_back(lrfd.factored[static_cast<size_t>(c)].axial);
    }
  } else {
    for (int k = 1; k <= model.numLoads; ++k) {
      thrusts.push_back(model.loads[static_cast<size_t>(k)].axialThrust);
    }
  }
  return thrusts;
}

// The bending stiffness stage: the moment-curvature tables of every section.
void compute_bending_stiffness(Run& run) {
  const std::vector<double> thrusts = lateral_thrusts(run.model, run.lrfd);
  RunDiagnostics diagnostics(run);
  compute_all_section_stiffness({run.model, thrusts, run.labels.depth}, run.section,
                                run.bendingStiffness,
                                {run.files.report, run.files.message, run.files.plot,
                                 run.sectionCurves, run.sectionProperties},
                                diagnostics);
}

void compute_bending_stiffness_only(Run& run) {
  write_plot_line2(run.files.plot, run.model.numSections);
  compute_bending_stiffness(run);
}

// Input error 79 is this engine's own: load cases cannot be analysed without the solution
// controls of the OPTIONS section, which has no defaults.
void check_options_were_given(const AnalysisModel& model, Diagnostics& diagnostics) {
  const AnalysisOptions& options = model.options;
  if (model.numLoads < 1 ||
      (options.unitSystem >= kUsCustomary && options.numPileIncrements >= 1)) {
    return;
  }
  fail_with_input_error(
      diagnostics, 79,
      {"Problem:  The input data file has load cases but no OPTIONS section.",
       "Solution: Add the OPTIONS section (units, analysis choices, iteration and "
       "increment controls) before the loading."});
}

// Input error 57: a pile of no length, or a section of no or negative length, has no node grid.
void check_pile_length(const AnalysisModel& model, Diagnostics& diagnostics) {
  if (model.numLoads < 1) return;
  for (int i = 1; i <= std::min(model.numSections, kMaxSections); ++i) {
    const PileSection& section = model.sections[static_cast<size_t>(i)];
    if (section.sectionType == kMicropile || section.length > 0.0) continue;
    fail_with_input_error(
        diagnostics, 57,
        {fmt::format("Problem:  The input value for the length of pile section {} is {}.", i,
                     fixed_field(section.length, 10, 3)),
         "Solution: Review and correct the data for pile length; every section must be longer "
         "than zero."});
  }
  if (model.pileLength > 0.0) return;
  fail_with_input_error(diagnostics, 57,
                        {"Problem:  The input value for pile length is zero.",
                         "Solution: Review and correct the data for pile length."});
}

void analyse_lateral_loading(Run& run) {
  RunDiagnostics diagnostics(run);
  check_options_were_given(run.model, diagnostics);
  check_pile_length(run.model, diagnostics);
  set_up_layer_boundaries(run.model);
  write_plot_line2(run.files.plot, run.model.numSections);
  build_node_grid(run.pile.grid, run.model, run.model.pileLength, diagnostics);
  if (run.model.options.analysisKind == kBendingStiffnessThenLateral) {
    compute_bending_stiffness(run);
  }
  // The request for p-y curves at given depths is given back to the first load case only.
  run.lateral.pyCurvesAtDepthsRequested = is_set(run.model.options.printPyCurves);
  run.model.options.printPyCurves = kFalse;
  if (run.lateral.pyCurvesAtDepthsRequested)
    check_printed_depths_within_pile(run.model, run.labels.deflection, diagnostics);
  analyse_all_load_cases(run);
  if (!run.lateralResults.quietMode) {
    add_response_summary(run.lateralResults, load_case_count(run.model), run.summary.rows,
                         run.tables.headResponses);
    write_response_summary(run.model.options, run.summary.rows, run.tables.headResponses,
                           run.files.report, run.files.plot);
  }
  if (is_set(run.model.options.useLrfd) && !run.lateralResults.quietMode) {
    compute_lrfd_performance({run.model, run.lrfd, run.lateralResults, run.bendingStiffness},
                             run.summary, diagnostics);
    write_lrfd_performance(run.summary, run.files.report);
  }
  if (is_set(run.model.options.computeStiffnessMatrix)) compute_head_stiffness(run);
}

void run_stages(Run& run, const RunSource& source) {
  open_files(run, source);
  read_input(run, source);
  const ModelCheck check = derive_and_check(run.model);
  // The LRFD combinations are factored once the model is whole; the listing shows them, and
  // their distinct thrusts are those of the bending stiffness tables.
  if (is_set(run.model.options.useLrfd)) {
    compute_factored_loads(run.model, run.lrfd);
    if (!is_set(run.model.options.computeInteraction)) {
      use_factored_thrusts(run.lrfd, run.model.options.unitSystem, run.model.eiThrusts);
    }
  }
  start_report(run);
  write_input_echo(run, check);
  convert_to_internal_units(run.model, run.inputFormat == kKeywordFormat,
                            run.convertedToInternalUnits);
  if (run.model.options.analysisKind == kBendingStiffnessOnly) {
    compute_bending_stiffness_only(run);
  } else {
    analyse_lateral_loading(run);
  }
}

// Runtime error 1 is this engine's own: a condition that no input should reach (a broken
// invariant, memory exhausted). The run ends in order with a text instead of taking the host
// program down.
void stop_on_internal_error(Run& run, const char* what) {
  for (TextFile* file : {&run.files.report, &run.files.message}) {
    file->blank_lines(2);
    file->line("**** Runtime Error No. 1 ****");
    file->line();
    file->line(std::string("An internal error stopped the analysis: ") + what);
  }
  try {
    RunDiagnostics(run).fail_runtime(1);
  } catch (const RunStopped&) {
  }
}

}  // namespace

// A fresh run record is all zeros; these are the few starting values that are not.
void initialise_run(Run& run) {
  run.soilTypeNames = build_soil_type_name_table();
  reset_layering(run.pile.layering);
  reset_py_state(run.py);
}

namespace {

// Runs `stages` on a fresh record and closes the run, whatever stopped it; its status.
template <typename Stages>
int32_t run_guarded(Run& run, Stages&& stages) {
  // Reusing a record would carry one run's state into the next.
  if (run.started) throw std::logic_error("a run record serves one run only");
  run.started = true;
  initialise_run(run);
  try {
    stages();
  } catch (const RunStopped&) {
    // The stage that stopped the run has written its texts; the closing sequence follows.
  } catch (const std::exception& error) {
    stop_on_internal_error(run, error.what());
  }
  return close_run(run);
}

}  // namespace

InputReading read_input_only(Run& run, const RunSource& source) {
  const int32_t status = run_guarded(run, [&] {
    open_files(run, source);
    read_input(run, source);
  });
  return {.status = status, .inputFormat = run.inputFormat};
}

int32_t run_analysis(Run& run, const FileNames* names) {
  return run_analysis(run, RunSource{names, nullptr});
}

int32_t run_analysis_in_memory(Run& run, std::string_view inputText, const FileNames& names) {
  return run_analysis(run, RunSource{&names, &inputText});
}

int32_t run_analysis(Run& run, const RunSource& source) {
  return run_guarded(run, [&] { run_stages(run, source); });
}

}  // namespace korva
