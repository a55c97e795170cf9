// SOIL LAYERS: the soil and rock layers from the top down, each with its p-y criterion and its
// properties at the top and the bottom of the layer (two points of the soil profile per layer).
#include <fmt/format.h>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/reading_rules.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"

namespace korva {

namespace {

// Clears every property of profile point p, so that a criterion that reads fewer values leaves
// zeros there and nothing of an earlier layer or run.
void clear_profile_point(SoilProfile& profile, size_t p) {
  for (auto* table : {&profile.uwDepth, &profile.unitWeight, &profile.depth, &profile.strength,
                      &profile.strainFactor, &profile.jFactor, &profile.frictionAngle, &profile.rqd,
                      &profile.sptBlowCount, &profile.qc, &profile.dilatometerModulus,
                      &profile.pressuremeterModulus, &profile.subgradeModulus}) {
    (*table)[p] = 0.0;
  }
  profile.fieldTest[p] = 0;
  profile.userPyCurve[p] = UserPyCurve{};
}

// A "User p-y" property row: the unit weight and the point count, then one row of y and p per
// point of the curve at the layer's top or bottom depth.
void read_user_py_row(InputContext& in, int layer, bool top, size_t p, double curveDepth) {
  SoilProfile& s = in.model.soilProfile;
  UserPyCurve& curve = s.userPyCurve[p];
  int32_t points = 0;
  read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::integer(points)});
  check_count(in, points,
              {fmt::format("points of the user p-y curve at the {} of layer {}",
                           top ? "top" : "bottom", layer),
               kMaxUserPyPoints, kErrorTooManyUserPyPoints});
  curve.depth = curveDepth;
  curve.numPoints = points;
  for (int k = 1; k <= points; ++k) {
    read_values(in, {ListItem::real(curve.y[static_cast<size_t>(k)]),
                     ListItem::real(curve.p[static_cast<size_t>(k)])});
  }
}

// One property row of a layer: the values of its top or bottom profile point, and the layer's k
// (or Em) value at that end.
void read_property_row(InputContext& in, int layer, bool top) {
  SoilProfile& s = in.model.soilProfile;
  SoilLayer& soilLayer = in.model.layers[static_cast<size_t>(layer)];
  const auto p = static_cast<size_t>(top ? 2 * layer - 1 : 2 * layer);
  double& layerK = top ? soilLayer.kTop : soilLayer.kBottom;
  switch (soilLayer.typeIndex) {
    case kSoftClay:
    case kStiffClayWithoutWater:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.strength[p]),
                       ListItem::real(s.strainFactor[p])});
      break;
    case kSoftClayJ:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.strength[p]),
                       ListItem::real(s.strainFactor[p]), ListItem::real(s.jFactor[p])});
      break;
    case kStiffClayWithWater:
    case kStiffClayWithoutWaterK:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.strength[p]),
                       ListItem::real(s.strainFactor[p]), ListItem::real(layerK)});
      break;
    case kSandReese:
    case kApiSand:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.frictionAngle[p]),
                       ListItem::real(layerK)});
      break;
    case kLiquefiedSand:
      read_values(in, {ListItem::real(s.unitWeight[p])});
      break;
    case kWeakRock:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.strength[p]),
                       ListItem::real(layerK), ListItem::real(s.rqd[p]),
                       ListItem::real(s.strainFactor[p])});
      break;
    case kVuggyLimestone:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.strength[p])});
      break;
    case kMassiveRock:
      // The intact rock's compressive strength and modulus (in the k slot), as for weak rock.
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.strength[p]),
                       ListItem::real(layerK)});
      break;
    case kPiedmont:
      read_values(
          in, {ListItem::real(s.unitWeight[p]), ListItem::integer(s.fieldTest[p]),
               ListItem::real(s.sptBlowCount[p]), ListItem::real(s.qc[p]),
               ListItem::real(s.dilatometerModulus[p]), ListItem::real(s.pressuremeterModulus[p])});
      break;
    case kCementedSilt:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.strength[p]),
                       ListItem::real(s.frictionAngle[p]), ListItem::real(layerK),
                       ListItem::real(s.strainFactor[p])});
      break;
    case kLoess:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.qc[p])});
      break;
    case kElasticSubgrade:
      read_values(in, {ListItem::real(s.unitWeight[p]), ListItem::real(s.subgradeModulus[p])});
      break;
    case kUserPy:
      read_user_py_row(in, layer, top, p, top ? soilLayer.topDepth : soilLayer.bottomDepth);
      break;
    default:  // frozen soil has no property rows
      break;
  }
}

void read_layer_row(InputContext& in, int i, SoilLayer& layer) {
  read_values(in, {ListItem::integer(layer.typeIndex), ListItem::real(layer.topDepth),
                   ListItem::real(layer.bottomDepth)});
  if (layer.typeIndex >= kSoftClay && layer.typeIndex <= kFrozenSoil) return;
  fail_with_input_error(
      in.diagnostics, kErrorUnknownSoilType,
      {fmt::format("Problem:  The soil type of layer {} is {}, which names no p-y criterion.", i,
                   layer.typeIndex),
       "Solution: Use a soil type of 1 to 17."});
}

}  // namespace

void read_soil_layers_section(InputContext& in) {
  in.message.line("Reading soil layering data");
  AnalysisModel& model = in.model;
  SoilProfile& profile = model.soilProfile;
  const int32_t count = read_count(in, {"soil layers", kMaxLayers, kErrorTooManyLayers});
  for (int i = 1; i <= count; ++i) {
    SoilLayer& layer = model.layers[static_cast<size_t>(i)];
    read_layer_row(in, i, layer);
    const auto top = static_cast<size_t>(2 * i - 1);
    const auto bottom = top + 1;
    clear_profile_point(profile, top);
    clear_profile_point(profile, bottom);
    layer.kTop = layer.kBottom = 0.0;
    read_property_row(in, i, true);
    read_property_row(in, i, false);
    add_layer_to_soil_profile(model, i);
  }
  close_soil_layers(model, count);
}

}  // namespace korva
