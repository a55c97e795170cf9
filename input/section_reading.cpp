#include "input/section_reading.hpp"

#include <fmt/format.h>

#include "engine/run.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

[[noreturn]] void fail_end_of_file(Run& run) {
  if (run.inputFormat != kKeywordFormat) {
    fail_input_with_text(
        run, kErrorEndOfFile,
        {"Problem:  The input data file ended before all of its records were read.",
         "Solution: Complete the input data file with the records its counts call for."});
  }
  fail_input_with_text(run, kErrorEndOfFile,
                       {"Problem:  The input data file ended before the line END.",
                        "Solution: Complete the input data file and close it with the line END."});
}

}  // namespace

std::string read_text_line(Run& run) {
  std::string line;
  if (!run.files.input.read_line(line)) fail_end_of_file(run);
  return line;
}

void read_values(Run& run, std::initializer_list<ListItem> items) {
  const ReadResult result = run.files.input.read_list(items);
  if (result.status == ReadStatus::kEndOfFile) fail_end_of_file(run);
  if (result.status == ReadStatus::kBadValue) {
    const std::string problem =
        fmt::format("Problem:  The value \"{}\" on line {} of the input data file is not a number.",
                    result.offendingToken, run.files.input.line_number());
    fail_input_with_text(
        run, kErrorBadNumber,
        {problem,
         "Solution: Write the value as a number; counts are integers without a decimal point."});
  }
}

void fail_unrecognized_line(Run& run, std::string_view line) {
  for (TextFile* file : {&run.files.report, &run.files.message}) {
    file->blank_lines(2);
    file->line("***** INPUT ERROR *****");
    file->line();
    file->line("The following line is unrecognized or is out-of-order");
    file->line();
    file->line(padded(line, kTextLength));
    file->blank_lines(2);
  }
  fail_input(run, 99);
}

void fail_input_with_text(Run& run, int number, std::initializer_list<std::string_view> lines) {
  for (TextFile* file : {&run.files.report, &run.files.message}) {
    file->line();
    file->line(fmt::format("**** Input Data Error No. {} ****", number));
    file->line();
    for (const std::string_view line : lines) file->line(line);
    file->line();
  }
  fail_input(run, number);
}

}  // namespace korva
