// Stress-strain curves of the section materials: concrete in compression and tension with its
// cracking rule, reinforcing bars, prestressing strands and high-strength bars, and the
// elastic-perfectly plastic steel of casings, pipes and core tubes. Compression is positive.
// The empirical constants are in kips and inches; SI runs scale stresses by kKpaPerKsi.
#pragma once

#include <cmath>

#include "section/section_state.hpp"

namespace korva {

// Single-precision constants of the curves, widened.
inline constexpr double kCrushingStrain = static_cast<double>(0.0038F);
inline constexpr double kPeakStrainFactor = static_cast<double>(1.7F);
inline constexpr double kDropFraction = static_cast<double>(0.15F);
inline constexpr double kTokenStress = static_cast<double>(0.001F);

// Concrete constants from f'c and the bar yield stress, both in the working stress unit;
// `ksiToStress` converts ksi to that unit. A section without concrete gets all zeros but the
// service limit.
ConcreteModel concrete_model(double fc, double barYield, double ksiToStress, bool prestressing);

// Derives the section's concrete constants from its materials (keeps its prestress strain).
void derive_concrete_properties(SectionWork& work);

// Concrete stress at strain eps. In tension the stress is zero once the section has cracked;
// a slice whose tension would exceed the modulus of rupture cracks the section.
inline double concrete_stress(const ConcreteModel& m, double eps, bool& cracked) {
  if (eps <= 0.0) {
    if (cracked) return 0.0;
    const double u = std::fabs(eps / m.eps0);
    const double trial = -m.fc * (2.0 * u - u * u);
    if (trial < m.fr) {
      cracked = true;
      return 0.0;
    }
    return trial;
  }
  if (eps <= kCrushingStrain) {
    const double u = eps / m.eps0;
    if (u < 1.0) return m.fc * (2.0 * u - u * u);
    return m.fc - (eps - m.eps0) / m.descendingSpan * m.dropStress;
  }
  return kTokenStress;
}

// Elastic-perfectly plastic steel; `yielded` is set when the stress is limited.
inline double steel_stress(double modulus, double yield, double eps, bool& yielded) {
  const double sigma = modulus * eps;
  if (sigma > yield) {
    yielded = true;
    return yield;
  }
  if (sigma < -yield) {
    yielded = true;
    return -yield;
  }
  return sigma;
}

// Stress in ksi of prestressing reinforcement of type 4 to 9 at strain eps (the curves are odd).
// `gradeCode` selects the yield stress of deformed high-strength bars.
double strand_stress_ksi(int32_t reinforcementType, int32_t gradeCode, double eps);

// Yield stress in ksi of deformed high-strength bars of a grade code: 157, 160 or 150.
double deformed_bar_yield_ksi(int32_t gradeCode);

// Stress of the bars or strands of the section at slice strain eps, raising the steel flags.
inline double reinforcement_stress(SectionMaterials& m, double eps, bool hasBars) {
  if (m.reinforcementType == kReinforcingBars) {
    const double sigma = m.barModulus * eps;
    if (std::fabs(sigma) > m.concrete.steelServiceLimit) m.steelAboveServiceLimit = true;
    bool yielded = false;
    const double limited = steel_stress(m.barModulus, m.barYield, eps, yielded);
    if (yielded && hasBars) m.steelYielded = true;
    return limited;
  }
  return strand_stress_ksi(m.reinforcementType, m.barGradeCode, eps + m.initialSteelStrain) *
         m.ksiToStress;
}

}  // namespace korva
