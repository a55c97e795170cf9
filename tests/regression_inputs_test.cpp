// Damaged and extreme input files kept from the fuzzing campaigns and from the deliberate hunt for
// each class of bad input: every one ends the run with its own error key (or normally, where the
// input is sound), never with a crash, a hang or results that are not numbers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/run_sequence.hpp"
#include "run/run.hpp"
#include "tests/run_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int32_t status = 0;
  std::string report;
  std::string message;
  double seconds = 0.0;
};

Outcome analyse_text(const std::string& text) {
  const FileNames names = {"case.inp", "case.out", "case.plt", "case.msg"};
  const auto start = std::chrono::steady_clock::now();
  Run run;
  Outcome out;
  out.status = run_analysis_in_memory(run, text, names);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out.report = run.files.report.text();
  out.message = run.files.message.text();
  return out;
}

Outcome analyse_regression_file(const std::string& name) {
  const fs::path path = fs::path(KORVA_SOURCE_DIR) / "tests" / "regressions" / name;
  EXPECT_TRUE(fs::exists(path)) << path;
  return analyse_text(testing::read_file(path));
}

bool contains(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

// The termination line of a failed run names its key.
void expect_key(const Outcome& out, int32_t status, const std::string& key,
                const std::string& name) {
  EXPECT_EQ(out.status, status) << name;
  const bool input = status < 200;
  const std::string line = std::string("Korva ended prematurely due to ") +
                           (input ? "input error" : "runtime error") + " number " + key;
  EXPECT_TRUE(contains(out.report, line)) << name << " lacks: " << line;
  EXPECT_FALSE(contains(out.report, "Not-a-Number")) << name;
}

struct RegressionCase {
  const char* file;
  int32_t status;
  const char* key;
};

class RegressionFile : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(RegressionFile, EndsWithItsErrorKey) {
  const RegressionCase& c = GetParam();
  expect_key(analyse_regression_file(c.file), c.status, c.key, c.file);
}

INSTANTIATE_TEST_SUITE_P(
    BadInputClasses, RegressionFile,
    ::testing::Values(
        // Non-finite numbers: nan and inf are not numbers; 1e999 overflows double precision.
        RegressionCase{"nan_soil_strength.inp", 181, "INP00081"},
        RegressionCase{"overflowing_load.inp", 144, "INP00044"},
        // A finite value so large that the section area came out as inf - inf.
        RegressionCase{"huge_pipe_diameter.inp", 144, "INP00044"},
        // Integers beyond 32 bits, and counts beyond a capacity.
        RegressionCase{"layer_count_beyond_32_bits.inp", 144, "INP00044"},
        RegressionCase{"layer_count_over_capacity.inp", 185, "INP00085"},
        // Embedded NUL bytes, in a keyword line and inside a number: not a text file.
        RegressionCase{"nul_in_keyword.inp", 197, "INP00097"},
        RegressionCase{"nul_in_number.inp", 197, "INP00097"},
        // A file without a final newline that ends before the line END.
        RegressionCase{"file_ends_inside_a_row.inp", 180, "INP00080"},
        // Values that divide by zero: a pile of no length, and a pile of vanishing stiffness
        // whose deflections overflow.
        RegressionCase{"zero_pile_length.inp", 157, "INP00057"},
        RegressionCase{"vanishing_elastic_modulus.inp", 231, "RUN00031"}),
    [](const auto& info) {
      std::string name = fs::path(info.param.file).stem().string();
      for (char& ch : name) {
        if (ch == '.') ch = '_';
      }
      return name;
    });

TEST(RegressionInputs, FileWithoutFinalNewlineEndsNormally) {
  const Outcome out = analyse_regression_file("no_final_newline.inp");
  EXPECT_EQ(out.status, 0);
  EXPECT_TRUE(contains(out.message, "The analysis ended normally."));
}

// Every numeric field of a row takes the rejected forms: the first one in the row stops the run.
TEST(RegressionInputs, NonFiniteFormsAreRejectedInEveryOptionValue) {
  const std::string example =
      testing::read_file(fs::path(KORVA_SOURCE_DIR) / "examples" / "soft_clay_elastic_pile.inp");
  struct Form {
    const char* text;
    int32_t status;
  };
  for (const Form form : {Form{"nan", 181}, Form{"inf", 181}, Form{"-inf", 181}, Form{"1e999", 144},
                          Form{"1.0D999", 144}, Form{"1e-999", 144}, Form{"1.0E31", 144}}) {
    for (const std::string label : {"MaxDefl 50.0", "Tolerance 0.00001"}) {
      std::string text = example;
      const size_t at = text.find(label);
      ASSERT_NE(at, std::string::npos);
      const size_t value = label.find(' ') + 1;
      text.replace(at + value, label.size() - value, form.text);
      EXPECT_EQ(analyse_text(text).status, form.status) << label << " " << form.text;
    }
  }
}

// Lines and files far longer than any real input: a keyword line is cut at 256 characters, a
// numeric line is read however long it is, and a huge title is kept short in the report.
TEST(RegressionInputs, ExtremelyLongLinesAndFiles) {
  const std::string minimal =
      testing::read_file(fs::path(KORVA_SOURCE_DIR) / "examples" / "minimal_pile.inp");
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = minimal;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::string longWord(100000, 'X');
  EXPECT_EQ(analyse_text(with("\nOPTIONS\n", "\nOPTIONS" + longWord + "\n")).status, 199);
  const std::string blanks(100000, ' ');
  EXPECT_EQ(analyse_text(with("SOIL LAYERS\n1\n", "SOIL LAYERS\n" + blanks + "1\n")).status, 0);
  EXPECT_EQ(
      analyse_text(with("SOIL LAYERS\n1\n", "SOIL LAYERS\n" + std::string(100000, '9') + "\n"))
          .status,
      144);
  std::string manyTitles;
  for (int i = 0; i < 20000; ++i) manyTitles += "TITLE\n" + longWord.substr(0, 300) + "\n\n\n\n\n";
  const Outcome titles = analyse_text(with("\nOPTIONS\n", "\n" + manyTitles + "OPTIONS\n"));
  EXPECT_EQ(titles.status, 0);
  EXPECT_LT(titles.report.size(), 100000u);
}

// The slowest input found: 100 load cases on 500 increments with 20 reinforced-concrete sections,
// each case converging only after hundreds of iterations. The run-wide limit on iteration work
// stops it within seconds with its own key instead of letting it run for a minute.
TEST(RegressionInputs, SlowestInputStopsAtTheIterationWorkLimit) {
  const Outcome out = analyse_regression_file("slowest_load_cases.inp");
  expect_key(out, 232, "RUN00032", "slowest_load_cases.inp");
  EXPECT_TRUE(contains(out.message, "**** Runtime Error No. 32 ****"));
  std::printf("slowest input: %.2f s\n", out.seconds);
}

}  // namespace
}  // namespace korva
