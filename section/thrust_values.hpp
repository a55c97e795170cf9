// The axial thrust values for which a section's moment-curvature curves are computed, checked
// against the section's axial structural capacities.
#pragma once

#include <span>

#include "section/section_state.hpp"

namespace korva {

class Diagnostics;
class TextFile;

// Where the thrust values of a section come from: the run's list of thrusts for the curves, and
// the thrusts of the lateral analysis that every section must carry (the pile-head thrust of each
// load case or, in an LRFD run, the factored thrust of each combination), both in model units.
struct ThrustSources {
  const AnalysisOptions& options;
  const EiThrustList& eiThrusts;
  std::span<const double> lateralThrusts;
};

// Fills work.thrustsUsed from the run's thrust list: in a bending-stiffness-only run only the
// values strictly between the tensile and the compressive capacity; in a lateral analysis every
// lateral thrust must lie within them (runtime errors 24 and 25, 26 and 27 for LRFD thrusts).
// Writes the thrust list to `report` and, for the first section, plot record Line 3 to `plot`.
void select_thrust_values(const ThrustSources& sources, SectionWork& work, TextFile& report,
                          TextFile& plot, Diagnostics& diagnostics);

}  // namespace korva
