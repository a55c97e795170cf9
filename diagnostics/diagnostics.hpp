// The sink through which the computing stages raise warnings and end a run on an error, without
// reaching the run itself. A stage receives a `Diagnostics&`; the run's implementation
// (`output/run_diagnostics.hpp`) writes the report, message and plot lines and keeps the warning
// tally and the error that ended the run. Tests pass a sink of their own to see what a stage
// raised.
//
// The sink is for the rare event, never for every node or point: a hot loop calls it only when a
// warning or an error actually occurs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace korva {

// Thrown when a run ends on an error or a stop code; caught only by the entry point, which skips
// every later stage and runs the closing sequence.
struct RunStopped {
  int32_t code;
};

class Diagnostics {
 public:
  // Counts one occurrence of a warning; `code` is the negated warning number.
  virtual void record_warning(int32_t code) = 0;
  // Writes the warning's own text block to the report and counts it.
  virtual void raise_warning(int32_t code) = 0;

  // Lines explaining a condition being raised, written to the report or the message file where
  // they stand among the stage's own output.
  virtual void report_line(std::string_view line) = 0;
  virtual void message_line(std::string_view line) = 0;

  // Records the error `key` with its return code and writes the termination line, without
  // unwinding: the stage still writes what it has before the run ends.
  virtual void mark_failed(std::string_view key, int32_t code) = 0;
  // Records a stop code that has no message key.
  virtual void mark_stopped(int32_t code) = 0;

  // The error `key` with its return code, then unwinds with `RunStopped`.
  [[noreturn]] void fail(std::string_view key, int32_t code);
  // Input error N (key "INP" and N in five digits, code 100 + N).
  [[noreturn]] void fail_input(int number);
  // Runtime error N (key "RUN" and N in five digits, code 200 + N).
  [[noreturn]] void fail_runtime(int number);
  // Ends the run with a code that has no message key.
  [[noreturn]] void stop(int32_t code);

 protected:
  ~Diagnostics() = default;
};

// "INP00055" for input error 55, "RUN00011" for runtime error 11.
std::string input_error_key(int number);
std::string runtime_error_key(int number);

// Writes the block of input error N ("**** Input Data Error No. N ****", its problem and solution
// lines) to the report and the message file, then ends the run with that input error.
[[noreturn]] void fail_with_input_error(Diagnostics& diagnostics, int number,
                                        std::initializer_list<std::string_view> lines);
[[noreturn]] void fail_with_input_error(Diagnostics& diagnostics, int number,
                                        std::span<const std::string> lines);

}  // namespace korva
