// Moment-curvature curves at thrusts from the tensile to the compressive capacity: every section
// shape, in both unit systems, gives a complete curve whose every point balances the thrust; the
// bracketed neutral axis search against the Newton iteration and against a fine search of the
// largest force; the end of a curve whose thrust no neutral axis balances at the next curvature;
// the pipe's stop rule under thrust; a lateral analysis that carries a thrust near the axial
// capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "run_fixture.hpp"
#include "section/materials.hpp"
#include "section/moment_curvature.hpp"
#include "section_fixture.hpp"

namespace korva {
namespace {

// Factors from US customary input values (in, psi, lbs, sq in) to those of the run.
struct InputUnits {
  int32_t system;
  double length, stress, force, area;
};
constexpr InputUnits kUs = {kUsCustomary, 1.0, 1.0, 1.0, 1.0};
constexpr InputUnits kSiUnits = {kSi, 0.0254, 6.894757, 0.0044482216, 0.0254 * 0.0254};

// The reinforced sections: bars of fy 60 ksi and Es 29000 ksi, steel of casings and cores of
// Fy 36 ksi and E 29000 ksi.
void shaft(Run& run, const InputUnits& u, double diameter, int bars, double barDiameter,
           double barArea) {
  testing::drilled_shaft(run, diameter * u.length, 4000.0 * u.stress, 60000.0 * u.stress, bars,
                         barDiameter * u.length, barArea * u.area, 3.0 * u.length);
  run.model.sections[1].rebar.steelModulus = 29.0e6 * u.stress;
}

void rectangular(Run& run, const InputUnits& u) {
  const double l = u.length;
  testing::rectangular_pile(run, 24.0 * l, 18.0 * l, 5000.0 * u.stress, 60000.0 * u.stress,
                            29.0e6 * u.stress, 1.128 * l, 1.0 * u.area,
                            {{-6.0 * l, -9.0 * l},
                             {0.0, -9.0 * l},
                             {6.0 * l, -9.0 * l},
                             {-6.0 * l, 9.0 * l},
                             {0.0, 9.0 * l},
                             {6.0 * l, 9.0 * l},
                             {-6.0 * l, 0.0},
                             {6.0 * l, 0.0}});
}

void cased(Run& run, const InputUnits& u) {
  shaft(run, u, 36.0, 12, 1.128, 1.0);
  testing::add_casing(run, 0.5 * u.length, 36000.0 * u.stress, 29.0e6 * u.stress);
}

void cased_with_core(Run& run, const InputUnits& u, bool filled) {
  shaft(run, u, 48.0, 16, 1.27, 1.27);
  testing::add_casing(run, 0.5 * u.length, 36000.0 * u.stress, 29.0e6 * u.stress);
  testing::add_core(run, 12.0 * u.length, 0.5 * u.length, filled);
}

void prestressed(Run& run, const InputUnits& u, int32_t type, double width, double chamfer,
                 double voidDiameter, testing::StrandPattern pattern) {
  const double l = u.length;
  const bool big = type == kCircularHollowPrestressed;
  testing::prestressed_pile(run, {type, width * l, chamfer * l, voidDiameter * l, big ? 20 : 16,
                                  pattern, 3.0 * l, (big ? 600000.0 : 496000.0) * u.force, 0.18});
}

enum class Shape {
  kRectangular,
  kShaft,
  kCased,
  kCasedFilledCore,
  kCasedVoidCore,
  kPipe,
  kCircularSolid,
  kCircularHollow,
  kSquareSolid,
  kSquareSolidChamfered,
  kSquareHollow,
  kSquareHollowChamfered,
  kOctagonalSolid,
  kOctagonalHollow,
};

void build(Run& run, Shape shape, const InputUnits& u) {
  using testing::StrandPattern;
  switch (shape) {
    case Shape::kRectangular:
      return rectangular(run, u);
    case Shape::kShaft:
      return shaft(run, u, 36.0, 12, 1.128, 1.0);
    case Shape::kCased:
      return cased(run, u);
    case Shape::kCasedFilledCore:
      return cased_with_core(run, u, true);
    case Shape::kCasedVoidCore:
      return cased_with_core(run, u, false);
    case Shape::kPipe:
      testing::steel_pipe(run, 24.0 * u.length, 0.5 * u.length, 36000.0 * u.stress,
                          29.0e6 * u.stress);
      return;
    case Shape::kCircularSolid:
      return prestressed(run, u, kCircularSolidPrestressed, 24.0, 0.0, 0.0, StrandPattern::kCircle);
    case Shape::kCircularHollow:
      return prestressed(run, u, kCircularHollowPrestressed, 36.0, 0.0, 26.0,
                         StrandPattern::kCircle);
    case Shape::kSquareSolid:
      return prestressed(run, u, kSquareSolidPrestressed, 24.0, 0.0, 0.0, StrandPattern::kSquare);
    case Shape::kSquareSolidChamfered:
      return prestressed(run, u, kSquareSolidPrestressed, 24.0, 1.0, 0.0, StrandPattern::kSquare);
    case Shape::kSquareHollow:
      return prestressed(run, u, kSquareHollowPrestressed, 24.0, 0.0, 11.0, StrandPattern::kSquare);
    case Shape::kSquareHollowChamfered:
      return prestressed(run, u, kSquareHollowPrestressed, 24.0, 1.0, 11.0, StrandPattern::kSquare);
    case Shape::kOctagonalSolid:
      return prestressed(run, u, kOctagonalSolidPrestressed, 24.0, 0.0, 0.0,
                         StrandPattern::kCircle);
    case Shape::kOctagonalHollow:
      return prestressed(run, u, kOctagonalHollowPrestressed, 24.0, 0.0, 11.0,
                         StrandPattern::kCircle);
  }
}

// A run of one section at one thrust, given as a fraction of the tensile (negative fractions) or
// the compressive capacity of the section and rounded to whole pounds or newtons, as an input file
// gives it.
struct ThrustRun {
  std::unique_ptr<Run> run;
  SectionWork* work;
  double thrust;
};

ThrustRun thrust_run(Shape shape, const InputUnits& u, double fraction) {
  ThrustRun r{testing::section_run(u.system), nullptr, 0.0};
  build(*r.run, shape, u);
  r.work = &testing::prepared_section(*r.run);
  const SectionCapacities& cap = r.work->capacities;
  const double capacity = fraction < 0.0 ? -cap.nominalAxialTensile : cap.nominalAxialCompressive;
  r.thrust = std::round(fraction * capacity * 1000.0) / 1000.0;
  r.run->model.eiThrusts.count = 1;
  r.run->model.eiThrusts.thrust[1] = r.thrust;
  return r;
}

bool contains(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

// The unbalanced force at a point of the curve, in the cracking state the point was found in.
double unbalance(SectionWork& work, const CurvaturePoint& p, double thrust) {
  work.materials.concreteCracked = p.letters[0] == 'C';
  return section_axial_force(work, p.curvature, p.neutralAxis) - thrust;
}

constexpr double kFractions[] = {-0.9, 0.0, 0.5, 0.7, 0.85, 0.95};

struct SweepCase {
  Shape shape;
  InputUnits units;
};

class ThrustSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ThrustSweep, EveryThrustGivesACompleteCurveOfBalancedPoints) {
  const SweepCase& c = GetParam();
  const bool pipe = c.shape == Shape::kPipe;
  for (const double fraction : kFractions) {
    SCOPED_TRACE(fraction);
    ThrustRun r = thrust_run(c.shape, c.units, fraction);
    SectionWork& work = *r.work;
    ASSERT_NO_THROW(testing::run_moment_curvature(*r.run, work));
    ASSERT_EQ(r.run->messages.errorNumber, 0);
    ASSERT_EQ(work.numThrustsUsed, 1);
    const MomentCurvatureCurve& curve = r.run->bendingStiffness.curve(1, 1);
    const int n = curve.numPoints;
    ASSERT_GE(n, 10);
    // Every point balances the thrust to within a millionth of the axial capacity.
    const double tolerance = 1e-6 * work.capacities.nominalAxialCompressive;
    for (int j = 1; j <= n; ++j) {
      ASSERT_NEAR(unbalance(work, work.points[static_cast<size_t>(j)], r.thrust), 0.0, tolerance)
          << "point " << j;
    }
    // The curve ends by one of its stop rules, never short of the nominal strain.
    const CurvaturePoint& last = work.points[static_cast<size_t>(n)];
    EXPECT_GT(last.moment, 0.0);
    if (pipe) {
      const double axial = pipe_axial_strain(work, r.thrust);
      EXPECT_GE(std::max(last.maxCompressiveStrain - axial, axial - last.maxTensileStrain),
                pipe_bending_strain_limit(work));
      EXPECT_GT(curve.nominalMomentCapacity, 0.0);
      continue;
    }
    const bool unbalanced =
        contains(r.run->files.report.text(), "No position of the neutral axis balances");
    EXPECT_TRUE(n == kMaxCurvaturePoints || last.letters[2] == 'Z' ||
                last.maxCompressiveStrain >= kCrushingStrain ||
                (unbalanced && last.maxCompressiveStrain >= kNominalCapacityStrain))
        << n << " points, last strain " << last.maxCompressiveStrain;
    if (fraction >= 0.0) {
      EXPECT_GT(curve.nominalMomentCapacity, 0.0);
    }
  }
}

std::string sweep_name(const ::testing::TestParamInfo<SweepCase>& info) {
  static constexpr const char* kNames[] = {
      "Rectangular",          "Shaft",          "Cased",
      "CasedFilledCore",      "CasedVoidCore",  "Pipe",
      "CircularSolid",        "CircularHollow", "SquareSolid",
      "SquareSolidChamfered", "SquareHollow",   "SquareHollowChamfered",
      "OctagonalSolid",       "OctagonalHollow"};
  return std::string(kNames[static_cast<int>(info.param.shape)]) +
         (info.param.units.system == kSi ? "Si" : "Us");
}

std::vector<SweepCase> all_shapes() {
  std::vector<SweepCase> cases;
  for (int s = 0; s <= static_cast<int>(Shape::kOctagonalHollow); ++s) {
    for (const InputUnits& u : {kUs, kSiUnits}) cases.push_back({static_cast<Shape>(s), u});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThrustSweep, ::testing::ValuesIn(all_shapes()), sweep_name);

// The bracketed search alone, where the Newton iteration also succeeds: the same depth to within
// the tolerance, at the first curvature of a rectangular pile near its axial capacity (the axis
// far below the section) and in the middle of a shaft's curve.
TEST(BracketedSearch, AgreesWithTheNewtonIteration) {
  struct Case {
    Shape shape;
    double fraction, phi;
  };
  for (const Case& k : {Case{Shape::kRectangular, 0.85, 1.25e-6}, Case{Shape::kShaft, 0.1, 2e-4},
                        Case{Shape::kSquareSolid, 0.5, 5e-5}, Case{Shape::kPipe, -0.5, 1e-4}}) {
    for (const InputUnits& u : {kUs, kSiUnits}) {
      ThrustRun r = thrust_run(k.shape, u, k.fraction);
      SectionWork& work = *r.work;
      const double phi = k.phi / u.length, start = 0.5 * work.slices.depth;
      RunDiagnostics diagnostics(*r.run);
      const std::optional<double> newton =
          find_neutral_axis(work, phi, r.thrust, start, diagnostics);
      work.materials.concreteCracked = false;
      const std::optional<double> bracketed =
          bracketed_neutral_axis(work, phi, r.thrust, start, diagnostics);
      ASSERT_TRUE(newton && bracketed);
      EXPECT_NEAR(*bracketed, *newton, 2e-6 * u.length);
    }
  }
}

// At curvature 2e-5 rad/in. the rectangular pile, uncracked, cracks where the neutral axis rises
// above 24 - 0.000115 / 2e-5 = 18.25 in.: the force jumps down there as the concrete below takes
// tension. A thrust of 283 kips is balanced twice, cracked at about 17.98 in. and uncracked at
// about 18.69 in.; the search takes the balance nearest the depth it starts from.
TEST(BracketedSearch, TakesTheBalanceNearestTheStart) {
  ThrustRun r = thrust_run(Shape::kRectangular, kUs, 0.0);
  SectionWork& work = *r.work;
  const double crackingDepth = 24.0 + work.materials.concrete.epsT / 2e-5;
  ASSERT_NEAR(crackingDepth, 18.25, 0.01);
  for (const auto& [start, expected] : {std::pair{18.1, 17.98}, std::pair{18.8, 18.69}}) {
    work.materials.concreteCracked = false;
    RunDiagnostics diagnostics(*r.run);
    const double c = bracketed_neutral_axis(work, 2e-5, 283.0, start, diagnostics).value();
    EXPECT_FALSE(work.materials.concreteCracked);
    EXPECT_NEAR(c, expected, 0.01);
    EXPECT_NEAR(section_axial_force(work, 2e-5, c), 283.0, 1e-3);
    EXPECT_EQ(work.materials.concreteCracked, c < crackingDepth);
  }
}

// Near the end of the curve of the rectangular pile at 0.85 of its capacity: both searches find a
// depth exactly where a fine search of the largest force over all depths shows that one exists.
TEST(BracketedSearch, FindsABalanceWheneverOneExists) {
  for (const InputUnits& u : {kUs, kSiUnits}) {
    ThrustRun r = thrust_run(Shape::kRectangular, u, 0.85);
    SectionWork& work = *r.work;
    const double depth = work.slices.depth;
    for (const double phiUs : {1.4875e-4, 1.5875e-4, 1.6875e-4, 1.7875e-4}) {
      const double phi = phiUs / u.length;
      double largest = -1e300;
      for (double c = -depth; c <= 4.0 * depth; c += 1e-4 * depth) {
        work.materials.concreteCracked = true;
        largest = std::max(largest, section_axial_force(work, phi, c));
      }
      for (const auto search : {find_neutral_axis, bracketed_neutral_axis}) {
        work.materials.concreteCracked = true;
        RunDiagnostics diagnostics(*r.run);
        const std::optional<double> c =
            search(work, phi, r.thrust, 0.9 * depth, diagnostics, nullptr);
        EXPECT_EQ(c.has_value(), largest >= r.thrust) << phiUs << " " << largest;
      }
      EXPECT_EQ(r.run->messages.errorNumber, 0);
    }
  }
}

TEST(BracketedSearch, NoDepthBalancesAThrustBeyondWhatTheSectionCarries) {
  for (const InputUnits& u : {kUs, kSiUnits}) {
    ThrustRun r = thrust_run(Shape::kRectangular, u, 1.5);
    SectionWork& work = *r.work;
    const double phi = initial_curvature_increment(work);
    long evaluations = 0;
    RunDiagnostics diagnostics(*r.run);
    EXPECT_FALSE(
        find_neutral_axis(work, phi, r.thrust, 0.5 * work.slices.depth, diagnostics, &evaluations)
            .has_value());
    EXPECT_EQ(r.run->messages.errorNumber, 0);
    // The trial depths of the search leave the section as uncracked as it was.
    EXPECT_FALSE(work.materials.concreteCracked);
    EXPECT_GT(evaluations, 0);
  }
}

// At 0.95 of its capacity the rectangular pile balances the thrust up to point 76 (curvature
// 39 h + 37 x 2 h = 113 h, h = 1.25e-6 rad/in.); at point 77 (115 h) no neutral axis does.
TEST(UnbalancedThrust, EndsTheCurveWithTheReasonInTheReport) {
  for (const auto& [u, next] : {std::pair{kUs, std::string("0.0001438 rad/in.")},
                                std::pair{kSiUnits, std::string("0.0056594 rad/m")}}) {
    ThrustRun r = thrust_run(Shape::kRectangular, u, 0.95);
    testing::run_moment_curvature(*r.run, *r.work);
    EXPECT_EQ(r.run->bendingStiffness.curve(1, 1).numPoints, 76);
    const std::string& report = r.run->files.report.text();
    const std::string note =
        "\n\nNo position of the neutral axis balances the axial thrust at a curvature of " + next +
        ":\nthe section cannot take more bending under this thrust, and its curve ends there.\n";
    EXPECT_TRUE(contains(report, note)) << report.substr(report.rfind("Axial Thrust Force"));
    // The curve passed the nominal strain, so its capacity is interpolated there.
    EXPECT_GT(r.run->bendingStiffness.curve(1, 1).nominalMomentCapacity, 0.0);
    EXPECT_EQ(r.run->messages.warnings.countByCode[305], 0);
  }
}

// Fully plastic moment of a ring of outside diameter d and wall t carrying thrust p at yield
// stress fy, by strips: the plastic neutral axis splits the ring into a compressed part above
// and a stretched part below whose difference carries the thrust.
double plastic_interaction_moment(double d, double t, double fy, double p) {
  const int n = 20000;
  const double r = d / 2.0, ri = r - t, dy = d / n;
  const auto width = [&](double y) {
    const double outer = 2.0 * std::sqrt(std::max(0.0, r * r - y * y));
    const double inner = std::fabs(y) < ri ? 2.0 * std::sqrt(ri * ri - y * y) : 0.0;
    return outer - inner;
  };
  const auto force_and_moment = [&](double axis, double& moment) {
    double force = 0.0;
    moment = 0.0;
    for (int i = 0; i < n; ++i) {
      const double y = r - (i + 0.5) * dy;
      const double f = (y > axis ? fy : -fy) * width(y) * dy;
      force += f;
      moment += f * y;
    }
    return force;
  };
  double lo = -r, hi = r, moment = 0.0;
  for (int k = 0; k < 60; ++k) {
    const double mid = 0.5 * (lo + hi);
    (force_and_moment(mid, moment) > p ? lo : hi) = mid;
  }
  force_and_moment(0.5 * (lo + hi), moment);
  return moment;
}

// Under thrust the pipe bends until the strain that bending adds to the uniform strain of the
// thrust reaches 1.7 Fy / E, with the same curvature steps as without thrust; its last moment
// then comes near the fully plastic moment under that thrust, as it does without thrust.
TEST(PipeStopRule, BendingStrainBeyondTheThrustDecides) {
  for (const double fraction : {-0.9, 0.0, 0.85}) {
    SCOPED_TRACE(fraction);
    ThrustRun r = thrust_run(Shape::kPipe, kUs, fraction);
    SectionWork& work = *r.work;
    testing::run_moment_curvature(*r.run, work);
    EXPECT_DOUBLE_EQ(initial_curvature_increment(work),
                     static_cast<double>(1.7F) * 36.0 / 29000.0 / 12.0 / 80.0);
    const int n = work.numPoints;
    const double area = 0.25 * std::numbers::pi * (24.0 * 24.0 - 23.0 * 23.0);
    const double axial = r.thrust / (area * 29000.0);
    const auto bending = [&](int j) {
      const CurvaturePoint& p = work.points[static_cast<size_t>(j)];
      return std::max(p.maxCompressiveStrain - axial, axial - p.maxTensileStrain);
    };
    const double limit = static_cast<double>(1.7F) * 36.0 / 29000.0;
    EXPECT_GE(bending(n), limit);
    EXPECT_LT(bending(n - 1), limit);
    const double plastic = plastic_interaction_moment(24.0, 0.5, 36.0, r.thrust);
    const double mn = r.run->bendingStiffness.curve(1, 1).nominalMomentCapacity;
    EXPECT_GT(mn, 0.85 * plastic);
    EXPECT_LT(mn, plastic);
  }
}

// The prestressed example carrying 1,250 kips (0.85 of its axial capacity) in its third load
// case: the nonlinear bending stiffness comes from a curve that ends where the section can take
// no more bending, and every load case passes its equilibrium check.
TEST(LateralAnalysis, ThrustNearTheAxialCapacity) {
  std::string input = testing::read_file(std::string(KORVA_SOURCE_DIR) +
                                         "/examples/prestressed_square_pile_sand.inp");
  const std::string load = "3, 2, 20000.0, 0.0, 300000.0, 1";
  ASSERT_NE(input.find(load), std::string::npos);
  input.replace(input.find(load), load.size(), "3, 2, 20000.0, 0.0, 1250000.0, 1");
  testing::EngineRun engine;
  const auto out = engine.analyse(input);
  EXPECT_EQ(out.status, 0) << out.message;
  int verified = 0, notes = 0;
  for (const auto& line : out.reportLines()) {
    verified += line ==
                "Output Verification: Computed forces and moments are within specified "
                "convergence limits.";
    notes += line.starts_with("No position of the neutral axis balances the axial thrust");
  }
  EXPECT_EQ(verified, 3);
  EXPECT_EQ(notes, 1);
}

}  // namespace
}  // namespace korva
