// Working units of the section computations: kips, inches and ksi in US customary runs,
// kilonewtons, meters and kPa in SI runs (general units are used as given), and the short unit
// texts the section report prints after its values.
#pragma once

#include <string_view>

#include "run/run.hpp"

namespace korva {

inline constexpr double kKsiPerPsi = 1.0 / 1000.0;
// kPa per ksi (the single-precision factor, widened).
inline constexpr double kKpaPerKsi = 6894.75732421875;

inline bool section_us_units(const Run& run) {
  return run.model.options.unitSystem == kUsCustomary;
}
inline bool section_si_units(const Run& run) {
  return run.model.options.unitSystem == kSi;
}

// Factor from the model's stresses, moduli and forces to the working units (psi to ksi and
// pounds to kips in US customary runs).
inline double model_to_working(const Run& run) {
  return section_us_units(run) ? kKsiPerPsi : 1.0;
}

inline std::string_view section_length_label(const Run& run) {
  return section_us_units(run) ? "in" : section_si_units(run) ? "m" : "L";
}
inline std::string_view section_area_label(const Run& run) {
  return section_us_units(run) ? "sq. in." : section_si_units(run) ? "sq. m" : "L**2";
}
inline std::string_view section_force_label(const Run& run) {
  return section_us_units(run) ? "kips" : section_si_units(run) ? "kN" : "F";
}
inline std::string_view section_stress_label(const Run& run) {
  return section_us_units(run) ? "ksi" : section_si_units(run) ? "kPa" : "F/L**2";
}
inline std::string_view section_moment_label(const Run& run) {
  return section_us_units(run) ? "in-kip" : section_si_units(run) ? "kN-m" : "F-L";
}
inline std::string_view section_stiffness_label(const Run& run) {
  return section_us_units(run) ? "kip-in2" : section_si_units(run) ? "kN-m2" : "F-L**2";
}
inline std::string_view section_curvature_label(const Run& run) {
  return section_us_units(run) ? "rad/in." : section_si_units(run) ? "rad/m" : "rad/L";
}
inline std::string_view section_inertia_label(const Run& run) {
  return section_us_units(run) ? "in**4" : section_si_units(run) ? "m**4" : "L**4";
}

}  // namespace korva
