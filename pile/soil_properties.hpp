// Soil and rock properties at any depth: the profile's per-point values interpolated within a
// layer, the rules for a depth exactly on a layer interface, averages from the ground surface,
// and the p- and y-multipliers for group action. Depths are measured down from the pile head.
#pragma once

#include <cstdint>
#include <optional>

#include "model/analysis_model.hpp"
#include "pile/pile_state.hpp"

namespace korva {

class Diagnostics;

// Resets the per-run bookkeeping: markers to kNoCurveMarker, flags, sums and depths to 0.
void reset_layering(LayeringState& layering);

// How a criterion's strength column combines with its neighbour's at an interface.
enum StrengthClass : int32_t {
  kNoStrengthClass = 0,
  kCohesive = 1,
  kCohesionless = 2,
  kRock = 3,
  kUserInput = 4,
  kElastic = 5,
};

// Class of soil type `typeIndex`; cemented silt is cohesive when `strength` (its value on the
// side of the interface in question) is positive, else cohesionless.
StrengthClass strength_class(int32_t typeIndex, double strength);

// Support address printed by the strength diagnostic.
inline constexpr const char* kSupportAddress = "support@korva-project.example";

// Undrained shear strength (or compressive strength of rock) at a depth, and whether the depth
// lies on an interface of the profile (the weak clay warning and weak rock check read it).
struct UndrainedStrength {
  double value = 0.0;
  bool onInterface = false;
};

// Strength at depth x with the interface rules; `tipDepth` is the vertical depth of the pile tip,
// where the upper layer's value holds. Ends the run with input error 5 or 60, "RUN00024" or
// "RUN00999".
UndrainedStrength undrained_strength_at(const AnalysisModel& model, double tipDepth, double x,
                                        Diagnostics& diag);
// Strength averaged from the ground surface to x (input error 3 below the profile).
double average_strength(const AnalysisModel& model, double tipDepth, double x, Diagnostics& diag);
// Effective unit weight averaged from the ground surface to x (input error 15 below the profile).
double average_unit_weight(const AnalysisModel& model, double x, Diagnostics& diag);

// Value of a profile column at x by the point search and interface rules; empty when x lies
// below the last point. At a pile-tip interface the upper layer's value is kept.
std::optional<double> point_property_at(const AnalysisModel& model, double tipDepth,
                                        const Indexed<double, kMaxProfilePoints>& column, double x);

double strain_factor_at(const AnalysisModel& model, double tipDepth, double x);  // 0: not found
double j_factor_at(const AnalysisModel& model, double tipDepth, double x);       // 0: not found
// Degrees; input error 4 when not found.
double friction_angle_at(const AnalysisModel& model, double tipDepth, double x, Diagnostics& diag);
// Percent; input errors 31 (below the profile) and 49 (outside 0..100).
double rqd_at(const AnalysisModel& model, double x, Diagnostics& diag);
double krm_at(const AnalysisModel& model, double tipDepth, double x);  // weak rock k_rm; 0: none

// Multipliers from the group-action table at a distance along the pile; 1.0 outside it.
double p_multiplier_at(const GroupActionFactors& table, double x);
double y_multiplier_at(const GroupActionFactors& table, double x);

// Whether a criterion counts as rock for the layers below it (the rock-above rule).
bool is_rock_criterion(int soilTypeIndex);
// Rock-above bookkeeping after the generator of `layer`, of soil type `typeIndex`, has run in an
// analysis pass.
void update_rock_above(LayeringState& state, int layer, int typeIndex);

}  // namespace korva
