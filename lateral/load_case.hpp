// The solution of one load case: iterate the linear finite-difference solution with secant soil
// moduli from the p-y curves (and, with nonlinear bending, secant stiffnesses from the
// moment-curvature tables) until the deflections converge, then write the case's results.
#pragma once

#include <cstdint>

#include "lateral/fd_solver.hpp"
#include "lateral/node_response.hpp"
#include "model/analysis_model.hpp"

namespace korva {

struct Run;

// Initial secant soil modulus of every node below the ground surface (the same number in every
// unit system).
inline constexpr double kInitialSoilModulus = 50000.0;

// Work state of the load-case solution, reused from case to case.
struct LateralState {
  PileEquations equations;
  PileSolution solution;
  SolverWorkspace workspace;
  NodeTable table;
  Indexed<double, kMaxNodes> soilMovement{};
  Indexed<double, kMaxNodes> appliedLoad{};
  // Nodes whose curvature has gone past the last point of their moment-curvature table.
  Indexed<bool, kMaxNodes> beyondTable{};
  int32_t thrustIndex = 0;  // located from the axial load before the stiffness is updated
  int32_t iteration = 0;
  // The request for p-y curves at given depths, taken aside for the first load case.
  bool pyCurvesAtDepthsRequested = false;
};

// Analyses load case `caseNumber` of `numCases` (pile-head load cases in input order).
void analyse_load_case(Run& run, int caseNumber, int numCases);

// The load cases of the run: the factored LRFD combinations when LRFD is used, else the
// pile-head load cases.
int load_case_count(const Run& run);

// Analyses every load case of the run in input order.
void analyse_all_load_cases(Run& run);

// The pile-head stiffness matrix terms (not computed by this version: the run stops with a text
// that says so rather than leave the request unanswered).
void compute_head_stiffness_matrix(Run& run);

// Secant bending stiffness of every node from its section and the current deflections.
void update_bending_stiffness(Run& run);

}  // namespace korva
