// Whole runs of the engine: the report header, the control file and working files, the OPTIONS
// section and the way a run ends.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "run/run.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::contains_block;
using testing::EngineRun;
using testing::read_file;
using testing::ScratchDir;
using testing::split_lines;
using testing::write_file;

// "               Date:  December           12, 2026     Time:  14:05:09"
bool is_date_line(const std::string& line) {
  // Month names are matched with a trailing blank, so each entry must be followed by exactly one
  // space before the twelve day columns.
  static const std::vector<std::string> months = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
  // Fifteen blanks then "Date:  "; a line indented any other way is rejected before any month is
  // tried.
  const std::string prefix = std::string(15, ' ') + "Date:  ";
  if (!line.starts_with(prefix)) return false;
  const std::string rest = line.substr(prefix.size());
  for (const auto& month : months) {
    if (!rest.starts_with(month + " ")) continue;
    // For the example line above, tail starts at the right-aligned day "          12".
    const std::string tail =
        rest.substr(month.size() + 1);  // day (12 columns), ", yyyy     Time:  hh:mm:ss"
    // The tail must be exactly 38 characters: 12 day columns, ", " (2), the year (4), "     Time:
    // " (5 + 7 = 12) and "hh:mm:ss" (8).
    if (tail.size() != 12 + 2 + 4 + 5 + 7 + 8) return false;
    const std::string day = tail.substr(0, 12);
    // The time begins after 12 + 2 + 4 + 12 = 30 characters of the tail.
    const std::string time = tail.substr(30);
    // The day must be blanks and digits with its last column non-blank, so it is right-aligned;
    // the year is only measured, and the time is checked only for colons at positions 2 and 5.
    return day.find_first_not_of(" 0123456789") == std::string::npos && day[11] != ' ' &&
           tail.substr(12, 2) == ", " && tail.substr(18, 12) == "     Time:  " && time[2] == ':' &&
           time[5] == ':';
  }
  // No month name matched.
  return false;
}

// The OPTIONS lines of a valid US customary input, one entry per line.
std::vector<std::string> options_lines() {
  // Tests below replace entries by index: 0 Units, 7 Loading, 8 MaxIter, 9 MaxDefl, 10 Tolerance,
  // 11 Increments, 12 PrintSummaryOnly, 14 PrintPYCurves, 15 ComputeInteraction.
  return {"Units USCS",          "UseLRFD NO",        "ComputeKmatrix NO", "UseTipShear NO",
          "UseSoilMovement NO",  "UsePYModifiers NO", "ComputeEIOnly NO",  "Loading STATIC     0",
          "MaxIter 100",         "MaxDefl 100.0",     "Tolerance 0.00001", "Increments 100",
          "PrintSummaryOnly NO", "PrintInc 1",        "PrintPYCurves NO",  "ComputeInteraction NO"};
}

// One elastic pipe section in one soil layer: the least the listing of the input accepts.
const std::string kPileAndSoil =
    "SECTIONS\n1\n1\n11\n60.0\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n36.91\n36.91\n2549.4\n"
    "2549.4\nSOIL LAYERS\n1\n17, 0.0, 70.0\n";

// Builds the header, a TITLE section of one title line and four blank lines, the OPTIONS lines in
// the given order, then `after`; by default `after` is the pile, the soil and END.
std::string input_with_options(const std::vector<std::string>& options,
                               const std::string& after = kPileAndSoil + "END\n") {
  std::string text = "KORVAP6\nTITLE\nA test pile\n\n\n\n\nOPTIONS\n";
  for (const auto& line : options) text += line + "\n";
  return text + after;
}

// Compares the first 24 report lines exactly, except the date line, and checks the closing lines
// of the report and the message file and the first two plot records.
TEST(ReportHeader, BannerFilesAndDateSections) {
  EngineRun engine;
  const auto out = engine.analyse(input_with_options(options_lines()));
  ASSERT_EQ(out.status, 0);
  std::vector<std::string> lines = out.reportLines();
  ASSERT_GE(lines.size(), 24U);
  EXPECT_TRUE(is_date_line(lines[23])) << lines[23];
  lines[23] = "<date>";
  // The report prints the run directory as an absolute path ending in a slash.
  const std::string dir = std::filesystem::absolute(engine.dir()).string() + "/";
  const std::vector<std::string> expected = {
      std::string(80, '='),
      "",
      "                   Korva Plus for Windows, Version 6 (6.0.26)",
      "",
      "                Analysis of Individual Piles and Drilled Shafts ",
      "               Subjected to Lateral Loading Using the p-y Method",
      "",
      std::string(80, '='),
      "",
      std::string(80, '-'),
      "                            Files Used for Analysis",
      std::string(80, '-'),
      "",
      "Path to file locations:        " + dir,
      "Name of input data file:       case.inp",
      "Name of output report file:    case.out",
      "Name of plot output file:      case.plt",
      "Name of runtime messeage file: case.msg",
      "",
      std::string(80, '-'),
      "                           Date and Time of Analysis",
      std::string(80, '-'),
      "",
      "<date>",
  };
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 24), expected);
  // The report ends with a blank line, the normal-end sentence (with its trailing blank) and one
  // more blank line.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"", "The analysis ended normally. ", ""}));
  const auto messages = out.messageLines();
  ASSERT_GE(messages.size(), 5U);
  EXPECT_EQ(messages.front(), "Reading title data");
  const auto read = std::find(messages.begin(), messages.end(), "Input of data completed");
  const auto begun = std::find(messages.begin(), messages.end(), "Output of input data begun");
  const auto completed =
      std::find(messages.begin(), messages.end(), "Output of input data completed");
  // The three progress messages must appear in this order and all be present; a missing one would
  // be `end` and break the ordering.
  EXPECT_TRUE(read < begun && begun < completed && completed < messages.end());
  EXPECT_EQ(std::vector<std::string>(messages.end() - 3, messages.end()),
            (std::vector<std::string>{"", "The analysis ended normally. ", ""}));
  const auto plot = out.plotLines();
  ASSERT_GE(plot.size(), 2U);
  // Each plot header record is padded to 80 columns before its "Line n :" label: 20 columns of
  // fields plus 60 blanks.
  EXPECT_EQ(plot[0],
            "    3    1    0    0" + std::string(60, ' ') + "Line 1 : ICOM, IUNITS, KYL, KXX");
  EXPECT_EQ(plot[1], "    1" + std::string(75, ' ') + "Line 2 : Total number of sections");
}

// Runs KGO of the shared library in `dir` (where NAMES.DAT is looked for).
class LibraryInDir {
 public:
  // The library is opened before the working directory changes, so a relative library path still
  // resolves from the starting directory; the previous directory is saved first so the destructor
  // can return to it.
  explicit LibraryInDir(const std::filesystem::path& dir)
      : previous_(std::filesystem::current_path()) {
    handle_ = dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    // The current directory is process-wide, so every NAMES.DAT lookup during the object's life
    // happens in `dir`.
    std::filesystem::current_path(dir);
  }
  ~LibraryInDir() {
    // The directory is restored before the library is closed.
    std::filesystem::current_path(previous_);
    if (handle_ != nullptr) dlclose(handle_);
  }
  // Looks up the entry point on each call; if it is not found the test fails and -1 is returned in
  // place of a status.
  int32_t kgo(int32_t code) {
    using Entry = int32_t (*)(int32_t);
    const auto entry = reinterpret_cast<Entry>(dlsym(handle_, "KGO"));
    EXPECT_NE(entry, nullptr);
    return entry == nullptr ? -1 : entry(code);
  }

 private:
  std::filesystem::path previous_;
  void* handle_ = nullptr;
};

// Interface codes other than 6026 (here 6025 and 0) return 99 and create neither the report nor
// the message file; 6026 runs the analysis and writes them.
TEST(EntryPoint, WrongInterfaceCodeTouchesNoFile) {
  ScratchDir dir;
  write_file(dir.path() / "NAMES.DAT", "in.dat\nout.txt\nplot.txt\nmsg.txt\n");
  write_file(dir.path() / "in.dat", input_with_options(options_lines()));
  LibraryInDir library(dir.path());
  EXPECT_EQ(library.kgo(6025), 99);
  EXPECT_EQ(library.kgo(0), 99);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "msg.txt"));
  EXPECT_EQ(library.kgo(6026), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out.txt"));
  // A second call in the same process runs the analysis again from the start.
  EXPECT_EQ(library.kgo(6026), 0);
  // After the second run the message file starts again with the first progress message.
  EXPECT_EQ(split_lines(read_file(dir.path() / "msg.txt")).front(), "Reading title data");
}

// One NAMES.DAT content and the status and stderr text it must produce.
struct ControlFileCase {
  const char* name;
  const char* namesDat;  // nullptr: no NAMES.DAT at all
  // 200 plus the runtime error number, e.g. runtime error 17 gives 217.
  int32_t status;
  const char* stderrText;
};

class ControlFile : public ::testing::TestWithParam<ControlFileCase> {};

TEST_P(ControlFile, EndsTheRunWithItsRuntimeError) {
  const auto& c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // Under LeakSanitizer these two runs pass, but the sanitizer's own leak check at exit then
  // crashes on a thread-local block of the loaded library whose range it recorded wrongly
  // ("Tracer caught signal 11"). The optimised build runs them.
  if (std::string_view(c.name) == "Missing" || std::string_view(c.name) == "ReportNotCreatable") {
    GTEST_SKIP() << "LeakSanitizer fails at exit after this run of the loaded library";
  }
#endif
  // in.dat is always a valid input, so each failure comes from the control file alone.
  ScratchDir dir;
  if (c.namesDat != nullptr) write_file(dir.path() / "NAMES.DAT", c.namesDat);
  write_file(dir.path() / "in.dat", input_with_options(options_lines()));
  LibraryInDir library(dir.path());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(library.kgo(6026), c.status);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Only a substring is required, so the case text may be one line of a longer message.
  EXPECT_NE(err.find(c.stderrText), std::string::npos) << err;
}

// Missing or short control files give 202 to 206 according to the first absent name; a name line
// present but blank (even only blanks) gives 217; a named input or report that cannot be opened
// gives 218. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Errors, ControlFile,
    ::testing::Values(
        ControlFileCase{
            "Missing", nullptr, 202,
            "**** Runtime Error No. 2 ****\n\nContents of file NAMES.DAT is corrupted."},
        ControlFileCase{
            "Empty", "", 203,
            "**** Runtime Error No. 3 ****\n\nThe name of the input data file is corrupted."},
        ControlFileCase{"OneLine", "in.dat\n", 204,
                        "The name of the output report file is corrupted."},
        ControlFileCase{"TwoLines", "in.dat\nout.txt\n", 205,
                        "The name of the plot output file is corrupted."},
        ControlFileCase{
            "ThreeLines", "in.dat\nout.txt\nplot.txt\n", 206,
            "**** Runtime Error No. 6 ****\n\nName of runtime message file is corrupted"},
        ControlFileCase{"BlankInput", "  \nout.txt\nplot.txt\nmsg.txt\n", 217,
                        "**** Runtime Error No. 17 ****\n\nInput data filename information "
                        "corrupted. No analysis performed."},
        ControlFileCase{"BlankReport", "in.dat\n\nplot.txt\nmsg.txt\n", 217,
                        "Output filename information is corrupted. No analysis performed."},
        ControlFileCase{"BlankPlot", "in.dat\nout.txt\n \nmsg.txt\n", 217,
                        "Plot output filename information is corrupted. No analysis performed."},
        ControlFileCase{"BlankMessage", "in.dat\nout.txt\nplot.txt\n\n", 217,
                        "Run message filename information is corrupted. No analysis performed."},
        ControlFileCase{
            "InputMissing", "none.dat\nout.txt\nplot.txt\nmsg.txt\n", 218,
            "**** Runtime Error No. 18 ****\n\nThe input data file none.dat cannot be opened."},
        ControlFileCase{"ReportNotCreatable", "in.dat\nno/such/dir/out.txt\nplot.txt\nmsg.txt\n",
                        218, "The output report file no/such/dir/out.txt cannot be opened."}),
    [](const auto& info) { return std::string(info.param.name); });

// Status 125 is 100 plus input error 25; the message file and the report word the same error
// differently and both are checked.
TEST(WorkingFiles, EmptyInputFileIsInputError25) {
  EngineRun engine;
  const auto out = engine.analyse("");
  // An empty input gives 125, 100 plus input error 25.
  EXPECT_EQ(out.status, 125);
  EXPECT_TRUE(contains_block(out.messageLines(),
                             {"", "", "**** Input Data Error No. 25 ****", "",
                              "Size of input data file is 0 bytes.  No analysis performed.", "", "",
                              "The analysis ended due to an input error. ", ""}));
  EXPECT_EQ(out.reportLines(),
            (std::vector<std::string>{
                "", "", "Korva ended prematurely due to input error number INP00025", "",
                "**** Input Data Error No. 25 ****", "",
                "Length of input file is 0 bytes.  No analysis can be performed.", "",
                "The analysis ended due to an input error. ", ""}));
}

// The smallest complete input, and the plot file of its run from a regular file.
struct MinimalRun {
  // Members initialise in declaration order, so `input` is read before `plot` is computed from it;
  // `plot` is the reference result for the tests below.
  std::string input = read_file(std::string(KORVA_SOURCE_DIR) + "/examples/minimal_pile.inp");
  std::string plot = EngineRun().analyse(input).plot;
};

// The padded input must give exactly the same plot file as the unpadded one.
TEST(WorkingFiles, InputLongerThanOneReadIsReadWhole) {
  const MinimalRun minimal;
  ASSERT_FALSE(minimal.plot.empty());
  // Blanks after the modulus push the rest of the pile's data, and the soil, beyond the first
  // 64 KiB of the file.
  std::string input = minimal.input;
  const size_t modulus = input.find("29000000.0\n");
  ASSERT_NE(modulus, std::string::npos);
  // "29000000.0" is 10 characters, so the 70000 blanks go on the same line after the number,
  // before its newline.
  input.insert(modulus + 10, std::string(70000, ' '));
  EngineRun engine;
  const auto out = engine.analyse(input);
  EXPECT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.plot, minimal.plot);
}

TEST(WorkingFiles, InputFromAPipeIsReadToItsEnd) {
  const MinimalRun minimal;
  EngineRun engine;
  const auto fifo = engine.dir() / "input.fifo";
  // Fails the test if the FIFO cannot be created in the run directory.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The text arrives in two parts, so that the first read gets less than the whole input. The
  // writer opens the pipe for reading too, so that its opening never waits for the engine's.
  std::thread writer([&] {
    // Opening read-write means this open does not wait for the engine to open its end.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    const size_t half = minimal.input.size() / 2;
    EXPECT_EQ(::write(fd, minimal.input.data(), half), static_cast<ssize_t>(half));
    // The pause is meant to let the engine's first read return only the first half.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const size_t rest = minimal.input.size() - half;
    EXPECT_EQ(::write(fd, minimal.input.data() + half, rest), static_cast<ssize_t>(rest));
    ::close(fd);
  });
  // The engine reads the FIFO by path; the writer is joined only after the analysis returns, since
  // the engine needs the second half to finish.
  const auto out = engine.analyse_file(fifo);
  writer.join();
  EXPECT_EQ(out.status, 0) << out.message;
  EXPECT_EQ(out.plot, minimal.plot);
}

// One OPTIONS line replaced: the run ends with `status` and the report holds `block`.
struct OptionsCase {
  const char* name;
  // The options_lines() entry that `replacement` takes the place of.
  size_t line;  // 0-based index into options_lines()
  const char* replacement;
  // 100 plus the input error number, e.g. 195 for error 95.
  int32_t status;
  std::vector<std::string> block;
};

class OptionsErrors : public ::testing::TestWithParam<OptionsCase> {};

// Besides the case's own block, every input error also prints the error key and the input-error
// ending.
TEST_P(OptionsErrors, ReportTextKeyAndReturnValue) {
  const auto& c = GetParam();
  auto options = options_lines();
  options[c.line] = c.replacement;
  EngineRun engine;
  const auto out = engine.analyse(input_with_options(options));
  EXPECT_EQ(out.status, c.status);
  EXPECT_TRUE(contains_block(out.reportLines(), c.block)) << out.report;
  // The key is "INP000" followed by the status minus 100, e.g. 195 gives "INP00095"; this form
  // assumes a two-digit error number.
  EXPECT_TRUE(contains_block(
      out.reportLines(), {"", "",
                          std::string("Korva ended prematurely due to input error number INP000") +
                              std::to_string(c.status - 100)}));
  EXPECT_TRUE(
      contains_block(out.reportLines(), {"", "The analysis ended due to an input error. ", ""}));
}

// Heading printed by the dispatcher (status 199) for a line it does not accept.
const std::string kUnrecognized = "The following line is unrecognized or is out-of-order";

INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsErrors,
    ::testing::Values(
        OptionsCase{"LowerCaseUnits",
                    0,
                    "Units si",
                    199,
                    {"***** INPUT ERROR *****", "", kUnrecognized, "",
                     "Units si" + std::string(248, ' '), "", ""}},
        OptionsCase{"Lrfd",
                    1,
                    "UseLRFD yes",
                    195,
                    {"", "INPUT ERROR - Unrecognized command for LRFD analysis option"}},
        OptionsCase{
            "Kmatrix",
            2,
            "ComputeKmatrix",
            195,
            {"",
             "INPUT ERROR - Unrecognized command for compute pile-head stiffness matrix option"}},
        OptionsCase{"TipShear",
                    3,
                    "UseTipShear  NO",
                    195,
                    {"", "INPUT ERROR - Unrecognized command for tip shear option"}},
        OptionsCase{"SoilMovement",
                    4,
                    "UseSoilMovement",
                    195,
                    {"", "INPUT ERROR - Unrecognized command for soil movement option", ""}},
        OptionsCase{"PyModifiers",
                    5,
                    "UsePYModifiers MAYBE",
                    195,
                    {"", "INPUT ERROR - Unrecognized command for use of p-y modifiers option"}},
        OptionsCase{
            "EiOnly",
            6,
            "ComputeEIOnly",
            195,
            {"", "INPUT ERROR - Unrecognized command for compute nonlinear EI only option"}},
        // "STATIC" must stand in columns 9 to 14
        OptionsCase{"StaticOutOfColumns",
                    7,
                    "Load STATIC",
                    195,
                    {"INPUT ERROR - Unrecognized command for loading type option"}},
        OptionsCase{
            "Iterations29",
            8,
            "MaxIter 29",
            195,
            {"***** Input Data Error No. 95 *****", "",
             "Problem: Input value for iterations limit =           29 and is less than 30 "
             "iteractions",
             "Solution:  Correct input value to be between 30 and 1000 iterations.", "", ""}},
        OptionsCase{"Iterations1001",
                    8,
                    "MaxIter 1001",
                    195,
                    {"Problem: Input value for iterations limit =         1001 and is more than "
                     "1,000 iteractions"}},
        OptionsCase{"ToleranceTooSmall",
                    10,
                    "Tolerance 1.0E-11",
                    165,
                    {"", "**** Input Data Error No. 65 ****", "",
                     "Input value for convergence tolerance is too small (less than 1E-10 inches).",
                     "The recommended value for convergence tolerance is 0.00001 inches.", ""}},
        OptionsCase{"ToleranceTooLarge",
                    10,
                    "Tolerance 0.10001",
                    166,
                    {"", "**** Input Data Error No. 66 ****", "",
                     "Input value for convergence tolerance is too large (more than 0.1 inches). ",
                     "The recommended value for convergence tolerance is 0.00001 inches.", ""}},
        OptionsCase{"Increments39",
                    11,
                    "Increments 39",
                    155,
                    {"**** Input Data Error No. 55 ****", "",
                     "Problem:  The number of pile increments is less than 40.", "",
                     "Solution: Increase the number of pile increments to more than 40, preferably "
                     "more than 100 increments."}},
        OptionsCase{"Increments501",
                    11,
                    "Increments 501",
                    156,
                    {"**** Input Data Error No. 56 ****", "",
                     "Problem:  The number of pile increments is more than 500.", "",
                     "Solution: Limit the number of pile increments to 500 or less."}},
        OptionsCase{"SummaryOnly",
                    12,
                    "PrintSummaryOnly Y",
                    195,
                    {"", "INPUT ERROR - Unrecognized command for print summary only option"}},
        OptionsCase{"PyCurves",
                    14,
                    "PrintPYCurves",
                    195,
                    {"", "INPUT ERROR - Unrecognized command for p-y curve output depths option"}},
        OptionsCase{"Interaction",
                    15,
                    "ComputeInteraction",
                    195,
                    {"INPUT ERROR - Unrecognized command for compute interaction option"}},
        OptionsCase{
            "TextForNumber",
            8,
            "MaxIter many",
            181,
            {"", "**** Input Data Error No. 81 ****", "",
             "Problem:  The value \"many\" on line 17 of the input data file is not a number."}}),
    [](const auto& info) { return std::string(info.param.name); });

// The SI limits are checked through the message file: below 2.5E-12 m gives 167, above 2.54E-3 m
// gives 168, and exactly 2.54E-3 m (0.00254) is accepted with status 0.
TEST(OptionsErrors, SiToleranceLimits) {
  for (const auto& [tolerance, status, text] :
       std::vector<std::tuple<std::string, int32_t, std::string>>{
           {"1.0E-13", 167,
            "Input value for convergence tolerance is too small (less than 2.5E-12 meters). "},
           {"0.0026", 168,
            "Input value of convergence tolerance too large (more than 2.54E-3 meters). "},
           {"0.00254", 0, ""}}) {
    auto options = options_lines();
    options[0] = "Units SI";
    options[10] = "Tolerance " + tolerance;
    EngineRun engine;
    const auto out = engine.analyse(input_with_options(options));
    EXPECT_EQ(out.status, status) << tolerance;
    // An accepted value writes no error block, so only the failing values are searched for text.
    if (status != 0) {
      EXPECT_TRUE(contains_block(
          out.messageLines(),
          {text, "The recommended value for convergence tolerance is 2.54E-7 meters."}));
    }
  }
}

TEST(OptionsSection, AcceptedBoundariesAndForms) {
  struct Case {
    size_t line;
    const char* text;
  };
  // "LoadingsSTATIC" passes because its 8-letter label puts STATIC in columns 9 to 14; trailing
  // blanks after a keyword value are accepted too.
  const Case accepted[] = {{8, "MaxIter 30"},     {8, "MaxIter 1000"},
                           {11, "Increments 40"}, {11, "Increments 500"},
                           {10, "Tolerance 0.1"}, {7, "LoadingsSTATIC"},
                           {0, "Units GENERAL"},  {15, "ComputeInteraction NO   "}};
  for (const auto& c : accepted) {
    auto options = options_lines();
    options[c.line] = c.text;
    // With GENERAL units this test also sets a tolerance of -1 and still expects status 0.
    if (std::string(c.text) == "Units GENERAL") options[10] = "Tolerance -1";
    EngineRun engine;
    EXPECT_EQ(engine.analyse(input_with_options(options)).status, 0) << c.text;
  }
}

// Sets non-default values throughout OPTIONS and then reads each one back from the stored model.
TEST(OptionsSection, StoresEveryValue) {
  auto options = options_lines();
  options[0] = "Units SI";
  options[1] = "UseLRFD YES";
  options[5] = "UsePYModifiers YES";
  options[7] = "Loading CYCLIC   100";
  options[9] = "MaxDefl";  // the value on the line after its label
  // The value line inserted after "MaxDefl" shifts the later entries down by one, so Tolerance is
  // now at 11 and ComputeInteraction at 16.
  options.insert(options.begin() + 10, "2.5D0");
  // A comma after the label is accepted as a separator.
  options[11] = "Tolerance, 1.0E-5";
  options[16] = "ComputeInteraction YES";
  // The code line follows the last option, allowed only after "ComputeInteraction YES".
  options.push_back("Code ACI318");
  EngineRun engine;
  const auto out = engine.analyse(input_with_options(options));
  // The options are read in full; what the run does with them afterwards is another matter.
  ASSERT_FALSE(out.status >= 101 && out.status <= 199) << out.report;
  const AnalysisOptions& o = engine.run().model.options;
  EXPECT_EQ(o.unitSystem, kSi);
  EXPECT_EQ(o.useLrfd, kTrue);
  EXPECT_EQ(o.usePyModifiers, kTrue);
  EXPECT_EQ(engine.run().model.groupActionFactors.count, 1);
  EXPECT_EQ(o.cyclicLoading, kTrue);
  EXPECT_DOUBLE_EQ(o.numCycles, 100.0);
  EXPECT_DOUBLE_EQ(o.maxAllowableDeflection, 2.5);
  EXPECT_DOUBLE_EQ(o.convergenceTolerance, 1.0e-5);
  EXPECT_EQ(o.maxIterations, 100);
  EXPECT_EQ(o.numPileIncrements, 100);
  EXPECT_EQ(o.analysisKind, kBendingStiffnessThenLateral);
  EXPECT_EQ(o.computeInteraction, kTrue);
  EXPECT_EQ(o.interactionCode, kAci318);
}

TEST(OptionsSection, InteractionCodeLineOnlyAfterYes) {
  // With "ComputeInteraction NO" a following code line is met by the dispatcher.
  EngineRun engine;
  // Without YES the code line is read as an unknown section line, status 199.
  const auto out = engine.analyse(input_with_options(options_lines(), "Code AASHTO\nEND\n"));
  EXPECT_EQ(out.status, 199);
  auto options = options_lines();
  options[15] = "ComputeInteraction YES";
  options.push_back("Code Eurocode3");
  // After YES the code line is read as an option; the unknown code name gives 195.
  EXPECT_EQ(EngineRun().analyse(input_with_options(options)).status, 195);
}

TEST(InputFile, DispatcherRules) {
  struct Case {
    const char* text;
    int32_t status;
  };
  // Status 117 is reached only after a whole file is read; 180 marks a file that ends early,
  // whatever format the header chooses.
  const Case cases[] = {
      // An empty model is read; the listing of the input then finds no pile (input error 17).
      {"KORVAP6\nEND\n", 117},
      {"KORVAP6 trailing words\nEND\n", 117},  // the rest of line 1 is ignored
      {"KORVAP6\noptions\nEND\n", 199},        // keywords are case-sensitive
      {"KORVAP6\n OPTIONS\nEND\n", 199},       // and take no leading blanks
      {"KORVAP6\nTITLE\na\nb\n", 180},         // the file ends inside a section
      {"KORVAP6\n", 180},                      // the file ends before END
      {"  \n", 180},       // no header: the oldest format, which ends after its title line
      {"KORVAP5\n", 180},  // the previous format, which ends before its title line
  };
  for (const auto& c : cases) {
    EngineRun engine;
    EXPECT_EQ(engine.analyse(c.text).status, c.status) << c.text;
  }
  EngineRun engine;
  // For contrast, the full valid input runs to the end with status 0.
  EXPECT_EQ(engine.analyse(input_with_options(options_lines()).insert(8, "")).status, 0);
}

}  // namespace
}  // namespace korva
