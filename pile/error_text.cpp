/*
 * Sends each line of a list, in order, to a text file or to the run's diagnostics; the combined
 * form writes every line to the report first and only then repeats all of them to the message
 * file.
 */
#include "pile/error_text.hpp"

#include "diagnostics/diagnostics.hpp"
#include "text/text_file.hpp"

namespace korva {

void write_lines(TextFile& file, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) file.line(line);
}

void write_report_lines(Diagnostics& diag, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) diag.report_line(line);
}

void write_to_report_and_message(Diagnostics& diag, std::initializer_list<std::string> lines) {
  write_report_lines(diag, lines);
  for (const std::string& line : lines) diag.message_line(line);
}

}  // namespace korva
