// The run's diagnostics sink: writes the lines of a warning or an error to the run's report and
// message files and keeps the tally and the error number in the run record, exactly as the
// run's own message functions do.
#pragma once

#include "diagnostics/diagnostics.hpp"

namespace korva {

struct Run;

class RunDiagnostics final : public Diagnostics {
 public:
  explicit RunDiagnostics(Run& run) : run_(run) {}

  void record_warning(int32_t code) override;
  void raise_warning(int32_t code) override;
  void report_line(std::string_view line) override;
  void message_line(std::string_view line) override;
  void mark_failed(std::string_view key, int32_t code) override;
  void mark_stopped(int32_t code) override;

 private:
  Run& run_;
};

}  // namespace korva
