// Set-up of a structural section from its input: slicing shape, outline polygon, bars or
// strands, cores, casing, and the materials in the working units of the section computations.
#pragma once

#include "run/section_state.hpp"

namespace korva {

struct Run;

// Slicing shape of an input section type (0 to 10); 0 for types that are not sliced.
int32_t slice_shape_of(const PileSection& section);

// Fills `work` for section `index` (1-based) of the model; the section must be of type 0 to 10.
void set_up_section(const Run& run, int index, SectionWork& work);

}  // namespace korva
