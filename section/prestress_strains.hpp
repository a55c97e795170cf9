// Initial strains of prestressed sections: the uniform tension of the strands and the uniform
// compression of the concrete after losses, which the stress computations add to the slice
// strains. The loss-of-prestress computation is not part of this version: prestressed sections
// are analysed without initial strains until it is added here.
#pragma once

#include "section/section_state.hpp"

namespace korva {

struct Run;

inline void calculate_prestress_strains(Run& /*run*/, SectionWork& work) {
  work.materials.initialSteelStrain = 0.0;
  work.materials.concrete.prestressConcreteStrain = 0.0;
}

}  // namespace korva
