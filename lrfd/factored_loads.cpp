/*
 * Turns LRFD load groups into factored loads, passing everything through an LrfdState. Head loads
 * are summed by load type and weighted by each combination's factors. They are then rotated by the
 * pile batter into shear and axial components, and the distinct axial thrusts are kept sorted for
 * the stiffness tables. Separately, distributed loads are summed by type at each grid node, listed
 * in the report and weighted per combination. compute_factored_loads must run before
 * use_factored_thrusts. sum_distributed_loads must run before write_distributed_loads and
 * factored_node_load.
 */
#include "lrfd/factored_loads.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "lrfd/load_types.hpp"
#include "model/sort_ascending.hpp"
#include "pile/node_grid.hpp"
#include "report/fields.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

constexpr double kKipsPerPound = 1.0 / 1000.0;
constexpr double kInchesPerFoot = 12.0;

// Every type is zeroed first, so a repeated call does not accumulate. Groups whose type lies
// outside 1..kLrfdLoadTypeCount are skipped.
void sum_groups_by_type(const AnalysisModel& model, LrfdState& state) {
  for (int k = 1; k <= kLrfdLoadTypeCount; ++k) {
    const auto t = static_cast<size_t>(k);
    state.totalHorizontal[t] = state.totalMoment[t] = state.totalVertical[t] = 0.0;
    state.groupCount[t] = 0;
  }
  const int groups = std::clamp(model.numLrfdLoads, 0, kMaxLrfdLoads);
  for (int g = 1; g <= groups; ++g) {
    const LrfdLoad& load = model.lrfdLoads[static_cast<size_t>(g)];
    if (load.loadType < 1 || load.loadType > kLrfdLoadTypeCount) continue;
    const auto t = static_cast<size_t>(load.loadType);
    state.totalHorizontal[t] += load.horizontalForce;
    state.totalMoment[t] += load.moment;
    state.totalVertical[t] += load.axialForce;
    ++state.groupCount[t];
  }
}

// Each total is the sum of factor times type total. For example, factors 1.25 and 1.5 on
// horizontal totals 10 and 4 give 18.5. The batter goes to std::cos and std::sin, so it is in
// radians. A batter of zero leaves shear equal to horizontal and axial equal to vertical.
FactoredHeadLoads factor_combination(const LrfdCombination& combination, const LrfdState& state,
                                     double batter) {
  FactoredHeadLoads loads{};
  for (int k = 1; k <= kLrfdLoadTypeCount; ++k) {
    const auto t = static_cast<size_t>(k);
    const double f = combination.loadFactor[t];
    loads.horizontal += f * state.totalHorizontal[t];
    loads.moment += f * state.totalMoment[t];
    loads.vertical += f * state.totalVertical[t];
  }
  // Head loads across and along the battered pile axis.
  loads.shear = std::cos(batter) * loads.horizontal + std::sin(batter) * loads.vertical;
  loads.axial = -std::sin(batter) * loads.horizontal + std::cos(batter) * loads.vertical;
  return loads;
}

// The thrusts are sorted, then exact duplicates are squeezed out in place and the freed slots are
// zeroed. For example, 300, 100, 300, 200 become 100, 200, 300, 0 with count 3. Zero combinations
// give count 0.
void sort_distinct_thrusts(int numCombinations, LrfdState& state) {
  EiThrustList& list = state.sortedThrusts;
  list.thrust.fill(0.0);
  for (int c = 1; c <= numCombinations; ++c) {
    list.thrust[static_cast<size_t>(c)] = state.factored[static_cast<size_t>(c)].axial;
  }
  sort_ascending(std::span<double>(&list.thrust[1], static_cast<size_t>(numCombinations)));
  int kept = numCombinations > 0 ? 1 : 0;
  for (int k = 2; k <= numCombinations; ++k) {
    if (list.thrust[static_cast<size_t>(k)] != list.thrust[static_cast<size_t>(kept)]) {
      list.thrust[static_cast<size_t>(++kept)] = list.thrust[static_cast<size_t>(k)];
    }
  }
  for (int k = kept + 1; k <= numCombinations; ++k) list.thrust[static_cast<size_t>(k)] = 0.0;
  list.count = kept;
}

// True as soon as any node 1..numNodes has a nonzero load of the type.
bool any_node_load(const LrfdState& state, int type, int numNodes) {
  for (int i = 1; i <= numNodes; ++i) {
    if (state.nodeLoad[static_cast<size_t>(type)][static_cast<size_t>(i)] != 0.0) return true;
  }
  return false;
}

// Only nodes with a nonzero load get a row. In US customary runs the distance is divided by 12, so
// 240 becomes 20.00.
void write_type_loads(const DistributedLoadsReport& out, int type) {
  TextFile& report = out.report;
  const NodeGrid& grid = out.grid;
  const bool us = out.unitSystem == kUsCustomary;
  report.line();
  report.line(std::string("Sums of Distributed Lateral Load Per Unit Length due to ") +
              std::string(kLrfdLoadTypes[static_cast<size_t>(type)].distributed));
  report.line();
  report.line("   Depth     Distributed Load");
  std::string units(4, ' ');
  units += out.labels.depth;
  pad_to_column(units, 19);
  report.line(units + std::string(out.labels.forcePerLength));
  report.line("----------   ----------------");
  for (int i = 1; i <= grid.numNodes; ++i) {
    const double load = out.lrfd.nodeLoad[static_cast<size_t>(type)][static_cast<size_t>(i)];
    if (load == 0.0) continue;
    // Node distances are held in inches in US customary runs; the depth column is in feet.
    const double depth = us ? grid.distance[i] / kInchesPerFoot : grid.distance[i];
    report.line(fixed_field(depth, 10, 2) + "   " + fixed_field(load, 10, 2));
  }
  report.line();
}

}  // namespace

// The first loop stops at the first type with a load. With none, nothing is written, not even the
// heading.
void write_distributed_loads(const DistributedLoadsReport& out) {
  const int numNodes = out.grid.numNodes;
  bool any = false;
  for (int k = 1; k <= kLrfdLoadTypeCount && !any; ++k) any = any_node_load(out.lrfd, k, numNodes);
  if (!any) return;
  TextFile& report = out.report;
  report.blank_lines(2);
  report.line("Distributed Lateral Loads for LRFD:");
  report.line(std::string(35, '-'));
  report.line();
  for (int k = 1; k <= kLrfdLoadTypeCount; ++k) {
    if (any_node_load(out.lrfd, k, numNodes)) write_type_loads(out, k);
  }
}

// The count is not clamped here.
int load_case_count(const AnalysisModel& model) {
  return is_set(model.options.useLrfd) ? model.numLrfdCombinations : model.numLoads;
}

// Combinations are clamped to kMaxLrfdCombinations. The sort runs only after every combination is
// factored, and the flag is set last.
void compute_factored_loads(const AnalysisModel& model, LrfdState& state) {
  sum_groups_by_type(model, state);
  const int combinations = std::clamp(model.numLrfdCombinations, 0, kMaxLrfdCombinations);
  for (int c = 1; c <= combinations; ++c) {
    state.factored[static_cast<size_t>(c)] = factor_combination(
        model.lrfdCombinations[static_cast<size_t>(c)], state, model.pileBatterAngle);
  }
  sort_distinct_thrusts(combinations, state);
  state.factoredLoadsComputed = true;
}

// Only US customary runs scale by 1/1000, so 250000 becomes 250. The whole list, zero tail
// included, is copied first.
void use_factored_thrusts(const LrfdState& state, int32_t unitSystem, EiThrustList& list) {
  list = state.sortedThrusts;
  if (unitSystem != kUsCustomary) return;
  for (int k = 1; k <= list.count; ++k) list.thrust[static_cast<size_t>(k)] *= kKipsPerPound;
}

// Every type is cleared first. Groups of the same type then add together at each node. Entries
// 1..count of the depth and load tables are used, and slot 0 is skipped by subspan.
void sum_distributed_loads(const AnalysisModel& model, const NodeGrid& grid, LrfdState& state) {
  for (auto& loads : state.nodeLoad) loads.fill(0.0);
  const int groups = std::clamp(model.numLrfdLoads, 0, kMaxLrfdLoads);
  for (int g = 1; g <= groups; ++g) {
    const LrfdLoad& load = model.lrfdLoads[static_cast<size_t>(g)];
    const auto count =
        static_cast<size_t>(std::clamp(load.numDistributedPoints, 0, kMaxDistributedPoints));
    if (count == 0 || load.loadType < 1 || load.loadType > kLrfdLoadTypeCount) continue;
    const std::span<const double> depth = std::span<const double>(load.distDepth).subspan(1, count);
    const std::span<const double> value = std::span<const double>(load.distLoad).subspan(1, count);
    auto& sums = state.nodeLoad[static_cast<size_t>(load.loadType)];
    for (int i = 1; i <= grid.numNodes; ++i) {
      sums[static_cast<size_t>(i)] +=
          tributary_average_load(depth, value, grid.distance[i], grid.increment);
    }
  }
}

// The sum runs over every type of factor times node load. Neither the combination nor the node is
// range-checked.
double factored_node_load(const AnalysisModel& model, const LrfdState& state, int node,
                          int combination) {
  const LrfdCombination& c = model.lrfdCombinations[static_cast<size_t>(combination)];
  double sum = 0.0;
  for (int k = 1; k <= kLrfdLoadTypeCount; ++k) {
    const auto t = static_cast<size_t>(k);
    sum += c.loadFactor[t] * state.nodeLoad[t][static_cast<size_t>(node)];
  }
  return sum;
}

}  // namespace korva
