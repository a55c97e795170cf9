// Names of the units in which the plot file holds each result quantity, from the results' table
// of units (results/result_units.hpp), by the quantities the JSON document names; the page shows
// its own units (page_units.hpp).
#pragma once

#include <string>

namespace korva::viewer {

struct ResultUnits {
  std::string system;             // "US customary", "SI" or "general"
  std::string length;             // depth along the pile, deflection, pile length
  std::string force;              // shear, axial load
  std::string moment;             // bending moment
  std::string forcePerLength;     // soil reaction p, K22
  std::string bendingStiffness;   // EI of the node table
  std::string rotation;           // head rotation, slope
  std::string momentPerLength;    // K32: moment per unit head deflection
  std::string forcePerRotation;   // K23
  std::string momentPerRotation;  // K33
  std::string sectionForce;       // axial thrust of a moment-curvature curve
  std::string sectionMoment;      // moment of a moment-curvature curve
  std::string sectionStiffness;   // EI of a moment-curvature curve
  std::string curvature;          // curvature of a moment-curvature curve
};

// Units for plot record Line 1's unit system (1 US customary, 2 SI, 3 general).
ResultUnits result_units(int unitSystem);

}  // namespace korva::viewer
