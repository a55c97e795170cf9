// Numbers as the page writes them: decimal notation with thousands separators and never an
// exponent field, four significant digits in tables.
#pragma once

#include <string>

namespace korva::viewer {

// `value` rounded to `digits` significant digits, zeros after the decimal point dropped:
// 1150241 -> "1,150,000", -0.0028672 -> "-0.002867", 15000 -> "15,000". A value below 1e-6 in
// magnitude is written "1.234×10⁻⁷"; not-a-number as "Not-a-Number" (as the report writes it).
std::string significant_text(double value, int digits = 4);

// `value` with `decimals` digits after the point and a comma between groups of thousands:
// (-12500.5, 1) -> "-12,500.5". A value that rounds to zero has no sign.
std::string grouped_fixed(double value, int decimals);

// `value` in decimal notation without separators, to ten significant digits, for attributes that
// scripts read back as numbers.
std::string plain_number(double value);

// Superscript digits and sign of an integer: -9 -> "⁻⁹".
std::string superscript(int n);

// "10⁻⁹" for a power of ten.
std::string power_of_ten(int exponent);

}  // namespace korva::viewer
