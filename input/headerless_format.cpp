// The oldest list-directed input format, which has no header: the title line, the options record
// and the lateral analysis blocks. Its layers give one k value, its strength table has no RQD and
// its soil movement block carries its own switch.
#include "input/older_formats.hpp"
#include "input/section_reading.hpp"
#include "run/run.hpp"

namespace korva {

void read_headerless_input(Run& run) {
  run.inputFormat = kHeaderlessFormat;
  run.files.message.line("Reading input data of the oldest format");
  AnalysisModel& model = run.model;
  model.titleLines[1] = read_text_line(run);
  for (size_t k = 2; k <= 5; ++k) model.titleLines[k].clear();
  read_older_options(run, kHeaderlessFormat);
  read_lateral_blocks(run, kHeaderlessFormat);
}

}  // namespace korva
