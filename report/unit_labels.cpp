/*
 * Maps a unit-system code to the unit texts the report prints after numbers: US customary, SI, or
 * generic force and length letters for any other code. Each text has the same width in every
 * branch, so columns stay aligned whichever system is chosen.
 */
#include "report/unit_labels.hpp"

#include "model/codes.hpp"

namespace korva {

UnitLabels select_unit_labels(int unitSystem) {
  UnitLabels labels;
  switch (unitSystem) {
    case kUsCustomary:
      labels.deflection = "in ";
      labels.force = "lbs ";
      labels.forceShort = "lbs";
      labels.moment = "in-lb";
      labels.forcePerLength = "lb/in";
      labels.unitWeight = "pcf  ";
      labels.stress = "psf ";
      // Depths are in feet, while small lengths and increments stay in inches.
      labels.depth = "ft";
      labels.smallLength = "in";
      labels.incrementLength = "in";
      break;
    case kSi:
      labels.deflection = "m  ";
      labels.force = "kN  ";
      labels.forceShort = "kN ";
      labels.moment = "kN-m ";
      labels.forcePerLength = "kN/m ";
      labels.unitWeight = "kN/m3";
      labels.stress = "kPa ";
      labels.depth = "m ";
      // Small lengths are millimetres here, though deflections and depths are metres.
      labels.smallLength = "mm";
      labels.incrementLength = "m ";
      break;
    default:
      labels.deflection = "L  ";
      labels.force = "F   ";
      labels.forceShort = "F  ";
      labels.moment = "F-L  ";
      labels.forcePerLength = "F/L  ";
      labels.unitWeight = "F/L3 ";
      labels.stress = "F/L2";
      labels.depth = "L ";
      labels.smallLength = "L ";
      labels.incrementLength = "L ";
      break;
  }
  return labels;
}

}  // namespace korva
