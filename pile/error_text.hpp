// Writing the texts of the errors raised by the pile model and the soil profile.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "diagnostics/diagnostics.hpp"

namespace korva {

class TextFile;

// The sink's ending calls, known to the compiler not to return (a virtual call is not): a sink
// whose ending call came back would break its contract, and the run aborts.
[[noreturn]] inline void fail_input(Diagnostics& diag, int number) {
  diag.fail_input(number);
  std::abort();
}
[[noreturn]] inline void fail_runtime(Diagnostics& diag, int number) {
  diag.fail_runtime(number);
  std::abort();
}
[[noreturn]] inline void fail_run(Diagnostics& diag, std::string_view key, int32_t code) {
  diag.fail(key, code);
  std::abort();
}
[[noreturn]] inline void stop_run(Diagnostics& diag, int32_t code) {
  diag.stop(code);
  std::abort();
}

void write_lines(TextFile& file, std::initializer_list<std::string> lines);
// The lines to the report file through the run's diagnostics.
void write_report_lines(Diagnostics& diag, std::initializer_list<std::string> lines);
// The same lines to the report file, then to the message file.
void write_to_report_and_message(Diagnostics& diag, std::initializer_list<std::string> lines);

}  // namespace korva
