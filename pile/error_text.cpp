#include "pile/error_text.hpp"

#include "run/run.hpp"

namespace korva {

void write_lines(TextFile& file, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) file.line(line);
}

void write_to_report_and_message(Run& run, std::initializer_list<std::string> lines) {
  write_lines(run.files.report, lines);
  write_lines(run.files.message, lines);
}

}  // namespace korva
