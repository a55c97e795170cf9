// The derived analyses leave the load cases alone: with curves at given depths, deflection versus
// length and the stiffness matrix asked for, the report and plot file hold the same load-case
// results, byte for byte, as without them, plus the derived sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "derived_fixture.hpp"

namespace korva {
namespace {

using testing::EngineRun;
using testing::replace_line;
using testing::soft_clay_example;

const std::string kDashes(80, '-');

size_t find_line(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  ADD_FAILURE() << "no line with " << text;
  return lines.size();
}

// Index of the next section opening (two empty lines and a line of hyphens) at or after `from`.
size_t next_section(const std::vector<std::string>& lines, size_t from) {
  for (size_t i = from; i + 2 < lines.size(); ++i)
    if (lines[i].empty() && lines[i + 1].empty() && lines[i + 2] == kDashes) return i;
  return lines.size();
}

void erase(std::vector<std::string>& lines, size_t begin, size_t end) {
  ASSERT_LE(begin, end);
  ASSERT_LE(end, lines.size());
  lines.erase(lines.begin() + static_cast<long>(begin), lines.begin() + static_cast<long>(end));
}

// The report without the sections of the derived analyses and without its date line.
std::vector<std::string> load_case_report(std::vector<std::string> lines) {
  size_t title = find_line(lines, "p-y Curves Reported for Specified Depths");
  erase(lines, title - 1, next_section(lines, title));
  while (true) {
    bool found = false;
    for (size_t i = 0; i < lines.size() && !found; ++i) {
      if (lines[i].find("Pile-head Deflection vs. Pile Length for Load Case") == std::string::npos)
        continue;
      found = true;
      // Trials that reach the iteration limit write their last iterations just before.
      size_t begin = i - 3;
      while (begin > 0 && lines[begin - 1].starts_with("Iteration ")) --begin;
      erase(lines, begin, next_section(lines, i));
    }
    if (!found) break;
  }
  title = find_line(lines, "Computed Pile-head Stiffness Matrix Values");
  const size_t last = find_line(lines, "  K33 = abs(Moment Reaction/Top Rotation)", title);
  erase(lines, title - 3, last + 3);
  return lines;
}

// The report from the first load case on: the listing of the input before it differs by the
// options and the depths of the derived analyses.
std::vector<std::string> from_first_load_case(std::vector<std::string> lines) {
  const size_t title = find_line(lines, "Computed Values of Pile Loading and Deflection");
  erase(lines, 0, title - 1);
  return lines;
}

// Plot records of the load cases and the sections: Lines 2 to 5, 9, 10 and 13.
std::vector<std::string> load_case_records(const std::vector<std::string>& plot) {
  std::vector<std::string> kept;
  for (const auto& record : plot) {
    bool derived = false;
    for (const char* label :
         {"Line 1 :", "Line 6 :", "Line 7:", "Line 8(", "Line 11:", "Line 12:", "Line 14:"}) {
      derived = derived || record.find(label) != std::string::npos;
    }
    if (!derived) kept.push_back(record);
  }
  return kept;
}

TEST(DerivedAnalyses, LoadCaseResultsAreByteIdenticalWithAndWithoutThem) {
  const std::string plain = soft_clay_example();
  std::string derived = replace_line(plain, "ComputeKmatrix NO", "ComputeKmatrix YES");
  derived =
      replace_line(derived, "1, 1, 15000.0, 0.0, 50000.0, 1", "1, 1, 15000.0, 0.0, 50000.0, 0");
  derived = replace_line(derived, "4, 4, 0.5, 0.0, 50000.0, 1", "4, 4, 0.5, 0.0, 50000.0, 0");
  derived = testing::with_printed_depths(derived, {6.0, 15.0, 30.0});
  EngineRun withDerived;
  const auto a = withDerived.analyse(derived);
  EngineRun without;
  const auto b = without.analyse(plain);
  ASSERT_EQ(a.status, 0) << a.message;
  ASSERT_EQ(b.status, 0);
  const auto reportA = from_first_load_case(load_case_report(a.reportLines()));
  const auto reportB = from_first_load_case(b.reportLines());
  ASSERT_EQ(reportA.size(), reportB.size());
  for (size_t i = 0; i < reportA.size(); ++i) EXPECT_EQ(reportA[i], reportB[i]) << "line " << i;
  EXPECT_EQ(load_case_records(a.plotLines()), load_case_records(b.plotLines()));
}

}  // namespace
}  // namespace korva
