// The analysis of a pile group under a rigid cap: for every load case, the cap's horizontal and
// vertical displacement and rotation found by Newton's iteration on the cap's equilibrium. Each
// iteration gives every pile its head displacements from the cap's (through its batter), finds
// its lateral response by a run of the engine with the head deflection and slope (fixed head) or
// deflection and zero moment (pinned head) prescribed and its axial force as thrust, its axial
// response from its load-transfer curves, and its head stiffnesses by forward differences. A load
// case converges when the cap's out-of-balance forces are within kCapTolerance of the loads.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/run_results.hpp"
#include "group/group_model.hpp"

namespace korva::group {

// Out-of-balance horizontal and vertical force at most this share of the load scale (the largest
// of |H|, |V| and |M| / the group's lever arm), and moment at most this share of that scale times
// the lever arm (the largest distance of a pile head from the reference point, at least the
// pile's width).
inline constexpr double kCapTolerance = 1e-7;
inline constexpr int kCapIterationLimit = 60;

// The runtime error of a load case that cannot be brought to equilibrium.
inline constexpr const char* kCapEquilibriumKey = "RUN00040";
inline constexpr int32_t kCapEquilibriumStatus = 240;

struct PileHeadResult {
  double pMultiplier = 1.0;
  // At the head in the pile's axes: the forces of the cap on the pile and its displacements.
  double axialForce = 0.0;  // compression positive
  double shear = 0.0;       // engine sign: positive along the positive lateral deflection
  double moment = 0.0;      // engine sign
  double lateralDeflection = 0.0;
  double slope = 0.0;
  double axialDisplacement = 0.0;  // positive into the ground
  CaseResults lateral;             // the lateral run's summary
  results::NodeColumns nodes;      // and its node columns
};

struct CapCaseResult {
  CapLoad load;
  double horizontal = 0.0, vertical = 0.0, rotation = 0.0;  // u (in or m), v, theta (radians)
  std::array<double, 3> outOfBalance{};                     // H, V, M of the piles less the loads
  int iterations = 0;
  std::vector<PileHeadResult> piles;
};

// A load case that could not be solved: the runtime error key, and the lines of its text.
class GroupError : public std::runtime_error {
 public:
  GroupError(int caseNumber, std::vector<std::string> lines);
  int caseNumber() const { return caseNumber_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int caseNumber_;
  std::vector<std::string> lines_;
};

struct GroupResults {
  std::vector<CapCaseResult> cases;  // the cases solved, in order
  int32_t status = 0;                // 0, or kCapEquilibriumStatus
  std::string errorKey;              // kCapEquilibriumKey when a case failed
  std::vector<std::string> errorLines;
  bool failed() const { return status > 0; }
};

// p-multiplier of each pile for a horizontal load in the direction `direction` (its sign).
std::vector<double> pile_multipliers(const GroupModel& group, double direction);

// Solves one load case (1-based number `caseNumber`, for the error text); throws GroupError.
CapCaseResult solve_cap_case(const GroupModel& group, const CapLoad& load, int caseNumber);

// Every load case in order; the first that fails ends the analysis with its error.
GroupResults analyse_group(const GroupModel& group);

}  // namespace korva::group
