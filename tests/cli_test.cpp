// The korva command: file names, the line it prints and its exit status.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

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

CommandResult run_command(const std::string& arguments, const std::filesystem::path& cwd) {
  const std::string command =
      "cd '" + cwd.string() + "' && '" + KORVA_CLI_PATH + "' " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 256> buffer{};
  while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
    output += buffer.data();
  }
  const int status = pipe == nullptr ? -1 : pclose(pipe);
  return {WEXITSTATUS(status), output};
}

const std::string kMinimalInput =
    std::string(read_file(std::string(KORVA_SOURCE_DIR) + "/examples/minimal_pile.inp"));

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
  const auto result = run_command("pile.dat -o results", dir.path());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "results" / "pile.out"));
}

TEST(Cli, FailedRunPrintsItsKey) {
  ScratchDir dir;
  write_file(dir.path() / "bad.dat", "KORVAP6\nNONSENSE\nEND\n");
  const auto result = run_command("bad.dat", dir.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, "korva: the analysis failed with INP00099; see bad.out\n");
}

TEST(Cli, NamesFileLikeTheHost) {
  ScratchDir dir;
  write_file(dir.path() / "job.dat", kMinimalInput);
  write_file(dir.path() / "NAMES.DAT", "job.dat\njob.rpt\njob.plt\njob.msg\n");
  EXPECT_EQ(run_command("--names", dir.path()).exitStatus, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "job.rpt"));
  std::filesystem::remove(dir.path() / "job.rpt");
  EXPECT_EQ(run_command("", dir.path()).exitStatus, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "job.rpt"));
}

TEST(Cli, UsageErrorsAndInformation) {
  ScratchDir dir;
  EXPECT_EQ(run_command("", dir.path()).exitStatus, 2);  // no input and no NAMES.DAT
  EXPECT_EQ(run_command("--bogus", dir.path()).exitStatus, 2);
  EXPECT_EQ(run_command("a.dat --names", dir.path()).exitStatus, 2);
  const auto help = run_command("--help", dir.path());
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.output.find("--output-dir"), std::string::npos);
  const auto version = run_command("--version", dir.path());
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.output, "korva (6.0.26)\n");
}

}  // namespace
}  // namespace korva
