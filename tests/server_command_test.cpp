// The `korva serve` command: its first line gives the page's address with a fresh token, the
// page and the API answer there, and Ctrl-C (SIGINT) stops it cleanly.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/command_fixture.hpp"
#include "tests/run_fixture.hpp"

extern char** environ;

namespace korva {
namespace {

namespace fs = std::filesystem;

// `korva serve ARGUMENTS...` in the background, its standard output on a pipe.
class ServeProcess {
 public:
  explicit ServeProcess(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {KORVA_CLI_PATH, "serve"});
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    EXPECT_EQ(posix_spawn(&pid_, KORVA_CLI_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~ServeProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
  }
  std::string line() {
    char buffer[1024];
    return std::fgets(buffer, sizeof buffer, out_) ? std::string(buffer) : std::string();
  }
  // Sends the signal and gives the exit status.
  int stop(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
};

TEST(ServeCommand, PrintsTheAddressServesAndStopsOnCtrlC) {
  testing::ScratchDir dir;
  testing::write_file(dir.path() / "pile.inp", "KORVAP6\n");
  std::string tokens[2];
  for (std::string& token : tokens) {
    ServeProcess serve({dir.path().string(), "--port", "0"});
    // "Korva serving DIR at http://127.0.0.1:PORT/?token=TOKEN"
    const std::string first = serve.line();
    const std::string folder = fs::canonical(dir.path()).string();
    const std::string head = "Korva serving " + folder + " at http://127.0.0.1:";
    ASSERT_TRUE(first.starts_with(head) && first.ends_with("\n")) << first;
    const size_t slash = first.find("/?token=", head.size());
    ASSERT_NE(slash, std::string::npos) << first;
    const std::string port = first.substr(head.size(), slash - head.size());
    token = first.substr(slash + 8, first.size() - slash - 9);
    ASSERT_FALSE(port.empty()) << first;
    EXPECT_EQ(port.find_first_not_of("0123456789"), std::string::npos) << first;
    EXPECT_EQ(token.size(), 32u) << first;
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    httplib::Client client("127.0.0.1", std::stoi(port));
    const auto page = client.Get("/?token=" + token);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    const auto file = client.Get("/api/files/pile.inp", {{"X-Korva-Token", token}});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "KORVAP6\n");
    EXPECT_EQ(serve.stop(SIGINT), 0);
    EXPECT_EQ(serve.line(), "Korva stopped serving " + fs::canonical(dir.path()).string() + "\n");
  }
  EXPECT_NE(tokens[0], tokens[1]) << "every start has a fresh token";
}

TEST(ServeCommand, RefusesAFolderOrPortItCannotUse) {
  testing::ScratchDir dir;
  const auto missing = testing::run_korva("serve no-such-folder --port 0", dir.path());
  EXPECT_EQ(missing.exitStatus, 2) << missing.output;
  ServeProcess first({dir.path().string(), "--port", "0"});
  const std::string line = first.line();
  const std::string port =
      line.substr(line.rfind(':') + 1, line.find('/', line.rfind(':')) - line.rfind(':') - 1);
  const auto taken = testing::run_korva("serve . --port " + port, dir.path());
  EXPECT_EQ(taken.exitStatus, 1) << taken.output;
  EXPECT_NE(taken.output.find("korva serve: cannot listen on 127.0.0.1 port " + port),
            std::string::npos)
      << taken.output;
  EXPECT_EQ(first.stop(SIGTERM), 0);
}

// korva starts korva-serve from its own folder in its place, with its command line: the options
// and messages are korva-serve's, under the name the user typed.
TEST(ServeCommand, IsKorvaServeStartedInPlaceOfKorva) {
  testing::ScratchDir dir;
  const auto help = testing::run_korva("serve --help", dir.path());
  EXPECT_EQ(help.exitStatus, 0) << help.output;
  EXPECT_NE(help.output.find(std::string("Usage: ") + KORVA_CLI_PATH + " serve [OPTIONS] [DIR]"),
            std::string::npos)
      << help.output;
  EXPECT_NE(help.output.find("--port INT:INT in [0 - 65535]"), std::string::npos) << help.output;
  // Options of korva before the subcommand: the rest of the line still goes to korva-serve.
  const auto late = testing::run_korva("-j 2 serve no-such-folder", dir.path());
  EXPECT_EQ(late.exitStatus, 2) << late.output;
  EXPECT_EQ(
      late.output,
      "DIR: Directory does not exist: no-such-folder\nRun with --help for more information.\n");
  // A korva without korva-serve beside it says so.
  fs::copy_file(KORVA_CLI_PATH, dir.path() / "korva");
  const auto alone = testing::run_shell("./korva serve --port 0", dir.path());
  EXPECT_EQ(alone.exitStatus, 1) << alone.output;
  EXPECT_EQ(alone.output, "korva serve: cannot start " +
                              (fs::canonical(dir.path()) / "korva-serve").string() +
                              ": No such file or directory\n");
}

}  // namespace
}  // namespace korva
