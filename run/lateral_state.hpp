// Work state of the lateral analysis, plain data of the run record: the finite-difference
// equations of one solution with the solver's scratch, the node table of the results, and what
// the load-case loop keeps from case to case. `lateral/` holds the code that fills them.
#pragma once

#include <array>
#include <cstdint>

#include "model/analysis_model.hpp"

namespace korva {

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

// Everything the results of a load case print or check, per node 1..n.
struct NodeTable {
  int32_t numNodes = 0;
  double increment = 0.0;
  double axialLoad = 0.0;
  Indexed<double, kMaxNodes> depth{};  // x along the pile
  Indexed<double, kMaxNodes> deflection{};
  Indexed<double, kMaxNodes> moment{};
  Indexed<double, kMaxNodes> shear{};
  Indexed<double, kMaxNodes> slope{};
  Indexed<double, kMaxNodes> stress{};           // total stress at the extreme fibre
  Indexed<double, kMaxNodes> stiffness{};        // EI
  Indexed<double, kMaxNodes> soilReaction{};     // p
  Indexed<double, kMaxNodes> springForce{};      // Es times tributary length
  Indexed<double, kMaxNodes> distributedLoad{};  // applied lateral load per unit length
  // Lateral load per unit length acting on the pile as the solver saw it: W - Es y (with soil
  // movement W already holds Es ys). The equilibrium check balances the shears against it.
  Indexed<double, kMaxNodes> lateralLoad{};
  Indexed<int32_t, kMaxNodes> section{};  // section of the node; 0 when not known
};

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
  // Iterations times nodes of every load case of the run so far.
  int64_t nodeIterations = 0;
  // The request for p-y curves at given depths, taken aside for the first load case.
  bool pyCurvesAtDepthsRequested = false;
};

}  // namespace korva
