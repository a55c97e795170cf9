/*
 * Builds the unit names of one unit system from the results' unit table: the system's own name
 * followed by one name per unit kind.
 */
#include "viewer/result_units.hpp"

#include "results/result_units.hpp"

namespace korva::viewer {

ResultUnits result_units(int unitSystem) {
  using results::UnitKind;
  const auto name = [unitSystem](UnitKind kind) {
    return std::string(results::unit_name(kind, unitSystem));
  };
  // The struct is filled by aggregate initialisation, so this list must follow the member order of
  // ResultUnits; swapping two entries would silently swap two names.
  return {std::string(results::unit_system_name(unitSystem)),
          name(UnitKind::kLength),
          name(UnitKind::kForce),
          name(UnitKind::kMoment),
          name(UnitKind::kForcePerLength),
          name(UnitKind::kBendingStiffness),
          name(UnitKind::kRotation),
          name(UnitKind::kMomentPerLength),
          name(UnitKind::kForcePerRotation),
          name(UnitKind::kRotationalStiffness),
          name(UnitKind::kSectionForce),
          name(UnitKind::kSectionMoment),
          name(UnitKind::kSectionStiffness),
          name(UnitKind::kCurvature)};
}

}  // namespace korva::viewer
