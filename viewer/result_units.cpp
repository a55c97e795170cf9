#include "viewer/result_units.hpp"

namespace korva::viewer {

ResultUnits result_units(int unitSystem) {
  switch (unitSystem) {
    case 1:
      return {"US customary", "in",     "lb",        "in-lb", "lb/in",  "lb-in^2",  "rad",
              "in-lb/in",     "lb/rad", "in-lb/rad", "kip",   "in-kip", "kip-in^2", "rad/in"};
    case 2:
      return {"SI",     "m",      "kN",       "kN-m", "kN/m", "kN-m^2", "rad",
              "kN-m/m", "kN/rad", "kN-m/rad", "kN",   "kN-m", "kN-m^2", "rad/m"};
    default:
      return {"general", "", "", "", "", "", "rad", "", "", "", "", "", "", ""};
  }
}

}  // namespace korva::viewer
