// The axial thrust values for which a section's moment-curvature curves are computed, checked
// against the section's axial structural capacities.
#pragma once

#include "run/section_state.hpp"

namespace korva {

struct Run;

// Fills work.thrustsUsed from the run's thrust list: in a bending-stiffness-only run only the
// values strictly between the tensile and the compressive capacity; in a lateral analysis every
// pile-head thrust must lie within them (runtime errors 24 and 25). Writes the thrust list and,
// for the first section, plot record Line 3.
void select_thrust_values(Run& run, SectionWork& work);

}  // namespace korva
