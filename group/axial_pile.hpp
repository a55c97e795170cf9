// A pile under axial load: straight axial elements of stiffness EA between nodes, a t-z spring at
// every node over its share of the shaft, and a Q-z spring at the tip. The springs are solved by
// secant iteration (each spring's resistance over its displacement), which converges also on the
// falling branch of a clay's t-z curve; each iteration solves one tridiagonal system.
#pragma once

#include <vector>

#include "group/load_transfer.hpp"

namespace korva::group {

struct AxialPile {
  double length = 0.0;
  double axialStiffness = 0.0;  // EA
  // One curve per node from the head (node 0) to the tip (node n): shaft resistance per unit
  // length of pile against displacement. The node's spring is the curve times its share of the
  // shaft (half an element at the head and the tip, one element elsewhere).
  std::vector<LoadTransferCurve> shaft;
  LoadTransferCurve tip;  // end bearing force against tip displacement
};

struct AxialResponse {
  bool converged = false;
  int iterations = 0;
  double headForce = 0.0;            // force at the head, positive pushing the pile down
  std::vector<double> displacement;  // per node, positive down
  std::vector<double> axialForce;    // per element (compression positive)
};

// Convergence: the largest change of a node's displacement between two iterations is at most
// this share of the head displacement.
inline constexpr double kAxialTolerance = 1e-10;
inline constexpr int kAxialIterationLimit = 500;

// The response with the head displaced by `headDisplacement`.
AxialResponse settle_head(const AxialPile& pile, double headDisplacement);

// The response under the head force `headForce`: the head displacement at which `settle_head`
// gives that force, found by secant steps on a bracket. Not converged when the pile cannot carry
// the force.
AxialResponse load_head(const AxialPile& pile, double headForce);

}  // namespace korva::group
