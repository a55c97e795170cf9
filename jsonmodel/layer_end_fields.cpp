/*
 * Maps a layer-end member name to the address of the model value that stores it. Most names point
 * into the profile's per-point arrays at `point`, the three modulus names point to the layer's
 * kTop or kBottom as `top` chooses, and any other name gives nullptr. Several names share one
 * slot.
 */
#include "jsonmodel/layer_end_fields.hpp"

namespace korva::jsonmodel {

double* layer_end_real(std::string_view member, SoilProfile& profile, SoilLayer& layer,
                       size_t point, bool top) {
  if (member == "unitWeight") return &profile.unitWeight[point];
  // Each list in layer_end_members names at most one member of each shared slot, so these never
  // collide.
  if (member == "undrainedShear" || member == "cohesion" || member == "compressiveStrength") {
    return &profile.strength[point];
  }
  if (member == "epsilon50" || member == "krm") return &profile.strainFactor[point];
  if (member == "jFactor") return &profile.jFactor[point];
  if (member == "frictionAngle") return &profile.frictionAngle[point];
  if (member == "pyModulus" || member == "rockMassModulus" || member == "intactRockModulus") {
    return top ? &layer.kTop : &layer.kBottom;
  }
  if (member == "rqd") return &profile.rqd[point];
  if (member == "sptBlowCount") return &profile.sptBlowCount[point];
  if (member == "coneTipResistance") return &profile.qc[point];
  if (member == "dilatometerModulus") return &profile.dilatometerModulus[point];
  if (member == "pressuremeterModulus") return &profile.pressuremeterModulus[point];
  if (member == "subgradeModulus") return &profile.subgradeModulus[point];
  return nullptr;
}

}  // namespace korva::jsonmodel
