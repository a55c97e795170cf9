// The text of every warning: written where the warning arises and once more in the summary.
#pragma once

#include <span>
#include <string_view>

namespace korva {

// Lines of the warning's text ("" is an empty line); empty when the code has no text.
std::span<const std::string_view> warning_text(int code);

// What the warning is about, in a few words for a line of its own ("an LRFD load case
// overloaded the structural capacity of the pile"); empty for a code without one.
std::string_view warning_subject(int code);

}  // namespace korva
