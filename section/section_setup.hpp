// Set-up of a structural section from its input: slicing shape, outline polygon, bars or
// strands, cores, casing, and the materials in the working units of the section computations.
#pragma once

#include "section/section_state.hpp"

namespace korva {

// Slicing shape of an input section type (0 to 10); 0 for types that are not sliced.
int32_t slice_shape_of(const PileSection& section);

// Fills `work` for `section`, section `index` (1-based) of a model in `units`; the section must be
// of type 0 to 10.
void set_up_section(const PileSection& section, int index, SectionUnits units, SectionWork& work);

}  // namespace korva
