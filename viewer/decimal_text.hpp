// Numbers between text and doubles, fast and exact, for the tens of thousands of numbers a run's
// results carry: the plot file's fields read back, and the JSON document's numbers written out.
// A short decimal (at most 15 significant digits, at most 22 places from the decimal point) and
// the double nearest to it convert into each other with one correctly rounded multiplication or
// division by an exact power of ten; anything else takes the standard library's general path, so
// the results are always those of std::from_chars and of the shortest std::to_chars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korva::viewer {

// The double nearest to `digits` x 10^`exponent`, when one operation gives it exactly rounded
// (`digits` below 2^53 and `exponent` within +-22); none otherwise.
std::optional<double> exact_short_decimal(uint64_t digits, int exponent);

// The value of a decimal text such as "-1.2345678E+03" or "0.5": an optional minus sign, digits
// with an optional fraction and an optional exponent, nothing else. None when the text has any
// other form or the value needs the general path; the caller then reads it with std::from_chars,
// which gives the same value for every text read here.
std::optional<double> read_short_decimal(std::string_view text);

// A finite double as JSON writes it: its shortest decimal that reads back to the same double, in
// the layout of nlohmann::json's serializer (fixed notation for values from 1e-4 to below 1e15,
// with ".0" after a whole number, otherwise "d.ddde+XX"; "-0.0" for negative zero). Needs room
// for kJsonDoubleRoom characters at `out` (the text is at most 25 long) and returns its end.
inline constexpr size_t kJsonDoubleRoom = 48;
char* write_json_double(double value, char* out);

}  // namespace korva::viewer
