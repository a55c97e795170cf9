// Reader of the current keyword input format ("KORVAP6"): keyword sections in any order, closed
// by the line "END".
#pragma once

#include <string>
#include <string_view>

namespace korva {

struct Run;

inline constexpr std::string_view kCurrentFormatHeader = "KORVAP6";
inline constexpr std::string_view kPreviousFormatHeader = "KORVAP5";

// The first token of line 1 (up to 7 characters); "3" when it cannot be read.
std::string read_header_token(Run& run);
// Reads every section after the header line into the model, then derives the lists that follow
// from the whole input.
void read_input_file(Run& run);

// Section readers, each called right after its keyword line.
void read_title_section(Run& run);
void read_options_section(Run& run);

}  // namespace korva
