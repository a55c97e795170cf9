// libFuzzer harness: runs the whole engine, from reading the input to the last report line, on
// every generated input text. The input and the three outputs stay in memory; nothing touches the
// disk. Besides the sanitizers' findings (crashes, overruns, undefined behaviour, leaks, hangs,
// memory exhaustion) a run counts as a finding when it ends in a way a run must never end:
// an internal error (runtime error 1), a return value outside the engine's set, or a normal end
// with non-finite results.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/run_sequence.hpp"
#include "run/run.hpp"

namespace {

const korva::FileNames kNames = {"fuzz.inp", "fuzz.out", "fuzz.plt", "fuzz.msg"};

[[noreturn]] void finding(const char* what, int32_t status, const korva::Run& run) {
  std::fprintf(stderr, "korva_fuzz finding: %s (status %d)\n", what, static_cast<int>(status));
  const std::string& messages = run.files.message.text();
  const size_t tail = messages.size() > 4000 ? messages.size() - 4000 : 0;
  std::fprintf(stderr, "--- end of the message text ---\n%s\n", messages.c_str() + tail);
  std::abort();
}

// Whether every analysed load case has finite pile-head and extreme responses.
bool finite_results(const korva::Run& run) {
  const int count = std::min(run.model.numLoads, korva::kMaxLoadCaseResults);
  for (int c = 1; c <= count; ++c) {
    const korva::LoadCaseSummary& r = run.lateralResults.cases[static_cast<size_t>(c)];
    for (const double value : {r.headDeflection, r.headSlope, r.headMoment, r.headShear,
                               r.maxMoment, r.maxShear, r.maxStress}) {
      if (!std::isfinite(value)) return false;
    }
  }
  return true;
}

// 0, an input error (101-199), a runtime error (201-299), the p-y generators' 99, the layer
// interface failure 999, or a negated warning code (-300 for several kinds).
bool is_engine_status(int32_t status) {
  return status == 0 || status == 99 || status == 999 || (status >= 101 && status <= 299) ||
         (status >= -korva::kMaxWarningCode && status <= -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  korva::Run run;
  const int32_t status = korva::run_analysis_in_memory(run, text, kNames);
  if (!is_engine_status(status)) finding("return value outside the engine's set", status, run);
  if (status == 201) finding("internal error", status, run);
  if (status <= 0 && !finite_results(run))
    finding("normal end with non-finite results", status, run);
  return 0;
}
