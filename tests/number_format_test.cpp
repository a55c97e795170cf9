#include "report/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "report/fields.hpp"

namespace korva {
namespace {

struct NumberCase {
  double value;
  int width;
  const char* expected;
};

class FormatNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumber, PicksFormByMagnitude) {
  EXPECT_EQ(number_field(GetParam().value, GetParam().width), GetParam().expected);
}

// Field = one blank + W - 1 columns, right-aligned.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatNumber,
    ::testing::Values(NumberCase{0.0, 11, "      0.000"}, NumberCase{12.5, 11, "    12.5000"},
                      NumberCase{0.005, 11, "   0.005000"}, NumberCase{123456.0, 11, "    123456."},
                      NumberCase{2.5e-6, 11, "  2.500E-06"}, NumberCase{-12.5, 11, "   -12.5000"},
                      // exactly 10000 keeps its decimals; just above it has none
                      NumberCase{10000.0, 11, " 10000.0000"},
                      NumberCase{10000.7, 11, "     10001."},
                      // below 1E-12 counts as zero
                      NumberCase{-5.0e-13, 11, "      0.000"},
                      // above 10^(W-3) - 1 the exponent form takes over
                      NumberCase{99999999.0, 11, "  99999999."},
                      NumberCase{1.0e8, 11, "  1.000E+08"},
                      // 0.01 is above the single-precision 10^-2, so it keeps 4 decimals
                      NumberCase{0.01, 11, "     0.0100"}, NumberCase{1.0e-4, 11, "   0.000100"},
                      NumberCase{9.0e-5, 11, "  9.000E-05"}, NumberCase{1.5, 14, "     1.5000000"},
                      NumberCase{0.0, 14, "      0.000000"}, NumberCase{42.0, 10, "    42.000"},
                      NumberCase{std::numeric_limits<double>::quiet_NaN(), 11, "  Not-a-Number"}));

TEST(FortranFields, IntegerFixedAndExponentFields) {
  EXPECT_EQ(integer_field(7, 5), "    7");
  EXPECT_EQ(integer_field(123456, 5), "*****");
  EXPECT_EQ(default_integer(12), "          12");
  EXPECT_EQ(fixed_field(3.14159, 10, 3), "     3.142");
  EXPECT_EQ(fixed_field(-0.0001, 8, 3), "   0.000");
  EXPECT_EQ(exponent_field(1234.5678, 15, 7), "  1.2345678E+03");
  EXPECT_EQ(exponent_field(-0.5, 15, 7), " -5.0000000E-01");
  EXPECT_EQ(exponent_field(0.0, 15, 7), "  0.0000000E+00");
  EXPECT_EQ(integer_cell(42, 3), " 42");
  EXPECT_EQ(integer_cell(42, 20), "        42");
}

// Ties of the decimal expansion go to the even digit; values beside a tie go to their side; the
// rounding carries into the exponent; magnitudes beyond the fast path's range keep their form.
TEST(FortranFields, RoundingTiesCarriesAndExtremes) {
  EXPECT_EQ(exponent_field(0.125, 9, 1), "  1.2E-01");
  EXPECT_EQ(exponent_field(0.375, 9, 1), "  3.8E-01");
  EXPECT_EQ(exponent_field(-0.125, 9, 1), " -1.2E-01");
  EXPECT_EQ(fixed_field(2.5, 4, 0), "   2");
  EXPECT_EQ(fixed_field(3.5, 4, 0), "   4");
  EXPECT_EQ(fixed_field(0.5, 4, 0), "   0");
  EXPECT_EQ(fixed_field(-0.5, 4, 0), "   0");
  EXPECT_EQ(fixed_field(1.0625, 8, 3), "   1.062");
  EXPECT_EQ(fixed_field(1.0635, 8, 3), "   1.063");  // 1.0635 is stored a little below
  EXPECT_EQ(exponent_field(9.999999999, 15, 7), "  1.0000000E+01");
  EXPECT_EQ(exponent_field(99999.9996, 12, 4), "  1.0000E+05");
  EXPECT_EQ(exponent_field(1.0e100, 15, 7), " 1.0000000E+100");
  EXPECT_EQ(exponent_field(-1.5e-300, 15, 7), "-1.5000000E-300");
  EXPECT_EQ(exponent_field(4.9e-324, 14, 2), "     4.94E-324");
  EXPECT_EQ(exponent_field(123456789.0, 6, 0), " 1E+08");
  EXPECT_EQ(exponent_field(-0.0, 12, 4), "  0.0000E+00");
  EXPECT_EQ(fixed_field(1.0e20, 25, 2), " 100000000000000000000.00");
  EXPECT_EQ(fixed_field(-0.0004, 7, 3), "  0.000");
  EXPECT_EQ(fixed_field(-0.0005, 7, 3), " -0.001");  // stored a little beyond the tie
  EXPECT_EQ(fixed_field(-0.0006, 7, 3), " -0.001");
  EXPECT_EQ(fixed_field(std::numeric_limits<double>::quiet_NaN(), 5, 1), "  NaN");
  EXPECT_EQ(integer_field(std::numeric_limits<long long>::min(), 0), "-9223372036854775808");
  EXPECT_EQ(integer_field(-42, 3), "-42");
  EXPECT_EQ(integer_field(-420, 3), "***");
}

// Against the C library's correctly rounded conversions, over values of every magnitude the
// engine meets and beyond, and over exact binary fractions (which make ties).
TEST(FortranFields, AgreeWithTheCLibraryOverManyValues) {
  std::mt19937_64 random(26);
  const auto reference = [](const char* format, int decimals, double value) {
    char text[400];
    std::snprintf(text, sizeof text, format, decimals, value);
    std::string s(text);
    if (s.starts_with("-") && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
  };
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  int mismatches = 0;
  for (int i = 0; i < 200000 && mismatches < 10; ++i) {
    double value = mantissa(random) * std::pow(10.0, exponent(random));
    if (i % 4 == 1) value = static_cast<double>(random() % 2000001) / 1024.0;
    if (i % 4 == 2) {
      const uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    }
    for (const int decimals : {0, 1, 3, 4, 7, 15}) {
      const std::string e = reference("%.*E", decimals, value == 0.0 ? 0.0 : value);
      const std::string f = reference("%.*f", decimals, value);
      if (exponent_field(value, 0, decimals) != e || fixed_field(value, 0, decimals) != f) {
        ADD_FAILURE() << value << " with " << decimals << " decimals: " << e << " and " << f;
        ++mismatches;
      }
    }
  }
}

}  // namespace
}  // namespace korva
