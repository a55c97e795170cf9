// The stage entries of the input readers: each hands its reader the run's input text, model,
// message file and diagnostics, and nothing else of the run.
#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/older_formats.hpp"
#include "output/run_diagnostics.hpp"
#include "run/run.hpp"

namespace korva {

void read_input_file(Run& run) {
  RunDiagnostics diagnostics(run);
  InputContext in{run.files.input, run.model,       run.files.message,
                  diagnostics,     run.inputFormat, run.olderFormatOption};
  read_keyword_input(in);
}

void read_version5_input(Run& run) {
  RunDiagnostics diagnostics(run);
  InputContext in{run.files.input, run.model,       run.files.message,
                  diagnostics,     run.inputFormat, run.olderFormatOption};
  read_previous_format_input(in);
}

void read_headerless_input(Run& run) {
  RunDiagnostics diagnostics(run);
  InputContext in{run.files.input, run.model,       run.files.message,
                  diagnostics,     run.inputFormat, run.olderFormatOption};
  read_oldest_format_input(in);
}

}  // namespace korva
