// Every warning the p-y criteria record has its own text for the warning summary.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "output/warning_texts.hpp"

namespace korva {
namespace {

// Checks warning_text for each p-y criterion warning code: every text starts with an empty line
// and the warning banner, keeps each line within 80 characters, and differs from every other,
// which is found by inserting the joined lines into a set.
TEST(PyCurveWarningTexts, EveryCriterionWarningHasItsOwnText) {
  const int codes[] = {302,  303,  3041, 3042, 3051, 3052, 3053, 3054,
                       3061, 3062, 3063, 3064, 3261, 3262, 3263, 3264};
  std::set<std::string> seen;
  for (const int code : codes) {
    const auto lines = warning_text(code);
    ASSERT_GE(lines.size(), 4u) << code;
    EXPECT_EQ(lines[0], "") << code;
    EXPECT_EQ(lines[1], "**** Warning ****") << code;
    std::string whole;
    for (const auto line : lines) {
      EXPECT_LE(line.size(), 80u) << code << ": " << line;
      whole += std::string(line) + "\n";
    }
    EXPECT_TRUE(seen.insert(whole).second) << "code " << code << " repeats another text";
  }
}

TEST(PyCurveWarningTexts, StrengthTextsNameTheirLimit) {
  // Searches one line at a time, so a phrase split across two lines would not be found.
  const auto has = [](int code, std::string_view fragment) {
    for (const auto line : warning_text(code)) {
      if (line.find(fragment) != std::string_view::npos) return true;
    }
    return false;
  };
  // Each limit phrase names the value in the units of the code's system, with psf added for US
  // customary.
  EXPECT_TRUE(has(3041, "greater than 8.68 psi (1,250 psf)"));
  EXPECT_TRUE(has(3042, "greater than 59.85 kN/m2"));
  EXPECT_TRUE(has(3053, "less than 23.94 kN/m2"));
  EXPECT_TRUE(has(3053, "stiff clay with free water"));
  EXPECT_TRUE(has(3062, "greater than 55.55 psi (8,000 psf)"));
  EXPECT_TRUE(has(3062, "stiff clay without free water"));
  EXPECT_TRUE(has(3264, "greater than 383.04 kN/m2"));
  EXPECT_TRUE(has(3264, "without free water using k"));
  EXPECT_TRUE(has(303, "API sand"));
}

}  // namespace
}  // namespace korva
