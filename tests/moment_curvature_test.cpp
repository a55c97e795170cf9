// Moment-curvature curves of sliced sections against closed forms and against an independent
// strip integration with the same material laws; stepping, stop rules, the neutral axis search
// and the thrust values a section is analysed for.
#include "section/moment_curvature.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "output/run_messages.hpp"
#include "section/materials.hpp"
#include "section/section_stiffness.hpp"
#include "section_fixture.hpp"
#include "verification_record.hpp"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;

// 36 in shaft, f'c 4 ksi, 12 #9 bars (fy 60 ksi) at 3 in cover.
std::unique_ptr<Run> shaft_run(double thrust = 0.0) {
  // Builds a 36 in shaft with f'c 4000, fy 60000, 12 bars of 1.128 in diameter and 1.0 in² area,
  // and 3 in cover. The one thrust value is given in the units the capacities use, which are kips.
  auto run = testing::section_run();
  testing::drilled_shaft(*run, 36.0, 4000.0, 60000.0, 12, 1.128, 1.0, 3.0);
  run->model.eiThrusts.count = 1;
  run->model.eiThrusts.thrust[1] = thrust;
  return run;
}

// Independent strip integration of the circular shaft at a top strain of 0.003 under zero
// thrust: concrete in 20000 strips, cracked in tension, bars as points that displace concrete.
double strip_moment_at_strain_0003(const Run& run) {
  const PileSection& s = run.model.sections[1];
  // The strip computation works in kips and ksi.
  const double fc = 4.0, es = 29000.0, fy = 60.0;
  // Ec = 57 sqrt(1000 f'c) in ksi, that is about 3605 ksi for f'c 4 ksi.
  const double ec = 57.0 * std::sqrt(1000.0 * fc);
  // The constants go through float so they match single-precision values. eps0 is about
  // 1.7*4/3605, or 0.00189.
  const double eps0 = static_cast<double>(1.7F) * fc / ec;
  const double r = s.diameter / 2.0;
  // Concrete law: no stress in tension (cracked), a parabola up to f'c at eps0, then a straight
  // line falling to 0.85 f'c at a strain of 0.0038.
  const auto concrete = [&](double eps) {
    if (eps <= 0.0) return 0.0;
    const double u = eps / eps0;
    if (u < 1.0) return fc * (2.0 * u - u * u);
    return fc -
           (eps - eps0) / (static_cast<double>(0.0038F) - eps0) * (static_cast<double>(0.15F) * fc);
  };
  // Fixes the top fibre strain at 0.003 with the neutral axis at depth c below the top. It returns
  // the net axial force and writes the moment about the centre into the moment argument.
  const auto forces = [&](double c, double& moment) {
    const double phi = 0.003 / c;
    const int n = 20000;
    const double dy = 2.0 * r / n;
    double force = 0.0;
    moment = 0.0;
    for (int i = 0; i < n; ++i) {
      // y is measured from the centre, so the strain phi*(y - (r - c)) is zero at depth c and
      // 0.003 at the top.
      const double y = r - (i + 0.5) * dy;  // level above the centre
      const double width = 2.0 * std::sqrt(r * r - y * y);
      const double f = concrete(phi * (y - (r - c))) * width * dy;
      force += f;
      moment += f * y;
    }
    // Bars are elastic-perfectly-plastic, clamped at ±fy. The concrete stress at the bar's strain
    // is subtracted because each bar displaces concrete, and the area is 1.0 in² per bar.
    for (int j = 1; j <= s.rebar.numBars; ++j) {
      const double y = s.rebar.barY[static_cast<size_t>(j)];
      const double eps = phi * (y - (r - c));
      const double f = (std::clamp(es * eps, -fy, fy) - concrete(eps)) * 1.0;
      force += f;
      moment += f * y;
    }
    return force;
  };
  // Bisects on c. A positive net force means too much compression, so c is too deep and becomes
  // the new upper bound. One hundred halvings shrink the 35.5 in bracket far below any tolerance
  // the tests use.
  double lo = 0.5, hi = 36.0, moment = 0.0;
  for (int k = 0; k < 100; ++k) {
    const double mid = 0.5 * (lo + hi);
    (forces(mid, moment) > 0.0 ? hi : lo) = mid;
  }
  // Evaluates once more at the final midpoint so that moment matches the last c.
  forces(0.5 * (lo + hi), moment);
  return moment;
}

TEST(MomentCurvature, UncrackedStiffnessIsThatOfTheTransformedSection) {
  auto run = shaft_run();
  SectionWork& work = testing::prepared_section(*run);
  testing::run_moment_curvature(*run, work);
  const MomentCurvatureCurve& curve = run->bendingStiffness.curve(1, 1);
  const ConcreteModel& c = work.materials.concrete;
  // The concrete curve starts with the tangent 2 f'c / eps0; the bars displace concrete.
  const double e0 = 2.0 * c.fc / c.eps0;
  double barInertia = 0.0;
  // Second moment of the bars about the centre, each with 1.0 in² area.
  for (int j = 1; j <= 12; ++j)
    barInertia += 1.0 * std::pow(run->model.sections[1].rebar.barY[j], 2);
  // Transformed section: concrete stiffness over the gross circle minus the bar areas, plus steel
  // at 29000 ksi over the bars.
  const double expected = e0 * (kPi * std::pow(36.0, 4) / 64.0 - barInertia) + 29000.0 * barInertia;
  testing::record_verification("moment_curvature", "36 in shaft, 12 #9 bars, no thrust",
                               "uncracked bending stiffness (transformed section)",
                               curve.stiffness[1], expected, "kip-in²");
  EXPECT_NEAR(curve.stiffness[1] / expected, 1.0, 0.01);
  // A blank first letter at point 1 means the section is not yet cracked.
  EXPECT_EQ(work.points[1].letters[0], ' ');
  // At zero thrust the symmetric section has its neutral axis at the centre, 18 in deep.
  EXPECT_NEAR(work.points[1].neutralAxis, 18.0, 1e-4);
}

TEST(MomentCurvature, NominalCapacityMatchesAnIndependentStripComputation) {
  auto run = shaft_run();
  SectionWork& work = testing::prepared_section(*run);
  testing::run_moment_curvature(*run, work);
  const double mn = run->bendingStiffness.curve(1, 1).nominalMomentCapacity;
  testing::record_verification("moment_curvature", "36 in shaft, 12 #9 bars, no thrust",
                               "nominal moment capacity (strip integration, 20,000 strips)", mn,
                               strip_moment_at_strain_0003(*run), "in-kip");
  EXPECT_NEAR(mn / strip_moment_at_strain_0003(*run), 1.0, 0.01);
  // The capacity used by the lateral analysis is the in-kip capacity times 1000.
  EXPECT_DOUBLE_EQ(run->bendingStiffness.curve(1, 1).capacityForLateral, mn * 1000.0);
  // The tabulated moment never decreases; the curve ends at the crushing strain.
  const MomentCurvatureCurve& curve = run->bendingStiffness.curve(1, 1);
  for (int j = 2; j <= curve.numPoints; ++j) EXPECT_GE(curve.moment[j], curve.moment[j - 1]);
  // Stepping stops at the first point whose compressive strain reaches kCrushingStrain. The point
  // before it is still below that strain.
  EXPECT_GE(work.points[static_cast<size_t>(work.numPoints)].maxCompressiveStrain, kCrushingStrain);
  EXPECT_LT(work.points[static_cast<size_t>(work.numPoints - 1)].maxCompressiveStrain,
            kCrushingStrain);
}

TEST(MomentCurvature, SteelPipeAgainstFirstYieldAndPlasticMoment) {
  auto run = testing::section_run();
  // Builds a 24 in pipe with a 0.5 in wall, Fy 36000 and E 29e6, so the inner diameter is 23 in.
  testing::steel_pipe(*run, 24.0, 0.5, 36000.0, 29.0e6);
  run->model.eiThrusts.count = 1;
  SectionWork& work = testing::prepared_section(*run);
  testing::run_moment_curvature(*run, work);
  const MomentCurvatureCurve& curve = run->bendingStiffness.curve(1, 1);
  const double inertia = kPi / 64.0 * (std::pow(24.0, 4) - std::pow(23.0, 4));
  // Plastic section modulus of a thin circular tube, (D³ - d³)/6.
  const double z = (std::pow(24.0, 3) - std::pow(23.0, 3)) / 6.0;
  // First yield: the moment at the curvature where the extreme fibre reaches Fy / E.
  const double phiY = 36.0 / 29000.0 / 12.0;
  // Finds the interval holding phiY. This needs the first tabulated curvature to be below phiY,
  // and some later one to be above it.
  int j = 1;
  while (curve.curvature[j + 1] < phiY) ++j;
  const double f = (phiY - curve.curvature[j]) / (curve.curvature[j + 1] - curve.curvature[j]);
  const double myield = curve.moment[j] + f * (curve.moment[j + 1] - curve.moment[j]);
  testing::record_verification("moment_curvature", "24 in steel pipe, 0.5 in wall, Fy 36 ksi",
                               "first-yield moment Fy I / c", myield, 36.0 * inertia / 12.0,
                               "in-kip");
  testing::record_verification("moment_curvature", "24 in steel pipe, 0.5 in wall, Fy 36 ksi",
                               "capacity at 1.7 Fy / E, against the plastic moment Fy Z",
                               curve.nominalMomentCapacity, 36.0 * z, "in-kip");
  EXPECT_NEAR(myield / (36.0 * inertia / 12.0), 1.0, 0.01);
  // Capacity: the last moment, at 1.7 times the yield strain, just short of Fy Z.
  const double mn = curve.nominalMomentCapacity;
  EXPECT_DOUBLE_EQ(mn, curve.moment[curve.numPoints]);
  EXPECT_LT(mn, 36.0 * z);
  EXPECT_GT(mn, 0.9 * 36.0 * z);
  // The stop strain for steel is 1.7 times the yield strain, with 1.7 held as a float like the
  // constant it is compared with.
  const double limit = static_cast<double>(1.7F) * 36.0 / 29000.0;
  const auto strain = [&](int point) {
    const CurvaturePoint& p = work.points[static_cast<size_t>(point)];
    return std::max(std::fabs(p.maxTensileStrain), std::fabs(p.maxCompressiveStrain));
  };
  EXPECT_GE(strain(curve.numPoints), limit);
  EXPECT_LT(strain(curve.numPoints - 1), limit);
  // 'Y' in the third letter marks yielded steel at the last point.
  EXPECT_EQ(work.points[static_cast<size_t>(curve.numPoints)].letters[2], 'Y');
}

// With h = 1, the curvature equals the point number up to point 39. After that it grows faster:
// point 40 gives 41, 80 gives 127, 120 gives 487, and 150 gives 1927.
TEST(MomentCurvature, CurvatureSteps) {
  const double h = 1.0;
  EXPECT_DOUBLE_EQ(curvature_of_point(h, 1), 1.0);
  EXPECT_DOUBLE_EQ(curvature_of_point(h, 39), 39.0);
  EXPECT_DOUBLE_EQ(curvature_of_point(h, 40), 41.0);
  EXPECT_DOUBLE_EQ(curvature_of_point(h, 80), 127.0);
  EXPECT_DOUBLE_EQ(curvature_of_point(h, 120), 487.0);
  EXPECT_DOUBLE_EQ(curvature_of_point(h, 150), 1927.0);
  // The starting increment is 1.25e-6 for 12 in and 30 in diameters, half of that for 36 in, and a
  // third for 60 in.
  for (const auto& [d, expected] : {std::pair{36.0, 1.25e-6 / 2}, std::pair{30.0, 1.25e-6},
                                    std::pair{60.0, 1.25e-6 / 3}, std::pair{12.0, 1.25e-6}}) {
    auto run = testing::section_run();
    testing::drilled_shaft(*run, d, 4000.0, 60000.0, 6, 0.5, 0.2, 2.0);
    EXPECT_DOUBLE_EQ(initial_curvature_increment(testing::prepared_section(*run)), expected) << d;
  }
}

TEST(MomentCurvature, UnderReinforcedShaftRunsOutOfPointsWithWarning305) {
  auto run = testing::section_run();
  // Four #3 bars of 0.11 in² in a 36 in shaft. All the steel yields before the concrete crushes,
  // so stepping reaches the limit of 150 points.
  testing::drilled_shaft(*run, 36.0, 4000.0, 60000.0, 4, 0.375, 0.11, 3.0);
  run->model.eiThrusts.count = 1;
  SectionWork& work = testing::prepared_section(*run);
  testing::run_moment_curvature(*run, work);
  EXPECT_EQ(run->bendingStiffness.curve(1, 1).numPoints, 150);
  // When the point limit ends the curve, no nominal capacity is recorded, and warning 305 is
  // counted once.
  EXPECT_DOUBLE_EQ(run->bendingStiffness.curve(1, 1).nominalMomentCapacity, 0.0);
  EXPECT_EQ(run->messages.warnings.countByCode[305], 1);
  EXPECT_NE(run->files.report.text().find(
                "Warning: 150 values were calculated for moment-curvature.\n"
                "This usually indicates that the pile is too weak or is under-reinforced, where "
                "all reinforcing steel has yielded.\n"),
            std::string::npos);
  EXPECT_EQ(work.points[150].letters[0], 'C');
  EXPECT_EQ(work.points[150].letters[2], 'Y');
}

// Runtime error 16 is left for a force that is not a number: no search can balance it.
TEST(NeutralAxis, ThreeForceEvaluationsPerIterationAndError16) {
  auto run = shaft_run();
  SectionWork& work = testing::prepared_section(*run);
  long evaluations = 0;
  RunDiagnostics diagnostics(*run);
  // Curvature 2e-4, target axial force 500, starting depth 18. The optional result is unwrapped
  // here, so the test fails if no axis is found.
  const double c = find_neutral_axis(work, 2e-4, 500.0, 18.0, diagnostics, &evaluations).value();
  EXPECT_NEAR(section_axial_force(work, 2e-4, c), 500.0, 1e-3);
  EXPECT_GT(evaluations, 0);
  // Each iteration evaluates the axial force three times, so the counter is always a multiple of
  // three.
  EXPECT_EQ(evaluations % 3, 0);
  // A NaN concrete strength makes every force NaN, so the search never balances. It ends with
  // runtime error 16, stored as 216.
  work.materials.concrete.fc = std::nan("");
  EXPECT_THROW(find_neutral_axis(work, 2e-4, 500.0, 18.0, diagnostics), RunStopped);
  EXPECT_EQ(run->messages.errorNumber, 216);
  EXPECT_NE(run->files.report.text().find(
                "**** Runtime Error No. 16 ****\n\n"
                "Location of neutral axis was not found within 1,000 iterations.\n"),
            std::string::npos);
}

TEST(AxialTension, CrackingLoadDecidesTheFirstPoint) {
  // A tension of -50 is below the cracking load, so the first point is uncracked. A tension of
  // -600 is above it, so the first point is already cracked, marked 'C'.
  for (const auto& [thrust, letter] : {std::pair{-50.0, ' '}, std::pair{-600.0, 'C'}}) {
    auto run = shaft_run(thrust);
    SectionWork& work = testing::prepared_section(*run);
    testing::run_moment_curvature(*run, work);
    EXPECT_EQ(work.numThrustsUsed, 1);
    EXPECT_EQ(run->bendingStiffness.curve(1, 1).numPoints, work.numPoints);
    // The first point of the last thrust computed is still in work.points.
    EXPECT_EQ(work.points[1].letters[0], letter) << thrust;
  }
}

TEST(SectionCapacities, DrilledShaftByHand) {
  auto run = shaft_run();
  const SectionWork& work = testing::prepared_section(*run);
  const double gross = kPi / 4.0 * 36.0 * 36.0;
  const ConcreteModel& c = work.materials.concrete;
  // Compressive capacity is 0.85 f'c (Ag - As) + fy As, with 0.85 held as a float.
  EXPECT_NEAR(work.capacities.nominalAxialCompressive,
              0.8500000238418579 * 4.0 * (gross - 12.0) + 60.0 * 12.0, 1e-9);
  // Tensile capacity is -fy As = -60*12 = -720 kips.
  EXPECT_DOUBLE_EQ(work.capacities.nominalAxialTensile, -720.0);
  // The cracking load is the transformed axial stiffness times the concrete tensile cracking
  // strain.
  EXPECT_NEAR(work.capacities.tensileCrackingLoad,
              (29000.0 * 12.0 + c.Ec * (gross - 12.0)) * c.epsT, 1e-9);
}

TEST(ThrustValues, BendingStiffnessOnlyKeepsValuesStrictlyInsideTheCapacities) {
  auto run = shaft_run();
  SectionWork& work = testing::prepared_section(*run);
  EiThrustList& list = run->model.eiThrusts;
  list.count = 5;
  // -2000 is beyond the -720 tensile capacity. The compressive capacity itself and 5000 are not
  // strictly inside the range. Only 0 and 500 are kept, in input order.
  const double values[] = {-2000.0, 0.0, 500.0, work.capacities.nominalAxialCompressive, 5000.0};
  for (int t = 1; t <= 5; ++t) list.thrust[t] = values[t - 1];
  testing::run_moment_curvature(*run, work);
  EXPECT_EQ(work.numThrustsUsed, 2);
  EXPECT_DOUBLE_EQ(run->bendingStiffness.curve(1, 2).thrust, 500.0);
  EXPECT_EQ(run->bendingStiffness.curve(1, 3).numPoints, 0);
  const std::string& report = run->files.report.text();
  EXPECT_NE(report.find("The following computations were performed only for the axial thrust "
                        "values in the valid range.\n"),
            std::string::npos);
  EXPECT_NE(report.find("Number of Axial Thrust Force Values Determined from Input Data = 2\n"),
            std::string::npos);
  EXPECT_NE(report.find("      1" + std::string(9, ' ') + "       0.000\n      2" +
                        std::string(9, ' ') + "     500.000\n"),
            std::string::npos);
  // The plot text starts with the number of thrust values used, right-aligned in five characters.
  EXPECT_EQ(run->files.plot.text().substr(0, 5), "    2");
}

// Holds one parameter set: the thrust in pounds, the expected errorNumber, and the heading and
// problem texts expected in the report.
struct CapacityError {
  double thrustPounds;
  int32_t code;
  const char* heading;
  const char* problem;
};

class ThrustBeyondCapacity : public ::testing::TestWithParam<CapacityError> {};

TEST_P(ThrustBeyondCapacity, StopsTheLateralAnalysis) {
  const CapacityError& e = GetParam();
  auto run = shaft_run();
  // Load 1 at 100000 lb (100 kips) is within capacity, so only load case 2 raises the error.
  run->model.options.analysisKind = kBendingStiffnessThenLateral;
  run->model.numLoads = 2;
  run->model.loads[1].axialThrust = 100000.0;
  run->model.loads[2].axialThrust = e.thrustPounds;
  EXPECT_THROW(testing::run_section_stiffness(*run, 1), RunStopped);
  EXPECT_EQ(run->messages.errorNumber, e.code);
  const std::string& report = run->files.report.text();
  EXPECT_NE(report.find(e.heading), std::string::npos);
  EXPECT_NE(report.find(e.problem), std::string::npos);
  EXPECT_NE(report.find("SOLUTION: Change the properties of the section to increase the axial "
                        "structural capacity."),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ThrustBeyondCapacity,
    ::testing::Values(
        CapacityError{1.0e7, 224, "**** Runtime Error No. 24 ****",
                      "PROBLEM:  The axial thrust load for load case no. 2 exceeds the axial "
                      "structural capacity in compression.\n"
                      "          Axial thrust load                  =       10000.000 kips\n"},
        CapacityError{-1.0e6, 225, "**** Runtime Error No. 25 ****",
                      "PROBLEM:  The axial thrust load for load case no. 2 exceeds the axial "
                      "structural capacity in tension.\n"
                      "          Axial thrust load              =       -1000.000 kips\n"
                      "          Nominal axial tensile capacity =        -720.000 kips\n"}));

}  // namespace
}  // namespace korva
