// Lateral runs of one pile of a group: the pile's model document with its head conditions as
// load cases (deflection and slope for a fixed head, deflection and zero moment for a pinned
// one), its axial force as thrust and its row's p-multiplier, analysed in memory.
#pragma once

#include <string>
#include <vector>

#include "engine/run_results.hpp"
#include "group/group_model.hpp"

namespace korva::group {

struct HeadCondition {
  double deflection = 0.0;
  double slope = 0.0;  // fixed heads only
};

struct LateralRuns {
  RunResults results;  // one case per head condition, in order
  bool failed() const { return results.failed() || results.cases.empty(); }
};

// The model document of the pile with the conditions as its load cases.
Json lateral_document(const PileType& type, bool fixedHead, double pMultiplier, double axialForce,
                      const std::vector<HeadCondition>& conditions);

LateralRuns run_lateral(const PileType& type, bool fixedHead, double pMultiplier, double axialForce,
                        const std::vector<HeadCondition>& conditions);

}  // namespace korva::group
