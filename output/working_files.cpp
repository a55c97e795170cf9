#include "output/working_files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "output/run_diagnostics.hpp"
#include "output/run_messages.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"
#include "text/bounded_read.hpp"

namespace korva {

namespace {

constexpr size_t kNameLength = 256;

// Texts of errors met before the message file is open go to the standard error stream: the
// library has no other place that is sure to exist and that the caller does not own.
void write_early_error(int number, std::string_view text, bool leadingBlankLines = true) {
  fmt::print(stderr, "{}**** Runtime Error No. {} ****\n\n{}\n", leadingBlankLines ? "\n\n" : "",
             number, text);
}

[[noreturn]] void fail_early(Run& run, int number, std::string_view text,
                             bool leadingBlankLines = true) {
  write_early_error(number, text, leadingBlankLines);
  run.errorText = fmt::format("**** Runtime Error No. {} ****\n\n{}", number, text);
  RunDiagnostics(run).fail_runtime(number);
}

constexpr std::array<std::string_view, 4> kCorruptNameTexts = {
    "The name of the input data file is corrupted.",
    "The name of the output report file is corrupted.",
    "The name of the plot output file is corrupted.",
    "Name of runtime message file is corrupted",
};

constexpr std::array<std::string_view, 4> kBlankNameTexts = {
    "Input data filename information corrupted. No analysis performed.",
    "Output filename information is corrupted. No analysis performed.",
    "Plot output filename information is corrupted. No analysis performed.",
    "Run message filename information is corrupted. No analysis performed.",
};

constexpr std::array<std::string_view, 4> kFileDescriptions = {
    "input data file", "output report file", "plot output file", "runtime message file"};

// Runtime error 18 (not openable) is this engine's own: the name is valid but the file cannot
// be opened or created, so the run stops before anything is analysed.
[[noreturn]] void fail_unopenable(Run& run, int which) {
  const auto& name = run.files.names[static_cast<size_t>(which)];
  fail_early(run, 18,
             fmt::format("The {} {} cannot be opened.",
                         kFileDescriptions[static_cast<size_t>(which)], name));
}

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

void read_control_file(Run& run) {
  std::ifstream control("NAMES.DAT");
  if (!control) fail_early(run, 2, "Contents of file NAMES.DAT is corrupted.");
  for (size_t i = 0; i < run.files.names.size(); ++i) {
    std::string line;
    if (!std::getline(control, line))
      fail_early(run, 3 + static_cast<int>(i), kCorruptNameTexts[i]);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    run.files.names[i] = cut_and_trimmed(line, kNameLength);
  }
}

namespace {

void check_file_names(Run& run) {
  const auto& names = run.files.names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) fail_early(run, 17, kBlankNameTexts[i], false);
  }
}

// Input error 25: an input file without a single byte.
void reject_empty_input(Run& run, std::string_view content) {
  if (content.empty()) {
    TextFile& message = run.files.message;
    message.blank_lines(2);
    message.line("**** Input Data Error No. 25 ****");
    message.line();
    message.line("Size of input data file is 0 bytes.  No analysis performed.");
    message.line();
    RunDiagnostics(run).fail_input(25);
  }
}

// Input error 40: an input larger than the largest a run reads, refused before it is read.
void reject_oversized_input(Run& run, std::string_view content) {
  if (!input_too_large(content)) return;
  for (TextFile* file : {&run.files.report, &run.files.message}) {
    file->blank_lines(2);
    file->line(fmt::format("**** Input Data Error No. {} ****", kInputTooLargeError));
    file->line();
    file->line(kInputTooLargeProblem);
    file->line(kInputTooLargeSolution);
    file->line();
  }
  RunDiagnostics(run).fail_input(kInputTooLargeError);
}

// The text the input file holds, or nothing for an input too large to be read.
std::string_view readable_part(std::string_view content) {
  return input_too_large(content) ? std::string_view() : content;
}

// Where an input stops being text: its line (1-based) and what is found there; line 0 when the
// whole input is text.
struct NotText {
  size_t line = 0;
  std::string what;
};

// Length of the UTF-8 sequence that starts at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and code points above U+10FFFF included).
size_t utf8_sequence_length(std::string_view text, size_t at) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0 || at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

// Text is UTF-8 (plain ASCII included) without control characters other than the tab and the
// line ends.
NotText find_non_text(std::string_view content) {
  size_t line = 1;
  for (size_t at = 0; at < content.size();) {
    const auto c = static_cast<unsigned char>(content[at]);
    if (c == '\n') ++line;
    if (c >= 0x80) {
      const size_t length = utf8_sequence_length(content, at);
      if (length == 0) return {line, fmt::format("a byte that is not UTF-8 text (code {})", c)};
      at += length;
      continue;
    }
    if (c == 0) return {line, "a NUL byte (code 0)"};
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
      return {line, fmt::format("a control character (code {})", c)};
    }
    ++at;
  }
  return {};
}

// Input error 97 is this engine's own: an input that is not text (a binary file, a word
// processor's document, text in an encoding other than UTF-8) is refused before it is read, so
// that no byte of it reaches the report.
void reject_non_text_input(Run& run, std::string_view content) {
  const NotText found = find_non_text(content);
  if (found.line == 0) return;
  for (TextFile* file : {&run.files.report, &run.files.message}) {
    file->blank_lines(2);
    file->line("**** Input Data Error No. 97 ****");
    file->line();
    file->line(fmt::format("Problem:  The input data file is not a text file: line {} holds {}.",
                           found.line, found.what));
    file->line(
        "Solution: Give the input as a text file in UTF-8 or plain ASCII (the keyword format, an "
        "older format or a JSON model document), saved as plain text.");
    file->line();
  }
  RunDiagnostics(run).fail_input(97);
}

}  // namespace

void open_working_files(Run& run) {
  check_file_names(run);
  std::string content;
  if (!read_file_bounded(run.files.names[kInputFile], content)) fail_unopenable(run, kInputFile);
  open_working_files(run, content);
}

void open_working_files(Run& run, std::string_view content) {
  const auto& names = run.files.names;
  check_file_names(run);
  run.files.input.load(readable_part(content));
  if (!run.files.report.open(names[kReportFile])) {
    fail_unopenable(run, kReportFile);
  }
  run.reportOpened = true;
  if (!run.files.plot.open(names[kPlotFile])) fail_unopenable(run, kPlotFile);
  if (!run.files.message.open(names[kMessageFile])) {
    fail_unopenable(run, kMessageFile);
  }
  reject_oversized_input(run, content);
  reject_empty_input(run, content);
  reject_non_text_input(run, content);
}

void open_working_files_in_memory(Run& run, std::string_view content) {
  check_file_names(run);
  run.files.input.load(readable_part(content));
  run.files.report.open_in_memory();
  run.reportOpened = true;
  run.files.plot.open_in_memory();
  run.files.message.open_in_memory();
  reject_oversized_input(run, content);
  reject_empty_input(run, content);
  reject_non_text_input(run, content);
}

namespace {

// A full path split as the report's file list prints it.
struct PathParts {
  std::string drive, directory, baseName, extension;
};

// Whether every component of `name` is an ordinary name (not empty, "." or ".."), so that the
// path splits at its slashes exactly as the filesystem library splits it.
bool plain_path(std::string_view name) {
  if (name.empty() || name.back() == '/') return false;
  size_t start = name.front() == '/' ? 1 : 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// The parts of a plain absolute path, by its last slash and the last dot of its file name (a
// leading dot starts a name rather than an extension).
PathParts split_plain_path(std::string_view full) {
  const size_t slash = full.rfind('/');
  PathParts parts;
  parts.directory = std::string(full.substr(0, std::max<size_t>(slash, 1)));
  if (parts.directory.back() != '/') parts.directory += '/';
  parts.directory = parts.directory.substr(0, kNameLength);
  const std::string_view file = full.substr(slash + 1);
  const size_t dot = file.rfind('.');
  const bool extension = dot != std::string_view::npos && dot != 0;
  parts.baseName =
      std::string(file.substr(0, extension ? dot : file.size())).substr(0, kNameLength);
  if (extension) parts.extension = std::string(file.substr(dot, 5));
  return parts;
}

std::filesystem::path working_directory() {
  std::error_code error;
  auto cwd = std::filesystem::current_path(error);
  return error ? std::filesystem::path() : cwd;
}

// The working directory, asked of the system once and only when a relative name needs it.
class WorkingDirectory {
 public:
  const std::filesystem::path& get() {
    if (!known_) {
      path_ = working_directory();
      known_ = true;
    }
    return path_;
  }

 private:
  std::filesystem::path path_;
  bool known_ = false;
};

// The parts of `name` made absolute against the working directory (empty when it could not be
// found, which leaves a relative name without parts).
PathParts split_path(const std::string& name, WorkingDirectory& workingDirectory) {
  const std::string_view trimmed = trim_right(name);
  if (plain_path(trimmed)) {
    if (trimmed.front() == '/') return split_plain_path(trimmed);
    const std::filesystem::path& cwd = workingDirectory.get();
    if (!cwd.empty() && plain_path(cwd.native()) && cwd.native().front() == '/') {
      return split_plain_path(cwd.native() + "/" + std::string(trimmed));
    }
  }
  std::filesystem::path full(trimmed);
  if (full.empty()) return {};
  if (!full.is_absolute()) {
    const std::filesystem::path& cwd = workingDirectory.get();
    if (cwd.empty()) return {};
    full = cwd / full;
  }
  PathParts parts;
  parts.drive = full.root_name().string().substr(0, 3);
  std::string directory = full.parent_path().string();
  if (directory.size() > parts.drive.size()) directory.erase(0, parts.drive.size());
  if (directory.empty() || directory.back() != '/') directory += '/';
  parts.directory = directory.substr(0, kNameLength);
  parts.baseName = full.stem().string().substr(0, kNameLength);
  parts.extension = full.extension().string().substr(0, 5);
  return parts;
}

}  // namespace

void write_report_header(Run& run) {
  TextFile& report = run.files.report;
  const std::string equals(80, '='), dashes(80, '-'), margin(15, ' ');
  report.line(equals);
  report.line();
  report.line(margin + "    Korva Plus for Windows, Version 6 " + run.versionText);
  report.line();
  report.line(margin + " Analysis of Individual Piles and Drilled Shafts ");
  report.line(margin + "Subjected to Lateral Loading Using the p-y Method");
  report.line();
  report.line(equals);
  report.line();
  report.line(dashes);
  report.line(std::string(28, ' ') + "Files Used for Analysis");
  report.line(dashes);
  report.line();
  const auto& names = run.files.names;
  // Relative names are made absolute against the working directory, asked for at most once.
  WorkingDirectory cwd;
  const PathParts input = split_path(names[kInputFile], cwd);
  report.line("Path to file locations:        " + input.drive + input.directory);
  const auto file_name = [&cwd](const std::string& name) {
    const PathParts parts = split_path(name, cwd);
    return parts.baseName + parts.extension;
  };
  report.line("Name of input data file:       " + input.baseName + input.extension);
  report.line("Name of output report file:    " + file_name(names[kReportFile]));
  report.line("Name of plot output file:      " + file_name(names[kPlotFile]));
  report.line("Name of runtime messeage file: " + file_name(names[kMessageFile]));
  report.line();
  report.line(dashes);
  report.line(std::string(27, ' ') + "Date and Time of Analysis");
  report.line(dashes);
  report.line();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  // The reentrant form: runs on several threads at once must not share a result buffer.
  std::tm local{};
  localtime_r(&now, &local);
  report.line(fmt::format("{}Date:  {} {}, {:4d}     Time:  {:2d}:{:02d}:{:02d}", margin,
                          kMonthNames[static_cast<size_t>(local.tm_mon)],
                          default_integer(local.tm_mday), local.tm_year + 1900, local.tm_hour,
                          local.tm_min, local.tm_sec));
}

}  // namespace korva
