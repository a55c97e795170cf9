#include "input/echo_lines.hpp"

#include "report/fields.hpp"

namespace korva {

void echo_banner(TextFile& report, int blankLines, int indent, std::string_view title) {
  report.blank_lines(blankLines);
  report.line(std::string(80, '-'));
  report.line(std::string(static_cast<size_t>(indent), ' ') + std::string(title));
  report.line(std::string(80, '-'));
  report.line();
}

void echo_value(TextFile& report, std::string_view label, const std::string& value,
                std::string_view unit) {
  std::string line(label);
  pad_to_column(line, 56);
  line += "= " + value;
  if (!unit.empty()) line += " " + std::string(unit);
  report.line(line);
}

}  // namespace korva
