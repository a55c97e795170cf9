// Records of the plot file: numbers in fixed-width fields, then a "Line N" label from a fixed
// column. The host program identifies each record by its position and its label.
#pragma once

#include <string>
#include <string_view>

namespace korva {

struct Run;
class TextFile;

inline constexpr int kPlotLabelColumn = 81;

// I5 and E15.7 fields of the plot records.
std::string plot_int(long long value);
std::string plot_real(double value);
void append_plot_real(std::string& out, double value);

// Writes `fields`, blanks up to `labelColumn`, then `label`.
void write_plot_record(TextFile& plot, std::string fields, std::string_view label,
                       size_t labelColumn = kPlotLabelColumn);

// Line 1: analysis kind, unit system, older-format option, stiffness-matrix switch.
void write_plot_line1(Run& run);
// Line 2: number of pile sections.
void write_plot_line2(Run& run);

}  // namespace korva
