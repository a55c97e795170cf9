// Writing the texts of the errors raised by the pile model and the soil profile.
#pragma once

#include <initializer_list>
#include <string>

namespace korva {

class TextFile;
struct Run;

void write_lines(TextFile& file, std::initializer_list<std::string> lines);
// The same lines to the report file, then to the message file.
void write_to_report_and_message(Run& run, std::initializer_list<std::string> lines);

}  // namespace korva
