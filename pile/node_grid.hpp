// The finite-difference grid of the pile: evenly spaced nodes from the head (node 1) to the tip
// (node n), what each node carries (section, pile properties, distributed load, soil movement,
// the solver's soil and stiffness values) and which nodes lie in each soil layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/analysis_model.hpp"

namespace korva {

struct Run;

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

// Pile properties at a distance along the pile, interpolated within tapered sections.
struct SectionProperties {
  int32_t section = 0;
  double width = 0.0;
  double structuralWidth = 0.0;
  double inertia = 0.0;
  double area = 0.0;
  double bendingStiffness = 0.0;  // interpolated as the product E I
};

// The top of layer 1 is the ground surface; the top of every further layer is the bottom of the
// layer above.
void set_up_layer_boundaries(Run& run);

// Sets N, h, n, x(i) and z(i) for a pile of length `pileLength` (internal units).
void build_node_grid(Run& run, double pileLength);

// Rebuilds everything a load case needs of the grid for `pileLength`: nodes, distributed loads
// (unless LRFD supplies them), pile properties, sections, layers and soil movements.
void prepare_node_grid(Run& run, double pileLength);

SectionProperties section_properties_at(const Run& run, double x);

// Average load per unit length over [x - h/2, x + h/2] of a piecewise-linear table, the table
// integrated by the trapezoidal rule over the part of the interval it covers, divided by h.
double tributary_average_load(std::span<const double> depth, std::span<const double> load, double x,
                              double h);
// The same for the model's distributed-load table and the grid's increment.
double distributed_load_at(const Run& run, double x);

void assign_sections_to_nodes(Run& run, int numNodes);
void assign_pile_properties_to_nodes(Run& run, int numNodes);
void assign_distributed_loads_to_nodes(Run& run, int numNodes);
void soil_movement_at_nodes(Run& run, int numNodes);

// First and last node of every layer by the vertical node depths z(i).
void assign_nodes_to_layers(Run& run, int numNodes);
// The same by the distances along the pile x(i) (printed p-y curves at given depths).
void assign_nodes_to_layers_along_pile(Run& run, int numNodes);

// Ends the run (runtime error 29, code 229) when a layer below the first holds no node although
// the pile reaches below its top and no p-y curve was computed for it.
void check_thin_layers(Run& run);

}  // namespace korva
