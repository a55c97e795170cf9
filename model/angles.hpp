// The ground slope and pile batter angles: given in degrees by every input format, kept in
// radians by the analysis model.
#pragma once

#include <numbers>

#include "model/analysis_model.hpp"

namespace korva {

inline double degrees_to_radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

inline double radians_to_degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

// Sets both angles and the slope the p-y curves see, the ground slope less the batter.
inline void set_slope_and_batter(AnalysisModel& model, double slopeDegrees, double batterDegrees) {
  model.groundSlopeAngle = degrees_to_radians(slopeDegrees);
  model.pileBatterAngle = degrees_to_radians(batterDegrees);
  model.slopeMinusBatter = model.groundSlopeAngle - model.pileBatterAngle;
}

}  // namespace korva
