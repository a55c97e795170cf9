#include "report/fields.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace korva {

namespace {

// The text of a number, before it is fitted to its field.
struct NumberText {
  std::array<char, 48> digits{};
  size_t size = 0;
  std::string_view view() const { return {digits.data(), size}; }
  void push(char c) { digits[size++] = c; }
};

void fit(std::string& out, std::string_view text, int width) {
  if (width <= 0) {
    out.append(text);
    return;
  }
  const auto w = static_cast<size_t>(width);
  if (text.size() > w) {
    out.append(w, '*');
    return;
  }
  out.append(w - text.size(), ' ');
  out.append(text);
}

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::array<uint64_t, 16> kIntegerPowersOfTen = {1ULL,
                                                          10ULL,
                                                          100ULL,
                                                          1000ULL,
                                                          10000ULL,
                                                          100000ULL,
                                                          1000000ULL,
                                                          10000000ULL,
                                                          100000000ULL,
                                                          1000000000ULL,
                                                          10000000000ULL,
                                                          100000000000ULL,
                                                          1000000000000ULL,
                                                          10000000000000ULL,
                                                          100000000000000ULL,
                                                          1000000000000000ULL};
// Largest number of digits the exact path writes: its integers stay below 2^52.
constexpr int kMaxExactDigits = 15;
constexpr double kTwoPower52 = 4503599627370496.0;
// Below this the products and quotients of the scaling could lose their exactness to underflow.
constexpr double kSmallestScaled = 1e-280;

// round(v * 10^scale) for a finite v > 0, rounded as the exact decimal expansion of v would be;
// false when that cannot be decided in double precision (the fallback then decides). The scaled
// value q is the exact product or quotient rounded once, so no half-integer lies between q and
// the exact value unless q is itself one: rounding q is then rounding the exact value.
bool scaled_integer(double v, int scale, uint64_t& n) {
  if (scale > 22 || scale < -22 || v < kSmallestScaled) return false;
  const double q = scale >= 0 ? v * kPowersOfTen[static_cast<size_t>(scale)]
                              : v / kPowersOfTen[static_cast<size_t>(-scale)];
  if (!(q < kTwoPower52)) return false;
  n = static_cast<uint64_t>(q);
  const double fraction = q - static_cast<double>(n);
  if (fraction == 0.5) return false;  // a tie, or a value just beside one
  if (fraction > 0.5) ++n;
  return true;
}

// Writes the `count` lowest decimal digits of n, leading zeros included.
void push_digits(NumberText& text, uint64_t n, int count) {
  char* end = text.digits.data() + text.size + static_cast<size_t>(count);
  for (int i = 0; i < count; ++i) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  text.size += static_cast<size_t>(count);
}

int digit_count(uint64_t n) {
  int count = 1;
  while (count < 20 && n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

// The decimal exponent of v > 0 within one: from the binary exponent, log10(2) = 0.30103.
int estimated_decimal_exponent(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  return static_cast<int>(std::floor(binary * 0.30102999566398120));
}

// "{:.dE}" of a finite v; false when the exact path cannot decide.
bool exponent_text(double v, int decimals, NumberText& text) {
  if (decimals < 0 || decimals >= kMaxExactDigits) return false;
  const bool negative = std::signbit(v);
  const double magnitude = std::fabs(v);
  uint64_t n = 0;
  int exponent = 0;
  if (magnitude != 0.0) {
    exponent = estimated_decimal_exponent(magnitude);
    const uint64_t lowest = kIntegerPowersOfTen[static_cast<size_t>(decimals)];
    for (int attempt = 0;; ++attempt) {
      if (attempt == 3 || !scaled_integer(magnitude, decimals - exponent, n)) return false;
      if (n >= 10 * lowest) {
        ++exponent;
      } else if (n < lowest) {
        --exponent;
      } else {
        break;
      }
    }
  }
  if (negative) text.push('-');
  push_digits(text, n / kIntegerPowersOfTen[static_cast<size_t>(decimals)], 1);
  if (decimals > 0) {
    text.push('.');
    push_digits(text, n, decimals);
  }
  text.push('E');
  text.push(exponent < 0 ? '-' : '+');
  const int e = std::abs(exponent);
  push_digits(text, static_cast<uint64_t>(e), e >= 100 ? 3 : 2);
  return true;
}

// "{:.df}" of a finite v, without the sign of a value that rounds to zero; false when the exact
// path cannot decide.
bool fixed_text(double v, int decimals, NumberText& text) {
  if (decimals < 0 || decimals >= kMaxExactDigits) return false;
  const double magnitude = std::fabs(v);
  uint64_t n = 0;
  if (magnitude != 0.0 && !scaled_integer(magnitude, decimals, n)) return false;
  if (std::signbit(v) && n != 0) text.push('-');
  const uint64_t unit = kIntegerPowersOfTen[static_cast<size_t>(decimals)];
  const uint64_t whole = n / unit;
  push_digits(text, whole, digit_count(whole));
  if (decimals > 0) {
    text.push('.');
    push_digits(text, n % unit, decimals);
  }
  return true;
}

}  // namespace

void append_integer_field(std::string& out, long long value, int width) {
  NumberText text;
  const auto magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (value < 0) text.push('-');
  push_digits(text, magnitude, digit_count(magnitude));
  fit(out, text.view(), width);
}

void append_fixed_field(std::string& out, double value, int width, int decimals) {
  if (std::isnan(value)) return fit(out, "NaN", width);
  NumberText text;
  if (fixed_text(value, decimals, text)) return fit(out, text.view(), width);
  if (value == 0.0) value = 0.0;  // no "-0.000"
  std::string slow = fmt::format("{:.{}f}", value, decimals);
  if (slow.starts_with("-") && slow.find_first_not_of("-0.") == std::string::npos) slow.erase(0, 1);
  fit(out, slow, width);
}

void append_exponent_field(std::string& out, double value, int width, int decimals) {
  if (std::isnan(value)) return fit(out, "NaN", width);
  if (value == 0.0) value = 0.0;
  NumberText text;
  if (exponent_text(value, decimals, text)) return fit(out, text.view(), width);
  fit(out, fmt::format("{:.{}E}", value, decimals), width);
}

std::string integer_field(long long value, int width) {
  std::string out;
  append_integer_field(out, value, width);
  return out;
}

std::string fixed_field(double value, int width, int decimals) {
  std::string out;
  append_fixed_field(out, value, width, decimals);
  return out;
}

std::string exponent_field(double value, int width, int decimals) {
  std::string out;
  append_exponent_field(out, value, width, decimals);
  return out;
}

std::string padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string_view trim_right(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string cut_and_trimmed(std::string_view text, size_t width) {
  return std::string(trim_right(text.substr(0, width)));
}

std::string& pad_to_column(std::string& text, size_t column) {
  pad_line_to_column(text, 0, column);
  return text;
}

void pad_line_to_column(std::string& text, size_t start, size_t column) {
  const size_t used = text.size() - start;
  if (column > 0 && used < column - 1) text.append(column - 1 - used, ' ');
}

}  // namespace korva
