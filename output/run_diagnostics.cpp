/*
 * Forwards each Diagnostics call to the run's own message functions or files. A stage that sees
 * only the Diagnostics interface therefore writes to the same report and message files and updates
 * the same warning tally, error number, error key and error text held in the Run.
 */
#include "output/run_diagnostics.hpp"

#include "output/run_messages.hpp"
#include "run/run.hpp"

namespace korva {

void RunDiagnostics::record_warning(int32_t code) {
  korva::record_warning(run_.messages.warnings, code);
}

void RunDiagnostics::raise_warning(int32_t code) {
  korva::raise_warning(run_.messages.warnings, run_.files.report, code);
}

void RunDiagnostics::report_line(std::string_view line) {
  run_.files.report.line(line);
}

void RunDiagnostics::message_line(std::string_view line) {
  run_.files.message.line(line);
}

void RunDiagnostics::mark_failed(std::string_view key, int32_t code) {
  // The run's errorText is passed by reference, so the text recovered from the report replaces it
  // in place.
  mark_run_failed(run_.messages, run_.files.report, run_.errorText, key, code);
}

void RunDiagnostics::mark_stopped(int32_t code) {
  mark_run_stopped(run_.messages, run_.files.report, run_.errorText, code);
}

}  // namespace korva
