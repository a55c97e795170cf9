// The stage entry of the input listing: the run's model, labels and files, and the LRFD
// listing of the LRFD stage.
#include "input/input_echo.hpp"
#include "lrfd/lrfd_loads_report.hpp"
#include "output/run_diagnostics.hpp"
#include "run/run.hpp"

namespace korva {

void write_input_echo(Run& run, const ModelCheck& check) {
  RunDiagnostics diagnostics(run);
  const std::function<void()> writeLrfdLoads = [&run] {
    write_lrfd_loads({run.model, run.lrfd, run.files.report});
  };
  write_input_echo(InputEcho{run.model, check, run.labels, run.files.report, run.files.message,
                             diagnostics, writeLrfdLoads});
}

}  // namespace korva
