/*
 * Builds the axial load-transfer curves of one pile from the model's soil layers. `axial_soil_of`
 * turns each layer's top and bottom properties into the units of the lateral runs. `axial_pile_of`
 * then places nodes along the pile. At each node it finds the layer, interpolates the strength or
 * friction angle, and builds a clay or sand t-z curve scaled by the perimeter, plus a Q-z curve at
 * the tip. The effective vertical stress integrates the linearly varying unit weights of the
 * layers above.
 */
#include "group/axial_soil.hpp"

#include <cmath>
#include <numbers>

#include "group/group_model.hpp"

namespace korva::group {

namespace {

// Soil types not listed map to none, and `shaft_curve` and `tip_curve` then return a
// default-constructed curve for them.
AxialSoilKind kind_of(int32_t soilType) {
  switch (soilType) {
    case kSoftClay:
    case kStiffClayWithWater:
    case kStiffClayWithoutWater:
    case kStiffClayWithoutWaterK:
    case kSoftClayJ:
      return AxialSoilKind::clay;
    case kSandReese:
    case kApiSand:
    case kLiquefiedSand:
      return AxialSoilKind::sand;
    default:
      return AxialSoilKind::none;
  }
}

double between(double top, double bottom, double share) {
  return top + share * (bottom - top);
}

// A layer of zero or negative thickness gives share 0, so its top values are used and no division
// by zero occurs.
double share_of(const AxialLayer& layer, double z) {
  const double thickness = layer.bottom - layer.top;
  return thickness > 0.0 ? (z - layer.top) / thickness : 0.0;
}

// The first layer whose closed range holds z wins, so a depth on a shared boundary takes the upper
// layer; a depth outside every layer gives nullptr.
const AxialLayer* layer_at(const AxialSoil& soil, double z) {
  for (const AxialLayer& layer : soil.layers) {
    if (z >= layer.top && z <= layer.bottom) return &layer;
  }
  return nullptr;
}

}  // namespace

AxialSoil axial_soil_of(const AnalysisModel& model) {
  // In US customary units the factors scale depths by 12, stresses by 1/144 and unit weights by
  // 1/1728; for example a depth of 10 becomes 120.
  const bool us = model.options.unitSystem == kUsCustomary;
  const double length = us ? 12.0 : 1.0;
  const double stress = us ? 1.0 / 144.0 : 1.0;
  const double weight = us ? 1.0 / 1728.0 : 1.0;
  AxialSoil soil;
  soil.kpaToStress = us ? 1.0 / 6.894757 : 1.0;
  soil.sandPeakDisplacement = us ? 0.1 : 0.00254;
  const SoilProfile& p = model.soilProfile;
  // Layer i takes property points 2i-1 (top) and 2i (bottom). The loop ends at whichever runs out
  // first, so 3 layers with 4 points give 2 layers.
  for (int i = 1; i <= model.numLayers && 2 * i <= p.numPropertyPoints; ++i) {
    const auto top = static_cast<size_t>(2 * i - 1), bottom = static_cast<size_t>(2 * i);
    AxialLayer layer;
    layer.kind = kind_of(model.layers[static_cast<size_t>(i)].typeIndex);
    layer.top = p.depth[top] * length;
    layer.bottom = p.depth[bottom] * length;
    layer.unitWeightTop = p.unitWeight[top] * weight;
    layer.unitWeightBottom = p.unitWeight[bottom] * weight;
    layer.strengthTop = p.strength[top] * stress;
    layer.strengthBottom = p.strength[bottom] * stress;
    layer.frictionTop = p.frictionAngle[top];
    layer.frictionBottom = p.frictionAngle[bottom];
    soil.layers.push_back(layer);
  }
  return soil;
}

// Trapezoidal sum over the layers above z, which assumes the layers are ordered from the top. For
// example, a layer from 0 to 10 whose weight goes from 100 to 120 gives, at z = 5, 0.5 * (100 +
// 110) * 5 = 525.
double effective_vertical_stress(const AxialSoil& soil, double z) {
  double sigma = 0.0;
  for (const AxialLayer& layer : soil.layers) {
    if (z <= layer.top) break;
    const double end = std::min(z, layer.bottom);
    const double weightAtEnd =
        between(layer.unitWeightTop, layer.unitWeightBottom, share_of(layer, end));
    sigma += 0.5 * (layer.unitWeightTop + weightAtEnd) * (end - layer.top);
  }
  return sigma;
}

namespace {

LoadTransferCurve shaft_curve(const AxialSoil& soil, double z, double width,
                              const AxialCurveOptions& options) {
  const AxialLayer* layer = layer_at(soil, z);
  const double perimeter = std::numbers::pi * width;
  if (layer == nullptr || layer->kind == AxialSoilKind::none) return {};
  const double share = share_of(*layer, z);
  const double sigma = effective_vertical_stress(soil, z);
  if (layer->kind == AxialSoilKind::clay) {
    const double cu = between(layer->strengthTop, layer->strengthBottom, share);
    return clay_tz_curve(clay_shaft_friction(cu, sigma) * perimeter, width, options.residualRatio);
  }
  const double phi = between(layer->frictionTop, layer->frictionBottom, share);
  const SandAxialParameters sand = sand_axial_parameters(phi, options.plugged);
  return sand_tz_curve(sand_shaft_friction(sand, sigma, soil.kpaToStress) * perimeter,
                       soil.sandPeakDisplacement);
}

LoadTransferCurve tip_curve(const AxialSoil& soil, double z, double width,
                            const AxialCurveOptions& options) {
  const AxialLayer* layer = layer_at(soil, z);
  if (layer == nullptr || layer->kind == AxialSoilKind::none) return {};
  const double area = std::numbers::pi * width * width / 4.0;
  const double share = share_of(*layer, z);
  if (layer->kind == AxialSoilKind::clay) {
    const double cu = between(layer->strengthTop, layer->strengthBottom, share);
    return tip_qz_curve(clay_end_bearing(cu) * area, width);
  }
  const double phi = between(layer->frictionTop, layer->frictionBottom, share);
  const SandAxialParameters sand = sand_axial_parameters(phi, options.plugged);
  const double sigma = effective_vertical_stress(soil, z);
  return tip_qz_curve(sand_end_bearing(sand, sigma, soil.kpaToStress) * area, width);
}

}  // namespace

AxialPile axial_pile_of(const AxialSoil& soil, double length, double axialStiffness, double width,
                        double batter, const AxialCurveOptions& options) {
  AxialPile pile;
  pile.length = length;
  pile.axialStiffness = axialStiffness;
  // The pile is cut into `kAxialElements` equal steps along its length. A node at distance s sits
  // at depth s cos(batter), so a batter of 0 gives depth s.
  const double step = length / static_cast<double>(kAxialElements);
  const double vertical = std::cos(batter);
  for (size_t node = 0; node <= kAxialElements; ++node) {
    const double z = static_cast<double>(node) * step * vertical;
    pile.shaft.push_back(shaft_curve(soil, z, width, options));
  }
  // The tip's depth is the full length times cos(batter), the same as the last node.
  pile.tip = tip_curve(soil, length * vertical, width, options);
  return pile;
}

}  // namespace korva::group
