// What the command line adds to a run's outcome: the text of the error that ended it (as the
// report gives it), the input line it concerns, and the warnings named in words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korva {
struct RunResults;
}

namespace korva::cli {

// Lines that follow "the analysis failed with KEY": "line 10 of pile.inp: UseLFRD NO" when the
// error concerns an input line, then the error's text indented by two blanks, then its note.
std::vector<std::string> failure_lines(const RunResults& results, const std::string& input);

// "  warning 400: one or more LRFD load cases overloaded ..." for every code.
std::vector<std::string> warning_lines(const std::vector<int32_t>& codes);

}  // namespace korva::cli
