// Fixed-column number fields of the report and the plot file.
//   integer_field(v, w)     Iw    right-aligned integer; asterisks when it does not fit
//   fixed_field(v, w, d)    Fw.d  fixed point
//   exponent_field(v, w, d) Ew.d  one digit, the point, d digits, E and a signed exponent
//   default_integer(v)            an integer written without a stated width (12 columns)
// The append_ forms write the same field at the end of a text, without a string of their own.
#pragma once

#include <string>
#include <string_view>

namespace korva {

inline constexpr int kDefaultIntegerWidth = 12;

void append_integer_field(std::string& out, long long value, int width);
void append_fixed_field(std::string& out, double value, int width, int decimals);
void append_exponent_field(std::string& out, double value, int width, int decimals);

std::string integer_field(long long value, int width);
std::string fixed_field(double value, int width, int decimals);
std::string exponent_field(double value, int width, int decimals);
inline std::string default_integer(long long value) {
  return integer_field(value, kDefaultIntegerWidth);
}

// Text padded with blanks (or cut) to exactly `width` characters.
std::string padded(std::string_view text, size_t width);
// Text without its trailing blanks.
std::string_view trim_right(std::string_view text);
// `text` cut to `width` characters, without its trailing blanks: what a fixed-length field of
// that width holds, less the padding.
std::string cut_and_trimmed(std::string_view text, size_t width);
// `text` followed by blanks up to (1-based) column `column`, so that what follows starts there.
std::string& pad_to_column(std::string& text, size_t column);
// The same for the line that begins at `start` of a longer text (a file's text being written).
void pad_line_to_column(std::string& text, size_t start, size_t column);

}  // namespace korva
