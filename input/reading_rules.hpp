// The rules the readers of the current formats share (the keyword format and the JSON model
// document): the numbers of their input errors, the limits of the solution controls, and what a
// reader derives from the values it has read. Each reader words its own error texts (the keyword
// reader names the line, the document reader the member); the rules themselves live here only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "model/analysis_model.hpp"

namespace korva {

// Input error numbers of the options and of counts outside their ranges.
inline constexpr int kErrorOptions = 95;  // an option line or value not accepted
inline constexpr int kErrorTooFewIncrements = 55;
inline constexpr int kErrorTooManyIncrements = 56;
inline constexpr int kErrorSoilMovementCount = 53;     // soil movement points not 2 to 100
inline constexpr int kErrorLrfdLoadCount = 98;         // LRFD loads not 1 to 100
inline constexpr int kErrorLrfdCombinationCount = 94;  // LRFD combinations not 1 to 100
inline constexpr int kErrorLrfdDistributedCount = 95;  // LRFD distributed points not 0, 2 to 100

// Limits of the solution controls.
inline constexpr int kMinIterations = 30;
inline constexpr int kMaxIterations = 1000;
inline constexpr int kMinIncrements = 40;  // the most is kMaxIncrements

// The range of the convergence tolerance in one unit system and the errors of a value below or
// above it. The lower limits are the ones the error texts state, so that the text a user reads
// is the rule that is enforced; the upper limit in inches is 0.1 held in single precision.
struct ToleranceLimits {
  double least;
  int tooSmallError;
  double most;
  int tooLargeError;
};
// Nullopt for general units, whose tolerance is not checked.
std::optional<ToleranceLimits> tolerance_limits(int32_t unitSystem);

// Derived from the switches of the options: one row of p-y multipliers until their rows are
// read, the request for p-y curves at given depths, and the kind of analysis.
void apply_option_switches(AnalysisModel& model, bool bendingStiffnessOnly);

// Derived from the soil layers read: the unit weight and property points at the top and the
// bottom of layer i, then, once all `count` layers are read, the profile's point counts, the
// number of layers and the ground surface at the top of the first.
void add_layer_to_soil_profile(AnalysisModel& model, int i);
void close_soil_layers(AnalysisModel& model, int count);

// The axial thrusts of a bending stiffness analysis as the thrusts of its load cases, in
// ascending order; with none given, one load case of no thrust.
void set_axial_thrusts(AnalysisModel& model, std::span<double> thrusts);

}  // namespace korva
