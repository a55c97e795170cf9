/*
 * Derives the effective prestress of a prestressed section from its sliced areas and material
 * moduli, estimates its axial and moment capacities, and writes these results as a report block.
 * calculate_prestress_strains fills work.prestress and must run before the moment-curvature
 * curves, because it stores the strand strain and the concrete precompression strain in the
 * section materials that the slice sums read. write_prestress_block only formats an already stored
 * results::SectionPrestress. prestress_moment_factor supplies both the moment coefficient and the
 * formula text that the block prints.
 */
#include "section/prestress_strains.hpp"

#include <fmt/format.h>

#include <array>

#include "diagnostics/diagnostics.hpp"
#include "report/fields.hpp"
#include "section/capacities.hpp"
#include "section/section_units.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

// Widens a float literal, so each coefficient holds the float-rounded value of its decimal rather
// than the nearest double.
constexpr double single(float value) {
  return static_cast<double>(value);
}

// Coefficients of the axial capacity estimates (single-precision constants).
constexpr double kNominalConcreteFactor = single(0.85F);
constexpr double kNominalPrestressFactor = single(0.60F);
constexpr double kServiceConcreteFactor = single(0.33F);
constexpr double kServicePrestressFactor = single(0.27F);

// Prints the error block for a non-positive area and ends the run through fail_runtime with the
// given number, which the callers set to 14 for concrete and 15 for steel.
[[noreturn]] void fail_area(Diagnostics& diagnostics, int number, std::string_view what,
                            double area) {
  diagnostics.report_line("");
  diagnostics.report_line("");
  diagnostics.report_line(fmt::format("**** Runtime Error No. {} ****", number));
  diagnostics.report_line("");
  diagnostics.report_line("An error occurred in prestressing computations");
  diagnostics.report_line(
      fmt::format("The computed area of {} in the section is less than 0.0 = {}", what,
                  fixed_field(area, 15, 5)));
  diagnostics.fail_runtime(number);
}

}  // namespace

// Maps a prestressed section type to the coefficient k of Mn = k D As fpu and to its printed
// formula. Any other type gives k = 0 and an empty formula, so its moment capacity estimate comes
// out as zero.
PrestressMomentFactor prestress_moment_factor(int32_t sectionType) {
  switch (sectionType) {
    case kCircularSolidPrestressed:
      return {single(0.32F), "Mn = 0.32 D As fpu "};
    case kCircularHollowPrestressed:
      return {single(0.34F), "Mn = 0.34 D As fpu"};
    case kSquareSolidPrestressed:
      return {single(0.37F), "Mn = 0.37 D As fpu"};
    case kSquareHollowPrestressed:
      return {single(0.38F), "Mn = 0.38 D As fpu"};
    case kOctagonalSolidPrestressed:
      return {single(0.32F), "Mn = 0.32 D As fpu"};
    case kOctagonalHollowPrestressed:
      return {single(0.34F), "Mn = 0.34 D As fpu"};
    default:
      return {0.0, ""};
  }
}

void calculate_prestress_strains(SectionWork& work, Diagnostics& diagnostics) {
  const SectionSlices& s = work.slices;
  SectionMaterials& m = work.materials;
  const double ac = s.totalConcreteArea;
  const double as = s.totalRebarArea;
  // Written as !(x > 0) so that a NaN area fails as well as a zero or negative one.
  if (!(ac > 0.0)) fail_area(diagnostics, 14, "concrete", ac);
  if (!(as > 0.0)) fail_area(diagnostics, 15, "steel", as);
  PrestressState& p = work.prestress;
  // For example, an initial force of 500 with a loss fraction of 0.2 leaves 0.8 * 500 = 400.
  p.effectiveForce = (1.0 - p.lossFraction) * p.initialForce;
  p.concreteArea = ac;
  p.steelArea = as;
  // The effective force compresses the concrete and stretches the strands by the same amount.
  p.steelStrain = -p.effectiveForce / (m.barModulus * as);
  // The strand strain is negative (tension) and the concrete strain positive (compression). With
  // no positive concrete modulus, the precompression strain is taken as zero instead of dividing
  // by zero.
  p.concreteStrain = m.concrete.Ec > 0.0 ? p.effectiveForce / (ac * m.concrete.Ec) : 0.0;
  p.concreteStress = p.concreteStrain * m.concrete.Ec;
  p.steelStress = p.steelStrain * m.barModulus;
  const double ag = ac + as;
  const double fc = m.concrete.fc;
  // Ag is the concrete plus the steel area; e.g. fc = 6, f_pc = 0.7 and Ag = 100 give (0.85*6 -
  // 0.60*0.7)*100 = 468.
  p.axialCapacity = (kNominalConcreteFactor * fc - kNominalPrestressFactor * p.concreteStress) * ag;
  p.unfactoredAxialCapacity =
      (kServiceConcreteFactor * fc - kServicePrestressFactor * p.concreteStress) * ag;
  p.tensileCapacity = as * m.strandUltimate;
  p.momentCapacity = prestress_moment_factor(work.sectionType).k * s.depth * as * m.strandUltimate;
  p.computed = true;
  // These two values become the starting strand strain and the prestrain that sum_slices adds to
  // every concrete fibre strain.
  m.initialSteelStrain = p.steelStrain;
  m.concrete.prestressConcreteStrain = p.concreteStrain;
}

void write_prestress_block(TextFile& report, SectionUnits units, int32_t sectionType,
                           const results::SectionPrestress& p) {
  const std::string force(section_force_label(units));
  const std::string stress(section_stress_label(units));
  const std::string area = "Sq. " + std::string(section_length_label(units));
  // SI areas are printed with six decimals, other units with three.
  const int areaDecimals = section_si_units(units) ? 6 : 3;
  // Prints the value in a fixed field of the given width and decimals, and appends the unit only
  // when one is given.
  const auto line = [&](std::string_view label, double value, int width, int decimals,
                        std::string_view unit) {
    std::string text = fixed_field(value, width, decimals);
    if (!unit.empty()) text += " " + std::string(unit);
    report.line(value_line(label, text));
  };
  report.line();
  report.line("Computation of Loss of Prestress:");
  report.line("---------------------------------");
  line("Initial Prestressing Force", p.initialForce, 15, 3, force);
  line("Fraction of Loss of Prestress", p.lossFraction, 15, 3, "");
  line("Effective Prestressing Force", p.effectiveForce, 15, 3, force);
  line("Area of Concrete, Ac      ", p.concreteArea, 15, areaDecimals, area);
  line("Area of Steel, As         ", p.steelArea, 15, areaDecimals, area);
  line("Stress in Concrete After Losses, f_pc", p.concreteStress, 15, 3, stress);
  line("Stress in Steel After Losses", p.steelStress, 15, 3, stress);
  line("Compressive Strain in Concrete", p.concreteStrain, 15, 7, "");
  line("Tensile Strain in Steel  ", p.steelStrain, 15, 7, "");
  report.line();
  report.line("Estimated Structural Capacities Computed Using PCI Equations:");
  report.line("-------------------------------------------------------------");
  line("Nom. Axial Cap., Pn = (0.85 f'c - 0.60 f_pc) Ag", p.axialCapacity, 15, 3, force);
  line("Unfac. Axial Load Cap. N  = (0.33 f'c - 0.27 f_pc) Ag", p.unfactoredAxialCapacity, 15, 3,
       force);
  line("Axial Capacity in Tension, Nt = As fpu", p.tensileCapacity, 15, 3, force);
  line("Nom. Moment Capacity, " + std::string(prestress_moment_factor(sectionType).formula),
       p.momentCapacity, 15, 3, section_moment_label(units));
  report.line();
  static constexpr std::array<std::string_view, 6> kNote = {
      "Note:  The above value of nominal moment capacity is based on equations that",
      "assume a concrete compressive strength of 6,000 psi (41.4 MPa), a prestressing",
      "level after losses of 700 psi (4.83 MPa), and an axial thrust loading of zero. ",
      "When different values for these factors are input, the estimated value of Mn ",
      "may differ greatly from the capacity computed by Korva and should be considered ",
      "only as an approximate check."};
  for (const std::string_view text : kNote) report.line(text);
  report.line();
}

}  // namespace korva
