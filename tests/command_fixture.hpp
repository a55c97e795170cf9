// Runs a shell command in a directory and gives back its exit status and output.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace korva::testing {

struct CommandResult {
  int exitStatus;
  std::string output;  // standard output and standard error together
};

inline CommandResult run_shell(const std::string& command, const std::filesystem::path& cwd) {
  const std::string line = "cd '" + cwd.string() + "' && " + command + " 2>&1";
  std::FILE* pipe = popen(line.c_str(), "r");
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
    output += buffer.data();
  }
  const int status = pipe == nullptr ? -1 : pclose(pipe);
  return {WEXITSTATUS(status), output};
}

// The korva command with `arguments`, run in `cwd`.
inline CommandResult run_korva(const std::string& arguments, const std::filesystem::path& cwd) {
  return run_shell(std::string("'") + KORVA_CLI_PATH + "' " + arguments, cwd);
}

}  // namespace korva::testing
