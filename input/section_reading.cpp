/*
 * Wraps the input text reads so that each failure ends the run with an input error: an early end
 * of file, a number out of range, or a token that is not a number. The wording for an early end
 * depends on the input format, and any token quoted in an error is cut to 40 characters.
 * fail_unrecognized_line ends the run in the same way for a line that no reader accepts.
 */
#include "input/section_reading.hpp"

#include <fmt/format.h>

#include "input/input_context.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// The token as the error texts show it: a token of thousands of characters is cut short.
std::string shown_token(std::string_view token) {
  constexpr size_t kShown = 40;
  // For example, a 50-character token shows its first 40 characters followed by "...".
  return token.size() <= kShown ? std::string(token) : std::string(token.substr(0, kShown)) + "...";
}

[[noreturn]] void fail_end_of_file(InputContext& in) {
  // Formats other than the keyword format get the wording about records; this first call ends the
  // run, so the END wording is reached only for the keyword format.
  if (in.format != kKeywordFormat) {
    fail_with_input_error(
        in.diagnostics, kErrorEndOfFile,
        {"Problem:  The input data file ended before all of its records were read.",
         "Solution: Complete the input data file with the records its counts call for."});
  }
  fail_with_input_error(in.diagnostics, kErrorEndOfFile,
                        {"Problem:  The input data file ended before the line END.",
                         "Solution: Complete the input data file and close it with the line END."});
}

[[noreturn]] void fail_number_out_of_range(InputContext& in, std::string_view token, bool integer) {
  const std::string problem =
      fmt::format("Problem:  The value \"{}\" on line {} of the input data file is out of range.",
                  shown_token(token), in.text.line_number());
  fail_with_input_error(
      in.diagnostics, kErrorNumberOutOfRange,
      {problem,
       integer ? "Solution: Write an integer between -2147483648 and "
                 "2147483647; counts are far smaller."
               : "Solution: Write a value of magnitude up to 1.0E+30, and a vanishing one as 0."});
}

}  // namespace

std::string read_text_line(InputContext& in) {
  std::string line;
  if (!in.text.read_line(line)) fail_end_of_file(in);
  return line;
}

void read_values(InputContext& in, std::initializer_list<ListItem> items) {
  const ReadResult result = in.text.read_list(items);
  // End of file is tested first, and the out-of-range case comes before the general bad value, so
  // a value too large to hold gets kErrorNumberOutOfRange rather than kErrorBadNumber.
  if (result.status == ReadStatus::kEndOfFile) fail_end_of_file(in);
  if (result.status == ReadStatus::kBadValue &&
      is_number_out_of_range(result.offendingToken, result.offendingIsInteger)) {
    fail_number_out_of_range(in, result.offendingToken, result.offendingIsInteger);
  }
  if (result.status == ReadStatus::kBadValue) {
    const std::string problem =
        fmt::format("Problem:  The value \"{}\" on line {} of the input data file is not a number.",
                    shown_token(result.offendingToken), in.text.line_number());
    fail_with_input_error(
        in.diagnostics, kErrorBadNumber,
        {problem,
         "Solution: Write the value as a number; counts are integers without a decimal point."});
  }
}

void fail_unrecognized_line(InputContext& in, std::string_view line) {
  // The same text goes to the report and to the message errors, with the line padded to
  // kTextLength, and then the run ends with error 99.
  for (const ErrorText& file : {in.report(), in.message_errors()}) {
    file.blank_lines(2);
    file.line("***** INPUT ERROR *****");
    file.line();
    file.line("The following line is unrecognized or is out-of-order");
    file.line();
    file.line(padded(line, kTextLength));
    file.blank_lines(2);
  }
  in.fail(99);
}

}  // namespace korva
