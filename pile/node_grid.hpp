// The finite-difference grid of the pile: evenly spaced nodes from the head (node 1) to the tip
// (node n), what each node carries (section, pile properties, distributed load, soil movement,
// the solver's soil and stiffness values) and which nodes lie in each soil layer.
#pragma once

#include <cstdint>
#include <span>

#include "model/analysis_model.hpp"
#include "run/pile_state.hpp"

namespace korva {

struct Run;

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
SectionProperties section_properties_at(const AnalysisModel& model, double x);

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
