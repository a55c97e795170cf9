#include "input/input_echo.hpp"

#include "engine/run.hpp"
#include "lrfd/lrfd_loads_report.hpp"

namespace korva {

void write_input_echo(Run& run) {
  if (is_set(run.model.options.useLrfd)) report_lrfd_loads(run);
}

}  // namespace korva
