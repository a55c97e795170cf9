// OPTIONS: the unit system, the kind of analysis, the optional computations, the loading type
// and the solution control parameters, as a fixed sequence of lines without defaults.
#include <fmt/format.h>

#include <array>
#include <optional>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/reading_rules.hpp"
#include "input/section_reading.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Reads a YES/NO choice line "<word> YES" or "<word> NO"; nullopt when it is neither.
std::optional<bool> read_yes_no(InputContext& in, std::string_view word) {
  const std::string line = read_text_line(in);
  std::string_view text = trim_right(line);
  // The word must be followed by exactly one space and then exactly YES or NO, with only trailing
  // blanks trimmed; "UseLRFD YES" gives true, while "UseLRFD  YES" leaves " YES" and gives
  // nullopt, as does a leading blank or a longer word such as "UseLRFDX YES".
  if (!text.starts_with(word) || text.size() <= word.size() || text[word.size()] != ' ') {
    return std::nullopt;
  }
  text.remove_prefix(word.size() + 1);
  if (text == "YES") return true;
  if (text == "NO") return false;
  return std::nullopt;
}

// Writes only to the report file, with optional blank lines around the text, and ends the run with
// the shared options error code whatever the option was.
[[noreturn]] void fail_option_95(InputContext& in, std::string_view text, bool blankBefore,
                                 bool blankAfter = false) {
  const ErrorText report = in.report();
  if (blankBefore) report.line();
  report.line(text);
  if (blankAfter) report.line();
  in.fail(kErrorOptions);
}

// Turns a YES/NO line into the model's integer flag; a bad line ends the run through the no-return
// failure, so the dereference below only runs on a valid choice.
int32_t flag_option(InputContext& in, std::string_view word, std::string_view errorText,
                    bool blankBefore = true, bool blankAfter = false) {
  const auto choice = read_yes_no(in, word);
  if (!choice) fail_option_95(in, errorText, blankBefore, blankAfter);
  return as_flag(*choice);
}

// The whole line, trailing blanks aside, must equal one of the three commands; "Units si" or
// "Units  SI" is reported as unrecognized.
void read_unit_system(InputContext& in) {
  const std::string line = read_text_line(in);
  const std::string_view text = trim_right(line);
  int32_t& units = in.model.options.unitSystem;
  if (text == "Units USCS") {
    units = kUsCustomary;
  } else if (text == "Units SI") {
    units = kSi;
  } else if (text == "Units GENERAL") {
    units = kGeneralUnits;
  } else {
    fail_unrecognized_line(in, line);
  }
}

// Columns 9-14 hold "CYCLIC" or "STATIC", columns 15-20 the number of cycles.
void read_loading_type(InputContext& in) {
  const std::string line = read_text_line(in);
  // The word starts at the ninth character (offset 8); a line of eight characters or fewer gives
  // an empty string, which can match neither word.
  const std::string word = padded(line.size() > 8 ? std::string_view(line).substr(8) : "", 6);
  AnalysisOptions& options = in.model.options;
  if (word == "CYCLIC") {
    options.cyclicLoading = kTrue;
  } else if (word == "STATIC") {
    options.cyclicLoading = kFalse;
  } else {
    in.report().line("INPUT ERROR - Unrecognized command for loading type option");
    in.fail(kErrorOptions);
  }
  // The number of cycles is read after the word check, so a STATIC line also has its columns 15 to
  // 20 read; every blank in those columns is dropped, so "  1 0 " becomes "10".
  std::string digits;
  for (const char c : padded(line.size() > 14 ? std::string_view(line).substr(14) : "", 6)) {
    if (c != ' ') digits.push_back(c);
  }
  double cycles = 0.0;
  // Blank columns leave the number of cycles at 0.0; only non-blank text that is not a number is
  // an error, and it goes through the diagnostics rather than the report file.
  if (!digits.empty() && !parse_real_token(digits, cycles)) {
    fail_with_input_error(
        in.diagnostics, kErrorBadNumber,
        {fmt::format("Problem:  The number of cycles \"{}\" in columns 15 to 20 of "
                     "the loading type line is not a number.",
                     digits),
         "Solution: Write the number of cycles in columns 15 to 20."});
  }
  options.numCycles = cycles;
}

void read_iteration_limit(InputContext& in) {
  std::string label;
  int32_t& limit = in.model.options.maxIterations;
  // A 16-character label is read and discarded before the limit; the stored value is then checked
  // against the inclusive range.
  read_values(in, {ListItem::text(label, 16), ListItem::integer(limit)});
  if (limit >= kMinIterations && limit <= kMaxIterations) return;
  const ErrorText report = in.report();
  report.line("***** Input Data Error No. 95 *****");
  report.line();
  report.line(fmt::format("Problem: Input value for iterations limit = {}{}",
                          default_integer(limit),
                          limit < kMinIterations ? " and is less than 30 iteractions"
                                                 : " and is more than 1,000 iteractions"));
  report.line("Solution:  Correct input value to be between 30 and 1000 iterations.");
  report.blank_lines(2);
  in.fail(kErrorOptions);
}

// Writes the same framed block first to the message file and then to the report file, so both hold
// the error before the run ends with the given error number.
[[noreturn]] void fail_tolerance(InputContext& in, int number, std::string_view problem,
                                 std::string_view recommendation) {
  for (const ErrorText& file : {in.message_errors(), in.report()}) {
    file.line();
    file.line(fmt::format("**** Input Data Error No. {} ****", number));
    file.line();
    file.line(problem);
    file.line(recommendation);
    file.line();
  }
  in.fail(number);
}

// This must run after both the unit system and the tolerance have been read. A unit system for
// which tolerance_limits gives no limits skips the check, and every system with limits other than
// US customary gets the metric wording.
void check_tolerance(InputContext& in) {
  const double tolerance = in.model.options.convergenceTolerance;
  const std::optional<ToleranceLimits> limits = tolerance_limits(in.model.options.unitSystem);
  if (!limits) return;
  const bool us = in.model.options.unitSystem == kUsCustomary;
  const std::string_view advice =
      us ? "The recommended value for convergence tolerance is 0.00001 inches."
         : "The recommended value for convergence tolerance is 2.54E-7 meters.";
  // The lower bound is checked first; a failure ends the run, so at most one tolerance error is
  // written.
  if (tolerance < limits->least) {
    fail_tolerance(
        in, limits->tooSmallError,
        us ? "Input value for convergence tolerance is too small (less than 1E-10 inches)."
           : "Input value for convergence tolerance is too small (less than 2.5E-12 meters). ",
        advice);
  }
  if (tolerance > limits->most) {
    fail_tolerance(
        in, limits->tooLargeError,
        us ? "Input value for convergence tolerance is too large (more than 0.1 inches). "
           : "Input value of convergence tolerance too large (more than 2.54E-3 meters). ",
        advice);
  }
}

// The same two files as fail_tolerance, but with no blank line before the header or after the
// solution, and a blank line between problem and solution.
void fail_increments(InputContext& in, int number, std::string_view problem,
                     std::string_view solution) {
  for (const ErrorText& file : {in.message_errors(), in.report()}) {
    file.line(fmt::format("**** Input Data Error No. {} ****", number));
    file.line();
    file.line(problem);
    file.line();
    file.line(solution);
  }
  in.fail(number);
}

void read_increments(InputContext& in) {
  std::string label;
  int32_t& increments = in.model.options.numPileIncrements;
  read_values(in, {ListItem::text(label, 16), ListItem::integer(increments)});
  if (increments < kMinIncrements) {
    fail_increments(in, kErrorTooFewIncrements,
                    "Problem:  The number of pile increments is less than 40.",
                    "Solution: Increase the number of pile increments to more than 40, preferably "
                    "more than 100 increments.");
  }
  if (increments > kMaxIncrements) {
    fail_increments(in, kErrorTooManyIncrements,
                    "Problem:  The number of pile increments is more than 500.",
                    "Solution: Limit the number of pile increments to 500 or less.");
  }
}

// Both the label and the code are read as 11-character text items. The match is exact and
// case-sensitive, and the code is stored one-based: AASHTO is 1, ACI318 is 2, Eurocode2 is 3.
void read_interaction_code(InputContext& in) {
  std::string label, code;
  read_values(in, {ListItem::text(label, 11), ListItem::text(code, 11)});
  constexpr std::array<std::string_view, 3> kCodes = {"AASHTO", "ACI318", "Eurocode2"};
  for (size_t i = 0; i < kCodes.size(); ++i) {
    if (code == kCodes[i]) {
      in.model.options.interactionCode = static_cast<int32_t>(i + 1);
      return;
    }
  }
  in.report().line("INPUT ERROR - Unrecognized command for interaction code option");
  in.fail(kErrorOptions);
}

}  // namespace

// Each call takes the next line, so the lines must appear in exactly this order with none left
// out; the tolerance check sits between the tolerance and increments lines because it needs the
// unit system already stored.
void read_options_section(InputContext& in) {
  in.message.line("Reading analysis options");
  AnalysisOptions& options = in.model.options;
  read_unit_system(in);
  options.useLrfd =
      flag_option(in, "UseLRFD", "INPUT ERROR - Unrecognized command for LRFD analysis option");
  options.computeStiffnessMatrix = flag_option(
      in, "ComputeKmatrix",
      "INPUT ERROR - Unrecognized command for compute pile-head stiffness matrix option");
  options.useTipShear =
      flag_option(in, "UseTipShear", "INPUT ERROR - Unrecognized command for tip shear option");
  // This option alone puts a blank line after its error text.
  options.useSoilMovement =
      flag_option(in, "UseSoilMovement",
                  "INPUT ERROR - Unrecognized command for soil movement option", true, true);
  options.usePyModifiers = flag_option(
      in, "UsePYModifiers", "INPUT ERROR - Unrecognized command for use of p-y modifiers option");
  // The EI-only choice is not stored in the options; it is held here and passed to
  // apply_option_switches once every other option is set.
  const int32_t eiOnly =
      flag_option(in, "ComputeEIOnly",
                  "INPUT ERROR - Unrecognized command for compute nonlinear EI only option");
  read_loading_type(in);
  read_iteration_limit(in);
  std::string label;
  // The deflection limit and tolerance lines use the same label-then-value layout, and the label
  // is discarded each time.
  read_values(in, {ListItem::text(label, 16), ListItem::real(options.maxAllowableDeflection)});
  read_values(in, {ListItem::text(label, 16), ListItem::real(options.convergenceTolerance)});
  check_tolerance(in);
  read_increments(in);
  options.printSummaryOnly = flag_option(
      in, "PrintSummaryOnly", "INPUT ERROR - Unrecognized command for print summary only option");
  read_values(in, {ListItem::text(label, 16), ListItem::integer(options.printingIncrement)});
  options.printPyCurves = flag_option(
      in, "PrintPYCurves", "INPUT ERROR - Unrecognized command for p-y curve output depths option");
  // This error text has no blank line before it.
  options.computeInteraction =
      flag_option(in, "ComputeInteraction",
                  "INPUT ERROR - Unrecognized command for compute interaction option", false);
  // The interaction code line is read only when ComputeInteraction is YES, so with NO the file
  // must omit it.
  if (is_set(options.computeInteraction)) read_interaction_code(in);
  apply_option_switches(in.model, is_set(eiOnly));
}

}  // namespace korva
