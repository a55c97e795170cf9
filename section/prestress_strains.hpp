// Prestress of prestressed concrete piles: the effective force after losses, the uniform initial
// strains it puts into the concrete (compression) and the strands (tension), which the stress
// computations add to the slice strains, and the capacity estimates of the precast industry's
// design equations that stand for the section's axial capacities.
#pragma once

#include <string_view>

#include "run/section_state.hpp"

namespace korva {

struct Run;

// From the section's initial prestressing force and loss fraction and its sliced areas: fills
// work.prestress and sets the initial strand strain and the concrete prestrain of its
// materials. A section without concrete or without strands ends the run (runtime errors 14
// and 15).
void calculate_prestress_strains(Run& run, SectionWork& work);

// Factor k of the moment capacity estimate Mn = k D As fpu of a prestressed pile type, and the
// formula text the report shows for it.
struct PrestressMomentFactor {
  double k;
  std::string_view formula;
};
PrestressMomentFactor prestress_moment_factor(int32_t sectionType);

// "Computation of Loss of Prestress" and the capacity estimates with their note.
void write_prestress_block(Run& run, const SectionWork& work);

}  // namespace korva
