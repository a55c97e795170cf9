// Ending a section computation on an input or runtime error through the diagnostics sink. The
// sink's failing calls never return; the throw after them states that to the compiler (a call
// through the sink's interface does not carry the promise) and is never reached.
#pragma once

#include "diagnostics/diagnostics.hpp"

namespace korva {

[[noreturn]] inline void end_on_runtime_error(Diagnostics& diagnostics, int number) {
  diagnostics.fail_runtime(number);
  throw RunStopped{200 + number};
}

[[noreturn]] inline void end_on_input_error(Diagnostics& diagnostics, int number) {
  diagnostics.fail_input(number);
  throw RunStopped{100 + number};
}

}  // namespace korva
