// Results of the analysed load cases, kept for the summary of pile responses and for the
// pile-head stiffness terms.
#pragma once

#include <cstdint>

#include "model/analysis_model.hpp"

namespace korva {

// Largest absolute imbalances of a solution and the nodes where they occur.
struct EquilibriumImbalance {
  double moment = 0.0;
  int32_t momentNode = 0;
  double force = 0.0;
  int32_t forceNode = 0;
};

// Enough entries for every pile-head load case or every LRFD combination.
inline constexpr int kMaxLoadCaseResults =
    kMaxLoads > kMaxLrfdCombinations ? kMaxLoads : kMaxLrfdCombinations;

struct LoadCaseSummary {
  // Load of the case as analysed (for LRFD: load type 1 with the factored head loads).
  int32_t loadType = 0;
  double condition1 = 0.0;
  double condition2 = 0.0;
  double axialLoad = 0.0;
  // Responses.
  double headDeflection = 0.0;
  double headSlope = 0.0;
  double headMoment = 0.0;
  double headShear = 0.0;
  double maxMoment = 0.0;  // signed value of largest magnitude
  double maxMomentDepth = 0.0;
  double maxShear = 0.0;
  double maxShearDepth = 0.0;
  double maxStress = 0.0;
  int32_t iterations = 0;
  int32_t zeroDeflectionPoints = 0;
  // Largest magnitudes of moment and shear in each pile section.
  Indexed<double, kMaxSections> sectionMaxMoment{};
  Indexed<double, kMaxSections> sectionMaxShear{};
};

// Head deflection of the load case on successively shorter piles (successful trials only).
inline constexpr int kMaxLengthTrials = 20;

struct LengthTrial {
  double pileLength = 0.0;
  double headDeflection = 0.0;
  double maxMoment = 0.0;  // signed value of largest magnitude
  double maxShear = 0.0;
};

struct DeflectionVsLength {
  int32_t count = 0;
  Indexed<LengthTrial, kMaxLengthTrials> trials{};
};

// Pile-head stiffness terms at ten load levels.
inline constexpr int kStiffnessLevels = 10;

struct StiffnessLevel {
  double shear = 0.0;           // imposed on the fixed head
  double moment = 0.0;          // imposed on the head held at zero deflection
  double deflection = 0.0;      // head deflection under the shear
  double momentReaction = 0.0;  // head moment under the shear
  double rotation = 0.0;        // head rotation under the moment
  double shearReaction = 0.0;   // head shear under the moment
  double k22 = 0.0;             // |shear / deflection|
  double k23 = 0.0;             // |shear reaction / rotation|
  double k32 = 0.0;             // |moment reaction / deflection|
  double k33 = 0.0;             // |moment / rotation|
};

struct HeadStiffness {
  int32_t count = 0;  // levels computed
  Indexed<StiffnessLevel, kStiffnessLevels> levels{};
};

struct LateralResults {
  Indexed<LoadCaseSummary, kMaxLoadCaseResults> cases{};
  Indexed<DeflectionVsLength, kMaxLoadCaseResults> lengthCurves{};
  HeadStiffness headStiffness;
  // Equilibrium imbalances of the load case written last.
  EquilibriumImbalance equilibrium;
  // Set while the pile-head stiffness cases run: no report section and no plot records.
  bool quietMode = false;
};

}  // namespace korva
