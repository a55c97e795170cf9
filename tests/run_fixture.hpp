// Runs the engine on an input text in a scratch directory and gives back the three output files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run_sequence.hpp"
#include "run/run.hpp"

namespace korva::testing {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A scratch directory of its own for every test, under a folder of the test process, so that
// test runs of two builds at the same time never remove each other's files.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() / "korva-tests" / std::to_string(::getpid()) /
            (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::filesystem::remove_all(path_);
    std::error_code ignored;
    std::filesystem::remove(path_.parent_path(), ignored);  // the process's folder, once empty
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunOutput {
  int32_t status = 0;
  std::string report, plot, message;
  std::vector<std::string> reportLines() const { return split_lines(report); }
  std::vector<std::string> plotLines() const { return split_lines(plot); }
  std::vector<std::string> messageLines() const { return split_lines(message); }
};

// Analyses `input` (the text of an input file) with a fresh run record.
class EngineRun {
 public:
  RunOutput analyse(const std::string& input) {
    collect_input(input);
    write_file(dir_.path() / "case.inp", input);
    return analyse_file(dir_.path() / "case.inp");
  }

  RunOutput analyse_file(const std::filesystem::path& input) {
    const FileNames names = {input.string(), (dir_.path() / "case.out").string(),
                             (dir_.path() / "case.plt").string(),
                             (dir_.path() / "case.msg").string()};
    run_ = std::make_unique<Run>();
    RunOutput out;
    out.status = run_analysis(*run_, &names);
    out.report = read_file(names[1]);
    out.plot = read_file(names[2]);
    out.message = read_file(names[3]);
    return out;
  }

  Run& run() { return *run_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  // With KORVA_COLLECT_INPUTS naming a directory, every analysed input text is also kept there
  // under a name made of its hash: the seed corpus of the fuzzing campaign is gathered this way.
  static void collect_input(const std::string& input) {
    const char* dir = std::getenv("KORVA_COLLECT_INPUTS");
    if (dir == nullptr || *dir == '\0') return;
    const size_t hash = std::hash<std::string>{}(input);
    write_file(std::filesystem::path(dir) / (std::to_string(hash) + ".inp"), input);
  }

  ScratchDir dir_;
  std::unique_ptr<Run> run_;
};

// True when `lines` holds `expected` as consecutive lines, starting anywhere.
inline bool contains_block(const std::vector<std::string>& lines,
                           const std::vector<std::string>& expected) {
  if (expected.empty()) return true;
  for (size_t start = 0; start + expected.size() <= lines.size(); ++start) {
    bool match = true;
    for (size_t k = 0; k < expected.size() && match; ++k) match = lines[start + k] == expected[k];
    if (match) return true;
  }
  return false;
}

}  // namespace korva::testing
