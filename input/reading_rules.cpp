/*
 * Derivations shared by the current-format readers: the tolerance range for each unit system, the
 * values implied by the option switches, the soil profile points of each layer, and the load cases
 * built from the axial thrusts.
 */
#include "input/reading_rules.hpp"

#include "model/sort_ascending.hpp"

namespace korva {

std::optional<ToleranceLimits> tolerance_limits(int32_t unitSystem) {
  if (unitSystem == kUsCustomary)
    return ToleranceLimits{1.0e-10, 65, static_cast<double>(0.1F), 66};
  if (unitSystem == kSi) return ToleranceLimits{2.5e-12, 67, 0.00254, 68};
  return std::nullopt;
}

void apply_option_switches(AnalysisModel& model, bool bendingStiffnessOnly) {
  AnalysisOptions& options = model.options;
  model.groupActionFactors.count = is_set(options.usePyModifiers) ? 1 : 0;
  options.printPyCurvesCount = is_set(options.printPyCurves) ? 1 : 0;
  options.analysisKind =
      bendingStiffnessOnly ? kBendingStiffnessOnly : kBendingStiffnessThenLateral;
}

void add_layer_to_soil_profile(AnalysisModel& model, int i) {
  SoilProfile& profile = model.soilProfile;
  const SoilLayer& layer = model.layers[static_cast<size_t>(i)];
  // Layer i fills points 2i-1 and 2i of both point lists; for example, layer 3 puts its top depth
  // at point 5 and its bottom depth at point 6.
  const auto top = static_cast<size_t>(2 * i - 1);
  profile.uwDepth[top] = profile.depth[top] = layer.topDepth;
  profile.uwDepth[top + 1] = profile.depth[top + 1] = layer.bottomDepth;
}

void close_soil_layers(AnalysisModel& model, int count) {
  SoilProfile& profile = model.soilProfile;
  profile.numUnitWeightPoints = profile.numPropertyPoints = 2 * count;
  model.numLayers = count;
  // With no layers the ground surface is 0.
  model.groundSurfaceDepth = count > 0 ? model.layers[1].topDepth : 0.0;
}

void set_axial_thrusts(AnalysisModel& model, std::span<double> thrusts) {
  model.eiThrusts.thrust.fill(0.0);
  if (thrusts.empty()) {
    // Only the count is set; no load's thrust is written here.
    model.numLoads = 1;
    return;
  }
  // Sorted in place, so the caller's span is reordered; the d-th smallest thrust becomes load d+1,
  // so {5, 2} gives load 1 a thrust of 2 and load 2 a thrust of 5.
  sort_ascending(thrusts);
  model.numLoads = static_cast<int32_t>(thrusts.size());
  for (size_t d = 0; d < thrusts.size(); ++d) model.loads[d + 1].axialThrust = thrusts[d];
}

}  // namespace korva
