/*
 * Writes a real number as a fixed-width report field: one leading blank, then fixed-point or
 * exponent form chosen by its magnitude, with the decimals derived from the width. The range
 * thresholds are powers of ten rounded to float and widened back to double. number_field returns
 * the field as a string, and format_number and format_integer write into a TextFile through
 * put_with.
 */
#include "report/number_format.hpp"

#include <array>
#include <cmath>

#include "report/fields.hpp"

namespace korva {

namespace {

// Thresholds are powers of ten held in single precision, widened for the comparison; the
// exponents the field widths use are formed once.
constexpr int kLowestTabledExponent = -30;
constexpr int kHighestTabledExponent = 30;

double single_power_of_ten_formed(int exponent) {
  return static_cast<double>(static_cast<float>(std::pow(10.0, exponent)));
}

// Exponents -30 to 30 come from a table filled once, on the first call; any other exponent is
// formed again on each call.
double single_power_of_ten(int exponent) {
  static const auto table = [] {
    std::array<double, kHighestTabledExponent - kLowestTabledExponent + 1> powers{};
    for (int e = kLowestTabledExponent; e <= kHighestTabledExponent; ++e) {
      powers[static_cast<size_t>(e - kLowestTabledExponent)] = single_power_of_ten_formed(e);
    }
    return powers;
  }();
  if (exponent < kLowestTabledExponent || exponent > kHighestTabledExponent) {
    return single_power_of_ten_formed(exponent);
  }
  return table[static_cast<size_t>(exponent - kLowestTabledExponent)];
}

}  // namespace

void append_number_field(std::string& out, double value, int width) {
  const int columns = width - 1;
  const double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    out.append("  Not-a-Number");
    return;
  }
  out.push_back(' ');
  if (magnitude < 1.0e-12) {
    append_fixed_field(out, 0.0, columns, width - 8);
  } else if (magnitude > single_power_of_ten(width - 3) - 1.0) {
    append_exponent_field(out, value, columns, width - 8);
  } else if (magnitude > 10000.0) {
    // The whole number gets one column less so that the point keeps the field at `columns`.
    append_fixed_field(out, value, columns - 1, 0);
    out.push_back('.');
  } else if (magnitude > single_power_of_ten(9 - width)) {
    append_fixed_field(out, value, columns, width - 7);
  } else if (magnitude >= single_power_of_ten(7 - width)) {
    append_fixed_field(out, value, columns, width - 5);
  } else {
    append_exponent_field(out, value, columns, width - 8);
  }
}

std::string number_field(double value, int width) {
  std::string out;
  append_number_field(out, value, width);
  return out;
}

std::string integer_cell(long long value, int width) {
  // Widths outside 1 to 16 fall back to 10.
  if (width < 1 || width > 16) width = 10;
  return integer_field(value, width);
}

void format_number(TextFile& file, double value, int width) {
  file.put_with([&](std::string& text) { append_number_field(text, value, width); });
}

void format_integer(TextFile& file, long long value, int width) {
  // Same width fallback as integer_cell.
  if (width < 1 || width > 16) width = 10;
  file.put_with([&](std::string& text) { append_integer_field(text, value, width); });
}

}  // namespace korva
