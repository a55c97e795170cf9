// Fields of the plot file's records: numbers in fixed-width fields, then a "Line N" label from a
// fixed column. The host program identifies each record by its position and its label.
#pragma once

#include <string>
#include <string_view>

namespace korva {

class TextFile;

inline constexpr int kPlotLabelColumn = 81;

// I5 and E15.7 fields of the plot records.
std::string plot_int(long long value);
std::string plot_real(double value);
void append_plot_real(std::string& out, double value);

// Writes `fields`, blanks up to `labelColumn`, then `label`.
void write_plot_record(TextFile& plot, std::string fields, std::string_view label,
                       size_t labelColumn = kPlotLabelColumn);

}  // namespace korva
