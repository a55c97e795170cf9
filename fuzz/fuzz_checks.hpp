// What every harness counts as a finding besides the sanitizers' own: a way a run or a refusal
// must never end. A finding prints what it is and aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "run/message_state.hpp"

namespace korva::fuzzing {

[[noreturn]] inline void finding(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "korva fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    const size_t tail = detail.size() > 4000 ? detail.size() - 4000 : 0;
    std::fprintf(stderr, "--- detail ---\n%.*s\n", static_cast<int>(detail.size() - tail),
                 detail.data() + tail);
  }
  std::abort();
}

// 0, an input error (101-199), a runtime error (201-299), the p-y generators' 99, the layer
// interface failure 999, or a negated warning code (-300 for several kinds).
inline bool is_engine_status(int32_t status) {
  return status == 0 || status == 99 || status == 999 || (status >= 101 && status <= 299) ||
         (status >= -kMaxWarningCode && status <= -1);
}

// The status of a run that must never end that way: an internal error (runtime error 1).
inline bool is_internal_error(int32_t status) {
  return status == 201;
}

// An input error's key: "INP" and five digits ("INP00055"; the listing's checks have keys of their
// own beyond 99, such as "INP00170").
inline bool is_input_error_key(std::string_view key) {
  if (key.size() != 8 || !key.starts_with("INP")) return false;
  for (const char c : key.substr(3)) {
    if (c < '0' || c > '9') return false;
  }
  return key != "INP00000";
}

}  // namespace korva::fuzzing
