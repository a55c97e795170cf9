// Soil and rock properties at any depth: the profile's per-point values interpolated within a
// layer, the rules for a depth exactly on a layer interface, averages from the ground surface,
// and the p- and y-multipliers for group action. Depths are measured down from the pile head.
#pragma once

#include <cstdint>
#include <optional>

#include "model/analysis_model.hpp"
#include "run/pile_state.hpp"

namespace korva {

struct Run;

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

// Support address printed by the fn_c diagnostic.
inline constexpr const char* kSupportAddress = "support@korva-project.example";

// Strength (cohesion or compressive strength) at depth x with the interface rules; sets the
// interface flag. Ends the run with input error 5 or 60, "RUN00024" or "RUN00999".
double fn_c(Run& run, double x);
// Strength averaged from the ground surface to x (input error 3 below the profile).
double average_strength(Run& run, double x);
// Effective unit weight averaged from the ground surface to x (input error 15 below the profile).
double average_unit_weight(Run& run, double x);

// Value of a profile column at x by the point search and interface rules; empty when x lies
// below the last point. At a pile-tip interface the upper layer's value is kept.
std::optional<double> point_property_at(const Run& run,
                                        const Indexed<double, kMaxProfilePoints>& column, double x);

double strain_factor_at(const Run& run, double x);  // 0 when not found
double j_factor_at(const Run& run, double x);       // 0 when not found
double friction_angle_at(Run& run, double x);       // degrees; input error 4 when not found
double rqd_at(Run& run, double x);                  // percent; input errors 31 and 49
double krm_at(const Run& run, double x);            // weak rock k_rm; 0 when not found

// Multipliers from the group-action table at a distance along the pile; 1.0 outside it.
double p_multiplier_at(const Run& run, double x);
double y_multiplier_at(const Run& run, double x);

// Rock-above bookkeeping after the generator of `layer` has run in an analysis pass.
// Whether a criterion counts as rock for the layers below it (the rock-above rule).
bool is_rock_criterion(int soilTypeIndex);
void update_rock_above(Run& run, int layer);

}  // namespace korva
