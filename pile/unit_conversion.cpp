#include "pile/unit_conversion.hpp"

#include <algorithm>

#include "model/analysis_model.hpp"
#include "model/codes.hpp"

namespace korva {

namespace {

constexpr double kInchesPerFoot = 12.0;
constexpr double kCubicInchesPerCubicFoot = 1728.0;
constexpr double kSquareInchesPerSquareFoot = 144.0;

// Multiplies entries 1..count of a 1-based array, never beyond its capacity.
template <typename T, size_t Size>
void scale(std::array<T, Size>& values, int count, double factor) {
  const int last = std::min(count, static_cast<int>(Size) - 1);
  for (int k = 1; k <= last; ++k) values[static_cast<size_t>(k)] *= factor;
}

// Rock strengths are given in psi already.
bool strength_in_psi(int32_t typeIndex) {
  return typeIndex == kWeakRock || typeIndex == kVuggyLimestone || typeIndex == kMassiveRock;
}

// Section lengths stay in feet: only the section report reads them, and it prints feet.
void convert_pile_lengths(AnalysisModel& model) {
  model.pileLength *= kInchesPerFoot;
  scale(model.pileProfile.depth, model.pileProfile.numPoints, kInchesPerFoot);
  const int sections = std::clamp(model.numSections, 0, kMaxSections);
  for (int k = 1; k <= sections; ++k) {
    model.sections[k].topDepth *= kInchesPerFoot;
    model.sections[k].bottomDepth *= kInchesPerFoot;
  }
}

void convert_layers(AnalysisModel& model) {
  model.groundSurfaceDepth *= kInchesPerFoot;
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  for (int j = 1; j <= layers; ++j) {
    model.layers[j].topDepth *= kInchesPerFoot;
    model.layers[j].bottomDepth *= kInchesPerFoot;
  }
}

// Layer of strength point p. Keyword input gives two points per layer: point p belongs to layer
// (p + 1) / 2. The older formats give the strength table with depths of its own: a point belongs
// to the layer its depth lies in; at the depth shared by two layers it belongs to the upper one,
// unless the point before it lies at the same depth (a step at the interface), which makes it the
// first point of the lower layer. 0 below the last layer.
int layer_of_strength_point(const AnalysisModel& model, int p, bool pointsPerLayer) {
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  if (pointsPerLayer) return (p + 1) / 2 <= layers ? (p + 1) / 2 : 0;
  const SoilProfile& profile = model.soilProfile;
  const double depth = profile.depth[p];
  const bool secondOfStep = p > 1 && profile.depth[p - 1] == depth;
  for (int j = 1; j <= layers; ++j) {
    const double bottom = model.layers[j].bottomDepth;
    if (depth > bottom) continue;
    return depth == bottom && secondOfStep && j < layers ? j + 1 : j;
  }
  return 0;
}

void convert_soil_profile(AnalysisModel& model, bool pointsPerLayer) {
  SoilProfile& profile = model.soilProfile;
  scale(profile.uwDepth, profile.numUnitWeightPoints, kInchesPerFoot);
  scale(profile.unitWeight, profile.numUnitWeightPoints, 1.0 / kCubicInchesPerCubicFoot);
  const int points = std::clamp(profile.numPropertyPoints, 0, kMaxProfilePoints);
  scale(profile.depth, points, kInchesPerFoot);
  // The older formats number their user-input p-y curves apart from the strength points.
  const int curves =
      pointsPerLayer ? points : std::clamp(model.numUserPyCurves, 0, kMaxProfilePoints);
  for (int k = 1; k <= curves; ++k) profile.userPyCurve[k].depth *= kInchesPerFoot;
  for (int p = 1; p <= points; ++p) {
    const int layer = layer_of_strength_point(model, p, pointsPerLayer);
    const bool rock = layer > 0 && strength_in_psi(model.layers[layer].typeIndex);
    if (!rock) profile.strength[p] /= kSquareInchesPerSquareFoot;
    // Field-test stresses are given per square foot as well.
    profile.qc[p] /= kSquareInchesPerSquareFoot;
    profile.dilatometerModulus[p] /= kSquareInchesPerSquareFoot;
    profile.pressuremeterModulus[p] /= kSquareInchesPerSquareFoot;
  }
}

void convert_tables(AnalysisModel& model) {
  scale(model.distributedLoad.depth, model.distributedLoad.numPoints, kInchesPerFoot);
  const int lrfdLoads = std::clamp(model.numLrfdLoads, 0, kMaxLrfdLoads);
  for (int k = 1; k <= lrfdLoads; ++k) {
    LrfdLoad& load = model.lrfdLoads[k];
    scale(load.distDepth, load.numDistributedPoints, kInchesPerFoot);
  }
  scale(model.groupActionFactors.depth, model.groupActionFactors.count, kInchesPerFoot);
  scale(model.soilMovement.depth, model.soilMovement.count, kInchesPerFoot);
  scale(model.pyOutputDepths.depth, model.pyOutputDepths.count, kInchesPerFoot);
}

}  // namespace

void convert_to_internal_units(AnalysisModel& model, bool keywordFormat, bool& converted) {
  if (converted) return;
  model.pileProfile.numPoints = 2 * std::clamp(model.numSections, 0, kMaxSections);
  if (model.options.unitSystem == kUsCustomary) {
    convert_pile_lengths(model);
    convert_layers(model);
    convert_soil_profile(model, keywordFormat);
    convert_tables(model);
  }
  converted = true;
}

}  // namespace korva
