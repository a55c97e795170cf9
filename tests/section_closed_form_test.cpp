// Moment-curvature of sections built in code against closed form, without a run: the curve of an
// unreinforced rectangle before it cracks against the integral of its parabolic stress, a steel
// pipe's elastic stiffness, yield moment and plastic moment against the ring's section moduli,
// and the curve the bending stiffness table keeps against the points it comes from. Each case is
// set up, sliced and computed through the section folder's own inputs (the section, its unit
// system, a report file and a diagnostics sink), in both unit systems.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/diagnostics.hpp"
#include "section/capacities.hpp"
#include "section/moment_curvature.hpp"
#include "section/section_setup.hpp"
#include "section/slicing.hpp"
#include "text/text_file.hpp"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;

// A sink that keeps what a computation raised and ends it on the first error.
class KeptDiagnostics final : public Diagnostics {
 public:
  void record_warning(int32_t code) override { warnings.push_back(code); }
  void raise_warning(int32_t code) override { warnings.push_back(code); }
  void report_line(std::string_view line) override { lines.emplace_back(line); }
  void message_line(std::string_view line) override { lines.emplace_back(line); }
  void mark_failed(std::string_view, int32_t code) override { failure = code; }
  void mark_stopped(int32_t code) override { failure = code; }

  std::vector<int32_t> warnings;
  std::vector<std::string> lines;
  int32_t failure = 0;
};

// A section set up, sliced at its top and given its capacities, as the bending stiffness stage
// prepares it.
struct PreparedSection {
  PreparedSection(const PileSection& input, int32_t unitSystem)
      : work(std::make_unique<SectionWork>()) {
    report.open_in_memory();
    set_up_section(input, 1, SectionUnits{unitSystem}, *work);
    slice_section(*work, SliceCut{}, report, diagnostics);
    compute_section_capacities(*work);
  }

  // The point at curvature phi under no thrust, from an uncracked section.
  CurvaturePoint point_at(double phi) {
    work->materials.concreteCracked = false;
    work->materials.steelYielded = false;
    const std::optional<double> c =
        find_neutral_axis(*work, phi, 0.0, work->slices.depth / 2.0, diagnostics);
    EXPECT_TRUE(c.has_value()) << phi;
    work->materials.steelYielded = false;
    return evaluate_point(*work, phi, c.value_or(0.0));
  }

  std::unique_ptr<SectionWork> work;
  TextFile report;
  KeptDiagnostics diagnostics;
};

// Lengths, stresses and their working-unit factors of one unit system: the model's stresses are
// psi in US customary runs (worked in ksi) and kPa in SI runs.
struct UnitCase {
  int32_t system;
  double length;       // one inch in the system's length unit
  double modelStress;  // one ksi in the model's stress unit
  double workStress;   // one ksi in the working stress unit
};
constexpr UnitCase kUsCase = {kUsCustomary, 1.0, 1000.0, 1.0};
constexpr UnitCase kSiCase = {kSi, 0.0254, 6894.757, 6894.757};

// An unreinforced rectangle of depth h and width b, uncracked and without thrust: the concrete
// stress is odd in the strain, sigma = fc (2u - u|u|) with u = eps / eps0, so the neutral axis
// stays at mid-depth and integrating sigma y over the depth gives
//   M = (2 fc / eps0) (b h^3 / 12) phi - (fc / eps0^2) (b h^4 / 32) phi^2,
// the elastic M = E I phi with the initial tangent modulus, less the parabola's softening.
TEST(ClosedForm, UncrackedRectangleFollowsTheIntegralOfTheParabola) {
  for (const UnitCase& u : {kUsCase, kSiCase}) {
    PileSection input{};
    input.sectionType = kRectangularConcrete;
    input.depth = 24.0 * u.length;
    input.width = 18.0 * u.length;
    input.concrete.compressiveStrength = 5.0 * u.modelStress;
    input.rebar.yieldStress = 60.0 * u.modelStress;
    input.rebar.steelModulus = 29000.0 * u.modelStress;
    PreparedSection section(input, u.system);
    const ConcreteModel& m = section.work->materials.concrete;
    ASSERT_NEAR(m.fc, 5.0 * u.workStress, 1e-9 * u.workStress);
    const double h = input.depth, b = input.width;
    const double initialModulus = 2.0 * m.fc / m.eps0;
    const double inertia = b * h * h * h / 12.0;
    compute_thrust_curve(*section.work, 0.0, section.diagnostics);
    int uncracked = 0;
    for (int j = 1; j <= section.work->numPoints; ++j) {
      const CurvaturePoint& p = section.work->points[static_cast<size_t>(j)];
      if (p.letters[0] == 'C') break;
      ++uncracked;
      const double phi = p.curvature;
      const double expected = initialModulus * inertia * phi -
                              m.fc / (m.eps0 * m.eps0) * b * h * h * h * h / 32.0 * phi * phi;
      EXPECT_NEAR(p.moment, expected, 5e-4 * expected) << u.system << " point " << j;
      EXPECT_NEAR(p.neutralAxis, h / 2.0, 1e-6 * h);
      EXPECT_NEAR(p.stiffness, p.moment / phi, 1e-12 * p.stiffness);
    }
    // The first cracked point is where the tension stress at the bottom reached the modulus of
    // rupture; a handful of points lie before it.
    EXPECT_GE(uncracked, 3) << u.system;
    EXPECT_LT(uncracked, section.work->numPoints) << u.system;
    EXPECT_TRUE(section.diagnostics.warnings.empty());
  }
}

struct PipeCase {
  const char* name;
  UnitCase units;
  double diameterIn, wallIn, yieldKsi;
};

// A pipe of outside diameter D and inside diameter d = D - 2t, elastic-perfectly plastic steel:
// I = pi (D^4 - d^4) / 64, first yield at M_y = Fy 2 I / D, full plastification at
// M_p = Fy (D^3 - d^3) / 6.
class PipeClosedForm : public ::testing::TestWithParam<PipeCase> {
 protected:
  PileSection input() const {
    const PipeCase& k = GetParam();
    PileSection s{};
    s.sectionType = kSteelPipe;
    s.diameter = k.diameterIn * k.units.length;
    s.casingWallThickness = k.wallIn * k.units.length;
    s.casingYieldStress = k.yieldKsi * k.units.modelStress;
    s.casingModulus = 29000.0 * k.units.modelStress;
    return s;
  }
  double inner() const { return input().diameter - 2.0 * input().casingWallThickness; }
  double inertia() const {
    const double d = input().diameter, i = inner();
    return kPi * (d * d * d * d - i * i * i * i) / 64.0;
  }
  double yield() const { return GetParam().yieldKsi * GetParam().units.workStress; }
  double modulus() const { return 29000.0 * GetParam().units.workStress; }
};

TEST_P(PipeClosedForm, ElasticStiffnessYieldAndPlasticMoments) {
  PreparedSection section(input(), GetParam().units.system);
  const double d = input().diameter;
  const double yieldCurvature = 2.0 * yield() / (modulus() * d);
  const double yieldMoment = yield() * 2.0 * inertia() / d;
  const double plasticMoment = yield() * (d * d * d - inner() * inner() * inner()) / 6.0;

  const CurvaturePoint elastic = section.point_at(0.5 * yieldCurvature);
  EXPECT_NEAR(elastic.stiffness, modulus() * inertia(), 2e-3 * modulus() * inertia());
  EXPECT_EQ(elastic.letters[2], ' ');

  const CurvaturePoint belowYield = section.point_at(0.999 * yieldCurvature);
  EXPECT_NEAR(belowYield.moment, 0.999 * yieldMoment, 3e-3 * yieldMoment);
  EXPECT_EQ(belowYield.letters[2], ' ');
  // Stresses are taken at the slices' mid-depths, the outermost at 0.99 D / 2: it yields once the
  // curvature passes 1 / 0.99 of the yield curvature.
  EXPECT_EQ(section.point_at(1.005 * yieldCurvature).letters[2], ' ');
  EXPECT_EQ(section.point_at(1.015 * yieldCurvature).letters[2], 'Y');

  // Far past yield only a sliver about the neutral axis is still elastic.
  const CurvaturePoint plastic = section.point_at(1000.0 * yieldCurvature);
  EXPECT_NEAR(plastic.moment, plasticMoment, 2e-3 * plasticMoment);
  EXPECT_NEAR(plastic.maxCasingStress, yield(), 1e-12 * yield());
  EXPECT_TRUE(section.diagnostics.warnings.empty());
}

// The curve stops at the first point where bending strains the extreme fibre by 1.7 Fy / E; its
// capacity, the last moment, lies between the yield and the plastic moment, and the table keeps
// the curve's points as they are.
TEST_P(PipeClosedForm, CurveEndsAtTheStrainLimitAndTheTableKeepsItsPoints) {
  PreparedSection section(input(), GetParam().units.system);
  SectionWork& work = *section.work;
  const ThrustCurve computed = compute_curve_of_thrust(work, 0.0, 0.0, section.diagnostics);
  EXPECT_EQ(computed.end, CurveEnd::kStrainLimit);
  const int n = work.numPoints;
  ASSERT_GT(n, 2);
  const double d = input().diameter, limit = 1.7 * yield() / modulus();
  EXPECT_GE(work.points[static_cast<size_t>(n)].curvature * d / 2.0, limit * (1.0 - 1e-6));
  EXPECT_LT(work.points[static_cast<size_t>(n - 1)].curvature * d / 2.0, limit);

  const MomentCurvatureCurve& curve = computed.curve;
  const double yieldMoment = yield() * 2.0 * inertia() / d;
  const double plasticMoment = yield() * (d * d * d - inner() * inner() * inner()) / 6.0;
  EXPECT_GT(curve.nominalMomentCapacity, yieldMoment);
  EXPECT_LT(curve.nominalMomentCapacity, plasticMoment);
  EXPECT_EQ(curve.nominalMomentCapacity, work.points[static_cast<size_t>(n)].moment);
  const double toLateral = GetParam().units.system == kUsCustomary ? 1000.0 : 1.0;
  EXPECT_EQ(curve.capacityForLateral, toLateral * curve.nominalMomentCapacity);
  ASSERT_EQ(curve.numPoints, n);
  for (int j = 1; j <= n; ++j) {
    const auto k = static_cast<size_t>(j);
    EXPECT_EQ(curve.curvature[k], work.points[k].curvature);
    EXPECT_EQ(curve.moment[k], work.points[k].moment);
    EXPECT_EQ(curve.stiffness[k], work.points[k].stiffness);
    if (j > 1) {
      EXPECT_GE(curve.moment[k], curve.moment[k - 1]);
    }
  }
  EXPECT_EQ(curve.curvature[static_cast<size_t>(n + 1)], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Pipes, PipeClosedForm,
                         ::testing::Values(PipeCase{"Us24By05", kUsCase, 24.0, 0.5, 50.0},
                                           PipeCase{"UsThick12", kUsCase, 12.75, 1.0, 36.0},
                                           PipeCase{"Si24By05", kSiCase, 24.0, 0.5, 50.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A section force that is not a number ends the computation on runtime error 16 through the sink,
// with the error's lines.
TEST(ClosedForm, ForceThatIsNotANumberEndsOnError16ThroughTheSink) {
  PileSection input{};
  input.sectionType = kSteelPipe;
  input.diameter = 24.0;
  input.casingWallThickness = 0.5;
  input.casingYieldStress = 50000.0;
  input.casingModulus = 29e6;
  PreparedSection section(input, kUsCustomary);
  section.work->materials.casingModulus = std::nan("");
  EXPECT_THROW(compute_thrust_curve(*section.work, 0.0, section.diagnostics), RunStopped);
  EXPECT_EQ(section.diagnostics.failure, 216);
  const std::vector<std::string> expected = {
      "", "", "**** Runtime Error No. 16 ****", "",
      "Location of neutral axis was not found within 1,000 iterations."};
  EXPECT_EQ(section.diagnostics.lines, expected);
}

}  // namespace
}  // namespace korva
