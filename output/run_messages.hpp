// How a run ends on an error and how warnings are counted.
//
// A stage that meets a fatal condition writes its own texts and calls `fail` (or `fail_input`,
// `fail_runtime`, `stop`) on the diagnostics sink it was given; the run's sink
// (`output/run_diagnostics.hpp`) writes the termination line through these functions, sets the run
// error number, and the sink unwinds to the entry point by throwing `RunStopped`. The entry point
// catches it, skips every later stage and runs the closing sequence. This is the only unwinding
// mechanism of the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagnostics/diagnostics.hpp"
#include "run/message_state.hpp"

namespace korva {

struct Run;
class TextFile;

// Where the text of an error written without a heading begins.
enum class ErrorTextEnd { kLastParagraph, kLastLine };
// The text of the error a stage has just written to the report (`report` is the report's text up
// to the error): from the error's heading ("**** Input Data Error No. 55 ****", "***** INPUT
// ERROR *****") to its last line; without a heading, the last paragraph or the last line. Each
// line without its trailing blanks, and no blank lines around the block.
std::string error_text_of_report(std::string_view report, ErrorTextEnd end);

// Writes the termination line to the report and sets the run error number without unwinding, for
// the one failure after which the stage still writes its results before the run ends.
void mark_run_failed(RunMessages& messages, TextFile& report, std::string& errorText,
                     std::string_view key, int32_t code);
// Records a stop code without a message key, and the error text the report ends with.
void mark_run_stopped(RunMessages& messages, const TextFile& report, std::string& errorText,
                      int32_t code);

// Counts one occurrence of a warning; `code` is the negated warning code.
void record_warning(WarningTally& tally, int32_t code);
// Writes a warning's own text block (from the warning text table) to the report file and counts it.
void raise_warning(WarningTally& tally, TextFile& report, int32_t code);
// Clears the per-load-case counters and re-arms the once-only texts.
void reset_warning_counters(WarningTally& tally);
void reset_run_messages(RunMessages& messages);
void write_warning_summary(WarningTally& tally, TextFile& report);
// Final status lines, warning summary, closing of the four files and the return value.
int32_t close_run(Run& run);

}  // namespace korva
