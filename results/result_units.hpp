// The kinds of quantity among a run's results and the name of each one's unit in the three unit
// systems. Results are in the run's solution units (pounds and inches, or kilonewtons and meters;
// general units are unnamed, rotations excepted), and the moment-curvature curves and section
// properties in the section's units (kips, inches and ksi in US customary runs). The results
// document, the page and the Python module all name their units from this one table.
#pragma once

#include <array>
#include <string_view>

namespace korva::results {

enum class UnitKind {
  kLength,               // depth along the pile, deflection, pile length, y
  kForce,                // shear, axial load
  kMoment,               // bending moment
  kForcePerLength,       // soil reaction p, distributed load, K22
  kBendingStiffness,     // EI of the node table
  kStress,               // total stress at the extreme fibre
  kRotation,             // slope, head rotation
  kRotationalStiffness,  // K33, a rotational restraint
  kMomentPerLength,      // K32: moment per unit head deflection
  kForcePerRotation,     // K23: shear per unit head rotation
  kSectionForce,         // axial thrust of a moment-curvature curve
  kSectionMoment,        // moment of a moment-curvature curve
  kSectionStiffness,     // EI of a moment-curvature curve
  kCurvature,            // curvature of a moment-curvature curve
  kSoilModulus,          // soil modulus Es: soil reaction per unit deflection
  kSectionLength,        // a section's length along the pile
  kSectionArea,          // areas of a section
  kSectionInertia,       // moment of inertia of a section
  kSectionModulus,       // plastic modulus of a section
  kSectionStress,        // stresses and moduli of a section's materials
  kPercent,              // steel ratio of a section
};

struct UnitKindNames {
  UnitKind kind;
  std::string_view name;  // the kind's own name, "force_per_length"
  std::string_view us, si, general;
};

inline constexpr std::array<UnitKindNames, 21> kUnitKinds{{
    {UnitKind::kLength, "length", "in", "m", ""},
    {UnitKind::kForce, "force", "lb", "kN", ""},
    {UnitKind::kMoment, "moment", "in-lb", "kN-m", ""},
    {UnitKind::kForcePerLength, "force_per_length", "lb/in", "kN/m", ""},
    {UnitKind::kBendingStiffness, "bending_stiffness", "lb-in^2", "kN-m^2", ""},
    {UnitKind::kStress, "stress", "psi", "kPa", ""},
    {UnitKind::kRotation, "rotation", "rad", "rad", "rad"},
    {UnitKind::kRotationalStiffness, "rotational_stiffness", "in-lb/rad", "kN-m/rad", ""},
    {UnitKind::kMomentPerLength, "moment_per_length", "in-lb/in", "kN-m/m", ""},
    {UnitKind::kForcePerRotation, "force_per_rotation", "lb/rad", "kN/rad", ""},
    {UnitKind::kSectionForce, "section_force", "kip", "kN", ""},
    {UnitKind::kSectionMoment, "section_moment", "in-kip", "kN-m", ""},
    {UnitKind::kSectionStiffness, "section_stiffness", "kip-in^2", "kN-m^2", ""},
    {UnitKind::kCurvature, "curvature", "rad/in", "rad/m", ""},
    {UnitKind::kSoilModulus, "soil_modulus", "lb/in^2", "kN/m^2", ""},
    {UnitKind::kSectionLength, "section_length", "ft", "m", ""},
    {UnitKind::kSectionArea, "section_area", "in^2", "m^2", ""},
    {UnitKind::kSectionInertia, "section_inertia", "in^4", "m^4", ""},
    {UnitKind::kSectionModulus, "section_modulus", "in^3", "m^3", ""},
    {UnitKind::kSectionStress, "section_stress", "ksi", "kPa", ""},
    {UnitKind::kPercent, "percent", "percent", "percent", "percent"},
}};

// The name of the unit of `kind` in unit system `unitSystem` (1 US customary, 2 SI, any other
// general units).
std::string_view unit_name(UnitKind kind, int unitSystem);

// "US customary", "SI" or "general".
std::string_view unit_system_name(int unitSystem);

}  // namespace korva::results
