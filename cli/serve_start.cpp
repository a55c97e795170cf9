#include "cli/serve_start.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace korva::cli {

namespace {

// korva-serve beside the running program (/proc/self/exe names it whatever the current folder
// and however it was called); beside argv[0] where /proc is not mounted.
std::filesystem::path serve_program(const char* programName) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::path(programName);
  return self.parent_path() / kServeProgram;
}

}  // namespace

int start_serve(const char* programName, const std::vector<std::string>& arguments) {
  const std::filesystem::path program = serve_program(programName);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(programName));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  fmt::print(stderr, "korva serve: cannot start {}: {}\n", program.string(), std::strerror(errno));
  return 1;
}

}  // namespace korva::cli
