// One linear solution of the beam-column equation of a laterally loaded pile,
//
//   EI y'''' + Q y'' + Es y = W,
//
// by central finite differences on an evenly spaced grid of nodes 1 (head) to n (tip), with two
// imaginary nodes above the head (-1 and 0) and one beyond the tip (n + 1).
//
// The pile rows form a pentadiagonal band. It is reduced from the tip upwards so that every
// node's deflection is expressed by the two nodes above it, y(i) = a(i) y(i-1) + b(i) y(i-2) +
// c(i); at the head the reduced rows of nodes 1 to 3 and the two head conditions of the load type
// form a small system ("head system") that is solved by Gaussian elimination without row
// exchange; back substitution then gives every node. The work is linear in n and needs no heap.
//
// Sign conventions, shared with the node responses: moment M = EI y'', shear V = dM/dx + Q y',
// slope S = y'. A positive head shear pushes the head towards positive deflection.
#pragma once

#include <cstdint>

#include "model/analysis_model.hpp"
#include "model/codes.hpp"
#include "run/lateral_state.hpp"

namespace korva {

class Diagnostics;

// Nodes 1 to 3 enter the head system and the tip rows reduce nodes n and n - 1.
inline constexpr int kMinSolverNodes = 5;
// A pivot of the head system below this magnitude stops the solution (runtime error 11).
inline constexpr double kSmallPivot = 1.0e-20;

enum class SolveStatus { kSolved, kSmallPivot, kInvalidGrid };

struct SolveOutcome {
  SolveStatus status = SolveStatus::kSolved;
  int pivotRow = 0;  // 1-based row of the head system whose pivot was too small
  double pivotValue = 0.0;
};

// Zero deflections, as at the start of a load case.
void reset_solution(PileSolution& solution);

// Shear force at the tip for a tip deflection, from the tip shear curve: linear interpolation,
// the last force beyond the last point, the first segment extended below the first point (but
// not past zero force); the force takes the sign of the deflection and is zero without one.
double tip_shear_force(const TipShearCurve& curve, double tipDeflection);

// One solution. On kSolved the deflections, dYmax and the tip shear are updated; otherwise the
// previous deflections are left as they were and the workspace holds the failed head system.
SolveOutcome solve_beam_column(PileEquations& equations, PileSolution& solution,
                               SolverWorkspace& workspace);

// The solver step of a load case: solves, and on a small pivot writes the texts of runtime
// error 11 with the head system to the report and message files and stops the run.
void solve_pile_equations(Diagnostics& diagnostics, PileEquations& equations,
                          PileSolution& solution, SolverWorkspace& workspace);

// Runtime error 11 texts and the F, G, YG dump; ends the run.
[[noreturn]] void fail_small_pivot(Diagnostics& diagnostics, const SolveOutcome& outcome,
                                   const HeadSystem& head);

}  // namespace korva
