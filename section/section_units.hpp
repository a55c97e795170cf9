// Working units of the section computations: kips, inches and ksi in US customary runs,
// kilonewtons, meters and kPa in SI runs (general units are used as given), and the short unit
// texts the section report prints after its values.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/codes.hpp"

namespace korva {

inline constexpr double kKsiPerPsi = 1.0 / 1000.0;
// kPa per ksi (the single-precision factor, widened).
inline constexpr double kKpaPerKsi = 6894.75732421875;

// The unit system of the model a section belongs to.
struct SectionUnits {
  int32_t system;
};

inline bool section_us_units(SectionUnits units) {
  return units.system == kUsCustomary;
}
inline bool section_si_units(SectionUnits units) {
  return units.system == kSi;
}

// Factor from the model's stresses, moduli and forces to the working units (psi to ksi and
// pounds to kips in US customary runs).
inline double model_to_working(SectionUnits units) {
  return section_us_units(units) ? kKsiPerPsi : 1.0;
}

inline std::string_view section_length_label(SectionUnits u) {
  return section_us_units(u) ? "in" : section_si_units(u) ? "m" : "L";
}
inline std::string_view section_area_label(SectionUnits u) {
  return section_us_units(u) ? "sq. in." : section_si_units(u) ? "sq. m" : "L**2";
}
inline std::string_view section_force_label(SectionUnits u) {
  return section_us_units(u) ? "kips" : section_si_units(u) ? "kN" : "F";
}
inline std::string_view section_stress_label(SectionUnits u) {
  return section_us_units(u) ? "ksi" : section_si_units(u) ? "kPa" : "F/L**2";
}
inline std::string_view section_moment_label(SectionUnits u) {
  return section_us_units(u) ? "in-kip" : section_si_units(u) ? "kN-m" : "F-L";
}
inline std::string_view section_stiffness_label(SectionUnits u) {
  return section_us_units(u) ? "kip-in2" : section_si_units(u) ? "kN-m2" : "F-L**2";
}
inline std::string_view section_curvature_label(SectionUnits u) {
  return section_us_units(u) ? "rad/in." : section_si_units(u) ? "rad/m" : "rad/L";
}
inline std::string_view section_inertia_label(SectionUnits u) {
  return section_us_units(u) ? "in**4" : section_si_units(u) ? "m**4" : "L**4";
}

}  // namespace korva
