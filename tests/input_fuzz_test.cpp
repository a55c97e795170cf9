// Robustness of the whole engine against malformed input: mutated copies of the example files,
// in the keyword format and in both older formats, must end normally or with an input error,
// never crash, hang or report another outcome, and never write a file other than the four
// working files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "run_fixture.hpp"

namespace korva {
namespace {

// A small deterministic generator (64-bit linear congruential), so that every platform and
// standard library mutates the files the same way.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : state_(seed) {}

  size_t below(size_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return n == 0 ? 0 : static_cast<size_t>((state_ >> 33) % n);
  }

  std::vector<std::string> mutate(std::vector<std::string> lines) {
    const size_t count = 1 + below(3);
    // A file cut down to its first line has nothing left to mutate.
    for (size_t m = 0; m < count && lines.size() > 1; ++m) mutate_once(lines);
    return lines;
  }

 private:
  void mutate_once(std::vector<std::string>& lines) {
    // Line 1 is the header (the title of a header-less file): keep it so that the reader of the
    // file's own format is the one exercised.
    const size_t at = 1 + below(lines.size() - 1);
    switch (below(7)) {
      case 0:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 1:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
        break;
      case 2:
        replace_number(lines[at], "abc");
        break;
      case 3:
        replace_number(lines[at], kHuge[below(std::size(kHuge))]);
        break;
      case 4:
        replace_number(lines[at], kNegative[below(std::size(kNegative))]);
        break;
      case 5:
        std::swap(lines[at], lines[1 + below(lines.size() - 1)]);
        break;
      default:
        lines.resize(at);
        break;
    }
  }

  // Replaces one number token of the line, if it has one.
  void replace_number(std::string& line, const std::string& with) {
    std::vector<std::pair<size_t, size_t>> numbers;
    for (size_t i = 0; i < line.size();) {
      if (std::isdigit(static_cast<unsigned char>(line[i])) != 0 || line[i] == '-' ||
          line[i] == '.') {
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != ',') ++i;
        numbers.emplace_back(start, i - start);
      } else {
        ++i;
      }
    }
    if (numbers.empty()) return;
    const auto [start, length] = numbers[below(numbers.size())];
    line.replace(start, length, with);
  }

  static constexpr const char* kHuge[] = {"301", "1000", "99999", "2147483647", "1.0E300"};
  static constexpr const char* kNegative[] = {"-1", "-7", "-2147483648", "-1.0E300"};
  uint64_t state_;
};

std::vector<std::string> example_lines(const std::string& name) {
  const auto path = std::filesystem::path(KORVA_SOURCE_DIR) / "examples" / name;
  return testing::split_lines(testing::read_file(path));
}

std::string join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The copies run one after another in one process, each on a fresh run record as the library
// makes one per call. Every run gets
// files of new names, removed afterwards: overwriting files in place makes some file systems
// flush them to disk on every close, which would make this test wait on the disk.
TEST(InputFuzz, MutatedExamplesEndWithADefinedStatus) {
  constexpr int kCopiesPerExample = 1000;
  Mutator mutator(20240611);
  testing::ScratchDir dir;
  int serial = 0;
  int strayFiles = 0;
  const auto analyse = [&](const std::string& text) {
    const std::string stem = (dir.path() / ("case" + std::to_string(++serial))).string();
    const FileNames names = {stem + ".inp", stem + ".out", stem + ".plt", stem + ".msg"};
    testing::write_file(names[0], text);
    korva::Run run;
    const int32_t status = run_analysis(run, &names);
    for (const auto& name : names) std::filesystem::remove(name);
    if (!std::filesystem::is_empty(dir.path())) ++strayFiles;
    return status;
  };
  int inputErrors = 0;
  int runs = 0;
  for (const char* name :
       {"drilled_shaft_layered.inp", "steel_pipe_sand.inp", "si_units.inp",
        "soft_clay_elastic_pile.inp", "layered_profile.inp", "si_soft_clay_pipe.inp",
        "soft_clay_elastic_pile_v5.inp", "soft_clay_elastic_pile_headerless.inp"}) {
    const auto original = example_lines(name);
    ASSERT_GT(original.size(), 10U) << name;
    const int32_t originalStatus = analyse(join(original));
    ASSERT_FALSE(originalStatus >= 101 && originalStatus <= 199) << name << " " << originalStatus;
    for (int copy = 0; copy < kCopiesPerExample; ++copy) {
      const std::string text = join(mutator.mutate(original));
      const int32_t status = analyse(text);
      ++runs;
      if (status >= 101 && status <= 199) ++inputErrors;
      // A normal end (with or without warnings) or one of the engine's defined error codes.
      const bool defined = (status >= -4000 && status <= 0) || status == 99 ||
                           (status >= 101 && status <= 299) || status == 999;
      ASSERT_TRUE(defined) << name << " copy " << copy << " ended with " << status << ":\n" << text;
    }
  }
  EXPECT_EQ(strayFiles, 0);
  // Most mutations break the file; a run of all-normal ends would mean nothing was mutated.
  EXPECT_GT(inputErrors, runs / 2);
}

}  // namespace
}  // namespace korva
