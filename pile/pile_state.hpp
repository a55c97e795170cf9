// Run state of the pile model and the soil profile: the node grid, the soil state of the node
// being evaluated and the layering bookkeeping of the p-y passes. The functions that build and
// read them are in `pile/node_grid.hpp` and `pile/soil_properties.hpp`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/analysis_model.hpp"

namespace korva {

// Real nodes of the finest grid (the solver sizes its own arrays the same way).

// One value per node. Nodes 1..n are the real nodes; -1 and 0 are the two imaginary nodes above
// the head and n + 1 the one beyond the tip, which only the solver uses.
template <typename T>
class NodeArray {
 public:
  static constexpr int kFirstNode = -1;
  static constexpr int kLastNode = kMaxNodes + 1;

  T& operator[](int node) { return values_[slot(node)]; }
  const T& operator[](int node) const { return values_[slot(node)]; }
  void fill(const T& value) { values_.fill(value); }

 private:
  static constexpr size_t slot(int node) { return static_cast<size_t>(node - kFirstNode); }
  std::array<T, kLastNode - kFirstNode + 1> values_{};
};

struct NodeGrid {
  // Counts the builds of the grid: values kept per node belong to the build that formed them.
  int32_t build = 0;
  // The build whose pile properties and multipliers the node arrays hold; 0 when none.
  int32_t propertiesBuild = 0;
  int32_t numIncrements = 0;   // N
  double increment = 0.0;      // h = L / N
  int32_t numNodes = 0;        // n = N + 1
  double pileLength = 0.0;     // L, the length the grid was built for
  double tipDepth = 0.0;       // vertical depth of the tip below the head, L cos(batter)
  NodeArray<double> distance;  // x(i), along the pile from the head
  NodeArray<double> depth;     // z(i) = x(i) cos(batter), vertical
  NodeArray<int32_t> section;
  // Pile properties at the node (section_properties_at).
  NodeArray<double> width;
  NodeArray<double> inertia;
  NodeArray<double> area;
  NodeArray<double> sectionStiffness;  // E I of the section data
  NodeArray<double> pMultiplier;       // group-action multipliers (p_multiplier_at)
  NodeArray<double> yMultiplier;
  NodeArray<double> distributedLoad;  // lateral load per unit length
  NodeArray<double> soilMovement;
  // Owned by the load-case loop: the deflections of the latest solution (copied from the solver)
  // and the stiffness the next solution uses.
  NodeArray<double> deflection;
  NodeArray<double> bendingStiffness;
  // Set by the p-y generators in analysis mode: secant soil modulus Es (force per length
  // squared), soil reaction p, and with soil movements the load Es * ys that the moving soil
  // puts on the pile (added to the distributed load by the loop).
  NodeArray<double> soilModulus;
  NodeArray<double> soilReaction;
  NodeArray<double> movementLoad;
  // Nodes of each soil layer; 0 when the layer holds no node.
  Indexed<int32_t, kMaxLayers> firstNode{};
  Indexed<int32_t, kMaxLayers> lastNode{};
};

// The soil state at the node (or printed depth) being evaluated. A p-y generator fills the fields
// its criterion uses; `equivalent_top_depth` reads them.
struct NodeSoilState {
  double pileWidth = 0.0;          // b
  double strength = 0.0;           // c at the depth
  double averageStrength = 0.0;    // ca
  double averageUnitWeight = 0.0;  // effective unit weight averaged from the ground surface
  double frictionAngle = 0.0;      // phi, radians
  double alpha = 0.0;              // phi / 2
  double beta = 0.0;               // 45 degrees + phi / 2, radians
  double k0 = 0.0;
  double ka = 0.0;
  double kp = 0.0;
  double jFactor = 0.0;
  double trueDepth = 0.0;  // depth of the node below the ground surface
};

// Marker of a layer for which no p-y curve has been computed yet.
inline constexpr double kNoCurveMarker = -10000.0;

// Run-wide bookkeeping of the layering correction.
struct LayeringState {
  int32_t rockAboveCount = 0;                        // rock layers met so far in the current pass
  Indexed<int32_t, kMaxLayers> belowRock{};          // kTrue when a rock layer lies above
  Indexed<double, kMaxLayers> resistanceSum{};       // ultimate resistance over the layer
  Indexed<double, kMaxLayers> equivalentTopDepth{};  // written by equivalent_top_depth
  Indexed<double, kMaxLayers> marker{};              // kNoCurveMarker until a curve is made
};

struct PileState {
  NodeGrid grid;
  NodeSoilState soil;
  LayeringState layering;
};

}  // namespace korva
