/*
 * Computes a section's axial capacities from its slices, materials and section type, and writes
 * them into the report. compute_section_capacities sums the bar areas, splits the section into
 * concrete and steel by its type, and stores compressive capacity, tensile capacity (negative) and
 * concrete cracking load in work.capacities; prestressed sections take theirs from the prestress
 * state. write_section_capacities prints the values of a SectionProperties record through
 * value_line, and bar_diameter_from_area matches an area against a fixed bar table.
 */
#include "section/capacities.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>

#include "report/fields.hpp"
#include "section/prestress_strains.hpp"
#include "section/section_units.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

constexpr double kQuarterPi = std::numbers::pi / 4.0;
// The single-precision 0.85 widened, so the factor is the float value rather than the exact
// decimal.
constexpr double kConcreteFactor = static_cast<double>(0.85F);

// Area of a tube of outer diameter d and wall t: d 10 and t 1 give pi/4 (100 - 64), about 28.27.
double ring_area(double d, double t) {
  return kQuarterPi * (d * d - (d - 2.0 * t) * (d - 2.0 * t));
}

struct BarSize {
  double area;
  double diameter;
};

// Inch-pound bars #3 to #18, then the metric series 10M and 20M to 55M in inch units (areas in
// mm^2 and diameters in mm converted exactly; 15M has the area of #5 and is found as #5).
constexpr double kSquareMmPerSquareInch = 645.16;
constexpr double kMmPerInch = 25.4;
constexpr std::array<BarSize, 18> kBarSizes = {{
    {0.11, 0.375},
    {0.20, 0.5},
    {0.31, 0.625},
    {0.44, 0.75},
    {0.60, 0.875},
    {0.79, 1.0},
    {1.00, 1.128},
    {1.27, 1.27},
    {1.56, 1.41},
    {2.25, 1.693},
    {4.00, 2.257},
    {100.0 / kSquareMmPerSquareInch, 11.3 / kMmPerInch},
    {300.0 / kSquareMmPerSquareInch, 19.5 / kMmPerInch},
    {500.0 / kSquareMmPerSquareInch, 25.2 / kMmPerInch},
    {700.0 / kSquareMmPerSquareInch, 29.9 / kMmPerInch},
    {1000.0 / kSquareMmPerSquareInch, 35.7 / kMmPerInch},
    {1500.0 / kSquareMmPerSquareInch, 43.7 / kMmPerInch},
    {2500.0 / kSquareMmPerSquareInch, 56.4 / kMmPerInch},
}};

void set_concrete_section(SectionCapacities& cap, const SectionMaterials& m, double grossConcrete,
                          double steelArea, double steelTension) {
  const ConcreteModel& c = m.concrete;
  cap.concreteArea = grossConcrete;
  // The axial force that stretches bars and concrete together to the concrete's fracture strain
  // epsT; the tensile capacity is stored negative, since compression is positive.
  cap.tensileCrackingLoad = (m.barModulus * steelArea + c.Ec * grossConcrete) * c.epsT;
  cap.nominalAxialTensile = -steelTension;
}

}  // namespace

void compute_section_capacities(SectionWork& work) {
  const SectionMaterials& m = work.materials;
  const SectionSlices& s = work.slices;
  SectionCapacities& cap = work.capacities;
  // Reset first, so fields a type does not set stay zero: a steel pipe gets no concrete area and
  // no cracking load.
  cap = {};
  double as = 0.0;
  // Only the first kMaxBars bars count, even when numBars is larger.
  for (int j = 1; j <= std::min(s.numBars, kMaxBars); ++j) as += s.barArea[static_cast<size_t>(j)];
  cap.rebarArea = as;
  const double fc = m.concrete.fc, fy = m.barYield;
  const double d = s.nominalDepth;
  const double t = s.casingWallThickness;
  switch (work.sectionType) {
    case kRectangularConcrete: {
      const double ac = s.nominalDepth * s.nominalWidth - as;
      set_concrete_section(cap, m, ac, as, fy * as);
      cap.nominalAxialCompressive = kConcreteFactor * fc * ac + fy * as;
      break;
    }
    case kDrilledShaft: {
      const double ac = kQuarterPi * d * d - as;
      set_concrete_section(cap, m, ac, as, fy * as);
      cap.nominalAxialCompressive = kConcreteFactor * fc * ac + fy * as;
      break;
    }
    case kDrilledShaftWithCasing: {
      const double casing = ring_area(d, t);
      // Cracking uses the concrete of the whole circle with the casing as extra steel, while the
      // compressive capacity below counts only the concrete inside the casing.
      set_concrete_section(cap, m, kQuarterPi * d * d - casing - as, casing + as,
                           m.casingYield * casing + fy * as);
      const double inner = d - 2.0 * t;
      cap.nominalAxialCompressive = m.casingYield * casing +
                                    kConcreteFactor * fc * (kQuarterPi * inner * inner - as) +
                                    fy * as;
      break;
    }
    case kDrilledShaftWithCasingAndCore: {
      const SectionCore& core = s.cores[0];
      const double casing = ring_area(d, t);
      const double tube = ring_area(core.diameter, core.wallThickness);
      const double coreInside = core.diameter - 2.0 * core.wallThickness;
      // An unfilled core leaves its inner hole out of the concrete area as well as the tube wall.
      const double cracked =
          core.filledWithConcrete
              ? kQuarterPi * d * d - casing - tube - as
              : kQuarterPi * (d * d - coreInside * coreInside) - casing - tube - as;
      set_concrete_section(cap, m, cracked, casing + tube + as,
                           m.casingYield * casing + m.coreYield * tube + fy * as);
      const double inner = d - 2.0 * t;
      // For compression an unfilled core removes the disk of its full outer diameter, tube wall
      // included, since the tube is already counted as steel.
      const double ac =
          core.filledWithConcrete
              ? kQuarterPi * inner * inner - tube - as
              : kQuarterPi * inner * inner - kQuarterPi * core.diameter * core.diameter - as;
      cap.nominalAxialCompressive =
          m.casingYield * casing + m.coreYield * tube + fy * as + kConcreteFactor * fc * ac;
      break;
    }
    case kSteelPipe: {
      const double area = ring_area(d, t);
      cap.nominalAxialTensile = -m.casingYield * area;
      cap.nominalAxialCompressive = m.casingYield * area;
      break;
    }
    default: {
      // Prestressed piles: the axial capacities are the estimates drawn from the prestress.
      // The concrete cracks in axial tension once the tensile thrust has taken out the
      // precompression and stretched the concrete to its fracture strain.
      const PrestressState& p = work.prestress;
      cap.concreteArea = s.totalConcreteArea;
      cap.nominalAxialCompressive = p.axialCapacity;
      cap.nominalAxialTensile = -p.tensileCapacity;
      cap.tensileCrackingLoad = (m.barModulus * as + m.concrete.Ec * s.totalConcreteArea) *
                                (m.concrete.epsT - p.concreteStrain);
      break;
    }
  }
}

std::string value_line(std::string_view label, std::string_view value) {
  std::string text(label);
  pad_to_column(text, 56);
  return text + "= " + std::string(value);
}

void write_section_capacities(TextFile& report, SectionUnits units,
                              const results::SectionProperties& props) {
  const std::string force(section_force_label(units));
  const auto line = [&](std::string_view label, double value) {
    report.line(value_line(label, fixed_field(value, 15, 3) + " " + force));
  };
  // A prestressed section prints its own block in place of the capacity heading and adds only the
  // cracking load.
  if (props.prestress) {
    write_prestress_block(report, units, props.sectionType, *props.prestress);
    line("Tensile Load for Cracking of Concrete", props.crackingLoad);
    report.line();
    return;
  }
  report.line();
  report.line("Axial Structural Capacities:");
  report.line("----------------------------");
  const bool pipe = props.sectionType == kSteelPipe;
  line(pipe ? "Nom. Axial Structural Capacity = Fy As"
            : "Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As",
       props.axialCapacity);
  // A steel pipe has no concrete, so its cracking line is left out.
  if (!pipe) line("Tensile Load for Cracking of Concrete", props.crackingLoad);
  line("Nominal Axial Tensile Capacity  ", props.tensileCapacity);
  report.line();
}

double bar_diameter_from_area(double area) {
  if (area < 0.0) return 0.0;
  for (const BarSize& size : kBarSizes) {
    // The first table entry within 1e-6 wins, so only areas equal to a listed bar get its nominal
    // diameter.
    if (std::fabs(area - size.area) <= 1e-6) return size.diameter;
  }
  // Otherwise the diameter of a circle of that area: 0.5 gives sqrt(2/pi), about 0.798; an area of
  // zero gives zero.
  return std::sqrt(4.0 * area / std::numbers::pi);
}

}  // namespace korva
