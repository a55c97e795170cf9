// The korva command: file names, the line it prints and its exit status.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::read_file;
using testing::ScratchDir;
using testing::write_file;

struct CommandResult {
  int exitStatus;
  std::string output;
};

// Runs the korva binary in `cwd` through the shell. The binary path is quoted, but `arguments` is
// pasted in bare, so the shell splits it into words. `2>&1` merges standard error into `output`.
// `fgets` reads up to 255 bytes at a time, and appending each piece keeps longer lines whole.
CommandResult run_command(const std::string& arguments, const std::filesystem::path& cwd) {
  const std::string command =
      "cd '" + cwd.string() + "' && '" + KORVA_CLI_PATH + "' " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 256> buffer{};
  while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
    output += buffer.data();
  }
  // `pclose` returns a wait status, and `WEXITSTATUS` takes the program's exit code out of it.
  const int status = pipe == nullptr ? -1 : pclose(pipe);
  return {WEXITSTATUS(status), output};
}

// The example input is read once, at static initialisation, from the source tree; each test writes
// its own copy into a scratch folder.
const std::string kMinimalInput =
    std::string(read_file(std::string(KORVA_SOURCE_DIR) + "/examples/minimal_pile.inp"));

// With no `-o`, the report, plot and message files take the input's stem with `.out`, `.plt` and
// `.msg`, and land in the input's folder.
TEST(Cli, WritesOutputsBesideTheInputAndSaysWhere) {
  ScratchDir dir;
  write_file(dir.path() / "pile.dat", kMinimalInput);
  const auto result = run_command("pile.dat", dir.path());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output, "korva: the analysis ended normally; report: pile.out\n");
  for (const char* name : {"pile.out", "pile.plt", "pile.msg"}) {
    EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
  }
}

TEST(Cli, OutputDirectoryOption) {
  ScratchDir dir;
  write_file(dir.path() / "pile.dat", kMinimalInput);
  // The scratch folder starts empty, so `results` exists only if the command created it.
  const auto result = run_command("pile.dat -o results", dir.path());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "results" / "pile.out"));
}

// A failed run: its key, the input line it concerns and the error's text as the report has it.
TEST(Cli, FailedRunPrintsItsKeyLineAndText) {
  ScratchDir dir;
  // The trailing spaces after NONSENSE are absent from both expected echoes of the line, so the
  // command trims them. Exit status 1 marks a run that started and failed; status 2 marks a run
  // that never started.
  write_file(dir.path() / "bad.dat", "KORVAP6\nNONSENSE   \nEND\n");
  const auto result = run_command("bad.dat", dir.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output,
            "korva: the analysis failed with INP00099; see bad.out\n"
            "line 2 of bad.dat: NONSENSE\n"
            "  ***** INPUT ERROR *****\n"
            "\n"
            "  The following line is unrecognized or is out-of-order\n"
            "\n"
            "  NONSENSE\n");
}

TEST(Cli, MisspeltHeaderIsNamed) {
  ScratchDir dir;
  std::string text = kMinimalInput;
  // Overwrites the file's first seven characters, which the expected text names as the header
  // `KORVAP6`, with a near miss.
  text.replace(0, 7, "KORVA6");
  write_file(dir.path() / "pile.inp", text);
  const auto result = run_command("pile.inp", dir.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.output.find(
                "\n  The first word of the file, \"KORVA6\", is probably a misspelling of the "
                "header \"KORVAP6\": the file was read as the format without a header, whose "
                "first line is the title.\n"),
            std::string::npos)
      << result.output;
}

// A file that is not text is refused before it is read, and the report gets none of its bytes.
TEST(Cli, InputThatIsNotTextIsRefused) {
  ScratchDir dir;
  write_file(dir.path() / "pile.inp", std::string("KORVAP6\nTITLE\n\x89PNG\0\x1a\n", 17));
  const auto result = run_command("pile.inp", dir.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output,
            "korva: the analysis failed with INP00097; see pile.out\n"
            "  **** Input Data Error No. 97 ****\n"
            "\n"
            "  Problem:  The input data file is not a text file: line 3 holds a byte that is not "
            "UTF-8 text (code 137).\n"
            "  Solution: Give the input as a text file in UTF-8 or plain ASCII (the keyword "
            "format, an older format or a JSON model document), saved as plain text.\n");
  // `char` may be signed, so any byte of 0x80 or above reads as negative and fails the
  // printable-ASCII test.
  for (const char c : read_file(dir.path() / "pile.out")) {
    EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 0x7f)) << "byte " << int(c) << " in the report";
  }
}

// Inputs that cannot be run say why, and name no report.
TEST(Cli, MissingInputOrEmptyFolder) {
  ScratchDir dir;
  const auto missing = run_command("missing.inp", dir.path());
  // Status 2 here means nothing was run, which is why no report is named.
  EXPECT_EQ(missing.exitStatus, 2);
  EXPECT_EQ(missing.output,
            "korva: cannot read the input file missing.inp: there is no such file; nothing was "
            "run\n");
  std::filesystem::create_directories(dir.path() / "empty");
  const auto empty = run_command("empty", dir.path());
  EXPECT_EQ(empty.exitStatus, 2);
  EXPECT_EQ(empty.output,
            "korva: the folder empty holds no input files (*.inp)\nkorva: no input to run\n");
  // An output folder does not change the outcome: an empty input folder still gives status 2.
  EXPECT_EQ(run_command("empty -o out", dir.path()).exitStatus, 2);
  // Through NAMES.DAT, as the host names the files: the run stops before any report is open.
  write_file(dir.path() / "NAMES.DAT", "missing.inp\nm.out\nm.plt\nm.msg\n");
  // `--names` takes the input, report, plot and message names from the four lines of NAMES.DAT.
  // The input is missing, so the run fails with status 1 and RUN00018, and `m.out` is never
  // created.
  const auto named = run_command("--names", dir.path());
  EXPECT_EQ(named.exitStatus, 1);
  EXPECT_NE(named.output.find("korva: the analysis failed with RUN00018; no report was written\n"
                              "  **** Runtime Error No. 18 ****\n\n"
                              "  The input data file missing.inp cannot be opened.\n"),
            std::string::npos)
      << named.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "m.out"));
}

TEST(Cli, NamesFileLikeTheHost) {
  ScratchDir dir;
  write_file(dir.path() / "job.dat", kMinimalInput);
  write_file(dir.path() / "NAMES.DAT", "job.dat\njob.rpt\njob.plt\njob.msg\n");
  EXPECT_EQ(run_command("--names", dir.path()).exitStatus, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "job.rpt"));
  std::filesystem::remove(dir.path() / "job.rpt");
  // With no arguments and a NAMES.DAT present, the command behaves as `--names`. Removing
  // `job.rpt` first means its presence afterwards proves this second run wrote it.
  EXPECT_EQ(run_command("", dir.path()).exitStatus, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "job.rpt"));
}

TEST(Cli, UsageErrorsAndInformation) {
  ScratchDir dir;
  EXPECT_EQ(run_command("", dir.path()).exitStatus, 2);  // no input and no NAMES.DAT
  EXPECT_EQ(run_command("--bogus", dir.path()).exitStatus, 2);
  // An input name given together with `--names` is a usage error.
  EXPECT_EQ(run_command("a.dat --names", dir.path()).exitStatus, 2);
  const auto help = run_command("--help", dir.path());
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.output.find("--output-dir"), std::string::npos);
  const auto version = run_command("--version", dir.path());
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.output, "korva (6.0.26)\n");
}

// The fields of the Line 13 records of a plot file (head shear, head deflection, largest moment,
// largest shear, head rotation), one vector per load case.
std::vector<std::vector<double>> line13_records(const std::string& plot) {
  std::vector<std::vector<double>> records;
  for (const std::string& line : testing::split_lines(plot)) {
    if (line.find("Line 13:") == std::string::npos) continue;
    std::istringstream fields(line.substr(0, 75));
    std::vector<double> values(5);
    for (double& v : values) fields >> v;
    records.push_back(values);
  }
  return records;
}

// One row of the batch table: file, outcome words, then the case, deflection and moment columns
// (as the page shows them: inches and kip-feet, four significant digits, no exponent).
struct TableRow {
  std::string file, outcome;
  int caseNumber = 0;
  double deflection = 0.0, moment = 0.0;
};

// `rfind(prefix, 0)` tests whether the line starts with the file name and a space. The notes below
// the table put a colon after the name, so they are skipped. The remaining words are read from the
// end: case, deflection, `in`, moment, `kip-ft`. For example, `f warnings 302 1 0.5 in 1,234
// kip-ft` has n = 9, case at index 4, deflection at 5 and moment at 7, and the outcome is words 1
// and 2, `warnings 302`.
std::vector<TableRow> table_rows(const std::string& output, const std::string& file) {
  std::vector<TableRow> rows;
  for (const std::string& line : testing::split_lines(output)) {
    if (line.rfind(file + " ", 0) != 0) continue;  // not the lines below the table
    std::istringstream in(line);
    TableRow row;
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    row.file = words.front();
    // A failed file's single row ends in `-` and has no numbers, so its outcome is the second word
    // alone.
    if (words.back() == "-") {
      row.outcome = words[1];
      rows.push_back(row);
      continue;
    }
    // ... outcome words, case, deflection, unit, moment, unit
    const size_t n = words.size();
    row.caseNumber = std::stoi(words[n - 5]);
    const auto number = [](std::string word) {
      // Thousands separators such as `1,234` are dropped before `stod`.
      std::erase(word, ',');
      return std::stod(word);
    };
    row.deflection = number(words[n - 4]);
    row.moment = number(words[n - 2]);
    EXPECT_EQ(words[n - 3] + " " + words[n - 1], "in kip-ft") << line;
    for (size_t i = 1; i + 5 < n; ++i) row.outcome += (i > 1 ? " " : "") + words[i];
    rows.push_back(row);
  }
  return rows;
}

TEST(CliBatch, RunsAFolderAndTablesEveryOutcome) {
  ScratchDir dir;
  const std::string pile =
      read_file(std::string(KORVA_SOURCE_DIR) + "/examples/soft_clay_elastic_pile.inp");
  std::filesystem::create_directories(dir.path() / "jobs");
  write_file(dir.path() / "jobs" / "a_pile.inp", pile);
  std::string warned = pile;
  // Replaces the three soil rows that follow `1, 0.0, 15.0` with rows the expectations below tie
  // to warning 302.
  warned.replace(warned.find("1, 0.0, 15.0\n55.0, 400.0, 0.02\n55.0, 600.0, 0.02\n"), 48,
                 "5, 0.0, 15.0\n110.0, 15.0, 50.0\n110.0, 15.0, 50.0\n");
  write_file(dir.path() / "jobs" / "b_warned.inp", warned);
  std::string bad = pile;
  // Changing the second number of the row that starts `5, 5, 0.25,` makes this input fail; the
  // expectations below give the code INP00082.
  bad.replace(bad.find("5, 5, 0.25,"), 11, "5, 7, 0.25,");
  write_file(dir.path() / "jobs" / "c_bad.inp", bad);
  // A file without the `.inp` extension is ignored, so the batch counts three runs.
  write_file(dir.path() / "jobs" / "notes.txt", "not an input file");

  // `-j 2` caps the runs that go at once. Since the pipe is not a terminal, progress comes as one
  // line per finished run.
  const auto result = run_command("jobs -j 2", dir.path());
  EXPECT_EQ(result.exitStatus, 1);  // the worst of the runs: one failed
  // Not a terminal: one plain progress line per run.
  for (const char* done : {"[1/3] ", "[2/3] ", "[3/3] "}) {
    EXPECT_NE(result.output.find(done), std::string::npos) << result.output;
  }
  EXPECT_EQ(result.output.find("notes.txt"), std::string::npos);

  const auto rows = table_rows(result.output, "jobs/a_pile.inp");
  ASSERT_EQ(rows.size(), 5U) << result.output;
  const auto records = line13_records(read_file(dir.path() / "jobs" / "a_pile.plt"));
  ASSERT_EQ(records.size(), 5U);
  for (size_t c = 0; c < rows.size(); ++c) {
    EXPECT_EQ(rows[c].outcome, "normal");
    EXPECT_EQ(rows[c].caseNumber, static_cast<int>(c + 1));
    // A relative tolerance of 5e-4 admits the rounding to four significant digits. Record fields 1
    // and 2 are the head deflection and the largest moment.
    EXPECT_NEAR(rows[c].deflection, records[c][1], 5e-4 * std::abs(records[c][1]));
    // The plot holds inch-pounds; dividing by 12 in/ft and 1000 lb/kip gives the table's kip-feet.
    EXPECT_NEAR(rows[c].moment, records[c][2] / 12000.0, 5e-4 * std::abs(records[c][2] / 12000.0));
  }
  const auto warnedRows = table_rows(result.output, "jobs/b_warned.inp");
  ASSERT_EQ(warnedRows.size(), 5U);
  EXPECT_EQ(warnedRows.front().outcome, "warnings 302");
  const auto badRows = table_rows(result.output, "jobs/c_bad.inp");
  ASSERT_EQ(badRows.size(), 1U) << result.output;
  EXPECT_EQ(badRows.front().outcome, "failed");
  EXPECT_NE(result.output.find("failed INP00082"), std::string::npos);
  // Below the table, in words: the failure's line and text, the warnings.
  EXPECT_NE(result.output.find("\njobs/c_bad.inp: failed INP00082\nline "), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("\n  **** Input Data Error No. 82 ****\n"), std::string::npos);
  EXPECT_NE(result.output.find("\njobs/b_warned.inp: warnings 302\n  warning 302: friction angle "
                               "outside 20 to 48 degrees in a sand (Reese) layer\n"),
            std::string::npos);
  // No `E+` anywhere confirms that the table writes no number with an exponent.
  EXPECT_EQ(result.output.find("E+"), std::string::npos) << result.output;
  // A single run names its warnings in words too.
  const auto single = run_command("jobs/b_warned.inp", dir.path());
  EXPECT_EQ(single.output,
            "korva: the analysis ended normally with warnings 302; report: jobs/b_warned.out\n"
            "  warning 302: friction angle outside 20 to 48 degrees in a sand (Reese) layer\n");
}

TEST(CliBatch, ExitStatusIsTheWorstOfTheRuns) {
  ScratchDir dir;
  write_file(dir.path() / "one.inp", kMinimalInput);
  write_file(dir.path() / "two.inp", kMinimalInput);
  EXPECT_EQ(run_command("one.inp two.inp", dir.path()).exitStatus, 0);
  EXPECT_EQ(run_command("one.inp -j 1", dir.path()).exitStatus, 0);
  const auto missing = run_command("one.inp nowhere.inp", dir.path());
  // One name that is neither a file nor a folder gives status 2, the worst of the outcomes, even
  // though `one.inp` would succeed.
  EXPECT_EQ(missing.exitStatus, 2);
  EXPECT_NE(missing.output.find("nowhere.inp is neither an input file nor a folder"),
            std::string::npos);
}

}  // namespace
}  // namespace korva
