#include "viewer/decimal_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace korva::viewer {

namespace {

constexpr int kMaxExactPower = 22;  // 10^22 is the largest power of ten a double holds exactly
constexpr uint64_t kExactIntegers = uint64_t{1} << 53;
constexpr int kShortDigits = 15;  // a decimal of up to 15 digits survives a round trip
constexpr uint64_t kShortLimit = 1'000'000'000'000'000;  // 10^15

constexpr std::array<double, kMaxExactPower + 1> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Reads digits at `at` into `value`, counting them; false when more than 19 would not fit.
bool read_digits(std::string_view text, size_t& at, uint64_t& value, int& count) {
  for (; at < text.size() && is_digit(text[at]); ++at) {
    if (++count > 19) return false;
    value = value * 10 + static_cast<uint64_t>(text[at] - '0');
  }
  return true;
}

std::optional<int> read_exponent(std::string_view text, size_t& at) {
  if (at == text.size()) return 0;
  if (text[at] != 'E' && text[at] != 'e') return std::nullopt;
  ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  uint64_t value = 0;
  int count = 0;
  if (!read_digits(text, at, value, count) || count == 0 || count > 4) return std::nullopt;
  return negative ? -static_cast<int>(value) : static_cast<int>(value);
}

// Digits are kept in a buffer of kDigitRoom characters, '0' after the last digit, so that every
// copy below has a fixed size (the caller leaves kJsonDoubleRoom characters at `out`).
constexpr int kDigitRoom = 32;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Drops the trailing zeros of `value` (not zero), counting them in `exponent`.
uint64_t without_trailing_zeros(uint64_t value, int& exponent) {
  for (const auto& [power, zeros] : {std::pair<uint64_t, int>{100'000'000, 8}, {10'000, 4}}) {
    if (value % power == 0) {
      value /= power;
      exponent += zeros;
    }
  }
  while (value % 10 == 0) {
    value /= 10;
    ++exponent;
  }
  return value;
}

// The digits of `value` (below 10^15) at the start of `digits`, trailing zeros dropped and
// counted in `exponent`; gives the number of digits kept.
int shortest_digits(uint64_t value, char* digits, int& exponent) {
  value = without_trailing_zeros(value, exponent);
  char text[kDigitRoom];  // written from the end of its first half; '0' after it
  std::memset(text, '0', sizeof text);
  char* at = text + kDigitRoom / 2;
  for (; value >= 100; value /= 100) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * (value % 100), 2);
  }
  if (value >= 10) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * value, 2);
  } else {
    *--at = static_cast<char>('0' + value);
  }
  std::memcpy(digits, at, kDigitRoom / 2);
  return static_cast<int>(text + kDigitRoom / 2 - at);
}

// The layout of nlohmann::json's serializer for `digits` x 10^`exponent`, where `digits` holds
// `count` decimal digits without a trailing zero.
char* lay_out(const char* digits, int count, int exponent, char* out) {
  const int point = count + exponent;  // place of the decimal point after the first digit
  if (count <= point && point <= kShortDigits) {  // digits[000].0
    std::memcpy(out, digits, 16);
    std::memcpy(out + point, ".0", 2);
    return out + point + 2;
  }
  if (0 < point && point <= kShortDigits) {  // dig.its
    std::memcpy(out, digits, 16);
    std::memcpy(out + point + 1, digits + point, 16);
    out[point] = '.';
    return out + count + 1;
  }
  if (-4 < point && point <= 0) {  // 0.[000]digits
    std::memcpy(out, "0.000000", 8);
    std::memcpy(out + 2 - point, digits, 24);
    return out + 2 - point + count;
  }
  out[0] = digits[0];  // d.igitse+XX
  out[1] = '.';
  std::memcpy(out + 2, digits + 1, 24);
  out += count > 1 ? count + 1 : 1;
  *out++ = 'e';
  int power = point - 1;
  *out++ = power < 0 ? '-' : '+';
  power = std::abs(power);
  if (power >= 100) *out++ = static_cast<char>('0' + power / 100);
  std::memcpy(out, kDigitPairs + 2 * (power % 100), 2);
  return out + 2;
}

// The 15-digit decimal whose double is `value` (positive, finite), when there is one: `value`
// scaled to 15 digits is within 0.2 of an integer whenever a decimal of at most 15 digits reads
// as `value`, and that integer, checked by converting it back, is the only such decimal.
bool short_decimal_of(double value, uint64_t& digits, int& exponent) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int binary = static_cast<int>(bits >> 52) - 1023;  // value in [2^binary, 2^(binary + 1))
  // floor(log10(2^binary)): the decade of `value` or the one below.
  int decade = (binary * 78913) >> 18;
  for (int attempt = 0; attempt < 2; ++attempt, ++decade) {
    const int scale = kShortDigits - 1 - decade;
    if (scale < -kMaxExactPower || scale > kMaxExactPower) return false;
    const double scaled = scale >= 0 ? value * kPowersOfTen[scale] : value / kPowersOfTen[-scale];
    const auto candidate = static_cast<uint64_t>(scaled + 0.5);  // checked below
    if (candidate >= kShortLimit) continue;  // the value lies in the next decade
    const std::optional<double> back = exact_short_decimal(candidate, -scale);
    if (!back || *back != value) return false;
    digits = candidate;
    exponent = -scale;
    return true;
  }
  return false;
}

// The shortest digits through the standard library, for values with no short decimal.
int general_digits(double value, char* digits, int& exponent) {
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const char* e = static_cast<const char*>(std::memchr(text, 'e', end - text));
  int count = 0;
  for (const char* c = text; c < e; ++c) {
    if (*c != '.') digits[count++] = *c;
  }
  int power = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, power);
  exponent = power - (count - 1);
  return count;
}

// An unsigned decimal text of any form read_short_decimal takes.
std::optional<double> read_decimal(std::string_view text) {
  size_t at = 0;
  uint64_t digits = 0;
  int count = 0;
  if (!read_digits(text, at, digits, count) || count == 0) return std::nullopt;
  int fraction = 0;
  if (at < text.size() && text[at] == '.') {
    const size_t first = ++at;
    if (!read_digits(text, at, digits, count) || at == first) return std::nullopt;
    fraction = static_cast<int>(at - first);
  }
  const std::optional<int> exponent = read_exponent(text, at);
  if (!exponent || at != text.size()) return std::nullopt;
  return exact_short_decimal(digits, *exponent - fraction);
}

// The plot file's own form, "d.dddddddE+dd" (unsigned), read at fixed places; none for another.
std::optional<double> read_plot_field(std::string_view text) {
  constexpr size_t kLength = 13, kPoint = 1, kE = 9;
  if (text.size() != kLength || text[kPoint] != '.' || text[kE] != 'E') return std::nullopt;
  if (text[kE + 1] != '+' && text[kE + 1] != '-') return std::nullopt;
  uint64_t digits = 0;
  bool allDigits = is_digit(text[0]);
  digits = static_cast<uint64_t>(text[0] - '0');
  for (size_t i = kPoint + 1; i < kE; ++i) {
    allDigits = allDigits && is_digit(text[i]);
    digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  allDigits = allDigits && is_digit(text[kE + 2]) && is_digit(text[kE + 3]);
  if (!allDigits) return std::nullopt;
  const int power = (text[kE + 2] - '0') * 10 + (text[kE + 3] - '0');
  const int places = static_cast<int>(kE - kPoint - 1);
  return exact_short_decimal(digits, (text[kE + 1] == '-' ? -power : power) - places);
}

}  // namespace

std::optional<double> exact_short_decimal(uint64_t digits, int exponent) {
  if (digits >= kExactIntegers || exponent < -kMaxExactPower || exponent > kMaxExactPower) {
    return std::nullopt;
  }
  const auto mantissa = static_cast<double>(digits);
  return exponent >= 0 ? mantissa * kPowersOfTen[exponent] : mantissa / kPowersOfTen[-exponent];
}

std::optional<double> read_short_decimal(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  std::optional<double> value = read_plot_field(text);
  if (!value) value = read_decimal(text);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

char* write_json_double(double value, char* out) {
  if (std::signbit(value)) {
    *out++ = '-';
    value = -value;
  }
  if (value == 0) {
    std::memcpy(out, "0.0", 3);
    return out + 3;
  }
  char digits[kDigitRoom];
  std::memset(digits, '0', sizeof digits);
  int exponent = 0;
  int count = 0;
  uint64_t decimal = 0;
  if (short_decimal_of(value, decimal, exponent)) {
    count = shortest_digits(decimal, digits, exponent);
  } else {
    count = general_digits(value, digits, exponent);
  }
  return lay_out(digits, count, exponent, out);
}

}  // namespace korva::viewer
