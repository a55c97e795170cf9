// Prestressed piles: initial strains and capacity estimates by hand, the loss-of-prestress
// report block, the cracking moment against the modulus of rupture plus the precompression,
// and nominal moment capacities against an independent strip integration with the same laws.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "output/run_messages.hpp"
#include "run_fixture.hpp"
#include "section/materials.hpp"
#include "section/moment_curvature.hpp"
#include "section/prestress_strains.hpp"
#include "section/section_record.hpp"
#include "section_fixture.hpp"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;

double single(float v) {
  return static_cast<double>(v);
}

using testing::prestressed_pile;
using TestPile = testing::PrestressedPile;
using Layout = testing::StrandPattern;

// 14 in square pile, no chamfer, 8 strands on a square, 200 kips before a loss of 25 percent.
constexpr TestPile kSquarePile = {kSquareSolidPrestressed, 14.0, 0.0,      0.0, 8,
                                  Layout::kSquare,         2.0,  200000.0, 0.25};

std::unique_ptr<Run> pile_run(const TestPile& data, int units = kUsCustomary) {
  auto run = testing::section_run(units);
  prestressed_pile(*run, data);
  return run;
}

// "label", blanks up to column 56, "= ", value.
std::string row(const std::string& label, const std::string& value) {
  return label + std::string(55 - label.size(), ' ') + "= " + value;
}

TEST(PrestressStrains, InitialStrainsByHandInUsCustomaryUnits) {
  auto run = pile_run(kSquarePile);
  const SectionWork& work = testing::prepared_section(*run);
  const double as = 8.0 * single(0.153F);
  const double ac = 14.0 * 14.0 - as;
  const double ec = 57.0 * std::sqrt(6000.0);
  const double pe = 0.75 * 200.0;  // kips
  EXPECT_NEAR(work.materials.initialSteelStrain, -pe / (28000.0 * as), 1e-12);
  EXPECT_NEAR(work.materials.concrete.prestressConcreteStrain, pe / (ac * ec), 1e-12);
  EXPECT_NEAR(work.prestress.concreteStress, pe / ac, 1e-12);
  EXPECT_NEAR(work.prestress.steelStress, -pe / as, 1e-9);
}

TEST(PrestressStrains, InitialStrainsByHandInSiUnits) {
  // 0.356 m square pile, 8 strands, 900 kN before a loss of 20 percent.
  auto run = pile_run(
      {kSquareSolidPrestressed, 0.356, 0.0, 0.0, 8, Layout::kSquare, 0.05, 900.0, 0.2}, kSi);
  const SectionWork& work = testing::prepared_section(*run);
  const double inch = single(0.0254F);
  const double as = 8.0 * single(0.153F) * inch * inch;
  const double ac = 0.356 * 0.356 - as;
  const double kpaPerKsi = 6894.75732421875;
  const double ec = 57.0 * std::sqrt(1000.0 * 41370.0 / kpaPerKsi) * kpaPerKsi;
  EXPECT_NEAR(work.materials.initialSteelStrain, -720.0 / (193053200.0 * as), 1e-12);
  EXPECT_NEAR(work.materials.concrete.prestressConcreteStrain, 720.0 / (ac * ec), 1e-12);
  // Forces in kN, areas with six decimals in square meters.
  write_prestress_block(run->files.report, work.units, work.sectionType,
                        prestress_record(work.prestress));
  const std::string& text = run->files.report.text();
  EXPECT_NE(text.find(row("Effective Prestressing Force", "        720.000 kN")),
            std::string::npos);
  EXPECT_NE(text.find(row("Area of Steel, As         ", "       0.000790 Sq. m")),
            std::string::npos);
}

TEST(PrestressStrains, FullLossLeavesNoPrestress) {
  TestPile data = kSquarePile;
  data.loss = 1.0;
  auto run = pile_run(data);
  const SectionWork& work = testing::prepared_section(*run);
  EXPECT_EQ(work.materials.initialSteelStrain, 0.0);
  EXPECT_EQ(work.materials.concrete.prestressConcreteStrain, 0.0);
  EXPECT_NEAR(work.capacities.nominalAxialCompressive, single(0.85F) * 6.0 * 196.0, 1e-9);
}

TEST(PrestressCapacities, EstimatesByHand) {
  auto run = pile_run(kSquarePile);
  const SectionWork& work = testing::prepared_section(*run);
  const double as = 8.0 * single(0.153F), ag = 196.0;
  const double fpc = 150.0 / (ag - as);
  const PrestressState& p = work.prestress;
  EXPECT_NEAR(p.axialCapacity, (single(0.85F) * 6.0 - single(0.60F) * fpc) * ag, 1e-9);
  EXPECT_NEAR(p.unfactoredAxialCapacity, (single(0.33F) * 6.0 - single(0.27F) * fpc) * ag, 1e-9);
  EXPECT_NEAR(p.tensileCapacity, as * 270.0, 1e-9);
  EXPECT_NEAR(p.momentCapacity, single(0.37F) * 14.0 * as * 270.0, 1e-9);
  // The estimates are the section's axial capacities.
  EXPECT_DOUBLE_EQ(work.capacities.nominalAxialCompressive, p.axialCapacity);
  EXPECT_DOUBLE_EQ(work.capacities.nominalAxialTensile, -as * 270.0);
  // Tension cracks the concrete once it has taken out the precompression too.
  const double ec = 57.0 * std::sqrt(6000.0);
  const double eps0 = single(1.7F) * 6.0 / ec;
  const double epsT = -(1.0 - std::sqrt(1.0 - 0.004 * std::sqrt(6000.0) / 6.0)) * eps0;
  EXPECT_NEAR(work.capacities.tensileCrackingLoad,
              (28000.0 * as + ec * (ag - as)) * (epsT - 150.0 / ((ag - as) * ec)), 1e-9);
}

TEST(PrestressCapacities, MomentEstimateFactorByPileType) {
  // Same D, As and fpu: the solid octagon and the solid circle share the factor 0.32.
  const TestPile octagon = {
      kOctagonalSolidPrestressed, 24.0, 0.0, 0.0, 16, Layout::kCircle, 3.0, 500000.0, 0.2};
  TestPile circle = octagon;
  circle.type = kCircularSolidPrestressed;
  auto a = pile_run(octagon), b = pile_run(circle);
  const double as = 16.0 * single(0.153F);
  EXPECT_NEAR(testing::prepared_section(*a).prestress.momentCapacity,
              single(0.32F) * 24.0 * as * 270.0, 1e-9);
  EXPECT_NEAR(testing::prepared_section(*b).prestress.momentCapacity,
              single(0.32F) * 24.0 * as * 270.0, 1e-9);
  EXPECT_DOUBLE_EQ(prestress_moment_factor(kSquareHollowPrestressed).k, 0.3799999952316284);
  EXPECT_EQ(prestress_moment_factor(kCircularSolidPrestressed).formula, "Mn = 0.32 D As fpu ");
  EXPECT_EQ(prestress_moment_factor(kOctagonalHollowPrestressed).formula, "Mn = 0.34 D As fpu");
}

// Independent strip integration of a prestressed pile at a total compressive strain of 0.003
// at the top: concrete (f'c 6 ksi) in 20000 strips on the prestrain, cracked in tension; PCI
// 270 strands as points on their prestrain that displace concrete; balance of the thrust by
// bisection on the neutral axis depth; moment about the middle of the depth.
class StripPile {
 public:
  explicit StripPile(const TestPile& data, const PileSection& input) : data_(data), in_(input) {
    const double ec = 57.0 * std::sqrt(6000.0);
    eps0_ = single(1.7F) * 6.0 / ec;
    const double as = in_.strands.numStrands * in_.strands.strandArea;
    const double ac = gross_area() - kPi / 4.0 * data.voidDiameter * data.voidDiameter - as;
    const double pe = (1.0 - data.loss) * data.initialForce / 1000.0;
    concretePrestrain_ = pe / (ac * ec);
    strandPrestrain_ = -pe / (28000.0 * as);
  }

  double moment_at_strain_0003(double thrust) const {
    double lo = 0.01 * data_.width, hi = data_.width, moment = 0.0;
    for (int k = 0; k < 80; ++k) {
      const double mid = 0.5 * (lo + hi);
      (forces(mid, moment) > thrust ? hi : lo) = mid;
    }
    forces(0.5 * (lo + hi), moment);
    return moment;
  }

 private:
  bool circular() const {
    return data_.type == kCircularSolidPrestressed || data_.type == kCircularHollowPrestressed;
  }
  // Corner cut of the square: the chamfer, or b - a of the octagon.
  double corner_cut() const {
    const bool octagon =
        data_.type == kOctagonalSolidPrestressed || data_.type == kOctagonalHollowPrestressed;
    return octagon ? (0.5 - 0.2071) * data_.width : data_.chamfer;
  }
  double gross_area() const {
    const double b = data_.width, cut = corner_cut();
    return circular() ? kPi / 4.0 * b * b : b * b - 2.0 * cut * cut;
  }
  double width_at(double y) const {
    const double h = data_.width / 2.0, ay = std::fabs(y);
    double w = 0.0;
    if (circular()) {
      w = ay < h ? 2.0 * std::sqrt(h * h - y * y) : 0.0;
    } else {
      const double flat = h - corner_cut();
      w = ay <= flat ? data_.width : data_.width - 2.0 * (ay - flat);
    }
    const double rv = data_.voidDiameter / 2.0;
    if (ay < rv) w -= 2.0 * std::sqrt(rv * rv - y * y);
    return w;
  }
  double concrete(double eps) const {
    if (eps <= 0.0) return 0.0;
    const double u = eps / eps0_;
    if (u < 1.0) return 6.0 * (2.0 * u - u * u);
    return 6.0 - (eps - eps0_) / (single(0.0038F) - eps0_) * (single(0.15F) * 6.0);
  }
  static double strand(double eps) {
    const double e = std::fabs(eps);
    const double sigma =
        e <= single(0.0086F) ? 28500.0 * e : 270.0 - single(0.04F) / (e - single(0.007F));
    return eps < 0.0 ? -sigma : sigma;
  }
  double forces(double c, double& moment) const {
    const double h = data_.width / 2.0;
    const double phi = (0.003 - concretePrestrain_) / c;
    const double axis = h - c;  // level of the neutral axis
    const int n = 20000;
    const double dy = data_.width / n;
    double force = 0.0;
    moment = 0.0;
    for (int i = 0; i < n; ++i) {
      const double y = h - (i + 0.5) * dy;
      const double f = concrete(concretePrestrain_ + phi * (y - axis)) * width_at(y) * dy;
      force += f;
      moment += f * y;
    }
    for (int j = 1; j <= in_.strands.numStrands; ++j) {
      const auto k = static_cast<size_t>(j);
      const double y = in_.rebar.barY[k], bend = phi * (y - axis);
      const double f = (strand(bend + strandPrestrain_) - concrete(concretePrestrain_ + bend)) *
                       in_.rebar.barAreaJ[k];
      force += f;
      moment += f * y;
    }
    return force;
  }

  TestPile data_;
  const PileSection& in_;
  double eps0_ = 0.0, concretePrestrain_ = 0.0, strandPrestrain_ = 0.0;
};

struct CapacityCase {
  TestPile pile;
  double thrust;  // kips
};

class NominalMomentCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(NominalMomentCapacity, AgreesWithStripIntegration) {
  const CapacityCase& c = GetParam();
  auto run = pile_run(c.pile);
  run->model.eiThrusts.count = 1;
  run->model.eiThrusts.thrust[1] = c.thrust;
  SectionWork& work = testing::prepared_section(*run);
  testing::run_moment_curvature(*run, work);
  const double engine = run->bendingStiffness.curve(1, 1).nominalMomentCapacity;
  const double strips = StripPile(c.pile, run->model.sections[1]).moment_at_strain_0003(c.thrust);
  EXPECT_GT(strips, 0.0);
  EXPECT_NEAR(engine, strips, 0.015 * strips);
}

INSTANTIATE_TEST_SUITE_P(
    Piles, NominalMomentCapacity,
    ::testing::Values(CapacityCase{kSquarePile, 0.0},
                      // The sections of the two prestressed examples, at one of their thrusts.
                      CapacityCase{{kSquareSolidPrestressed, 18.0, 0.75, 0.0, 12, Layout::kSquare,
                                    2.5, 372000.0, 0.2},
                                   150.0},
                      CapacityCase{{kOctagonalHollowPrestressed, 24.0, 0.0, 11.0, 16,
                                    Layout::kCircle, 3.0, 500000.0, 0.18},
                                   300.0},
                      CapacityCase{{kSquareHollowPrestressed, 24.0, 1.0, 11.0, 16, Layout::kSquare,
                                    3.0, 600000.0, 0.2},
                                   0.0},
                      CapacityCase{{kOctagonalHollowPrestressed, 24.0, 0.0, 12.0, 16,
                                    Layout::kCircle, 3.0, 500000.0, 0.2},
                                   0.0},
                      CapacityCase{{kOctagonalSolidPrestressed, 24.0, 0.0, 0.0, 16, Layout::kCircle,
                                    3.0, 500000.0, 0.2},
                                   300.0},
                      CapacityCase{{kCircularHollowPrestressed, 36.0, 0.0, 26.0, 20,
                                    Layout::kCircle, 3.0, 600000.0, 0.2},
                                   -100.0},
                      // 24 in square pile, 16 strands, Pn 2692.5 kips: at 2,000 kips the Newton
                      // iteration cycles at the first curvatures.
                      CapacityCase{{kSquareSolidPrestressed, 24.0, 0.0, 0.0, 16, Layout::kSquare,
                                    3.0, 496000.0, 0.18},
                                   2000.0}));

// Balances the thrust at curvature phi from a cleared cracking state and gives the point.
CurvaturePoint point_at(Run& run, SectionWork& work, double phi, double thrust) {
  work.materials.concreteCracked = false;
  RunDiagnostics diagnostics(run);
  const double c =
      find_neutral_axis(work, phi, thrust, work.slices.depth / 2.0, diagnostics).value();
  work.materials.concreteCracked = false;
  return evaluate_point(work, phi, c);
}

TEST(PrestressCracking, CrackingMomentIsModulusOfRupturePlusPrecompression) {
  auto run = pile_run(kSquarePile);
  SectionWork& work = testing::prepared_section(*run);
  // Largest curvature that leaves the concrete uncracked, by bisection.
  double lo = 1e-7, hi = 1e-3;
  ASSERT_EQ(point_at(*run, work, hi, 0.0).letters[0], 'C');
  ASSERT_EQ(point_at(*run, work, lo, 0.0).letters[0], ' ');
  for (int k = 0; k < 60; ++k) {
    const double mid = 0.5 * (lo + hi);
    (point_at(*run, work, mid, 0.0).letters[0] == 'C' ? hi : lo) = mid;
  }
  const double engine = point_at(*run, work, lo, 0.0).moment;
  // Hand: M_cr = (|fr| + f_pc) S with fr = 4 sqrt(f'c) and S = b h^2 / 6 of the gross section.
  const double fr = 0.004 * std::sqrt(6000.0);
  const double fpc = 150.0 / (196.0 - 8.0 * single(0.153F));
  const double hand = (fr + fpc) * 14.0 * 14.0 * 14.0 / 6.0;
  EXPECT_NEAR(engine, hand, 0.03 * hand);
  // Without the prestress the section cracks at the modulus of rupture alone.
  EXPECT_GT(engine, 2.0 * fr * 14.0 * 14.0 * 14.0 / 6.0);
}

TEST(PrestressCracking, TensileThrustCracksOnlyBeyondThePrecompression) {
  // The square pile cracks in axial tension at -210 kips: the 150 kips of precompression
  // plus the fracture strain of the concrete.
  for (const auto& [thrust, letter] : {std::pair{-100.0, ' '}, std::pair{-300.0, 'C'}}) {
    auto run = pile_run(kSquarePile);
    run->model.eiThrusts.count = 1;
    run->model.eiThrusts.thrust[1] = thrust;
    SectionWork& work = testing::prepared_section(*run);
    EXPECT_NEAR(work.capacities.tensileCrackingLoad, -210.026, 1e-3);
    testing::run_moment_curvature(*run, work);
    EXPECT_EQ(work.points[1].letters[0], letter) << thrust;
  }
}

TEST(PrestressRunMessages, ShallowCompressionZoneEndsTheCurveWithZ) {
  // Four small strands (0.34 in, 0.058 sq in) balance only a thin compression zone.
  const TestPile light = {kSquareSolidPrestressed, 14.0, 0.0,     0.0, 4,
                          Layout::kSquare,         2.0,  44000.0, 0.2, 0};
  auto run = pile_run(light);
  SectionWork& work = testing::prepared_section(*run);
  RunDiagnostics diagnostics(*run);
  EXPECT_EQ(compute_thrust_curve(work, 0.0, diagnostics), CurveEnd::kTensionZone);
  const int n = work.numPoints;
  ASSERT_GT(n, 1);
  EXPECT_LT(work.points[n].neutralAxis, 1.4);
  EXPECT_EQ(work.points[n].letters[2], 'Z');
  EXPECT_NE(work.points[n - 1].letters[2], 'Z');
}

TEST(PrestressReport, LossOfPrestressBlockLineByLine) {
  auto run = pile_run(kSquarePile);
  SectionWork& work = testing::prepared_section(*run);
  run->files.report.rewind();
  write_prestress_block(run->files.report, work.units, work.sectionType,
                        prestress_record(work.prestress));
  // Hand values: As = 8 x 0.153 = 1.224, Ac = 196 - 1.224 = 194.776, Pe = 150 kips,
  // f_pc = 150 / 194.776 = 0.770, steel 150 / 1.224 = 122.549, Ec = 57 sqrt(6000) = 4415.2,
  // strains 0.770115 / 4415.2 = 0.0001744 and -122.549 / 28000 = -0.0043768,
  // Pn = (0.85 x 6 - 0.60 x 0.770115) x 196 = 909.034, N = (0.33 x 6 - 0.27 x 0.770115) x 196
  // = 347.326, Nt = 1.224 x 270 = 330.480, Mn = 0.37 x 14 x 1.224 x 270 = 1711.886.
  const std::vector<std::string> expected = {
      "",
      "Computation of Loss of Prestress:",
      "---------------------------------",
      row("Initial Prestressing Force", "        200.000 kips"),
      row("Fraction of Loss of Prestress", "          0.250"),
      row("Effective Prestressing Force", "        150.000 kips"),
      row("Area of Concrete, Ac      ", "        194.776 Sq. in"),
      row("Area of Steel, As         ", "          1.224 Sq. in"),
      row("Stress in Concrete After Losses, f_pc", "          0.770 ksi"),
      row("Stress in Steel After Losses", "       -122.549 ksi"),
      row("Compressive Strain in Concrete", "      0.0001744"),
      row("Tensile Strain in Steel  ", "     -0.0043768"),
      "",
      "Estimated Structural Capacities Computed Using PCI Equations:",
      "-------------------------------------------------------------",
      row("Nom. Axial Cap., Pn = (0.85 f'c - 0.60 f_pc) Ag", "        909.034 kips"),
      row("Unfac. Axial Load Cap. N  = (0.33 f'c - 0.27 f_pc) Ag", "        347.326 kips"),
      row("Axial Capacity in Tension, Nt = As fpu", "        330.480 kips"),
      row("Nom. Moment Capacity, Mn = 0.37 D As fpu", "       1711.886 in-kip"),
      "",
      "Note:  The above value of nominal moment capacity is based on equations that",
      "assume a concrete compressive strength of 6,000 psi (41.4 MPa), a prestressing",
      "level after losses of 700 psi (4.83 MPa), and an axial thrust loading of zero. ",
      "When different values for these factors are input, the estimated value of Mn ",
      "may differ greatly from the capacity computed by Korva and should be considered ",
      "only as an approximate check.",
      ""};
  EXPECT_EQ(testing::split_lines(run->files.report.text()), expected);
}

TEST(PrestressErrors, NoStrandsAndNoConcreteStopTheRun) {
  TestPile data = kSquarePile;
  data.strands = 0;
  auto bare = pile_run(data);
  EXPECT_THROW(testing::prepared_section(*bare), RunStopped);
  EXPECT_EQ(bare->messages.errorNumber, 215);
  const std::string text = bare->files.report.text();
  EXPECT_NE(text.find("**** Runtime Error No. 15 ****\n\nAn error occurred in prestressing "
                      "computations\nThe computed area of steel in the section is less than 0.0 "
                      "=         0.00000"),
            std::string::npos);

  // A void as wide as the pile leaves no concrete.
  auto hollow = pile_run(
      {kCircularHollowPrestressed, 24.0, 0.0, 24.0, 16, Layout::kCircle, 3.0, 500000.0, 0.2});
  EXPECT_THROW(testing::prepared_section(*hollow), RunStopped);
  EXPECT_EQ(hollow->messages.errorNumber, 214);
  EXPECT_NE(hollow->files.report.text().find(
                "The computed area of concrete in the section is less than 0.0 = "),
            std::string::npos);
}

}  // namespace
}  // namespace korva
