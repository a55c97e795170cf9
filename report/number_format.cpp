#include "report/number_format.hpp"

#include <cmath>

#include "report/fields.hpp"

namespace korva {

namespace {
// Thresholds are powers of ten held in single precision, widened for the comparison.
double single_power_of_ten(int exponent) {
  return static_cast<double>(static_cast<float>(std::pow(10.0, exponent)));
}
}  // namespace

std::string number_field(double value, int width) {
  const int columns = width - 1;
  const double magnitude = std::fabs(value);
  std::string cell;
  if (std::isnan(value)) return "  Not-a-Number";
  if (magnitude < 1.0e-12) {
    cell = fixed_field(0.0, columns, width - 8);
  } else if (magnitude > single_power_of_ten(width - 3) - 1.0) {
    cell = exponent_field(value, columns, width - 8);
  } else if (magnitude > 10000.0) {
    cell = fixed_field(value, columns - 1, 0) + ".";
  } else if (magnitude > single_power_of_ten(9 - width)) {
    cell = fixed_field(value, columns, width - 7);
  } else if (magnitude >= single_power_of_ten(7 - width)) {
    cell = fixed_field(value, columns, width - 5);
  } else {
    cell = exponent_field(value, columns, width - 8);
  }
  return " " + cell;
}

std::string integer_cell(long long value, int width) {
  if (width < 1 || width > 16) width = 10;
  return integer_field(value, width);
}

void format_number(TextFile& file, double value, int width) {
  file.put(number_field(value, width));
}

void format_integer(TextFile& file, long long value, int width) {
  file.put(integer_cell(value, width));
}

}  // namespace korva
