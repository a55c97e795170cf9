// Responses of the pile at its nodes after a solution: moment, shear, slope, soil reaction,
// stress, the maxima kept for the summaries, and the equilibrium check of the solution.
#pragma once

#include <cstdint>

#include "lateral/fd_solver.hpp"
#include "run/lateral_results.hpp"
#include "run/lateral_state.hpp"

namespace korva {

// Values whose magnitude is below this are stored as zero before they are printed.
inline constexpr double kNegligibleValue = 1.0e-20;
// Largest acceptable moment imbalance: one inch-pound, or the same in kilonewton-meters.
inline constexpr double kMomentImbalanceLimitUs = 1.0;
inline constexpr double kMomentImbalanceLimitSi = 1.1298e-4;
inline constexpr int kSolutionErrorWarning = 5501;

struct NodeForces {
  double moment = 0.0;
  double shear = 0.0;
  double slope = 0.0;
};

// M(i) = R(i) (y(i+1) - 2y(i) + y(i-1)) / h²; zero at the tip.
double node_moment(const PileEquations& eq, const Deflections& y, int node);

// Moment, shear and slope at a node (1..n) from the deflections of the last solution:
// central differences inside the pile, the head rows' own forms at nodes 1 and 2 (forward
// forms for load type 5), and zero moment with the tip shear force at the tip.
NodeForces node_response(const PileEquations& eq, const PileSolution& solution, int node);

// Soil reaction per unit length, p = -Es (y - ys).
inline double soil_reaction(double soilModulus, double deflection, double soilMovement = 0.0) {
  return -soilModulus * (deflection - soilMovement);
}

// Combined axial and bending stress at the extreme fibre, |Q| / A + |M| c / I; zero when A or
// I is zero.
double extreme_fibre_stress(double axialLoad, double moment, double area, double inertia,
                            double fibreDistance);

// Number of sign changes of the deflection between consecutive real nodes.
int32_t count_zero_deflection_points(const Indexed<double, kMaxNodes>& deflection,
                                     int32_t numNodes);

// Moment and shear of largest magnitude (with their sign and the depth of the first node where
// they occur), the largest total stress, and per pile section the largest magnitudes of moment
// and shear (for nodes whose section is known).
struct ResponseMaxima {
  double moment = 0.0;
  double momentDepth = 0.0;
  double shear = 0.0;
  double shearDepth = 0.0;
  double stress = 0.0;
  Indexed<double, kMaxSections> sectionMoment{};
  Indexed<double, kMaxSections> sectionShear{};
};

ResponseMaxima find_maxima(const NodeTable& table);

// Fills deflection, moment, shear, slope, stiffness, soil reaction, spring force, distributed
// load and lateral load of every node from a solution; depth, stress and section are the
// caller's. `soilMovement` (per node, may be null) enters the soil reaction; `appliedLoad`
// (per node, may be null) is the distributed load printed, when the solver's load also holds
// soil movement terms. Values below 1E-20 in magnitude are stored as zero.
void fill_node_responses(const PileEquations& eq, const PileSolution& solution,
                         const Indexed<double, kMaxNodes>* soilMovement,
                         const Indexed<double, kMaxNodes>* appliedLoad, NodeTable& table);

// Moment and lateral force imbalance of every increment [i-1, i], i = 3..n.
//
// With M(i) = R(i) δ²y(i)/h² the pile rows say δ²M(i) + Q δ²y(i) = h² q(i), q being the lateral
// load per unit length at the node. The half-increment shears V(i-½) = (M(i) - M(i-1))/h +
// Q (y(i) - y(i-1))/h then step by h q(i) from one to the next, and the node shear is their
// mean. Hence over the increment [i-1, i]:
//   force:  V(i) - V(i-1) - h (q(i-1) + q(i)) / 2                         (trapezoidal load)
//   moment: M(i) - M(i-1) - [h (V(i-1) + V(i)) / 2 + h² (q(i-1) - q(i)) / 4 - Q (y(i) - y(i-1))]
// (trapezoidal shear, the moment of the lateral load over the increment, and the axial load
// acting through the change of deflection). Both vanish for a solution of the difference
// equations with the node shears above; they grow with round-off and where the head shear of
// node 2, which uses R(2) for all its terms, differs from the central form because the
// stiffness changes sharply near the head. At the tip the shear is the tip shear force.
EquilibriumImbalance check_equilibrium(const NodeTable& table);

// Moment imbalance limit of the unit system; general units take the US customary value.
double moment_imbalance_limit(int32_t unitSystem);

}  // namespace korva
