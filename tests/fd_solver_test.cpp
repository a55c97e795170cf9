// The finite-difference solver against the beam on an elastic foundation, the pile-head
// conditions of every load type, the singular head system and the equilibrium of a solution.
#include "lateral/fd_solver.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "lateral/node_response.hpp"
#include "output/run_diagnostics.hpp"
#include "output/run_messages.hpp"
#include "run/run.hpp"
#include "verification_record.hpp"

namespace korva {
namespace {

// A long elastic pile on a constant soil modulus, solved once.
struct PileCase {
  std::unique_ptr<PileEquations> eq = std::make_unique<PileEquations>();
  std::unique_ptr<PileSolution> solution = std::make_unique<PileSolution>();
  std::unique_ptr<SolverWorkspace> ws = std::make_unique<SolverWorkspace>();

  PileCase(int increments, double length, double ei, double k, HeadConditions head,
           double axial = 0.0) {
    eq->numNodes = increments + 1;
    eq->increment = length / increments;
    eq->axialLoad = axial;
    eq->head = head;
    for (int i = 1; i <= eq->numNodes; ++i) {
      eq->bendingStiffness[static_cast<size_t>(i)] = ei;
      eq->soilModulus[static_cast<size_t>(i)] = k;
    }
  }
  SolveOutcome solve() { return solve_beam_column(*eq, *solution, *ws); }
  double y(int node) const { return solution->y.at(node); }
  NodeForces at(int node) const { return node_response(*eq, *solution, node); }
  double largest_moment() const {
    double m = 0.0;
    for (int i = 1; i <= eq->numNodes; ++i) m = std::fmax(m, std::fabs(at(i).moment));
    return m;
  }
};

constexpr double kEi = 1.0e10;    // lb-in²
constexpr double kSoil = 1000.0;  // lb/in per in
constexpr double kLength = 1000.0;
const double kLambda = std::pow(kSoil / (4.0 * kEi), 0.25);  // 1/in; λL ≈ 12.6: a long pile

struct ClosedForm {
  const char* name;
  HeadConditions head;
  double y0, slope0, maxMoment;
};

// Semi-infinite beam on an elastic foundation, M = EI y'', V = EI y''' at the head.
std::vector<ClosedForm> closed_forms() {
  const double l = kLambda, k = kSoil, v = 1.0e4, m = 1.0e6;
  // free head with shear: M(x) = (V/λ) e^(-λx) sin λx, largest at λx = π/4
  const double shearMax = v / l * std::exp(-std::numbers::pi / 4) * std::sin(std::numbers::pi / 4);
  return {
      {"FreeHeadShear", {kShearAndMoment, v, 0.0}, 2 * v * l / k, -2 * v * l * l / k, shearMax},
      {"FreeHeadMoment", {kShearAndMoment, 0.0, m}, 2 * m * l * l / k, -4 * m * l * l * l / k, m},
      {"FixedHead", {kShearAndSlope, v, 0.0}, v * l / k, 0.0, v / (2 * l)},
  };
}

struct Errors {
  double y0, slope0, moment;
};

Errors relative_errors(const ClosedForm& cf, int increments) {
  PileCase pile(increments, kLength, kEi, kSoil, cf.head);
  EXPECT_EQ(pile.solve().status, SolveStatus::kSolved);
  const std::string name = fmt::format("{}, {} increments", cf.name, increments);
  testing::record_verification("beam_on_elastic_foundation", name, "head deflection", pile.y(1),
                               cf.y0, "in");
  if (cf.slope0 != 0.0) {
    testing::record_verification("beam_on_elastic_foundation", name, "head slope", pile.at(1).slope,
                                 cf.slope0, "rad");
  }
  testing::record_verification("beam_on_elastic_foundation", name, "largest moment",
                               pile.largest_moment(), cf.maxMoment, "in-lb");
  const double slopeScale = 2 * 1.0e4 * kLambda * kLambda / kSoil;  // a slope of the same order
  return {std::fabs(pile.y(1) / cf.y0 - 1.0),
          std::fabs(pile.at(1).slope - cf.slope0) / std::fmax(std::fabs(cf.slope0), slopeScale),
          std::fabs(pile.largest_moment() / cf.maxMoment - 1.0)};
}

class BeamOnElasticFoundation : public ::testing::TestWithParam<ClosedForm> {};

TEST_P(BeamOnElasticFoundation, MatchesClosedFormAndConverges) {
  const ClosedForm& cf = GetParam();
  const Errors coarse = relative_errors(cf, 100);  // λh = 0.126
  const Errors fine = relative_errors(cf, 400);    // λh = 0.031
  EXPECT_LT(coarse.y0, 0.02);
  EXPECT_LT(coarse.slope0, 0.02);
  EXPECT_LT(coarse.moment, 0.02);
  EXPECT_LT(fine.y0, 0.002);
  EXPECT_LT(fine.slope0, 0.002);
  EXPECT_LT(fine.moment, 0.002);
  // second-order differences: four times the increments leave well under a quarter of the error
  EXPECT_LT(fine.y0, coarse.y0 / 4);
  // an imposed head moment is the largest moment to round-off at any increment
  EXPECT_LT(fine.moment, std::fmax(coarse.moment / 4, 1e-12));
  if (cf.slope0 != 0.0) {
    EXPECT_LT(fine.slope0, coarse.slope0 / 4);
  }
}

INSTANTIATE_TEST_SUITE_P(LongPile, BeamOnElasticFoundation, ::testing::ValuesIn(closed_forms()),
                         [](const auto& info) { return std::string(info.param.name); });

// The head conditions hold in the solution, written in the same differences the solver uses.
TEST(PileHeadConditions, EveryLoadTypeHoldsInTheSolution) {
  const double v = 2.0e4, m = -3.0e6, s = -1.5e-3, yt = 0.75, q = 2.0e5;
  const auto tol = [](double expected) { return 1e-9 * std::fmax(1.0, std::fabs(expected)); };
  {
    PileCase p(100, kLength, kEi, kSoil, {kShearAndMoment, v, m}, q);
    ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
    EXPECT_NEAR(p.at(1).shear, v, tol(v));
    EXPECT_NEAR(p.at(1).moment, m, tol(m));
  }
  {
    PileCase p(100, kLength, kEi, kSoil, {kShearAndSlope, v, s}, q);
    ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
    EXPECT_NEAR(p.at(1).shear, v, tol(v));
    EXPECT_NEAR(p.at(1).slope, s, 1e-15);
  }
  {
    PileCase p(100, kLength, kEi, kSoil, {kDeflectionAndMoment, yt, m}, q);
    ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
    EXPECT_DOUBLE_EQ(p.y(1), yt);
    EXPECT_NEAR(p.at(1).moment, m, tol(m));
  }
  {
    PileCase p(100, kLength, kEi, kSoil, {kDeflectionAndSlope, yt, s}, q);
    p.eq->headSoilMovement = 0.25;  // the imposed deflection is Yt plus the soil movement
    ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
    EXPECT_DOUBLE_EQ(p.y(1), yt + 0.25);
    const double h = p.eq->increment;
    EXPECT_NEAR((p.y(2) - p.y(0)) / (2 * h), s, 1e-15);
  }
}

// Load type 5 reports the head slope in the forward form, which approaches the imposed slope
// as the increments shrink.
TEST(PileHeadConditions, ForwardSlopeOfLoadType5ApproachesTheImposedSlope) {
  const HeadConditions head{kDeflectionAndSlope, 0.75, -1.5e-3};
  PileCase coarse(100, kLength, kEi, kSoil, head);
  PileCase fine(400, kLength, kEi, kSoil, head);
  ASSERT_EQ(coarse.solve().status, SolveStatus::kSolved);
  ASSERT_EQ(fine.solve().status, SolveStatus::kSolved);
  const double coarseError = std::fabs(coarse.at(1).slope - head.condition2);
  const double fineError = std::fabs(fine.at(1).slope - head.condition2);
  EXPECT_LT(fineError, coarseError / 10);
  EXPECT_LT(fineError, 0.03 * std::fabs(head.condition2));
  const double h = fine.eq->increment;
  EXPECT_DOUBLE_EQ(fine.at(1).slope, (4 * fine.y(2) - 3 * fine.y(1) - fine.y(3)) / (2 * h));
}

TEST(PileHeadConditions, RotationalRestraintOpposesHeadRotation) {
  const double v = 1.0e4, kTheta = 1.0e9;
  PileCase freeHead(400, kLength, kEi, kSoil, {kShearAndMoment, v, 0.0});
  PileCase restrained(400, kLength, kEi, kSoil, {kShearAndRotationalStiffness, v, kTheta});
  PileCase fixedHead(400, kLength, kEi, kSoil, {kShearAndSlope, v, 0.0});
  for (PileCase* p : {&freeHead, &restrained, &fixedHead})
    ASSERT_EQ(p->solve().status, SolveStatus::kSolved);
  const NodeForces head = restrained.at(1);
  EXPECT_NEAR(head.shear, v, 1e-6 * v);
  EXPECT_NEAR(head.moment, kTheta * head.slope, 1e-6 * std::fabs(head.moment));
  // the restraining moment turns the head back: less rotation and deflection than when free,
  // more than when fixed, and a moment of the fixed head's sign
  EXPECT_LT(std::fabs(head.slope), std::fabs(freeHead.at(1).slope));
  EXPECT_GT(restrained.y(1), fixedHead.y(1));
  EXPECT_LT(restrained.y(1), freeHead.y(1));
  EXPECT_LT(head.moment, 0.0);
  EXPECT_GT(head.moment, fixedHead.at(1).moment);
  // closed form: M = Kθ θ in θ = -(2Vλ²/k + 4Mλ³/k)
  const double l = kLambda;
  const double theta = -2 * v * l * l / kSoil / (1 + 4 * l * l * l * kTheta / kSoil);
  EXPECT_NEAR(head.slope / theta, 1.0, 0.002);
}

TEST(PileHeadConditions, ZeroDeflectionAndMomentLeaveThePileAtRest) {
  PileCase p(100, kLength, kEi, kSoil, {kDeflectionAndMoment, 0.0, 0.0}, 1.0e5);
  p.solution->y.at(50) = 0.3;  // a previous solution: dYmax measures the change from it
  ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
  for (int i = -1; i <= p.eq->numNodes + 1; ++i) EXPECT_EQ(p.y(i), 0.0) << "node " << i;
  EXPECT_DOUBLE_EQ(p.solution->dYmax, 0.3);
}

TEST(PileHeadConditions, HeadStiffnessIsTakenFromTheSecondNode) {
  PileCase uniform(100, kLength, kEi, kSoil, {kShearAndMoment, 1.0e4, 0.0});
  PileCase oddHead(100, kLength, kEi, kSoil, {kShearAndMoment, 1.0e4, 0.0});
  oddHead.eq->bendingStiffness[1] = 5.0 * kEi;
  uniform.solve();
  oddHead.solve();
  EXPECT_EQ(oddHead.eq->bendingStiffness[1], kEi);
  EXPECT_EQ(oddHead.y(1), uniform.y(1));
}

TEST(SingularHeadSystem, AxialLoadWithAEqualToTwoStopsWithSmallPivot) {
  // a = Q h² / EI = 2 exactly: the shear condition loses its y(0) and y(2) terms
  PileCase p(100, kLength, 1.0e6, kSoil, {kShearAndMoment, 1.0e3, 0.0}, 2.0e4);
  ASSERT_DOUBLE_EQ(p.eq->axialLoad * p.eq->increment * p.eq->increment / 1.0e6, 2.0);
  p.solution->y.at(1) = 0.125;
  const SolveOutcome outcome = p.solve();
  EXPECT_EQ(outcome.status, SolveStatus::kSmallPivot);
  EXPECT_EQ(outcome.pivotRow, 1);
  EXPECT_EQ(outcome.pivotValue, 0.0);
  EXPECT_EQ(p.y(1), 0.125);  // the previous solution is kept
}

TEST(SingularHeadSystem, WrapperWritesRuntimeError11AndStops) {
  PileCase p(100, kLength, 1.0e6, kSoil, {kShearAndMoment, 1.0e3, 0.0}, 2.0e4);
  auto run = std::make_unique<korva::Run>();
  run->files.report.open_in_memory();
  run->files.message.open_in_memory();
  try {
    RunDiagnostics diagnostics(*run);
    solve_pile_equations(diagnostics, *p.eq, *p.solution, *p.ws);
    FAIL() << "the run was not stopped";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.code, 211);
  }
  EXPECT_EQ(run->messages.errorKey, "RUN00011");
  const std::string problem =
      "**** Runtime Error No. 11 ****\n"
      "\n"
      "Problem:  Solution failed due to small pivot value.\n"
      "          Node number =            1\n"
      "          Pivot value =  0.00000E+00\n"
      "\n"
      "Solution: This error usually occurs when a lateral bearing capacity failure occurs.  \n"
      "          Reduce the load on the pile and repeat the analysis.\n"
      "          You may also consider increasing pile diameter or pile length.\n";
  EXPECT_EQ(run->files.message.text(), problem);
  // first row of F is the shear condition: (2 - a), -1, 0, -(2 - a), 1
  const std::string dump =
      "\n\nF Matrix \n\n"
      "  0.0000E+00 -1.0000E+00  0.0000E+00  0.0000E+00  1.0000E+00\n";
  const std::string& report = run->files.report.text();
  ASSERT_EQ(report.rfind(problem, 0), 0u);
  EXPECT_EQ(report.compare(problem.size(), dump.size(), dump), 0) << report;
  EXPECT_NE(report.find("\n\nG Vector \n\n"), std::string::npos);
  EXPECT_NE(report.find("\n\nYG Vector\n\n"), std::string::npos);
  EXPECT_NE(report.find("Korva ended prematurely due to runtime error number RUN00011"),
            std::string::npos);
}

TEST(SolverInput, TooFewOrTooManyNodesAreRefused) {
  PileCase p(3, 100.0, kEi, kSoil, {kShearAndMoment, 1.0, 0.0});
  EXPECT_EQ(p.solve().status, SolveStatus::kInvalidGrid);
  p.eq->numNodes = kMaxNodes + 1;
  EXPECT_EQ(p.solve().status, SolveStatus::kInvalidGrid);
}

TEST(TipShear, ForceFromTheCurveTakesTheSignOfTheDeflection) {
  TipShearCurve curve;
  curve.count = 3;
  curve.displacement[1] = 0.1, curve.shearForce[1] = 100.0;
  curve.displacement[2] = 0.3, curve.shearForce[2] = 200.0;
  curve.displacement[3] = 0.5, curve.shearForce[3] = 250.0;
  EXPECT_DOUBLE_EQ(tip_shear_force(curve, 0.2), 150.0);
  EXPECT_DOUBLE_EQ(tip_shear_force(curve, -0.4), -225.0);
  EXPECT_DOUBLE_EQ(tip_shear_force(curve, 0.9), 250.0);  // beyond the last point
  EXPECT_DOUBLE_EQ(tip_shear_force(curve, 0.05), 75.0);  // first segment extended
  EXPECT_DOUBLE_EQ(tip_shear_force(curve, -0.05), -75.0);
  EXPECT_DOUBLE_EQ(tip_shear_force(curve, 0.0), 0.0);  // no movement, no resistance
  // an extended first segment never turns the resistance around
  curve.shearForce[1] = 10.0;
  EXPECT_DOUBLE_EQ(tip_shear_force(curve, 0.01), 0.0);
  EXPECT_DOUBLE_EQ(tip_shear_force(TipShearCurve{}, 0.4), 0.0);
}

// A short stiff pile in soft soil, so that its tip moves and the tip shear matters.
TEST(TipShear, ShortPileCarriesTheTipShearOfThePreviousDeflection) {
  TipShearCurve curve;
  curve.count = 2;
  curve.displacement[1] = 0.0, curve.shearForce[1] = 0.0;
  curve.displacement[2] = 1.0, curve.shearForce[2] = 5000.0;
  PileCase p(50, 200.0, kEi, 50.0, {kShearAndMoment, 1.0e4, 0.0});
  p.eq->tipShear = &curve;
  ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
  EXPECT_EQ(p.solution->tipShearForce, 0.0);  // no previous deflection yet
  const double firstTip = p.y(p.eq->numNodes);
  ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
  const int n = p.eq->numNodes;
  EXPECT_DOUBLE_EQ(p.solution->tipShearForce, tip_shear_force(curve, firstTip));
  EXPECT_DOUBLE_EQ(p.at(n).shear, p.solution->tipShearForce);
  EXPECT_NE(p.y(n), firstTip);
}

// Responses of a solved case balance over every increment: soil varying with depth, axial
// load, distributed load, tip shear, all load types.
class SolvedEquilibrium : public ::testing::TestWithParam<HeadConditions> {};

TEST_P(SolvedEquilibrium, ImbalancesStayFarBelowTheLimit) {
  PileCase p(200, 600.0, 4.0e10, 0.0, GetParam(), 1.5e5);
  TipShearCurve curve;
  curve.count = 2;
  curve.displacement[2] = 0.5, curve.shearForce[2] = 2000.0;
  p.eq->tipShear = &curve;
  p.solution->y.at(p.eq->numNodes) = 0.02;
  for (int i = 1; i <= p.eq->numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    p.eq->soilModulus[k] = i < 10 ? 0.0 : 20.0 * i;
    p.eq->distributedLoad[k] = i < 40 ? 50.0 : 0.0;
  }
  ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
  auto table = std::make_unique<NodeTable>();
  fill_node_responses(*p.eq, *p.solution, nullptr, nullptr, *table);
  const EquilibriumImbalance imbalance = check_equilibrium(*table);
  EXPECT_LT(imbalance.moment, 1e-3 * kMomentImbalanceLimitUs);
  EXPECT_LT(imbalance.force, 1e-3);
  EXPECT_GT(p.solution->tipShearForce, 0.0);
}

INSTANTIATE_TEST_SUITE_P(AllLoadTypes, SolvedEquilibrium,
                         ::testing::Values(HeadConditions{kShearAndMoment, 3.0e4, 2.0e6},
                                           HeadConditions{kShearAndSlope, 3.0e4, 0.0},
                                           HeadConditions{kShearAndRotationalStiffness, 3.0e4,
                                                          2.0e9},
                                           HeadConditions{kDeflectionAndMoment, 0.5, 1.0e6},
                                           HeadConditions{kDeflectionAndSlope, 0.5, -0.002}));

// Soil moving past the pile: the solver's load holds Es ys, the soil reaction is taken from the
// relative movement y - ys, the table shows the applied load alone, and the solution balances.
TEST(Equilibrium, SoilMovementEntersTheReactionNotThePrintedLoad) {
  PileCase p(100, kLength, kEi, kSoil, {kShearAndSlope, 0.0, 0.0});
  auto movement = std::make_unique<Indexed<double, kMaxNodes>>();
  auto applied = std::make_unique<Indexed<double, kMaxNodes>>();
  for (int i = 1; i <= p.eq->numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    (*movement)[k] = i <= 30 ? 0.2 * (30 - i) / 29.0 : 0.0;
    (*applied)[k] = 10.0;
    p.eq->distributedLoad[k] = (*applied)[k] + kSoil * (*movement)[k];
  }
  ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
  auto table = std::make_unique<NodeTable>();
  fill_node_responses(*p.eq, *p.solution, movement.get(), applied.get(), *table);
  for (const int i : {1, 10, 40}) {
    const auto k = static_cast<size_t>(i);
    EXPECT_DOUBLE_EQ(table->soilReaction[k], -kSoil * (p.y(i) - (*movement)[k]));
    EXPECT_EQ(table->distributedLoad[k], 10.0);
  }
  EXPECT_LT(check_equilibrium(*table).moment, 1e-3);
}

// A sharp stiffness change just below the head spoils the head shear of node 2: the check
// must see it.
TEST(Equilibrium, StiffnessJumpNearTheHeadIsDetected) {
  PileCase p(100, kLength, kEi, kSoil, {kShearAndMoment, 3.0e4, 0.0});
  for (int i = 3; i <= p.eq->numNodes; ++i)
    p.eq->bendingStiffness[static_cast<size_t>(i)] = 10 * kEi;
  ASSERT_EQ(p.solve().status, SolveStatus::kSolved);
  auto table = std::make_unique<NodeTable>();
  fill_node_responses(*p.eq, *p.solution, nullptr, nullptr, *table);
  const EquilibriumImbalance imbalance = check_equilibrium(*table);
  EXPECT_GT(imbalance.moment, kMomentImbalanceLimitUs);
  EXPECT_EQ(imbalance.momentNode, 3);
}

}  // namespace
}  // namespace korva
