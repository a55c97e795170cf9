/*
 * Turns error numbers into message keys and return codes, and ends a run by recording the error
 * and then throwing RunStopped. For input errors with explanatory lines, it first writes a framed
 * block to the report and then the same block to the message file. Only after both writes does it
 * end the run.
 */
#include "diagnostics/diagnostics.hpp"

#include <fmt/format.h>

namespace korva {

// The field width is a minimum, so a number of six or more digits is printed in full.
std::string input_error_key(int number) {
  return fmt::format("INP{:05d}", number);
}

std::string runtime_error_key(int number) {
  return fmt::format("RUN{:05d}", number);
}

// The error is recorded, and its termination line written, before unwinding, so the entry point
// that catches RunStopped finds the error already kept.
void Diagnostics::fail(std::string_view key, int32_t code) {
  mark_failed(key, code);
  throw RunStopped{code};
}

void Diagnostics::fail_input(int number) {
  fail(input_error_key(number), 100 + number);
}

void Diagnostics::fail_runtime(int number) {
  fail(runtime_error_key(number), 200 + number);
}

void Diagnostics::stop(int32_t code) {
  mark_stopped(code);
  throw RunStopped{code};
}

namespace {

// Takes the sink method as a member pointer, so one template writes the same block to either file:
// a blank line, the heading, a blank line, the given lines and a closing blank line.
template <typename Lines>
void write_error_block(Diagnostics& diagnostics, void (Diagnostics::*write)(std::string_view),
                       int number, const Lines& lines) {
  (diagnostics.*write)("");
  (diagnostics.*write)(fmt::format("**** Input Data Error No. {} ****", number));
  (diagnostics.*write)("");
  for (const auto& line : lines) (diagnostics.*write)(line);
  (diagnostics.*write)("");
}

// The block reaches the report first and then the message file; fail_input then throws, so this
// function never returns.
template <typename Lines>
[[noreturn]] void fail_with_block(Diagnostics& diagnostics, int number, const Lines& lines) {
  write_error_block(diagnostics, &Diagnostics::report_line, number, lines);
  write_error_block(diagnostics, &Diagnostics::message_line, number, lines);
  diagnostics.fail_input(number);
}

}  // namespace

// Both overloads share one template, so a braced list and a span of strings write identical
// blocks.
void fail_with_input_error(Diagnostics& diagnostics, int number,
                           std::initializer_list<std::string_view> lines) {
  fail_with_block(diagnostics, number, lines);
}

void fail_with_input_error(Diagnostics& diagnostics, int number,
                           std::span<const std::string> lines) {
  fail_with_block(diagnostics, number, lines);
}

}  // namespace korva
