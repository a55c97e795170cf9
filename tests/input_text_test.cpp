// List-directed reading of numeric lines and whole-line reading of text lines.
#include "text/input_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace korva {
namespace {

// Values may be separated by commas, blanks or tabs, with spaces around a comma allowed. Exponents
// use E or D, and a trailing point, as in -3., still gives a real.
TEST(ListDirectedRead, SeparatorsAndRealForms) {
  InputText text;
  text.load("  1, 2.5  ,1.25E1 1.25D1\t-3.\n");
  int32_t a = 0;
  double b = 0, c = 0, d = 0, e = 0;
  const auto result = text.read_list({ListItem::integer(a), ListItem::real(b), ListItem::real(c),
                                      ListItem::real(d), ListItem::real(e)});
  EXPECT_EQ(result.status, ReadStatus::kOk);
  EXPECT_EQ(a, 1);
  EXPECT_DOUBLE_EQ(b, 2.5);
  EXPECT_DOUBLE_EQ(c, 12.5);
  EXPECT_DOUBLE_EQ(d, 12.5);
  EXPECT_DOUBLE_EQ(e, -3.0);
}

// When a line runs out, the list goes on to the next line, so c takes 3 from the second line.
TEST(ListDirectedRead, ContinuesOnNextLineAndIgnoresLeftovers) {
  InputText text;
  text.load("1 2\n3 4 5\n6\n");
  double a = 0, b = 0, c = 0;
  ASSERT_EQ(text.read_list({ListItem::real(a), ListItem::real(b), ListItem::real(c)}).status,
            ReadStatus::kOk);
  EXPECT_DOUBLE_EQ(c, 3.0);
  // 4 and 5 are left over on the last line used; the next read starts on a fresh line.
  double d = 0;
  ASSERT_EQ(text.read_list({ListItem::real(d)}).status, ReadStatus::kOk);
  EXPECT_DOUBLE_EQ(d, 6.0);
}

// A slash ends the list. Items after it keep their previous values (b stays -5), and the rest of
// the line is dropped, so 8 is never read and the next read gets 9.
TEST(ListDirectedRead, SlashEndsTheReadAndKeepsRemainingValues) {
  InputText text;
  text.load("7 / 8\n9\n");
  int32_t a = 0, b = -5;
  ASSERT_EQ(text.read_list({ListItem::integer(a), ListItem::integer(b)}).status, ReadStatus::kOk);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, -5);
  int32_t c = 0;
  ASSERT_EQ(text.read_list({ListItem::integer(c)}).status, ReadStatus::kOk);
  EXPECT_EQ(c, 9);
}

// A text item keeps at most its given length, so the 23-character label is cut to 16. Quotes let a
// text hold blanks and a comma, and the quotes themselves are removed.
TEST(ListDirectedRead, TextTokensAreCutToTheirLength) {
  InputText text;
  text.load("MaxIterationsLimitLabel 100\n'Quoted label, with comma' 4\n");
  std::string label;
  int32_t value = 0;
  ASSERT_EQ(text.read_list({ListItem::text(label, 16), ListItem::integer(value)}).status,
            ReadStatus::kOk);
  EXPECT_EQ(label, "MaxIterationsLim");
  EXPECT_EQ(value, 100);
  ASSERT_EQ(text.read_list({ListItem::text(label, 30), ListItem::integer(value)}).status,
            ReadStatus::kOk);
  EXPECT_EQ(label, "Quoted label, with comma");
  EXPECT_EQ(value, 4);
}

// Integer items refuse a decimal point, an exponent, letters and a value beyond int32. Blank lines
// up to the end give kEndOfFile with an empty offending token.
TEST(ListDirectedRead, ReportsBadValuesAndEndOfFile) {
  struct Case {
    const char* file;
    ReadStatus status;
    const char* token;
  };
  const Case cases[] = {
      {"12.0\n", ReadStatus::kBadValue, "12.0"},  // an integer has no decimal point
      {"1E2\n", ReadStatus::kBadValue, "1E2"},    // nor an exponent
      {"abc\n", ReadStatus::kBadValue, "abc"},
      {"99999999999\n", ReadStatus::kBadValue, "99999999999"},
      {"\n\n", ReadStatus::kEndOfFile, ""},
  };
  for (const auto& c : cases) {
    InputText text;
    text.load(c.file);
    int32_t value = 0;
    const auto result = text.read_list({ListItem::integer(value)});
    EXPECT_EQ(result.status, c.status) << c.file;
    EXPECT_EQ(result.offendingToken, c.token) << c.file;
  }
}

// parse_real_token takes D as an exponent letter like E. It rejects a comma as the decimal mark,
// nan, inf, a value beyond the double range and an empty token.
TEST(ListDirectedRead, RealTokens) {
  struct Case {
    const char* token;
    bool ok;
    double value;
  };
  const Case cases[] = {{"12", true, 12.0},       {".5", true, 0.5},     {"+3.5e-2", true, 0.035},
                        {"1.0d+3", true, 1000.0}, {"1,5", false, 0.0},   {"nan", false, 0.0},
                        {"inf", false, 0.0},      {"1e999", false, 0.0}, {"", false, 0.0}};
  for (const auto& c : cases) {
    double value = 0.0;
    EXPECT_EQ(parse_real_token(c.token, value), c.ok) << c.token;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.token;
    }
  }
}

// The carriage return of a CRLF ending is removed, a 300-character line is cut to 256, and
// read_line returns false at the end of the file.
TEST(InputLines, CarriageReturnsAreDroppedAndLinesCutAt256) {
  InputText text;
  text.load("OPTIONS\r\n" + std::string(300, 'x') + "\n");
  std::string line;
  ASSERT_TRUE(text.read_line(line));
  EXPECT_EQ(line, "OPTIONS");
  ASSERT_TRUE(text.read_line(line));
  EXPECT_EQ(line.size(), 256U);
  EXPECT_FALSE(text.read_line(line));
}

}  // namespace
}  // namespace korva
