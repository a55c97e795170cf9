/*
 * Builds the lines the command line prints under a run's outcome. failure_lines gives the input
 * line a failed run concerns, then its error text and note; warning_lines gives one line per
 * warning code. Both return plain strings for the caller to print.
 */
#include "cli/run_outcome.hpp"

#include <fmt/format.h>

#include <string_view>

#include "engine/run_results.hpp"
#include "output/warning_texts.hpp"

namespace korva::cli {

namespace {

// Splits text at each newline and indents every line by two blanks, leaving empty lines empty.
// "a\nb" gives "  a" and "  b". Because the loop runs while start <= size, a trailing newline adds
// one empty line and an empty text adds a single empty line.
void add_indented(std::vector<std::string>& lines, std::string_view text) {
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    lines.push_back(line.empty() ? std::string() : "  " + std::string(line));
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> failure_lines(const RunResults& results, const std::string& input) {
  std::vector<std::string> lines;
  // A run that did not fail yields no lines.
  if (!results.failed()) return lines;
  // Only a positive line number means the error concerns an input line.
  if (results.inputErrorLine > 0) {
    lines.push_back(fmt::format("line {} of {}: {}", results.inputErrorLine, input,
                                results.inputErrorLineText));
  }
  add_indented(lines, results.errorText);
  if (!results.errorNote.empty()) add_indented(lines, results.errorNote);
  return lines;
}

std::vector<std::string> warning_lines(const std::vector<int32_t>& codes) {
  std::vector<std::string> lines;
  for (const int32_t code : codes) {
    const std::string_view subject = warning_subject(code);
    // A code with no subject still gets a line, pointing to its text in the report.
    lines.push_back(fmt::format("  warning {}: {}", code,
                                subject.empty() ? "see its text in the report" : subject));
  }
  return lines;
}

}  // namespace korva::cli
