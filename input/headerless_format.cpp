// The oldest list-directed input format, which has no header: the title line, the options record
// and the lateral analysis blocks. Its layers give one k value, its strength table has no RQD and
// its soil movement block carries its own switch.
#include "input/input_context.hpp"
#include "input/older_formats.hpp"
#include "input/section_reading.hpp"

namespace korva {

void read_oldest_format_input(InputContext& in) {
  in.format = kHeaderlessFormat;
  in.message.line("Reading input data of the oldest format");
  AnalysisModel& model = in.model;
  model.titleLines[1] = read_text_line(in);
  for (size_t k = 2; k <= 5; ++k) model.titleLines[k].clear();
  read_older_options(in, kHeaderlessFormat);
  read_lateral_blocks(in, kHeaderlessFormat);
}

}  // namespace korva
