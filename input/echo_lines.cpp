/*
 * Formats the two line shapes the input listing repeats: a banner framed by dashes, and a
 * label-value line aligned on a fixed column. Both append into the report's text through put_with.
 */
#include "input/echo_lines.hpp"

#include <algorithm>

#include "report/fields.hpp"

namespace korva {

namespace {
constexpr std::string_view kDashes =
    "--------------------------------------------------------------------------------";
}  // namespace

void echo_banner(TextFile& report, int blankLines, int indent, std::string_view title) {
  report.blank_lines(blankLines);
  report.line(kDashes);
  report.put_with([&](std::string& text) {
    text.append(static_cast<size_t>(std::max(indent, 0)), ' ');
    text.append(title);
    text.push_back('\n');
  });
  report.line(kDashes);
  report.line();
}

// Written straight into the report's text: the listing has a line like this for every value.
void echo_value(TextFile& report, std::string_view label, const std::string& value,
                std::string_view unit) {
  constexpr size_t kEqualsColumn = 56;
  report.put_with([&](std::string& text) {
    const size_t start = text.size();
    text.append(label);
    const size_t used = text.size() - start;
    // The label is padded to 55 characters so "=" falls in column 56. A 20-character label gets 35
    // blanks; a label of 55 or more characters gets none, leaving "= " right after it.
    if (used < kEqualsColumn - 1) text.append(kEqualsColumn - 1 - used, ' ');
    text.append("= ");
    text.append(value);
    if (!unit.empty()) {
      text.push_back(' ');
      text.append(unit);
    }
    text.push_back('\n');
  });
}

}  // namespace korva
