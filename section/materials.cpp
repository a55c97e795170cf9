/*
 * Builds the concrete constants of a section from f'c and evaluates the stress of strands and
 * high-strength bars; concrete_model feeds the inline curves of materials.hpp, and
 * derive_concrete_properties refreshes the section's copy.
 */
#include "section/materials.hpp"

#include <algorithm>

namespace korva {

namespace {

constexpr double single(float value) {
  return static_cast<double>(value);
}

// Strand curves: linear up to the breakpoint, then fu - a / (|eps| - b).
double power_curve(double eps, double breakpoint, double modulus, double fu, double a, double b,
                   bool capped) {
  const double e = std::fabs(eps);
  // Linear below the breakpoint, hyperbolic above it; the sign of eps is restored afterwards, so
  // compression and tension mirror each other.
  double sigma = e <= breakpoint ? modulus * e : fu - a / (e - b);
  if (capped) sigma = std::min(sigma, fu);
  return eps < 0.0 ? -sigma : sigma;
}

double plateau_curve(double eps, double fy) {
  const double e = std::fabs(eps);
  // Modulus 29000 ksi up to the yield strain fy/29000, then flat at fy.
  const double sigma = e <= fy / 29000.0 ? 29000.0 * e : fy;
  return eps < 0.0 ? -sigma : sigma;
}

}  // namespace

ConcreteModel concrete_model(double fc, double barYield, double ksiToStress, bool prestressing) {
  ConcreteModel m{};
  m.steelServiceLimit = 0.6 * barYield;
  // A zero, negative or NaN f'c leaves the concrete constants zero.
  if (!(fc > 0.0)) return m;
  const double fcKsi = fc / ksiToStress;
  const double root = std::sqrt(1000.0 * fcKsi);
  const double ec = 57.0 * root;
  // In ksi, from f'c in psi: f'c 5 ksi gives root 70.7, Ec about 4030 ksi and fr about -0.53 ksi
  // (-0.28 when prestressing).
  const double fr = -(prestressing ? 0.004 : 0.0075) * root;
  m.eps0 = kPeakStrainFactor * fcKsi / ec;
  // The tensile strain at which the parabola of concrete_stress reaches fr.
  m.epsT = -(1.0 - std::sqrt(1.0 + fr / fcKsi)) * m.eps0;
  m.descendingSpan = kCrushingStrain - m.eps0;
  m.fc = fc;
  m.Ec = ec * ksiToStress;
  m.fr = fr * ksiToStress;
  m.dropStress = kDropFraction * fcKsi * ksiToStress;
  return m;
}

void derive_concrete_properties(SectionWork& work) {
  SectionMaterials& m = work.materials;
  const double prestrain = m.concrete.prestressConcreteStrain;
  // A pipe section has no concrete, so it gets the all-zero model; the prestress strain is saved
  // around the rebuild.
  const double fc = work.slices.shape == kPipe ? 0.0 : m.concrete.fc;
  m.concrete = concrete_model(fc, m.barYield, m.ksiToStress, is_prestressing(m.reinforcementType));
  m.concrete.prestressConcreteStrain = prestrain;
}

double deformed_bar_yield_ksi(int32_t gradeCode) {
  if (gradeCode == 1) return 157.0;
  if (gradeCode == 3 || gradeCode == 5) return 160.0;
  return 150.0;
}

double strand_stress_ksi(int32_t type, int32_t gradeCode, double eps) {
  switch (type) {
    case kStrandPci250:
      return power_curve(eps, single(0.0076F), 28500.0, 250.0, single(0.04F), single(0.0064F),
                         false);
    case kStrandPci270:
      return power_curve(eps, single(0.0086F), 28500.0, 270.0, single(0.04F), single(0.007F),
                         false);
    case kStrandGrade300:
      return power_curve(eps, single(0.0088846F), 28500.0, 300.0, single(0.0835F), single(0.0071F),
                         true);
    case kSmoothBars145:
      return plateau_curve(eps, 145.0);
    case kSmoothBars160:
      return plateau_curve(eps, 160.0);
    case kDeformedHighStrengthBars:
      return plateau_curve(eps, deformed_bar_yield_ksi(gradeCode));
    default:
      return 0.0;
  }
}

}  // namespace korva
