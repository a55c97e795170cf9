// What the LRFD stages compute from the loading groups and the factored load combinations: the
// unfactored totals by load type, the factored head loads of every combination (before and after
// the batter transformation), the distinct factored thrusts and the distributed loads per node.
#pragma once

#include <array>
#include <cstdint>

#include "model/analysis_model.hpp"

namespace korva {

struct FactoredHeadLoads {
  double horizontal;  // Hc
  double moment;      // Mc
  double vertical;    // Pc
  double shear;       // Vc, across the pile axis
  double axial;       // Qc, along the pile axis
};

struct LrfdState {
  // Totals of the unfactored groups by load type 1..13.
  Indexed<double, kLrfdLoadTypeCount> totalHorizontal;
  Indexed<double, kLrfdLoadTypeCount> totalMoment;
  Indexed<double, kLrfdLoadTypeCount> totalVertical;
  Indexed<int32_t, kLrfdLoadTypeCount> groupCount;
  Indexed<FactoredHeadLoads, kMaxLrfdCombinations> factored;
  // Distinct values of Qc in ascending order, in the units of the input.
  EiThrustList sortedThrusts;
  // Summed distributed load of each load type at every node of the current grid, [type][node].
  Indexed<Indexed<double, kMaxNodes>, kLrfdLoadTypeCount> nodeLoad;
  bool factoredLoadsComputed;
};

}  // namespace korva
