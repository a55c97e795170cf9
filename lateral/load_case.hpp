// The solution of one load case: iterate the linear finite-difference solution with secant soil
// moduli from the p-y curves (and, with nonlinear bending, secant stiffnesses from the
// moment-curvature tables) until the deflections converge, then write the case's results.
#pragma once

#include <cstdint>

#include "lateral/fd_solver.hpp"
#include "lateral/node_response.hpp"
#include "model/analysis_model.hpp"
#include "pile/pile_state.hpp"
#include "run/lateral_state.hpp"
#include "section/bending_stiffness_table.hpp"

namespace korva {

struct Run;

// Initial secant soil modulus of every node below the ground surface (the same number in every
// unit system).
inline constexpr double kInitialSoilModulus = 50000.0;

// Limit on the work of all load-case iterations of one run together, counted as iterations times
// nodes: about five seconds of solution at the largest grid, far above what converging load cases
// need (100 cases of 100 iterations on 500 increments stay at half of it). It keeps every input
// from holding the engine for long, whatever its tolerance, iteration limit and number of cases.
inline constexpr int64_t kMaxNodeIterationsPerRun = 10'000'000;

// Analyses load case `caseNumber` of `numCases` (pile-head load cases in input order).
void analyse_load_case(Run& run, int caseNumber, int numCases);

// Analyses every load case of the run in input order.
void analyse_all_load_cases(Run& run);

// ---- The same solution for the derived analyses (head stiffness, shorter piles) ---------------

// What one solution of the pile is asked to satisfy.
struct CaseLoad {
  HeadConditions head;
  double axialLoad = 0.0;
};

struct CaseSetUp {
  int32_t caseNumber = 0;  // numbers the progress lines of the message file
  CaseLoad load;
  double pileLength = 0.0;
  // Writes "Computing lateral response of pile for load number " and clears the warning
  // counters, as at the start of a load case; the trials on shorter piles do neither.
  bool startsLoadCase = true;
};

// Builds the grid for the pile length and sets the starting values of a solution: zero
// deflections, the initial soil moduli, the section stiffnesses and the head conditions.
void set_up_case(Run& run, const CaseSetUp& setUp);

// How the iteration treats a solution that fails: a load case stops the run (runtime errors 9 and
// 10); a trial on a shorter pile only ends unsuccessfully.
enum class SolutionMode { kLoadCase, kTrial };

struct CaseSolution {
  int32_t iterations = 0;
  bool converged = false;  // dYmax within the tolerance after at least six iterations
  double headDeflection = 0.0;
  double dYmax = 0.0;
};

// Iterates the solution set up by `set_up_case` until it converges (or, in trial mode, fails).
CaseSolution solve_case(Run& run, int caseNumber, SolutionMode mode);

// Node responses of the latest solution in `run.lateral.table`.
void fill_results_table(Run& run);

// Secant bending stiffness of every node from its section and the current deflections.
void update_bending_stiffness(const AnalysisModel& model, const BendingStiffnessTable& table,
                              NodeGrid& grid, LateralState& state);

}  // namespace korva
