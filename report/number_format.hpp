// The report number formatter: every table cell, summary value and p-y listing of the report
// goes through it. It picks fixed or exponent form by magnitude and never overflows its field.
#pragma once

#include <string>

#include "text/text_file.hpp"

namespace korva {

// The field of `format_number` as text: one blank, then W - 1 columns.
std::string number_field(double value, int width);
void append_number_field(std::string& out, double value, int width);
// A blank-free right-aligned integer of W columns (W outside 1..16 is taken as 10).
std::string integer_cell(long long value, int width);

void format_number(TextFile& file, double value, int width);
void format_integer(TextFile& file, long long value, int width);
inline void end_line(TextFile& file) {
  file.line();
}
inline void write_blank(TextFile& file) {
  file.put(" ");
}

}  // namespace korva
