/*
 * Computes the pile's responses at its nodes from the finite-difference deflections of a solution.
 * Moment is stiffness times the second difference of deflection. Slope and shear come from central
 * differences inside the pile, with their own forms at nodes 1 and 2 and at the tip.
 * fill_node_responses turns these into a NodeTable, and find_maxima and check_equilibrium then
 * read that table. find_maxima also reads the depth, stress and section columns, which
 * fill_node_responses leaves unset, so the caller must fill them first.
 */
#include "lateral/node_response.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "report/fields.hpp"
#include "report/number_format.hpp"

namespace korva {

namespace {

// For example, y(i-1) = 0.3, y(i) = 0.2 and y(i+1) = 0.05 give 0.05 - 0.4 + 0.3 = -0.05.
double second_difference(const Deflections& y, int node) {
  return y.at(node + 1) - 2.0 * y.at(node) + y.at(node - 1);
}

// A NaN fails the comparison and passes through unchanged.
double flush_negligible(double value) {
  return std::fabs(value) < kNegligibleValue ? 0.0 : value;
}

// Keeps the first value of largest magnitude; a value that is not a number is kept for good.
bool exceeds(double value, double largest) {
  // Magnitudes are compared, so -5 replaces 4, but a later value of equal magnitude does not
  // replace an earlier one.
  return std::isnan(value) || (!std::isnan(largest) && std::fabs(value) > std::fabs(largest));
}

// With kDeflectionAndSlope the slope is the second-order forward form (4y2 - 3y1 - y3)/2h, which
// uses no points above the head. Its shear is the same forward form applied to M1..M3. Otherwise
// central forms use the points at 0 and -1, and R(1) stands for the stiffness of every term. Both
// branches add Q times the slope to the shear.
NodeForces head_response(const PileEquations& eq, const Deflections& y) {
  const double h = eq.increment;
  const double q = eq.axialLoad;
  const double r1 = eq.bendingStiffness[1];
  NodeForces f;
  f.moment = node_moment(eq, y, 1);
  if (eq.head.loadType == kDeflectionAndSlope) {
    f.slope = (4.0 * y.at(2) - 3.0 * y.at(1) - y.at(3)) / (2.0 * h);
    f.shear = (4.0 * node_moment(eq, y, 2) - 3.0 * f.moment - node_moment(eq, y, 3)) / (2.0 * h) +
              q * f.slope;
    return f;
  }
  f.slope = (y.at(2) - y.at(0)) / (2.0 * h);
  f.shear =
      r1 * (2.0 * y.at(0) - 2.0 * y.at(2) + y.at(3) - y.at(-1)) / (2.0 * h * h * h) + q * f.slope;
  return f;
}

// The slope is always central. The kDeflectionAndSlope shear is (M3 - M1)/2h. The other shear is
// the third difference with R(2) for all terms, reaching y(0) and y(4).
NodeForces second_node_response(const PileEquations& eq, const Deflections& y) {
  const double h = eq.increment;
  const double q = eq.axialLoad;
  NodeForces f;
  f.moment = node_moment(eq, y, 2);
  f.slope = (y.at(3) - y.at(1)) / (2.0 * h);
  if (eq.head.loadType == kDeflectionAndSlope) {
    f.shear = (node_moment(eq, y, 3) - node_moment(eq, y, 1)) / (2.0 * h) + q * f.slope;
  } else {
    f.shear = eq.bendingStiffness[2] * (2.0 * (y.at(1) - y.at(3)) + (y.at(4) - y.at(0))) /
                  (2.0 * h * h * h) +
              q * f.slope;
  }
  return f;
}

}  // namespace

// Nodes at or past numNodes return zero, so the tip moment is always zero.
double node_moment(const PileEquations& eq, const Deflections& y, int node) {
  if (node >= eq.numNodes) return 0.0;
  const double h = eq.increment;
  return eq.bendingStiffness[static_cast<size_t>(node)] * second_difference(y, node) / (h * h);
}

// The tip keeps its default zero moment. It takes its shear from solution.tipShearForce and its
// slope from a one-sided difference with the point below the tip. Interior shear equals (M(i+1) -
// M(i-1))/2h + Q·slope. For example, h = 10, M(i+1) = 500 and M(i-1) = 300 give 10 before the
// axial term.
NodeForces node_response(const PileEquations& eq, const PileSolution& solution, int node) {
  const Deflections& y = solution.y;
  const int n = eq.numNodes;
  const double h = eq.increment;
  if (node == 1) return head_response(eq, y);
  if (node == 2) return second_node_response(eq, y);
  NodeForces f;
  if (node == n) {
    f.shear = solution.tipShearForce;
    f.slope = (y.at(n + 1) - y.at(n)) / h;
    return f;
  }
  const auto& r = eq.bendingStiffness;
  f.moment = node_moment(eq, y, node);
  f.slope = (y.at(node + 1) - y.at(node - 1)) / (2.0 * h);
  f.shear = (r[static_cast<size_t>(node + 1)] * second_difference(y, node + 1) -
             r[static_cast<size_t>(node - 1)] * second_difference(y, node - 1)) /
                (2.0 * h * h * h) +
            eq.axialLoad * f.slope;
  return f;
}

// Example: Q = 100, A = 50, M = 2000, c = 6 and I = 600 give 2 + 20 = 22.
double extreme_fibre_stress(double axialLoad, double moment, double area, double inertia,
                            double fibreDistance) {
  if (area == 0.0 || inertia == 0.0) return 0.0;
  return std::fabs(axialLoad) / area + std::fabs(moment) * fibreDistance / inertia;
}

// Only strict sign changes count. The sequence 0.1, 0, -0.1 counts none, because the exact zero
// breaks both pairs.
int32_t count_zero_deflection_points(const Indexed<double, kMaxNodes>& deflection,
                                     int32_t numNodes) {
  int32_t count = 0;
  for (int i = 1; i < numNodes; ++i) {
    const double a = deflection[static_cast<size_t>(i)];
    const double b = deflection[static_cast<size_t>(i + 1)];
    if ((a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0)) ++count;
  }
  return count;
}

// Node 1 seeds moment and shear. Stress and the per-section maxima start from zero, and fmax
// ignores a NaN stress. Nodes whose section lies outside 1..kMaxSections add nothing to the
// per-section maxima.
ResponseMaxima find_maxima(const NodeTable& table) {
  ResponseMaxima m;
  for (int i = 1; i <= table.numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    if (i == 1 || exceeds(table.moment[k], m.moment)) {
      m.moment = table.moment[k];
      m.momentDepth = table.depth[k];
    }
    if (i == 1 || exceeds(table.shear[k], m.shear)) {
      m.shear = table.shear[k];
      m.shearDepth = table.depth[k];
    }
    m.stress = std::fmax(m.stress, table.stress[k]);
    const int32_t s = table.section[k];
    if (s >= 1 && s <= kMaxSections) {
      const auto ks = static_cast<size_t>(s);
      m.sectionMoment[ks] = std::fmax(m.sectionMoment[ks], std::fabs(table.moment[k]));
      m.sectionShear[ks] = std::fmax(m.sectionShear[ks], std::fabs(table.shear[k]));
    }
  }
  return m;
}

// Spring force is Es times the tributary length, halved at both ends. For example, h = 12 and Es =
// 100 give 600 at nodes 1 and n and 1200 between. The lateral load uses the solver's distributed
// load and ignores soil movement. The soil reaction uses the unflushed deflection, and the slope
// is never flushed.
void fill_node_responses(const PileEquations& eq, const PileSolution& solution,
                         const Indexed<double, kMaxNodes>* soilMovement,
                         const Indexed<double, kMaxNodes>* appliedLoad, NodeTable& table) {
  const int n = eq.numNodes;
  const double h = eq.increment;
  table.numNodes = n;
  table.increment = h;
  table.axialLoad = eq.axialLoad;
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<size_t>(i);
    const NodeForces f = node_response(eq, solution, i);
    const double y = solution.y.at(i);
    const double es = eq.soilModulus[k];
    const double ys = soilMovement != nullptr ? (*soilMovement)[k] : 0.0;
    table.deflection[k] = flush_negligible(y);
    table.moment[k] = flush_negligible(f.moment);
    table.shear[k] = flush_negligible(f.shear);
    table.slope[k] = f.slope;
    table.stiffness[k] = eq.bendingStiffness[k];
    table.soilReaction[k] = flush_negligible(soil_reaction(es, y, ys));
    table.springForce[k] = es * (i == 1 || i == n ? h / 2.0 : h);
    table.distributedLoad[k] = appliedLoad != nullptr ? (*appliedLoad)[k] : eq.distributedLoad[k];
    table.lateralLoad[k] = eq.distributedLoad[k] - es * y;
  }
}

// A node index of 0 marks that nothing has been kept yet. Fewer than three nodes leave both
// indices at 0. Each imbalance is stored as a magnitude with the node of its increment.
EquilibriumImbalance check_equilibrium(const NodeTable& t) {
  EquilibriumImbalance result;
  const double h = t.increment;
  const double q = t.axialLoad;
  for (int i = 3; i <= t.numNodes; ++i) {
    const auto k = static_cast<size_t>(i);
    const double loadAbove = t.lateralLoad[k - 1];
    const double loadHere = t.lateralLoad[k];
    const double force = t.shear[k] - t.shear[k - 1] - h * (loadAbove + loadHere) / 2.0;
    const double moment =
        t.moment[k] - t.moment[k - 1] -
        (h * (t.shear[k - 1] + t.shear[k]) / 2.0 + h * h * (loadAbove - loadHere) / 4.0 -
         q * (t.deflection[k] - t.deflection[k - 1]));
    if (result.momentNode == 0 || exceeds(moment, result.moment)) {
      result.moment = std::fabs(moment);
      result.momentNode = i;
    }
    if (result.forceNode == 0 || exceeds(force, result.force)) {
      result.force = std::fabs(force);
      result.forceNode = i;
    }
  }
  return result;
}

// Any unit system other than kSi, general units included, takes the US customary limit.
double moment_imbalance_limit(int32_t unitSystem) {
  return unitSystem == kSi ? kMomentImbalanceLimitSi : kMomentImbalanceLimitUs;
}

}  // namespace korva
