// The units in which the page shows results, and the one place where values of the plot file and
// of the report's tables are converted to them. US customary runs read in feet, inches, kips and
// kip-feet; SI runs in meters, millimeters, kilonewtons and kilonewton-meters. Runs in general
// units are shown as written, without unit names (only rotations are known to be radians).
// The report, the plot file and the JSON document keep the engine's units.
#pragma once

#include <string>
#include <vector>

namespace korva::viewer {

enum class PageQuantity {
  kDepth,                // depth along the pile, pile length, depth of a p-y curve
  kDeflection,           // lateral deflection, y of a p-y curve
  kRotation,             // pile-head rotation or slope
  kForce,                // shear force, axial load
  kMoment,               // bending moment along the pile and at the head
  kSoilReaction,         // soil reaction p, also of a p-y curve
  kBendingStiffness,     // EI of the node table
  kLateralStiffness,     // K22: head shear per unit head deflection
  kForcePerRotation,     // K23: head shear per unit head rotation
  kMomentPerDeflection,  // K32: head moment per unit head deflection
  kRotationalStiffness,  // K33 and the rotational restraint R of a load case
  kSectionThrust,        // axial thrust of a moment-curvature curve
  kSectionMoment,        // moment and nominal capacity of a moment-curvature curve
  kSectionStiffness,     // EI of a moment-curvature curve
  kCurvature,            // curvature of a moment-curvature curve
};

class PageUnits {
 public:
  // For plot record Line 1's unit system (1 US customary, 2 SI, anything else general units).
  explicit PageUnits(int unitSystem);

  // "US customary", "SI" or "general".
  const char* system() const;
  // The unit's name on the page ("kip-ft"); empty in general units.
  std::string name(PageQuantity quantity) const;
  // A value of the plot file or report in the page's unit.
  double convert(PageQuantity quantity, double fileValue) const;
  std::vector<double> convert(PageQuantity quantity, std::vector<double> fileValues) const;
  // "Bending moment (kip-ft)", or the bare quantity without a unit name.
  std::string caption(const std::string& text, PageQuantity quantity) const;

 private:
  int system_;  // 0 US customary, 1 SI, 2 general
};

// "depth (in)" or, without a unit name, "depth".
std::string with_unit(const std::string& quantity, const std::string& unit);

}  // namespace korva::viewer
