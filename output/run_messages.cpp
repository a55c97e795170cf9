/*
 * Ends a run and keeps its warning tally. When a stage fails or stops, the error's text is
 * recovered from the report text written so far, stored as the run's error text, and the error
 * number is set. Warnings are counted per code in a WarningTally, and raise_warning also writes
 * the code's text block. close_run writes the status lines and warning summary, closes the four
 * files, and turns the error number and tally into the run's return value.
 */
#include "output/run_messages.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <vector>

#include "output/warning_texts.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// "**** Input Data Error No. 55 ****", "***** INPUT ERROR *****", "**** COMPUTATION ERROR 28 ****".
bool is_error_heading(std::string_view line) {
  // "**** Warning - POSSIBLE SOLUTION ERROR 5501 ****" contains ERROR but is rejected by the
  // Warning test, so a warning block is never taken for an error heading.
  return line.starts_with("****") && line.find("Warning") == std::string_view::npos &&
         (line.find("Error") != std::string_view::npos ||
          line.find("ERROR") != std::string_view::npos);
}

// Splits on newlines. A final newline adds no empty last line, because the loop ends once start
// reaches the end: "a\nb\n" gives two lines, while "a\n\nb" gives "a", "", "b".
std::vector<std::string_view> lines_trimmed(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(trim_right(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

// Where the error's text starts: its heading, or else (when a stage wrote its error without
// one) the paragraph after the last blank line or the last line alone.
size_t error_text_start(const std::vector<std::string_view>& lines, ErrorTextEnd end) {
  // Scans backward, so the last heading in the report wins, and its index is returned.
  size_t first = lines.size();
  while (first > 0 && !is_error_heading(lines[first - 1])) --first;
  if (first > 0) return first - 1;
  size_t last = lines.size();
  while (last > 0 && lines[last - 1].empty()) --last;
  // If no heading was found, last is the count of lines left after dropping trailing blank ones.
  // kLastLine picks the last non-blank line, and an all-blank or empty report gives 0.
  if (last == 0 || end == ErrorTextEnd::kLastLine) return last == 0 ? 0 : last - 1;
  while (first < last && !lines[last - 1 - first].empty()) ++first;
  return last - first;
}

}  // namespace

std::string error_text_of_report(std::string_view report, ErrorTextEnd end) {
  const std::vector<std::string_view> lines = lines_trimmed(report);
  size_t first = error_text_start(lines, end);
  size_t last = lines.size();
  while (last > first && lines[last - 1].empty()) --last;
  while (first < last && lines[first].empty()) ++first;
  std::string text;
  for (size_t i = first; i < last; ++i) {
    text.append(lines[i]);
    // Lines are joined with single newlines, and no newline follows the last one.
    if (i + 1 < last) text.push_back('\n');
  }
  return text;
}

void mark_run_failed(RunMessages& messages, TextFile& report, std::string& errorText,
                     std::string_view key, int32_t code) {
  // An error met before the report was open has set its text already.
  std::string text = error_text_of_report(report.text(), ErrorTextEnd::kLastParagraph);
  // An empty report gives an empty text, which leaves the earlier errorText in place.
  if (!text.empty()) errorText = std::move(text);
  report.blank_lines(2);
  // Codes 1 to 199 are reported as input errors and every other code as a runtime error. The line
  // prints the key, not the code.
  if (code >= 1 && code <= 199) {
    report.line(fmt::format("Korva ended prematurely due to input error number {}", key));
  } else {
    report.line(fmt::format("Korva ended prematurely due to runtime error number {}", key));
  }
  // Code 125 adds the empty-input message to the report and overwrites errorText with that
  // message, whatever text was recovered above.
  if (code == 125) {
    report.line();
    report.line("**** Input Data Error No. 25 ****");
    report.line();
    report.line("Length of input file is 0 bytes.  No analysis can be performed.");
    errorText =
        "**** Input Data Error No. 25 ****\n\n"
        "Length of input file is 0 bytes.  No analysis can be performed.";
  }
  messages.errorNumber = code;
  messages.errorKey = key;
}

void mark_run_stopped(RunMessages& messages, const TextFile& report, std::string& errorText,
                      int32_t code) {
  // A stage that marked the run failed may write its error's text after the termination line.
  const std::string_view written = report.text();
  // Only the text after the last termination line is searched, so an error that mark_run_failed
  // already captured is not taken a second time.
  const size_t termination = written.rfind("\nKorva ended prematurely");
  const std::string_view after =
      termination == std::string_view::npos ? written : written.substr(termination + 1);
  std::string text = error_text_of_report(after, ErrorTextEnd::kLastLine);
  // If nothing follows the termination line, the recovered text is that line itself, and it is
  // discarded.
  if (text.starts_with("Korva ended prematurely")) text.clear();
  // An earlier error text is kept when nothing new was found.
  if (!text.empty() || errorText.empty()) errorText = std::move(text);
  messages.errorNumber = code;
}

void record_warning(WarningTally& tally, int32_t code) {
  // The code arrives negated, and its absolute value selects the counter slot. Codes outside
  // 1..kMaxWarningCode are ignored.
  const int c = std::abs(code);
  if (c < 1 || c > kMaxWarningCode) return;
  const int32_t n = tally.countByCode[static_cast<size_t>(c)];
  // A code already counted kMaxWarningCode times is not counted again, and anyWarning takes that
  // count.
  if (n >= kMaxWarningCode) {
    tally.anyWarning = n;
    return;
  }
  // raisedInRun survives reset_warning_counters and is cleared only by reset_run_messages.
  tally.raisedInRun[static_cast<size_t>(c)] = true;
  tally.countByCode[static_cast<size_t>(c)] = n + 1;
  // This is the latest code's occurrence count, not a count of codes. write_warning_summary later
  // replaces it with the number of distinct codes.
  tally.anyWarning = n + 1;
  // The slot is this code's occurrence number, so different codes with the same occurrence
  // overwrite each other. For example, the first 302 and the first 303 both write slot 1.
  tally.recordedCodes[static_cast<size_t>(n + 1)] = code;
}

void raise_warning(WarningTally& tally, TextFile& report, int32_t code) {
  // The text is written before the warning is counted. A code with no text entry writes nothing
  // but is still counted.
  for (const std::string_view line : warning_text(std::abs(code))) report.line(line);
  record_warning(tally, code);
}

// anyWarning and raisedInRun are left as they are.
void reset_warning_counters(WarningTally& tally) {
  tally.countByCode.fill(0);
  tally.textPrinted.fill(false);
}

void reset_run_messages(RunMessages& messages) {
  messages.errorNumber = 0;
  messages.errorKey.clear();
  messages.warnings.anyWarning = 0;
  messages.warnings.raisedInRun.fill(false);
  reset_warning_counters(messages.warnings);
}

void write_warning_summary(WarningTally& tally, TextFile& report) {
  int distinct = 0;
  for (int c = 1; c <= kMaxWarningCode; ++c) {
    if (tally.countByCode[static_cast<size_t>(c)] != 0) ++distinct;
  }
  // warning_result reads this distinct count, so the summary must run before it.
  tally.anyWarning = distinct;
  if (distinct == 0) {
    report.blank_lines(2);
    report.line("No error or warning messages were generated by this analysis.");
    report.line();
    return;
  }
  report.blank_lines(2);
  report.line(std::string(80, '-'));
  report.line(std::string(26, ' ') + "Summary of Warning Messages");
  report.line(std::string(80, '-'));
  report.line();
  for (int c = 1; c <= kMaxWarningCode; ++c) {
    const auto count = tally.countByCode[static_cast<size_t>(c)];
    if (count == 0) continue;
    report.line(fmt::format("The following warning was reported {} times", default_integer(count)));
    report.line();
    const auto text = warning_text(c);
    // A code's text is printed at most once until reset_warning_counters clears textPrinted.
    if (!text.empty() && !tally.textPrinted[static_cast<size_t>(c)]) {
      for (const std::string_view line : text) report.line(line);
      tally.textPrinted[static_cast<size_t>(c)] = true;
    }
  }
}

namespace {

void write_status_line(TextFile& message, TextFile& report, std::string_view text) {
  for (TextFile* file : {&message, &report}) {
    file->line();
    file->line(text);
    file->line();
  }
}

// One distinct code left in the counters: that code, negated. The code is taken from the
// counters rather than from the recorded-code list, whose entries can still hold codes of an
// earlier load case that reached a higher occurrence count.
int32_t warning_result(const WarningTally& tally) {
  // More than one distinct code gives -300, exactly one gives that code negated, and none gives 0.
  if (tally.anyWarning > 1) return -300;
  if (tally.anyWarning != 1) return 0;
  for (int c = 1; c <= kMaxWarningCode; ++c) {
    if (tally.countByCode[static_cast<size_t>(c)] != 0) return -c;
  }
  return 0;
}

}  // namespace

int32_t close_run(Run& run) {
  const int32_t error = run.messages.errorNumber;
  if (error >= 100 && error <= 199)
    write_status_line(run.files.message, run.files.report,
                      "The analysis ended due to an input error. ");
  if (error >= 200 && error <= 299)
    write_status_line(run.files.message, run.files.report,
                      "The analysis ended due to a runtime error. ");
  // The summary runs only if a warning was counted. Otherwise anyWarning keeps its occurrence
  // meaning when warning_result reads it, and it is 0 in that case anyway.
  if (run.messages.warnings.anyWarning > 0) {
    run.files.message.blank_lines(2);
    run.files.message.line("The analysis ended with one or more warning messages.");
    run.files.message.blank_lines(2);
    write_warning_summary(run.messages.warnings, run.files.report);
  }
  const int32_t warnings = warning_result(run.messages.warnings);
  if (error == 0) {
    write_status_line(run.files.message, run.files.report, "The analysis ended normally. ");
  }
  run.files.input.close();
  run.files.report.close();
  run.files.plot.close();
  run.files.message.close();
  // A positive error number is returned ahead of any warnings. Otherwise, if 302 was the only code
  // counted, the result is -302.
  return error > 0 ? error : warnings;
}

}  // namespace korva
