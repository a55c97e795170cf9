#include "report/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace korva
