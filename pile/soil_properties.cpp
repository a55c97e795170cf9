/*
 * Interpolates soil-profile columns at a depth: undrained strength, unit weight, friction angle,
 * RQD, the strain and J factors, and the group-action multipliers. It also classifies soil types
 * for the interface rules and for the rock bookkeeping of the layering correction. The depth
 * column is walked from point 2 downward, and two consecutive points at one depth mark an
 * interface between layers, where the upper, lower or merged value is chosen. A depth below the
 * profile usually writes an input-data error to the report and message files and ends the run
 * through the non-returning helpers; some lookups return a default instead. reset_layering must
 * run before a pass that calls update_rock_above, because the rock count accumulates layer by
 * layer.
 */
#include "pile/soil_properties.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "diagnostics/diagnostics.hpp"
#include "pile/error_text.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

using ProfileColumn = Indexed<double, kMaxProfilePoints>;

// Used to match a depth to a profile point or a layer boundary, and as the smallest span that the
// partial trapezoid in averaging will use.
constexpr double kDepthTolerance = 1.0e-6;
// A column value below this, zero or negative, counts as not given when two sides are merged.
constexpr double kNegligible = 1.0e-20;

int property_points(const AnalysisModel& model) {
  return std::clamp(model.soilProfile.numPropertyPoints, 0, kMaxProfilePoints);
}

int layer_count(const AnalysisModel& model) {
  return std::clamp(model.numLayers, 0, kMaxLayers);
}

// Number fields of the diagnostic blocks.
std::string real_value(double value) {
  return exponent_field(value, 24, 15);
}
std::string logical_value(bool value) {
  return value ? "T" : "F";
}

// Value of a column at an interface: the mean of the two sides, or the one side that is given.
double merged_value(double upper, double lower) {
  // Example: 40 above and 0 below gives 40, while 40 and 60 give 50.
  if (lower < kNegligible) return upper;
  if (upper < kNegligible) return lower;
  return 0.5 * (upper + lower);
}

// Stops at the first point i from 2 on whose depth is at or below x; a depth past the last point
// gives no value. Depths above point 1 also land on i = 2, and the interpolation is extended to
// them. Example: depths 0, 5, 5, 10 with values 30, 30, 50, 50 give 30 at 2.5. At 5 they give 40
// by merging, or 30 at the tip when tipKeepsUpper is set.
std::optional<double> search_point_value(const AnalysisModel& model, double tipDepth,
                                         const ProfileColumn& value, double x, bool tipKeepsUpper) {
  const ProfileColumn& depth = model.soilProfile.depth;
  const int n = property_points(model);
  int i = 2;
  while (i <= n && x > depth[i]) ++i;
  if (i > n) return std::nullopt;
  if (x == depth[n]) return value[i];
  if (x != depth[i]) {
    const double span = depth[i] - depth[i - 1];
    if (!(span > 0.0)) return value[i];
    return value[i - 1] + (x - depth[i - 1]) * (value[i] - value[i - 1]) / span;
  }
  // i + 1 is a valid point here: x at the last point already returned, and i can only be n when x
  // equals depth[n].
  if (depth[i + 1] != depth[i]) return value[i];
  if (tipKeepsUpper && x == tipDepth) return value[i];
  return merged_value(value[i], value[i + 1]);
}

// Trapezoidal average of a piecewise-linear column from the ground surface (its first point) to
// x, D = x - ground surface; empty when x lies below the last point.
std::optional<double> average_from_surface(const ProfileColumn& depth, const ProfileColumn& value,
                                           int n, double x, double d) {
  // Adds each whole segment that ends at or above x, weighted by its length over D. The partial
  // segment is then added from depth[i - 1] to x, using the value interpolated at x. Example:
  // points at 0 and 10 with values 20 and 40, at x = 5 with D = 5, give (40 + 10) × 0.5 = 25.
  double sum = 0.0;
  int i = 2;
  for (; i <= n && depth[i] <= x; ++i) {
    sum += 0.5 * (value[i] + value[i - 1]) * (depth[i] - depth[i - 1]) / d;
  }
  if (i <= n) {
    const double span = depth[i] - depth[i - 1];
    if (span >= kDepthTolerance) {
      const double dx = x - depth[i - 1];
      sum += (2.0 * value[i - 1] + (value[i] - value[i - 1]) / span * dx) * 0.5 * dx / d;
    }
  }
  // Checked only after summing, so the result is empty when there are no points or x lies past the
  // last one, whatever was added.
  if (n < 1 || x > depth[n]) return std::nullopt;
  return sum;
}

// Strength at an interface from the classes of the two layers; empty for a pair with no rule.
std::optional<double> interface_strength(StrengthClass upper, StrengthClass lower,
                                         double upperValue, double lowerValue) {
  // Cohesionless, user-input and elastic sides defer to a cohesive or rock neighbour. A pair with
  // neither side cohesive or rock, or with a side that has no class, has no rule. Example:
  // cohesive 50 above rock 200 gives (100 + 200) × 0.5 = 150.
  const bool lowerOther = lower == kCohesionless || lower == kUserInput || lower == kElastic;
  const bool upperOther = upper == kCohesionless || upper == kUserInput || upper == kElastic;
  if (upper == kCohesive) {
    if (lower == kCohesive) return (upperValue + lowerValue) * 0.5;
    if (lower == kRock) return (2.0 * upperValue + lowerValue) * 0.5;
    if (lowerOther) return upperValue;
  }
  if (upper == kRock) {
    if (lower == kCohesive) return (2.0 * lowerValue + upperValue) * 0.5;
    if (lower == kRock) return (upperValue + lowerValue) * 0.5;
    if (lowerOther) return upperValue;
  }
  if (upperOther && (lower == kCohesive || lower == kRock)) return lowerValue;
  return std::nullopt;
}

// Input data error 5, written to the report and then the message file, quoting the depth of the
// last strength point.
[[noreturn]] void fail_below_strength_profile(const AnalysisModel& model, double x,
                                              Diagnostics& diag) {
  const ProfileColumn& depth = model.soilProfile.depth;
  write_to_report_and_message(
      diag,
      {"**** Input Data Error No. 5 ****", "",
       "An error was detected that is related to an incompatibility",
       "between the input data defining pile embedment depth and soil ",
       "shear strength values versus depth.", "",
       "Problem:  The value for a pile station depth is " + exponent_field(x, 12, 4),
       "This depth is below the deepest extent of the input curve for",
       "soil shear strength versus depth at " + fixed_field(depth[property_points(model)], 10, 3),
       "", "Solution:  Please revise the input data by either extending ",
       "the maximum depth for soil shear strength or shorten the ",
       "pile to be wholly within the defined soil layers."});
  fail_input(diag, 5);
}

// Input data error 60, for two strength points at different layers' depths with no distance
// between them where interpolation was needed.
[[noreturn]] void fail_zero_thickness(double x, Diagnostics& diag) {
  write_to_report_and_message(
      diag, {"**** Input Data Error No. 60 ****", "",
             "An error was found in the strength of soil input data when interpolating ",
             "to obtain values of cohesion or uniaxial compressive strength.", "",
             "Problem:  The depth increment between the upper and lower soil depths in a ",
             "layer is zero.  The depth of computation is " + fixed_field(x, 10, 3), "",
             "Solution:  Examine the program output file to find the depth in question",
             "and correct the soil layer depth values. "});
  fail_input(diag, 60);
}

// Writes only to the report, then ends the run with code 999. The layer indices shown are the pair
// given by the caller.
[[noreturn]] void fail_interface_not_found(const AnalysisModel& model, double x, bool atTip,
                                           int upper, Diagnostics& diag) {
  const auto& layers = model.layers;
  const int lower = upper + 1;
  // Only a depth on an interface of the profile looks for the interface of the layers.
  const bool onInterface = true;
  write_report_lines(
      diag,
      {"", "", "Internal error in function C (undrained shear strength)",
       "The layer interface cannot be located", "Please contact Halvern for support", "",
       "Elevation             = " + real_value(x), "b_AtInterface         = F",
       "b_InMiddle            = F", "b_AtTip               = " + logical_value(atTip),
       "b_AtNode              = " + logical_value(onInterface),
       "Layer index above     = " + default_integer(upper),
       "Layer index below     = " + default_integer(lower),
       "DABS(X-XLayerBottom(KTOP))    = " + real_value(std::abs(x - layers[upper].bottomDepth)),
       "DABS(X-XLayerTop(KBOT))    = " + real_value(std::abs(x - layers[lower].topDepth))});
  fail_run(diag, "RUN00999", 999);
}

// Maps the strength-point index k back to layers through the two-points-per-layer layout (k / 2
// and k / 2 + 1), clamped to the layer range. The block goes to the report, and the run ends with
// code 230.
[[noreturn]] void fail_class_pair(const AnalysisModel& model, double x, StrengthClass upper,
                                  StrengthClass lower, int k, bool atTip, Diagnostics& diag) {
  const auto& layers = model.layers;
  const int above = std::clamp(k / 2, 0, kMaxLayers);
  const int below = std::clamp(k / 2 + 1, 0, kMaxLayers);
  write_report_lines(
      diag, {"", "", " ***** Runtime Error No. 30 *****", "",
             std::string(" Error in fn_c, please report by email to ") + kSupportAddress, "",
             " X value for f(c) = " + real_value(x),
             " Soil types: 1 = cohesive, 2 = cohesionless, 3 = rock, 4= user input)",
             " Soil type above        = " + default_integer(upper),
             " Soil type below        = " + default_integer(lower),
             " cohesionless           = " + default_integer(kCohesionless),
             " cohesive               = " + default_integer(kCohesive),
             " JBOT index             = " + default_integer(k) +
                 " = index number of strength value below depth in question",
             " At tip condition       = " + logical_value(atTip) + ", T = true, F = false",
             " KSOIL(JBOT/2)          = " + default_integer(layers[above].typeIndex),
             " KSOIL(JBOT/2+1)        = " + default_integer(layers[below].typeIndex)});
  fail_run(diag, "RUN00024", 230);
}

// The layer j whose bottom and whose successor's top both lie at x; 0 when there is none.
int interface_layer(const AnalysisModel& model, double x) {
  const auto& layers = model.layers;
  for (int j = 1; j < layer_count(model); ++j) {
    if (std::abs(x - layers[j].bottomDepth) < kDepthTolerance &&
        std::abs(x - layers[j + 1].topDepth) < kDepthTolerance) {
      return j;
    }
  }
  return 0;
}

// The heading and the solution go to the report first, and then both go to the message file, in
// the same order as write_to_report_and_message uses.
[[noreturn]] void fail_below_profile(int number, double x, const char* quantity,
                                     std::initializer_list<std::string> solution,
                                     Diagnostics& diag) {
  std::initializer_list<std::string> heading = {
      "**** Input Data Error No. " + std::to_string(number) + " ****",
      "",
      "An error was detected that is related to an incompatibility",
      "between the input data defining the embedment of the pile and",
      "the maximum depth of the soil shear strength data.",
      "",
      "Problem:  The value for a pile station depth is " + exponent_field(x, 12, 4),
      "This depth is below the deepest extent of the input data for",
      std::string(quantity),
      ""};
  write_report_lines(diag, heading);
  write_report_lines(diag, solution);
  for (const std::string& line : heading) diag.message_line(line);
  for (const std::string& line : solution) diag.message_line(line);
  fail_input(diag, number);
}

double group_factor_at(const GroupActionFactors& table, const Indexed<double, kMaxGroupRows>& value,
                       double x) {
  const int m = std::clamp(table.count, 0, kMaxGroupRows);
  const auto& depth = table.depth;
  // Outside the table, or with no rows, the factor is 1, so that depth has no group reduction.
  if (m == 0 || x < depth[1] || x > depth[m]) return 1.0;
  // A single row applies at its own depth only.
  if (m == 1) return value[1];
  int r = 2;
  while (r < m && x > depth[r]) ++r;
  if (x == depth[m]) return value[r];
  // On a row that is followed by another row at the same depth, the lower row's value is used.
  if (x == depth[r]) return depth[r + 1] == depth[r] ? value[r + 1] : value[r];
  const double span = depth[r] - depth[r - 1];
  if (!(span > 0.0)) return value[r];
  return value[r - 1] + (x - depth[r - 1]) * (value[r] - value[r - 1]) / span;
}

}  // namespace

// Sets every layer's marker to kNoCurveMarker, so check_thin_layers treats each layer as having no
// curve until a generator writes one.
void reset_layering(LayeringState& layering) {
  layering.rockAboveCount = 0;
  layering.belowRock.fill(kFalse);
  layering.resistanceSum.fill(0.0);
  layering.equivalentTopDepth.fill(0.0);
  layering.marker.fill(kNoCurveMarker);
}

// Only cemented silt depends on the strength value: a positive strength makes it cohesive. Types
// with no case get kNoStrengthClass, for which interface_strength has no rule.
StrengthClass strength_class(int32_t typeIndex, double strength) {
  switch (typeIndex) {
    case kSoftClay:
    case kStiffClayWithWater:
    case kStiffClayWithoutWater:
    case kStiffClayWithoutWaterK:
    case kSoftClayJ:
      return kCohesive;
    // Piedmont soil has no strength column: at an interface it yields to its neighbour like a
    // cohesionless soil.
    case kSandReese:
    case kApiSand:
    case kLiquefiedSand:
    case kLoess:
    case kPiedmont:
      return kCohesionless;
    // Massive rock carries the compressive strength of its intact rock, as the other rocks do.
    case kWeakRock:
    case kVuggyLimestone:
    case kMassiveRock:
      return kRock;
    case kUserPy:
      return kUserInput;
    case kElasticSubgrade:
      return kElastic;
    case kCementedSilt:
      return strength > 0.0 ? kCohesive : kCohesionless;
    default:
      return kNoStrengthClass;
  }
}

UndrainedStrength undrained_strength_at(const AnalysisModel& model, double tipDepth, double x,
                                        Diagnostics& diag) {
  const ProfileColumn& depth = model.soilProfile.depth;
  const ProfileColumn& strength = model.soilProfile.strength;
  const int n = property_points(model);
  bool onInterface = false;
  // Any inner profile point counts as an interface. An inner point that is not also a layer
  // boundary therefore reaches interface_layer with no match and ends the run.
  for (int k = 2; k <= n - 1; ++k) {
    if (std::abs(x - depth[k]) <= kDepthTolerance) onInterface = true;
  }
  // Exact equality, not tolerance: only a depth equal to the tip depth is treated as at the tip.
  const bool atTip = x == tipDepth;

  int k = 2;
  while (k <= n && depth[k] + kDepthTolerance < x) ++k;
  if (n < 2 || k > n) fail_below_strength_profile(model, x, diag);
  if (std::abs(x - depth[n]) <= kDepthTolerance) return {strength[n], onInterface};
  if (!onInterface) {
    const double span = depth[k] - depth[k - 1];
    if (span <= 0.0) fail_zero_thickness(x, diag);
    // Linear between points k - 1 and k; a span that is not positive is input error 60 rather than
    // a division.
    return {strength[k - 1] + (x - depth[k - 1]) * (strength[k] - strength[k - 1]) / span, false};
  }

  const int j = interface_layer(model, x);
  if (j == 0) fail_interface_not_found(model, x, atTip, std::max(layer_count(model) - 1, 1), diag);
  // The classes come from the strength at the upper layer's bottom point (k) and the lower layer's
  // top point (k + 1).
  const StrengthClass upper = strength_class(model.layers[j].typeIndex, strength[k]);
  const StrengthClass lower = strength_class(model.layers[j + 1].typeIndex, strength[k + 1]);
  // At the tip, the upper layer's bottom value is returned without applying the pair rule.
  if (atTip) return {strength[k], true};
  const auto value = interface_strength(upper, lower, strength[k], strength[k + 1]);
  if (!value) fail_class_pair(model, x, upper, lower, k, atTip, diag);
  return {*value, true};
}

double average_strength(const AnalysisModel& model, double tipDepth, double x, Diagnostics& diag) {
  const double ground = model.groundSurfaceDepth;
  // Above the ground surface there is no soil, so the result is 0.
  if (ground > x) return 0.0;
  const double d = x - ground;
  const int n = property_points(model);
  // Averaging over a zero depth would divide by D, so at the ground surface the point strength is
  // used instead.
  if (n >= 2 && d < kDepthTolerance) return undrained_strength_at(model, tipDepth, x, diag).value;
  const auto average =
      average_from_surface(model.soilProfile.depth, model.soilProfile.strength, n, x, d);
  if (average) return *average;
  write_to_report_and_message(
      diag, {"**** Input Data Error No. 3 ****", "",
             "An error was detected that is related to an incompatibility",
             "between the input data defining the embedment of the pile and",
             "the maximum depth of the soil shear strength data.", "",
             "The value for a pile station depth is " + exponent_field(x, 12, 4),
             "This depth is below the deepest extent of the input data for",
             "soil shear strength versus depth.", "",
             "Solution:", "Please revise the input data by either extending the maximum",
             "depth for soil shear strength or shorten the pile to correct", "this problem."});
  fail_input(diag, 3);
}

// Uses its own depth column (uwDepth) and point count, separate from the strength points.
double average_unit_weight(const AnalysisModel& model, double x, Diagnostics& diag) {
  const SoilProfile& profile = model.soilProfile;
  const double ground = model.groundSurfaceDepth;
  if (ground > x) return 0.0;
  const double d = x - ground;
  const int n = std::clamp(profile.numUnitWeightPoints, 0, kMaxProfilePoints);
  if (d < kDepthTolerance) {
    // At the ground surface: the first positive unit weight of the profile.
    for (int k = 1; k <= n; ++k) {
      if (profile.unitWeight[k] > 0.0) return profile.unitWeight[k];
    }
    // With no positive weight, the last point's weight is used, or 0 when there are no points.
    // Example: weights 0 and 18 give 18 at the surface.
    return n >= 1 ? profile.unitWeight[n] : 0.0;
  }
  const auto average = average_from_surface(profile.uwDepth, profile.unitWeight, n, x, d);
  if (average) return *average;
  write_to_report_and_message(
      diag, {"**** Input Data Error No. 15 ****", "",
             "An error was detected related to an incompatibility between ",
             "the data defining pile embedment depth and effective unit ", "weights versus depth.",
             "", "The value for a pile station depth is " + exponent_field(x, 12, 4),
             "This depth is below the deepest extent of the input curve for",
             "effective unit weight versus depth.", "",
             "Solution:", "Please revise the input data by either extending the maximum",
             "depth for effective unit weight or shorten the length of pile",
             "to be within the range of defined soil properties."});
  fail_input(diag, 15);
}

// At an interface that lies at the tip, the upper layer's value is returned.
std::optional<double> point_property_at(const AnalysisModel& model, double tipDepth,
                                        const ProfileColumn& column, double x) {
  return search_point_value(model, tipDepth, column, x, true);
}

double strain_factor_at(const AnalysisModel& model, double tipDepth, double x) {
  // A depth past the profile gives 0 here, not an input error.
  return point_property_at(model, tipDepth, model.soilProfile.strainFactor, x).value_or(0.0);
}

double j_factor_at(const AnalysisModel& model, double tipDepth, double x) {
  return point_property_at(model, tipDepth, model.soilProfile.jFactor, x).value_or(0.0);
}

double friction_angle_at(const AnalysisModel& model, double tipDepth, double x, Diagnostics& diag) {
  const auto angle = point_property_at(model, tipDepth, model.soilProfile.frictionAngle, x);
  if (angle) return *angle;
  // A friction angle past the profile is input error 4.
  fail_below_profile(4, x, "soil friction angle versus depth.",
                     {"Solution:  Please revise the input data by either extending ",
                      "the maximum depth for soil friction angle or shorten the ",
                      "pile to correct this problem."},
                     diag);
}

double rqd_at(const AnalysisModel& model, double x, Diagnostics& diag) {
  // With tip depth 0 and tipKeepsUpper false, an interface always takes the merged value, so a
  // side with RQD 0 yields the other side's RQD.
  const auto rqd = search_point_value(model, 0.0, model.soilProfile.rqd, x, false);
  if (!rqd) {
    fail_below_profile(31, x, "RQD versus depth.",
                       {"Solution:  Revise the input data by either extending the ",
                        "maximum depth for RQD or shorten the pile to correct this ", "problem."},
                       diag);
  }
  // 0 and 100 are both accepted; any other interpolated value is input error 49.
  if (*rqd >= 0.0 && *rqd <= 100.0) return *rqd;
  write_to_report_and_message(
      diag, {"**** Input Data Error No. 49 ****", "",
             "Problem:  The interpolated value of RQD used for p-y curves in weak rock ",
             "was found to be invalid because it was either less than zero or more than ",
             "100 percent.", "", "Solution:  Check your input data and revise in the data for RQD.",
             "", "The interpolated value of RQD = " + exponent_field(*rqd, 12, 4) + " %"});
  fail_input(diag, 49);
}

// Reads the strain-factor column as krm. A depth outside the profile, above point 1 or past the
// last point, gives 0.
double krm_at(const AnalysisModel& model, double tipDepth, double x) {
  const ProfileColumn& depth = model.soilProfile.depth;
  const ProfileColumn& krm = model.soilProfile.strainFactor;
  const int n = property_points(model);
  int i = 2;
  while (i <= n && !(depth[i - 1] <= x && x <= depth[i])) ++i;
  if (i > n) return 0.0;
  // On an interface inside the pile the lower layer's top value applies.
  if (x == depth[i] && i < n && depth[i + 1] == depth[i] && x != tipDepth) ++i;
  if (x == depth[n] || x == depth[i]) return krm[i];
  return krm[i - 1] + (x - depth[i - 1]) * (krm[i] - krm[i - 1]) / (depth[i] - depth[i - 1]);
}

double p_multiplier_at(const GroupActionFactors& table, double x) {
  return group_factor_at(table, table.pMultiplier, x);
}

double y_multiplier_at(const GroupActionFactors& table, double x) {
  return group_factor_at(table, table.yMultiplier, x);
}

// Loess, Piedmont soil and elastic subgrade return true here along with the three rocks, so
// update_rock_above counts them as rock layers as well.
bool is_rock_criterion(int soilTypeIndex) {
  switch (soilTypeIndex) {
    case kWeakRock:
    case kVuggyLimestone:
    case kMassiveRock:
    case kLoess:
    case kPiedmont:
    case kElasticSubgrade:
      return true;
    default:
      return false;
  }
}

// Meant to be called once per layer from the top down within a pass, after reset_layering.
// Example: sand, then weak rock, then clay flags layers 2 and 3. Massive rock in place of the weak
// rock flags only layer 3, because the count rises after its own flag is checked.
void update_rock_above(LayeringState& state, int layer, int type) {
  // User-input curves change nothing; frozen soil and undefined types get no p-y curves.
  if (type == kUserPy || type < kSoftClay || type > kMassiveRock) return;
  // Weak rock counts itself before the flag is set; the other rocks after.
  if (type == kWeakRock) ++state.rockAboveCount;
  if (state.rockAboveCount > 0) state.belowRock[layer] = kTrue;
  if (is_rock_criterion(type) && type != kWeakRock) ++state.rockAboveCount;
}

}  // namespace korva
