// Reading helpers shared by the section readers: every failure to read ends the run with an
// input error, so a reader never continues on values it did not get.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "text/input_text.hpp"

namespace korva {

class Diagnostics;
struct InputContext;

// Input errors of this engine's own for files that break the reading rules.
inline constexpr int kErrorEndOfFile = 80;         // the file ended before "END"
inline constexpr int kErrorBadNumber = 81;         // a value that cannot be read as a number
inline constexpr int kErrorNumberOutOfRange = 44;  // a number beyond 32 bits or above 1E30

// The next whole line (cut to 256 characters).
std::string read_text_line(InputContext& in);
// One list-directed read.
void read_values(InputContext& in, std::initializer_list<ListItem> items);
// Writes the "unrecognized or out-of-order" text for `line` and ends the run (INP00099).
[[noreturn]] void fail_unrecognized_line(InputContext& in, std::string_view line);
}  // namespace korva
