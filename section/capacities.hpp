// Axial structural capacities of a section in compression and tension, the tensile load that
// cracks its concrete, and the nominal bar diameter shown for a bar area.
#pragma once

#include <string>
#include <string_view>

#include "results/result_tables.hpp"
#include "section/section_state.hpp"

namespace korva {

class TextFile;

// Fills work.capacities from the section's dimensions and materials (working units).
void compute_section_capacities(SectionWork& work);

// Writes the capacity lines of the section's report block.
void write_section_capacities(TextFile& report, SectionUnits units,
                              const results::SectionProperties& props);

// Nominal diameter (in) of a bar of area A (sq in): a standard bar size when A matches one
// within 1e-6, otherwise the diameter of a circle of that area; 0 for a negative area.
double bar_diameter_from_area(double area);

// A report line: the label, blanks to column 56, "= ", then the value text.
std::string value_line(std::string_view label, std::string_view value);

}  // namespace korva
