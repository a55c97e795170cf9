/*
 * Formats plot-file numbers as 5-column integers or 15-column exponent reals with 7 decimals, and
 * writes a record whose label starts at a fixed column.
 */
#include "report/plot_fields.hpp"

#include "report/fields.hpp"
#include "text/text_file.hpp"

namespace korva {

std::string plot_int(long long value) {
  return integer_field(value, 5);
}
std::string plot_real(double value) {
  return exponent_field(value, 15, 7);
}
void append_plot_real(std::string& out, double value) {
  append_exponent_field(out, value, 15, 7);
}

void write_plot_record(TextFile& plot, std::string fields, std::string_view label,
                       size_t labelColumn) {
  // Pads this by-value copy, so the caller's string is left unchanged.
  pad_to_column(fields, labelColumn);
  fields.append(label);
  plot.line(fields);
}

}  // namespace korva
