// A host program loads the library once and calls KGO for every analysis of the day. Whatever an
// earlier call did (a normal end, a warning, an input or runtime error, other units, more or fewer
// sections, layers and loads), the next call must give exactly what the first call of a new
// process gives: the same return value and the same report, plot and message files, byte for
// byte apart from the date and time of the analysis.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run/record_pages.hpp"
#include "tests/run_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::ScratchDir;
using testing::split_lines;
using testing::write_file;

struct Outcome {
  int32_t status = 0;
  std::vector<std::string> report, plot, message;
};

std::string example_text(const std::string& name) {
  return read_file(fs::path(KORVA_SOURCE_DIR) / "examples" / name);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Small inputs that end in each way a run can end, made from the main example.
std::map<std::string, std::string> fixture_inputs() {
  const std::string base = example_text("soft_clay_elastic_pile.inp");
  return {
      // Input error on the first line of OPTIONS.
      {"early_input_error", replaced(base, "Units USCS", "Units FOO")},
      // Input error in the last load case, just before END.
      {"late_input_error", replaced(base, "5, 5, 0.25,", "5, 7, 0.25,")},
      // Runtime error in the analysis of the first load case (excessive deflection).
      {"runtime_error", replaced(base, "1, 1, 15000.0,", "1, 1, 1.0E12,")},
      // Normal end with warning 302 (friction angle of Reese sand below its range).
      {"warning", replaced(base, "1, 0.0, 15.0\n55.0, 400.0, 0.02\n55.0, 600.0, 0.02\n",
                           "5, 0.0, 15.0\n110.0, 15.0, 50.0\n110.0, 15.0, 50.0\n")},
  };
}

// Every bundled example and the fixtures, by name.
const std::map<std::string, std::string>& all_inputs() {
  static const std::map<std::string, std::string> inputs = [] {
    std::map<std::string, std::string> all = fixture_inputs();
    for (const auto& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "examples")) {
      if (entry.path().extension() == ".inp") {
        all[entry.path().filename().string()] = read_file(entry.path());
      }
    }
    return all;
  }();
  return inputs;
}

std::vector<std::string> input_names() {
  std::vector<std::string> names;
  for (const auto& [name, text] : all_inputs()) names.push_back(name);
  return names;
}

// The date and time differ from run to run; nothing else may.
std::vector<std::string> without_date(std::vector<std::string> lines) {
  for (std::string& line : lines) {
    if (line.find("Date:") != std::string::npos && line.find("Time:") != std::string::npos) {
      line = "<date and time>";
    }
  }
  return lines;
}

// Writes `input` and NAMES.DAT into `dir`; the same file names in every directory.
void prepare(const fs::path& dir, const std::string& input) {
  fs::create_directories(dir);
  for (const char* name : {"case.out", "case.plt", "case.msg"}) fs::remove(dir / name);
  write_file(dir / "case.inp", input);
  write_file(dir / "NAMES.DAT", "case.inp\ncase.out\ncase.plt\ncase.msg\n");
}

Outcome outputs(const fs::path& dir, int32_t status) {
  return {status, without_date(split_lines(read_file(dir / "case.out"))),
          split_lines(read_file(dir / "case.plt")), split_lines(read_file(dir / "case.msg"))};
}

// The first call of a new host process, in `dir`.
Outcome first_call_of_a_process(const fs::path& dir) {
  const std::string command =
      "cd '" + dir.string() + "' && '" KORVA_KGO_ONCE_PATH "' '" KORVA_LIBRARY_PATH "'";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  int status = -9999;
  if (pipe != nullptr) {
    EXPECT_EQ(std::fscanf(pipe, "%d", &status), 1);
    pclose(pipe);
  }
  return outputs(dir, status);
}

// This process's own library, loaded once and kept, so that its calls follow one another.
class HostProcess {
 public:
  HostProcess() : library_(dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  Outcome call_in(const fs::path& dir) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    using Entry = int32_t (*)(int32_t);
    const auto entry = reinterpret_cast<Entry>(dlsym(library_, "KGO"));
    const int32_t status = entry == nullptr ? -9999 : entry(6026);
    fs::current_path(previous);
    return outputs(dir, status);
  }

 private:
  void* library_;
};

class FreshRun : public ::testing::TestWithParam<std::string> {};

// After the parameter's input, every input gives what it gives in a new process.
TEST_P(FreshRun, EveryInputAfterThisOneGivesWhatItGivesAlone) {
  const std::string& previous = GetParam();
  ScratchDir dir;
  HostProcess host;
  for (const auto& [next, text] : all_inputs()) {
    const fs::path nextDir = dir.path() / "next";
    prepare(nextDir, text);
    const Outcome alone = first_call_of_a_process(nextDir);
    prepare(dir.path() / "previous", all_inputs().at(previous));
    host.call_in(dir.path() / "previous");
    prepare(nextDir, text);
    const Outcome after = host.call_in(nextDir);
    const std::string pair = previous + " then " + next;
    EXPECT_EQ(after.status, alone.status) << pair;
    EXPECT_EQ(after.report, alone.report) << pair;
    EXPECT_EQ(after.plot, alone.plot) << pair;
    EXPECT_EQ(after.message, alone.message) << pair;
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, FreshRun, ::testing::ValuesIn(input_names()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                               '_');
                           return name;
                         });

// The plain-data run state starts from zero pages, which is a fresh record only while every
// member's default value is zero: a member with a non-zero default must be set at the run's
// start instead.
TEST(FreshRunState, ValueInitialisedStateIsAllZeroBytes) {
  const auto state = std::make_unique<RunState>();
  const auto* bytes = reinterpret_cast<const unsigned char*>(state.get());
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(RunState), [](unsigned char b) { return b == 0; }));
}

const unsigned char* state_bytes(const korva::Run& run) {
  static_assert(offsetof(RunState, soilTypeNames) == 0);
  return reinterpret_cast<const unsigned char*>(&run.soilTypeNames);
}

// A finished record is cleared and handed to the thread's next run: whatever the runs before it
// wrote (five load cases, derived analyses, moment-curvature tables, an input error), the next
// record is all zero bytes again.
TEST(FreshRunState, TheNextRecordOfAThreadIsAllZeroBytes) {
  const FileNames names = {"case.inp", "case.out", "case.plt", "case.msg"};
  const unsigned char* previous = nullptr;
  for (const char* name : {"soft_clay_derived_analyses.inp", "lrfd_drilled_shaft.inp",
                           "early_input_error", "minimal_pile.inp"}) {
    {
      korva::Run run;
      if (previous != nullptr) {
        EXPECT_EQ(state_bytes(run), previous) << "record not reused";
      }
      previous = state_bytes(run);
      run_analysis_in_memory(run, all_inputs().at(name), names);
    }
    korva::Run next;
    const unsigned char* bytes = state_bytes(next);
    EXPECT_EQ(bytes, previous) << "record not reused";
    EXPECT_TRUE(
        std::all_of(bytes, bytes + sizeof(RunState), [](unsigned char b) { return b == 0; }))
        << "after " << name;
  }
}

// Whatever a run leaves in its record, even bytes no run writes today, the thread's next record
// is all zero bytes: every byte of the record is written, then the next run takes it.
TEST(FreshRunState, ARecordWrittenAllOverIsAllZeroBytesForTheNextRun) {
  const unsigned char* previous = nullptr;
  {
    korva::Run run;
    previous = state_bytes(run);
    std::memset(const_cast<unsigned char*>(previous), 0xA5, sizeof(RunState));
  }
  korva::Run next;
  const unsigned char* bytes = state_bytes(next);
  EXPECT_EQ(bytes, previous) << "record not reused";
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(RunState), [](unsigned char b) { return b == 0; }));
}

// A process made by fork finds its own used pages, not its parent's: a child that writes every
// byte of its record gets an all-zero record for its next run.
TEST(FreshRunState, AChildProcessClearsItsOwnRecord) {
  {
    // The parent's record with none of its pages in memory, whatever earlier tests wrote: a child
    // that looked at its parent's pages would find none to clear.
    korva::Run parent;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    ASSERT_EQ(madvise(const_cast<unsigned char*>(state_bytes(parent)),
                      (sizeof(RunState) + page - 1) / page * page, MADV_DONTNEED),
              0);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      korva::Run run;
      std::memset(const_cast<unsigned char*>(state_bytes(run)), 0xA5, sizeof(RunState));
    }
    korva::Run next;
    const unsigned char* bytes = state_bytes(next);
    _exit(std::all_of(bytes, bytes + sizeof(RunState), [](unsigned char b) { return b == 0; }) ? 0
                                                                                               : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's record kept bytes";
}

// Both ways of finding the used pages of a block clear every byte: pages written in part or in
// full, pages only read, and runs of pages never touched between them.
TEST(RecordPages, EveryWayOfFindingTheUsedPagesClearsEveryByte) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t size = 1200 * page;  // past a 2 MiB page table, so that the scan crosses tables
  struct Way {
    const char* name;
    bool (*clear)(unsigned char*, size_t);
  };
  for (const Way way : {Way{"page-table scan", clear_pages_by_page_table_scan},
                        Way{"residency", clear_pages_by_residency}, Way{"either", clear_pages}}) {
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    auto* pages = static_cast<unsigned char*>(mapping);
    for (int round = 0; round < 3; ++round) {
      std::memset(pages, 0x11, 3 * page);             // the first pages in full
      pages[7 * page + 5] = 0x22;                     // one byte of a page
      volatile unsigned char read = pages[9 * page];  // a page only read
      (void)read;
      std::memset(pages + 600 * page - 3, 0x33, 6);                // across a page boundary
      std::memset(pages + 1100 * page + (round * 97), 0x44, 500);  // a different place each round
      pages[size - 1] = 0x55;                                      // the last byte
      const bool cleared = way.clear(pages, size);
      if (!cleared && way.clear == clear_pages_by_page_table_scan) break;  // not in this kernel
      ASSERT_TRUE(cleared) << way.name;
      EXPECT_TRUE(std::all_of(pages, pages + size, [](unsigned char b) { return b == 0; }))
          << way.name << ", round " << round;
    }
    munmap(mapping, size);
  }
}

TEST(FreshRunState, ARecordServesOneRun) {
  ScratchDir dir;
  prepare(dir.path(), all_inputs().at("minimal_pile.inp"));
  const FileNames names = {(dir.path() / "case.inp").string(), (dir.path() / "case.out").string(),
                           (dir.path() / "case.plt").string(), (dir.path() / "case.msg").string()};
  korva::Run run;
  EXPECT_EQ(run_analysis(run, &names), 0);
  EXPECT_THROW(run_analysis(run, &names), std::logic_error);
}

}  // namespace
}  // namespace korva
