// Line helpers shared by the parts of the input listing.
#pragma once

#include <string>
#include <string_view>

#include "input/input_echo.hpp"
#include "text/text_file.hpp"

namespace korva {

// `blankLines` empty lines, 80 dashes, the title after `indent` blanks, 80 dashes, an empty line.
void echo_banner(TextFile& report, int blankLines, int indent, std::string_view title);

// A value line: the label, "= " from column 56, the value, and a blank and the unit when given.
void echo_value(TextFile& report, std::string_view label, const std::string& value,
                std::string_view unit = {});

// The listing of the pile: dimensions, profile, the section blocks, batter and slope.
void echo_pile(const InputEcho& echo);
// The soil: layer blocks, effective unit weights, summary of properties, user-input curves.
void echo_soil(const InputEcho& echo);
// Group factors, soil movements, loading type, distributed loads, the loads, tip shear and the
// depths of printed p-y curves.
void echo_loading(const InputEcho& echo);
// The pile-head loading table of runs without LRFD.
void write_load_table(const InputEcho& echo);

}  // namespace korva
