/*
 * Builds the pile's finite-difference grid and fills its per-node arrays from the analysis model.
 * build_node_grid sets the increment count, spacing, distances and vertical depths.
 * prepare_node_grid then interpolates distributed loads, pile properties, section numbers, layer
 * node ranges and soil movements onto those nodes. Every filler reads grid.distance or grid.depth,
 * so the grid must be built first, and the layer assignment also needs the layer tops written by
 * set_up_layer_boundaries. Input the grid cannot hold ends the run through the diagnostics
 * helpers, which never return.
 */
#include "pile/node_grid.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "output/run_messages.hpp"
#include "pile/error_text.hpp"
#include "pile/soil_properties.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Clamped to 0..kMaxLayers so that every layer loop stays inside the layer arrays, even when
// numLayers is negative or too large.
int layer_count(const Run& run) {
  return std::clamp(run.model.numLayers, 0, kMaxLayers);
}

// The grid's arrays hold at most kMaxIncrements increments; the options reader enforces the
// range, so a larger count is a fault of the caller and stops the run.
void check_increment_count(Run& run, int32_t increments) {
  // Checked before any node array is written, so numNodes = increments + 1 never runs past the
  // arrays.
  if (increments <= kMaxIncrements) return;
  write_lines(run.files.report,
              {"", "",
               fmt::format("Internal error: the number of pile increments ({}) is above {}.",
                           increments, kMaxIncrements)});
  fail_run(run, "RUN00999", 999);
}

// Only writes a diagnostic block to the report. The caller goes on and gives the remaining nodes
// to the layer that was being closed.
void write_bottom_node_error(Run& run, int numNodes, int layer, int searchEnd, int stopLayer) {
  write_lines(
      run.files.report,
      {"ERROR 2 in computing i_BottomNodeInLayer",
       "Num_Nodes_To_Assign = " + default_integer(numNodes), "ilayer = " + default_integer(layer),
       "klayer = " + default_integer(searchEnd), "jlayer = " + default_integer(stopLayer),
       "i_Number_of_Layers = " + default_integer(layer_count(run))});
}

// First node whose coordinate is at or below `top`; 0 when there is none.
int first_node_at_or_below(const NodeArray<double>& coordinate, int numNodes, double top) {
  // Linear scan from the head. The answer is the topmost such node only because the coordinates
  // grow with the node index.
  for (int i = 1; i <= numNodes; ++i) {
    if (coordinate[i] >= top) return i;
  }
  return 0;
}

void assign_layers(Run& run, int numNodes, const NodeArray<double>& coordinate) {
  NodeGrid& grid = run.pile.grid;
  // Cleared first so that layers the scan skips, and layers below the stop layer, read 0 (no
  // nodes). The early return leaves every layer at 0.
  grid.firstNode.fill(0);
  grid.lastNode.fill(0);
  const int layers = layer_count(run);
  if (numNodes < 1 || layers < 1) return;
  // Scan the layers from the top until one reaches the last node.
  int stopLayer = layers;
  // A layer gets a first node only if the first node at or below its top still lies within its
  // bottom. Example: nodes at 0, 1, 2, 3, 4 and layers 0–1.5, 1.5–2.5 and 2.5–10 give first nodes
  // 1, 3 and 4. Layer 3 reaches the last node, so it becomes the stop layer, and the second loop
  // sets the last nodes to 2, 3 and 5.
  for (int j = 1; j <= layers; ++j) {
    const SoilLayer& layer = run.model.layers[j];
    const int first = first_node_at_or_below(coordinate, numNodes, layer.topDepth);
    if (first == 0 || layer.bottomDepth < coordinate[first]) continue;
    grid.firstNode[j] = first;
    if (layer.bottomDepth >= coordinate[numNodes]) {
      stopLayer = j;
      break;
    }
  }
  // If no layer reached the last node, stopLayer stays the deepest layer, and it receives node n
  // only if it holds a node itself.
  if (grid.firstNode[stopLayer] != 0) grid.lastNode[stopLayer] = numNodes;
  // Every earlier layer ends just above the next layer that holds a node.
  for (int j = 1; j < stopLayer; ++j) {
    if (grid.firstNode[j] == 0) continue;
    // Skips empty layers to find the next one that holds a node. The search never passes the stop
    // layer, whose nodes are already fixed.
    int next = j + 1;
    while (next <= stopLayer && grid.firstNode[next] == 0) ++next;
    if (next <= stopLayer) {
      grid.lastNode[j] = grid.firstNode[next] - 1;
    } else {
      write_bottom_node_error(run, numNodes, j, stopLayer, stopLayer);
      // No deeper layer takes the nodes below, so they stay with this one.
      grid.lastNode[j] = numNodes;
    }
  }
}

// Example: a pile 20 long and a layer 0.3 thick give trunc(66.67) = 66. A thickness that is not
// positive, or is NaN, gives the cap directly, and any larger quotient is capped the same way.
long long estimated_increments(double pileLength, double thickness) {
  constexpr double kLargest = 999999999.0;
  if (!(thickness > 0.0)) return static_cast<long long>(kLargest);
  return static_cast<long long>(std::min(std::trunc(pileLength / thickness), kLargest));
}

// The message counts increments as numNodes - 1, and takes the layer thickness from the layer's
// stored top and bottom. It is written to the report and the message file before the run stops
// with code 229.
[[noreturn]] void fail_thin_layer(Run& run, int layer) {
  const NodeGrid& grid = run.pile.grid;
  const SoilLayer& soil = run.model.layers[layer];
  const double thickness = soil.bottomDepth - soil.topDepth;
  const std::string label(run.labels.incrementLength);
  const std::string number = default_integer(layer);
  write_to_report_and_message(
      run,
      {"", "", "**** Runtime Error No. 29 ****", "",
       "PROBLEM:  The thickness of layer " + number + " was too thin to contain a nodal point.",
       "          This layer lacks a nodal point and this prevents the correct computation of the "
       "layer's p-y curves. ",
       "          The thickness of layer " + number + " is " + fixed_field(thickness, 9, 3) + " " +
           label + " and the pile increment length is " + fixed_field(grid.increment, 9, 3) + " " +
           label,
       "          The current number of pile increments is " + default_integer(grid.numNodes - 1) +
           ".",
       "          The estimated minimum number of increments needed to get at least one nodal "
       "point in the layer is " +
           default_integer(estimated_increments(grid.pileLength, thickness)) + ".",
       "",
       "SOLUTION: Increase the number of pile increments. Up to 500 pile increments are allowed "
       "in Korva.",
       "          If this error occurs with the maximum number of pile increments, you will need "
       "to combine the thinnest",
       "          soil layer with an adjacent layer.", "", ""});
  stop_run(run, 229);
}

// Movement of the soil-movement table at x: linear between the points, 0 outside the table,
// the mean of two points closer than 1e-5 (a step in the table).
double soil_movement_at(const SoilMovementProfile& table, int count, double x) {
  // The caller ensures at least two points. The loop stops at the first point k at or below x.
  // Example: depths 0, 2, 4 with movements 0.1, 0.3, 0.0 at x = 1 give k = 2, fraction 0.5 and
  // movement 0.2.
  if (x < table.depth[1] || x > table.depth[count]) return 0.0;
  for (int k = 2; k <= count; ++k) {
    if (x > table.depth[k]) continue;
    const double span = table.depth[k] - table.depth[k - 1];
    // A span this small is never divided by; the two movements are averaged instead.
    if (span < 1.0e-5) return 0.5 * (table.movement[k - 1] + table.movement[k]);
    const double fraction = (x - table.depth[k - 1]) / span;
    return table.movement[k - 1] + fraction * (table.movement[k] - table.movement[k - 1]);
  }
  return 0.0;
}

}  // namespace

// Overwrites every layer top so that the layers are contiguous from the ground surface down,
// leaving the bottoms as input. Layer assignment and the thin-layer check read these tops.
void set_up_layer_boundaries(Run& run) {
  AnalysisModel& model = run.model;
  const int layers = layer_count(run);
  if (layers < 1) return;
  model.layers[1].topDepth = model.groundSurfaceDepth;
  for (int j = 2; j <= layers; ++j) model.layers[j].topDepth = model.layers[j - 1].bottomDepth;
}

void build_node_grid(Run& run, double pileLength) {
  const int32_t increments = run.model.options.numPileIncrements;
  check_increment_count(run, increments);
  NodeGrid& grid = run.pile.grid;
  // Incremented even when the grid ends up with no nodes, so arrays filled for an earlier build no
  // longer match the current one.
  ++grid.build;
  grid.pileLength = pileLength;
  if (increments < 1) {
    // An input without analysis options gives no increments: the pile has no nodes.
    grid.numIncrements = grid.numNodes = 0;
    grid.increment = grid.tipDepth = 0.0;
    return;
  }
  grid.numIncrements = increments;
  grid.numNodes = increments + 1;
  grid.increment = pileLength / increments;
  const double cosBatter = std::cos(run.model.pileBatterAngle);
  // Each distance is computed as (i - 1) L / N rather than by adding h repeatedly, so rounding
  // does not build up. The last distance is set to L exactly. Example: L = 10 and N = 4 give h =
  // 2.5 and distances 0, 2.5, 5, 7.5, 10, which are also the depths when the batter angle is 0.
  for (int i = 1; i < grid.numNodes; ++i) grid.distance[i] = (i - 1) * pileLength / increments;
  grid.distance[grid.numNodes] = pileLength;
  for (int i = 1; i <= grid.numNodes; ++i) grid.depth[i] = grid.distance[i] * cosBatter;
  grid.tipDepth = grid.depth[grid.numNodes];
}

void prepare_node_grid(Run& run, double pileLength) {
  // The grid must exist first, because every later step reads its distances or depths. Layers are
  // assigned by vertical depth, and all the other values by distance along the pile.
  build_node_grid(run, pileLength);
  const int n = run.pile.grid.numNodes;
  assign_distributed_loads_to_nodes(run, n);
  assign_pile_properties_to_nodes(run, n);
  assign_sections_to_nodes(run, n);
  assign_nodes_to_layers(run, n);
  soil_movement_at_nodes(run, n);
}

SectionProperties section_properties_at(const Run& run, double x) {
  return section_properties_at(run.model, x);
}

// The pile profile stores two breakpoints per section: the top at 2k - 1 and the bottom at 2k. A
// depth above a section's top clamps to fraction 0 (the top values), a zero-length section uses
// its bottom values, and no sections gives the default result with section 0. Example: section 1
// runs from 0 to 10 with width 0.6 tapering to 0.4; x = 2.5 gives fraction 0.25 and width 0.55.
SectionProperties section_properties_at(const AnalysisModel& model, double x) {
  const PileProfile& profile = model.pileProfile;
  const int sections = std::clamp(model.numSections, 0, kMaxSections);
  SectionProperties out;
  if (sections < 1) return out;
  // The section whose bottom is the first breakpoint at or below x; the last one beyond.
  int section = sections;
  double fraction = 1.0;
  for (int k = 1; k <= sections; ++k) {
    if (x > profile.depth[2 * k]) continue;
    section = k;
    const double top = profile.depth[2 * k - 1];
    const double length = profile.depth[2 * k] - top;
    fraction = length > 0.0 ? std::clamp((x - top) / length, 0.0, 1.0) : 1.0;
    break;
  }
  const int t = 2 * section - 1;
  const int b = 2 * section;
  auto between = [fraction](double top, double bottom) { return top + fraction * (bottom - top); };
  out.section = section;
  out.width = between(profile.width[t], profile.width[b]);
  out.structuralWidth = between(profile.structuralWidth[t], profile.structuralWidth[b]);
  out.inertia = between(profile.inertia[t], profile.inertia[b]);
  out.area = between(profile.area[t], profile.area[b]);
  out.bendingStiffness =
      between(profile.modulus[t] * profile.inertia[t], profile.modulus[b] * profile.inertia[b]);
  return out;
}

double tributary_average_load(std::span<const double> depth, std::span<const double> load, double x,
                              double h) {
  // An increment that is not positive, or is NaN, has no tributary length, so the result is 0.
  if (!(h > 0.0)) return 0.0;
  const double from = x - 0.5 * h;
  const double to = x + 0.5 * h;
  const size_t count = std::min(depth.size(), load.size());
  double sum = 0.0;
  // Each table segment is clipped to the window, and the trapezoid of its linear load over the
  // overlap is added. Zero-length and reversed segments are skipped. Parts of the window outside
  // the table add nothing but still count in the division by h. Example: a constant load of 3 from
  // 0 to 10, with x = 0 and h = 2, gives 3 × 1 / 2 = 1.5.
  for (size_t k = 1; k < count; ++k) {
    const double d0 = depth[k - 1];
    const double d1 = depth[k];
    const double lo = std::max(from, d0);
    const double hi = std::min(to, d1);
    if (hi <= lo || d1 <= d0) continue;
    const double slope = (load[k] - load[k - 1]) / (d1 - d0);
    const double atLo = load[k - 1] + slope * (lo - d0);
    const double atHi = load[k - 1] + slope * (hi - d0);
    sum += 0.5 * (atLo + atHi) * (hi - lo);
  }
  return sum / h;
}

double distributed_load_at(const Run& run, double x) {
  const DistributedLoad& table = run.model.distributedLoad;
  // The point count is clamped so the subspans stay inside the table arrays.
  const auto count = static_cast<size_t>(std::clamp(table.numPoints, 0, kMaxDistributedPoints));
  return tributary_average_load(std::span<const double>(table.depth).subspan(1, count),
                                std::span<const double>(table.intensity).subspan(1, count), x,
                                run.pile.grid.increment);
}

void assign_sections_to_nodes(Run& run, int numNodes) {
  NodeGrid& grid = run.pile.grid;
  for (int i = 1; i <= numNodes; ++i) {
    // Section numbers use the same distance along the pile as the properties, so both agree node
    // by node.
    grid.section[i] = section_properties_at(run, grid.distance[i]).section;
  }
}

void assign_pile_properties_to_nodes(Run& run, int numNodes) {
  NodeGrid& grid = run.pile.grid;
  for (int i = 1; i <= numNodes; ++i) {
    const SectionProperties properties = section_properties_at(run, grid.distance[i]);
    grid.width[i] = properties.width;
    grid.inertia[i] = properties.inertia;
    grid.area[i] = properties.area;
    grid.sectionStiffness[i] = properties.bendingStiffness;
    grid.pMultiplier[i] = p_multiplier_at(run, grid.distance[i]);
    grid.yMultiplier[i] = y_multiplier_at(run, grid.distance[i]);
  }
  // The arrays are marked as belonging to this build only when every node was filled. A partial
  // fill records 0.
  grid.propertiesBuild = numNodes >= grid.numNodes ? grid.build : 0;
}

void assign_distributed_loads_to_nodes(Run& run, int numNodes) {
  NodeGrid& grid = run.pile.grid;
  const bool lrfd = is_set(run.model.options.useLrfd);
  for (int i = 1; i <= numNodes; ++i) {
    // With LRFD the factored combination of the load groups supplies the loads.
    grid.distributedLoad[i] = lrfd ? 0.0 : distributed_load_at(run, grid.distance[i]);
  }
}

void soil_movement_at_nodes(Run& run, int numNodes) {
  NodeGrid& grid = run.pile.grid;
  const SoilMovementProfile& table = run.model.soilMovement;
  // A table with fewer than two points is treated as no soil movement at all. Movements are looked
  // up by distance along the pile.
  const int count = std::clamp(table.count, 0, kMaxSoilMovementPoints);
  for (int i = 1; i <= numNodes; ++i) {
    grid.soilMovement[i] = count >= 2 ? soil_movement_at(table, count, grid.distance[i]) : 0.0;
  }
}

void assign_nodes_to_layers(Run& run, int numNodes) {
  assign_layers(run, numNodes, run.pile.grid.depth);
}

void assign_nodes_to_layers_along_pile(Run& run, int numNodes) {
  assign_layers(run, numNodes, run.pile.grid.distance);
}

// Needs the layer node ranges and the markers and rock flags of the p-y pass. Layer 1 is never
// checked, and neither is a layer whose top is at or below the tip depth. The run ends at the
// first layer found.
void check_thin_layers(Run& run) {
  const NodeGrid& grid = run.pile.grid;
  const LayeringState& layering = run.pile.layering;
  if (grid.numNodes < 1) return;
  const double tip = grid.depth[grid.numNodes];
  for (int j = 2; j <= layer_count(run); ++j) {
    if (grid.firstNode[j] != 0 || run.model.layers[j].topDepth >= tip) continue;
    if (layering.marker[j] != kNoCurveMarker || is_set(layering.belowRock[j])) continue;
    fail_thin_layer(run, j);
  }
}

}  // namespace korva
