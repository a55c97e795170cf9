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

#include <array>
#include <cstdint>

#include "model/analysis_model.hpp"
#include "model/codes.hpp"

namespace korva {

struct Run;

// Nodes 1 to 3 enter the head system and the tip rows reduce nodes n and n - 1.
inline constexpr int kMinSolverNodes = 5;
// A pivot of the head system below this magnitude stops the solution (runtime error 11).
inline constexpr double kSmallPivot = 1.0e-20;
inline constexpr int kHeadUnknowns = 5;

// Deflections of nodes -1 .. n + 1 (imaginary nodes included), addressed by node number.
struct Deflections {
  std::array<double, kMaxNodes + 3> slots{};
  double& at(int node) { return slots[static_cast<size_t>(node + 1)]; }
  double at(int node) const { return slots[static_cast<size_t>(node + 1)]; }
};

// The two pile-head conditions of a load case, by load type (`PileHeadLoadType`):
//   1: V and M   2: V and S   3: V and rotational stiffness   4: Yt and M   5: Yt and S
struct HeadConditions {
  int32_t loadType = 0;  // set from the load case before every solution
  double condition1 = 0.0;
  double condition2 = 0.0;
};

// Inputs of one solution, in internal units. Per-node arrays are indexed 1..n.
struct PileEquations {
  int32_t numNodes = 0;    // n = increments + 1
  double increment = 0.0;  // h
  double axialLoad = 0.0;  // Q, compression positive
  HeadConditions head;
  // Soil movement at the head node, added to the imposed deflection of load type 5.
  double headSoilMovement = 0.0;
  // Bending stiffness EI. The solver sets R(1) = R(2) before it assembles the equations, so the
  // node responses computed afterwards see the same head stiffness.
  Indexed<double, kMaxNodes> bendingStiffness{};
  Indexed<double, kMaxNodes> soilModulus{};      // Es: secant spring per unit length
  Indexed<double, kMaxNodes> distributedLoad{};  // W: lateral load per unit length
  // Tip shear resistance curve; null when the tip is free of shear.
  const TipShearCurve* tipShear = nullptr;
};

// The head system as assembled: rows F, right-hand sides G and solution YG, in the unknown order
// y(0), y(-1), y(1), y(2), y(3). Load types 4 and 5 know y(1) and use the first four rows and
// columns only (unknowns y(0), y(-1), y(2), y(3)).
struct HeadSystem {
  std::array<std::array<double, kHeadUnknowns>, kHeadUnknowns> f{};
  std::array<double, kHeadUnknowns> g{};
  std::array<double, kHeadUnknowns> yg{};
  int size = 0;  // 5, or 4 for the load types that know y(1); set by the assembly
};

// Scratch storage of one solution, owned by the caller and reused from call to call.
struct SolverWorkspace {
  Indexed<double, kMaxNodes> a{};
  Indexed<double, kMaxNodes> b{};
  Indexed<double, kMaxNodes> c{};
  HeadSystem head;
};

// State kept between the solutions of one load case.
struct PileSolution {
  Deflections y;               // previous solution on entry, new one on return
  double dYmax = 0.0;          // largest change of deflection over nodes -1 .. n
  double tipShearForce = 0.0;  // Vt used by the tip row, with the sign of the tip deflection
};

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
void solve_pile_equations(Run& run, PileEquations& equations, PileSolution& solution,
                          SolverWorkspace& workspace);

// Runtime error 11 texts and the F, G, YG dump; ends the run.
[[noreturn]] void fail_small_pivot(Run& run, const SolveOutcome& outcome, const HeadSystem& head);

}  // namespace korva
