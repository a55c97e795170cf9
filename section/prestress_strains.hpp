// Prestress of prestressed concrete piles: the effective force after losses, the uniform initial
// strains it puts into the concrete (compression) and the strands (tension), which the stress
// computations add to the slice strains, and the capacity estimates of the precast industry's
// design equations that stand for the section's axial capacities.
#pragma once

#include <string_view>

#include "results/result_tables.hpp"
#include "section/section_state.hpp"

namespace korva {

class Diagnostics;
class TextFile;

// From the section's initial prestressing force and loss fraction (work.prestress, set up with the
// section) and its sliced areas: fills the rest of work.prestress and sets the initial strand
// strain and the concrete prestrain of its materials. A section without concrete or without strands
// ends the run (runtime errors 14 and 15).
void calculate_prestress_strains(SectionWork& work, Diagnostics& diagnostics);

// Factor k of the moment capacity estimate Mn = k D As fpu of a prestressed pile type, and the
// formula text the report shows for it.
struct PrestressMomentFactor {
  double k;
  std::string_view formula;
};
PrestressMomentFactor prestress_moment_factor(int32_t sectionType);

// "Computation of Loss of Prestress" and the capacity estimates with their note, of a pile of
// section type `sectionType`.
void write_prestress_block(TextFile& report, SectionUnits units, int32_t sectionType,
                           const results::SectionPrestress& p);

}  // namespace korva
