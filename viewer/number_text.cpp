#include "viewer/number_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace korva::viewer {

namespace {

constexpr double kSmallest = 1e-6;  // below this the page writes a power of ten
constexpr int kMostDecimals = 40;

// The decimal exponent of `value` once rounded to `digits` significant digits (so that 99995
// rounded to four digits counts as 1.000 x 10^5).
int rounded_exponent(double value, int digits) {
  const std::string text = fmt::format("{:.{}e}", value, digits - 1);
  return std::atoi(text.c_str() + text.find('e') + 1);
}

// Digits after the point that keep `digits` significant digits of `value`.
int decimals_for(double value, int digits) {
  return std::clamp(digits - 1 - rounded_exponent(value, digits), 0, kMostDecimals);
}

std::string without_trailing_zeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// "1.234×10⁻⁷": the mantissa to `digits` significant digits and the power of ten.
std::string scientific_text(double value, int digits) {
  const int exponent = rounded_exponent(value, digits);
  const double mantissa = value / std::pow(10.0, exponent);
  return without_trailing_zeros(fmt::format("{:.{}f}", mantissa, digits - 1)) + "×" +
         power_of_ten(exponent);
}

}  // namespace

std::string grouped_fixed(double value, int decimals) {
  std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals);
  const size_t point = std::min(digits.find('.'), digits.size());
  std::string grouped;
  for (size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  grouped += digits.substr(point);
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (value < 0.0 && !zero ? "-" : "") + grouped;
}

std::string significant_text(double value, int digits) {
  if (std::isnan(value)) return "Not-a-Number";
  if (std::isinf(value)) return value > 0.0 ? "Infinite" : "-Infinite";
  if (value == 0.0) return "0";
  if (std::fabs(value) < kSmallest && rounded_exponent(value, digits) < -6) {
    return scientific_text(value, digits);
  }
  const double rounded = std::stod(fmt::format("{:.{}e}", value, digits - 1));
  return without_trailing_zeros(grouped_fixed(rounded, decimals_for(value, digits)));
}

std::string plain_number(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0.0) return "0";
  return without_trailing_zeros(fmt::format("{:.{}f}", value, decimals_for(value, 10)));
}

std::string superscript(int n) {
  static constexpr std::array<const char*, 10> kDigits = {"⁰", "¹", "²", "³", "⁴",
                                                          "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = n < 0 ? "⁻" : "";
  for (char c : std::to_string(std::abs(n))) text += kDigits[static_cast<size_t>(c - '0')];
  return text;
}

std::string power_of_ten(int exponent) {
  return "10" + superscript(exponent);
}

}  // namespace korva::viewer
