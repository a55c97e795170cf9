// The records both older formats share: options, pile and pile profile, soil layers and soil
// tables, loads, tip shear and solution control. The two formats differ only in a few records,
// which `InputFormat` selects.
#include <fmt/format.h>

#include <array>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/older_formats.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"
#include "model/angles.hpp"
#include "pile/node_grid.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// Limits of the older formats: the increment limits give errors 55 and 56, and the profile limit
// gives error 59.
constexpr int kMaxOlderIncrements = 300;
constexpr int kMaxOlderProfilePoints = 40;
constexpr int kMaxOlderSoilMovementPoints = 50;
// Iteration limit range, inclusive, checked as error 64.
constexpr int kMinOlderIterations = 40;
constexpr int kMaxOlderIterations = 1000;
// Tolerance bounds by unit system, checked inclusively by check_tolerance as errors 65 to 68;
// general units have no bounds.
constexpr double kMinToleranceInches = 1.0e-10;
constexpr double kMaxToleranceInches = static_cast<double>(0.001F);
constexpr double kMinToleranceMeters = 2.5e-12;
constexpr double kMaxToleranceMeters = 2.5e-5;
// Smallest pile width of the liquefied sand criterion (0.3 m, 11.8 in) with a small allowance.
constexpr double kMinLiquefiedWidthMeters = static_cast<double>(0.2999F);
constexpr double kMinLiquefiedWidthInches = static_cast<double>(11.807087F);

std::string heading(int number) {
  return fmt::format("**** Input Data Error No. {} ****", number);
}

// One point of the pile profile as the older formats give it.
struct ProfilePoint {
  double depth = 0.0;
  double width = 0.0;
  double inertia = 0.0;
  double area = 0.0;
  double modulus = 0.0;
};

using ProfilePoints = std::array<ProfilePoint, kMaxOlderProfilePoints + 1>;  // 1-based

void check_unit_system(InputContext& in, int32_t units) {
  // Codes from kUsCustomary to kGeneralUnits pass; the advice names them 1 to 3.
  if (units >= kUsCustomary && units <= kGeneralUnits) return;
  fail_unknown_code(in, fmt::format("The unit system code of the options record is {}.", units),
                    "Use 1 (US customary), 2 (SI) or 3 (general units).");
}

// The older formats give the bending stiffness of the pile in a profile (kind 1) or ask for the
// bending stiffness of sections only (kind 2, previous format). Nonlinear bending of a pile
// described by a profile has no section layout to work from, so kind 3 is refused.
void check_analysis_kind(InputContext& in, int32_t kind, InputFormat format) {
  // The range is tested first, then the format. Kind 1 passes in both formats and kind 2 only in
  // the previous format. Anything else in range, including kind 2 in the headerless format, ends
  // with kErrorRecordsNotRead.
  if (kind < kLateralWithGivenStiffness || kind > kBendingStiffnessThenLateral) {
    fail_unknown_code(in, fmt::format("The analysis kind of the options record is {}.", kind),
                      "Use 1 (lateral analysis with the bending stiffness of the pile profile) "
                      "or 2 (bending stiffness of sections only).");
  }
  const bool sectionsReadable = format == kPreviousFormat && kind == kBendingStiffnessOnly;
  if (kind == kLateralWithGivenStiffness || sectionsReadable) return;
  fail_with_input_error(
      in.diagnostics, kErrorRecordsNotRead,
      {fmt::format("Problem:  Analysis kind {} is not read from input files of this older "
                   "format.",
                   kind),
       "Solution: Write the pile sections in the keyword input format (header KORVAP6), or use "
       "analysis kind 1 with the bending stiffness of the pile profile."});
}

void read_pile_record(InputContext& in) {
  // Reads the pile record: increment count, profile point count, ground surface depth, pile length
  // and slope in degrees. The point count is checked and stored, and read_lateral_blocks reads it
  // back to read that many profile rows.
  AnalysisModel& model = in.model;
  AnalysisOptions& options = model.options;
  int32_t points = 0;
  double slopeDegrees = 0.0;
  read_values(in, {ListItem::integer(options.numPileIncrements), ListItem::integer(points),
                   ListItem::real(model.groundSurfaceDepth), ListItem::real(model.pileLength),
                   ListItem::real(slopeDegrees)});
  // The record has no batter, so the batter is set to 0.
  set_slope_and_batter(model, slopeDegrees, 0.0);
  // Fewer than 40 increments is error 55 and more than 300 is error 56; 40 and 300 themselves
  // pass.
  if (options.numPileIncrements < 40) {
    fail_older_format(in, 55,
                      {heading(55), "", "Problem:  The number of pile increments is less than 40.",
                       "", "Solution: Increase the number of pile increments to more than 40,",
                       "          preferably 100 or more increments."});
  }
  if (options.numPileIncrements > kMaxOlderIncrements) {
    fail_older_format(in, 56,
                      {heading(56), "", "Problem:  The number of pile increments is more than 300.",
                       "", "Solution: Limit the number of pile increments to 300 or less."});
  }
  // A zero or negative length is error 57.
  if (model.pileLength <= 0.0) {
    fail_older_format(in, 57,
                      {heading(57), "", "Problem:  The input value for pile length is zero.", "",
                       "Solution: Review and correct the data for pile length."});
  }
  if (points > kMaxOlderProfilePoints) {
    fail_older_format(
        in, 59,
        {heading(59), "", "Problem:  The number of pile diameter values is more than 40.", "",
         "Solution: Limit the number of input values to 40 or less."});
  }
  check_count(in, points, {"points of the pile profile", kMaxOlderProfilePoints, 59});
  // A profile of zero or fewer points ends the run, since the pile would then have no width and no
  // stiffness.
  if (points < 1) {
    fail_with_input_error(
        in.diagnostics, kErrorNoPileProfile,
        {"Problem:  The pile profile has no points, so the pile has no width and no bending "
         "stiffness.",
         "Solution: Give at least one record of depth, width, moment of inertia, area and "
         "elastic modulus."});
  }
  model.pileProfile.numPoints = points;
}

void read_profile_points(InputContext& in, ProfilePoints& points, int count) {
  // Reads count rows of depth, width, inertia, area and modulus into the 1-based points. Depths
  // may repeat but must never decrease: 0, 10, 10, 30 passes, while 0, 10, 5 fails at point 3.
  for (int k = 1; k <= count; ++k) {
    ProfilePoint& p = points[static_cast<size_t>(k)];
    read_values(in, {ListItem::real(p.depth), ListItem::real(p.width), ListItem::real(p.inertia),
                     ListItem::real(p.area), ListItem::real(p.modulus)});
    if (k > 1 && p.depth < points[static_cast<size_t>(k - 1)].depth) {
      fail_with_input_error(
          in.diagnostics, kErrorProfileDepthOrder,
          {fmt::format("Problem:  Point {} of the pile profile lies above point {}.", k, k - 1),
           "Solution: Give the points of the pile profile from the pile head downwards."});
    }
  }
}

// Section k of the model spans profile points `top` and `bottom`: an elastic section whose
// properties vary linearly between the two.
void add_profile_section(AnalysisModel& model, int k, const ProfilePoint& top,
                         const ProfilePoint& bottom) {
  PileSection& section = model.sections[static_cast<size_t>(k)];
  // Section k is rebuilt from a fresh PileSection, so nothing of an earlier section in that slot
  // remains.
  section = PileSection{};
  section.sectionType = kElasticPile;
  section.topDepth = top.depth;
  section.bottomDepth = bottom.depth;
  // Zero when both points share a depth, which build_sections_from_profile allows only when every
  // point does.
  section.length = bottom.depth - top.depth;
  section.diameter = top.width;
  ElasticSectionProperties& e = section.elastic;
  // The modulus comes from the top point only; the bottom point's modulus reaches only the profile
  // arrays.
  e.elasticModulus = top.modulus;
  e.topWidth = top.width;
  e.bottomWidth = bottom.width;
  e.topInertia = top.inertia;
  e.bottomInertia = bottom.inertia;
  e.topArea = top.area;
  e.bottomArea = bottom.area;
  PileProfile& profile = model.pileProfile;
  // Section k owns profile slots 2k-1 and 2k: section 1 fills slots 1 and 2, and section 3 fills
  // slots 5 and 6. The structural width is cleared in both slots.
  for (const auto& [p, point] : {std::pair{2 * k - 1, top}, std::pair{2 * k, bottom}}) {
    const auto i = static_cast<size_t>(p);
    profile.depth[i] = point.depth;
    profile.width[i] = point.width;
    profile.structuralWidth[i] = 0.0;
    profile.inertia[i] = point.inertia;
    profile.area[i] = point.area;
    profile.modulus[i] = point.modulus;
  }
}

// The model holds the pile as sections of two profile points each: every pair of consecutive
// points at different depths becomes one section (a pair at one depth is a step in the
// properties, not a section). A single point describes a uniform pile down to the tip.
void build_sections_from_profile(InputContext& in, const ProfilePoints& points, int count) {
  AnalysisModel& model = in.model;
  // A single point is repeated at the tip: depth 0 with pile length 50 gives one section from 0 to
  // 50. A point already below the tip keeps its depth.
  if (count == 1) {
    ProfilePoint tip = points[1];
    tip.depth = std::max(tip.depth, model.pileLength);
    model.numSections = 1;
    add_profile_section(model, 1, points[1], tip);
    return;
  }
  int sections = 0;
  for (int k = 1; k < count; ++k) {
    const ProfilePoint& top = points[static_cast<size_t>(k)];
    const ProfilePoint& bottom = points[static_cast<size_t>(k + 1)];
    // Two points at one depth are a step in the properties and make no section. Example: depths 0,
    // 10, 10, 30 give sections 0 to 10 and 10 to 30.
    if (bottom.depth == top.depth) continue;
    // Each new section is checked against kMaxSections before add_profile_section writes its slot.
    check_count(in, sections + 1,
                {"pile sections made from the pile profile (pairs of points at different depths)",
                 kMaxSections, kErrorTooManySections});
    add_profile_section(model, ++sections, top, bottom);
  }
  // When every point has the same depth, a single section of zero length runs from the first point
  // to the last.
  if (sections == 0) add_profile_section(model, ++sections, points[1], points[count]);
  model.numSections = sections;
  // The count read is replaced by two points per section: both 0, 10, 10, 30 and 0, 10, 30 become
  // 4.
  model.pileProfile.numPoints = 2 * sections;
}

// The five counts of the soil record, in the order the record lists them.
struct SoilCounts {
  int32_t layers = 0;
  int32_t unitWeights = 0;
  int32_t strengths = 0;
  int32_t userCurves = 0;
  int32_t groupRows = 0;
};

void fail_no_soil_data(InputContext& in, InputFormat format) {
  // Both branches give error 7 and differ only in the layout of the text.
  if (format == kPreviousFormat) {
    fail_older_format(
        in, 7,
        {heading(7), "", "Problem:  Number of points defining effective unit weight vs. depth is",
         "          zero and number of input p-y curves is also zero.", "",
         "Solution: Please input data for soil layering vs. depth, effective unit",
         "          weight vs. depth, and shear strength vs. depth to use internally",
         "          generated p-y curves."});
  }
  fail_older_format(
      in, 7,
      {heading(7), "", "Number of points defining effective unit weight vs. depth is zero ",
       "and number of input p-y curves is also zero.", "",
       "Solution:", "Please input data for soil layering vs. depth, effective unit",
       "weight vs. depth, and shear strength vs. depth to use internally",
       "generated p-y curves."});
}

SoilCounts read_soil_counts(InputContext& in, InputFormat format) {
  SoilCounts c;
  read_values(in, {ListItem::integer(c.layers), ListItem::integer(c.unitWeights),
                   ListItem::integer(c.strengths), ListItem::integer(c.userCurves),
                   ListItem::integer(c.groupRows)});
  // With neither unit weights nor user curves, error 7 ends the run.
  if (c.unitWeights == 0 && c.userCurves == 0) fail_no_soil_data(in, format);
  // Only the headerless format refuses multipliers together with user curves (error 6).
  if (format == kHeaderlessFormat && c.groupRows > 0 && c.userCurves > 0) {
    fail_older_format(
        in, 6,
        {heading(6), "",
         "p-y multipliers cannot be specified for use with user-specified p-y curves", "",
         "Solution:", "Consult the technical manual for how to compute p-y multipliers",
         "and adjust the user-specified p-y as needed."});
  }
  // Each count is bounded before any table it sizes is read.
  check_count(in, c.layers, {"soil layers", kMaxLayers, kErrorTooManyLayers});
  check_count(in, c.unitWeights,
              {"points of effective unit weight", kMaxProfilePoints, kErrorTableTooLong});
  check_count(in, c.strengths, {"points of soil strength", kMaxProfilePoints, kErrorTableTooLong});
  check_count(in, c.userCurves, {"user-input p-y curves", kMaxProfilePoints, kErrorTableTooLong});
  check_count(in, c.groupRows, {"p-y multiplier rows", kMaxGroupRows, kErrorTableTooLong});
  return c;
}

void fail_layer_depths(InputContext& in, int layer) {
  fail_older_format(in, 47,
                    {"", "", heading(47), "",
                     "Problem:  Depth of top of soil layer is greater than or equal to depth of ",
                     "          bottom of soil layer.", "",
                     "Solution: Correct the data for top and bottom depths of soil layer " +
                         default_integer(layer),
                     ""});
}

// The liquefied sand criterion holds for pile widths of 0.3 m (12 in) and more.
void check_liquefied_sand_width(InputContext& in, const SoilLayer& layer) {
  // The widths come from the built sections at the layer's top and bottom depths, so sections must
  // exist before layers are read. General units are not checked. Example in SI: widths of 0.3 and
  // 0.25 m fail, because 0.25 is under the minimum.
  const int32_t units = in.model.options.unitSystem;
  if (layer.typeIndex != kLiquefiedSand || units == kGeneralUnits) return;
  const double minimum = units == kSi ? kMinLiquefiedWidthMeters : kMinLiquefiedWidthInches;
  const double top = section_properties_at(in.model, layer.topDepth).width;
  const double bottom = section_properties_at(in.model, layer.bottomDepth).width;
  if (top >= minimum && bottom >= minimum) return;
  fail_older_format(
      in, 71,
      {heading(71), "",
       "Problem:  A pile diameter of less than 0.3 meters (11.8 inches) was defined",
       "          for a soil layer defined using the liquefied sand criteria. The liquefied",
       "          sand criteria is valid only for pile diameters ranging from 0.3 to 2.44",
       "          meters (12 to 96 inches) in diameter.", "",
       "Solution: Increase the value of pile diameter over the depth range of the",
       "          liquefied sand layer.", ""});
}

void read_layers(InputContext& in, int count, InputFormat format) {
  AnalysisModel& model = in.model;
  for (int i = 1; i <= count; ++i) {
    SoilLayer& layer = model.layers[static_cast<size_t>(i)];
    // Reset first, so the headerless record, which has no kBottom column, leaves kBottom at its
    // default.
    layer = SoilLayer{};
    if (format == kPreviousFormat) {
      read_values(in, {ListItem::integer(layer.typeIndex), ListItem::real(layer.topDepth),
                       ListItem::real(layer.bottomDepth), ListItem::real(layer.kTop),
                       ListItem::real(layer.kBottom)});
    } else {
      read_values(in, {ListItem::integer(layer.typeIndex), ListItem::real(layer.topDepth),
                       ListItem::real(layer.bottomDepth), ListItem::real(layer.kTop)});
    }
    // A missing or non-positive kBottom takes kTop's value.
    if (layer.kBottom <= 0.0) layer.kBottom = layer.kTop;
    // Types from kSoftClay to kFrozenSoil pass; any other ends the run with kErrorUnknownSoilType.
    if (layer.typeIndex < kSoftClay || layer.typeIndex > kFrozenSoil) {
      fail_with_input_error(
          in.diagnostics, kErrorUnknownSoilType,
          {fmt::format("Problem:  The soil type of layer {} is {}, which names no p-y criterion.",
                       i, layer.typeIndex),
           "Solution: Use a soil type of 1 to 17."});
    }
    // Equal top and bottom depths are error 47 as well.
    if (layer.topDepth >= layer.bottomDepth) fail_layer_depths(in, i);
    check_liquefied_sand_width(in, layer);
  }
  model.numLayers = count;
  // Only the first layer's bottom is checked here: it must lie deeper than zero, or error 61 ends
  // the run.
  if (model.layers[1].bottomDepth > 0.0) return;
  fail_older_format(
      in, 61,
      {heading(61), "", "Problem:  The depth of the bottom of the top soil layer is less than ",
       "          or equal to zero. This will cause the layering correction to ",
       "          p-y curves to generate incorrect p-y curves below the top layer.", "",
       "Solution: The top soil layer must extend from the ground surface to below ",
       "          the pile head.",
       "          The upper soil layer must be defined so that the vertical effective stress",
       "          at the pile head correctly generated with the correct vertical thickness."});
}

void read_soil_tables(InputContext& in, const SoilCounts& counts, InputFormat format) {
  // Each count is stored before its rows are read. A unit-weight row is a depth and a weight. A
  // strength row has depth, strength, friction angle and strain factor, plus an rqd value in the
  // previous format.
  SoilProfile& s = in.model.soilProfile;
  s.numUnitWeightPoints = counts.unitWeights;
  for (int k = 1; k <= counts.unitWeights; ++k) {
    const auto p = static_cast<size_t>(k);
    read_values(in, {ListItem::real(s.uwDepth[p]), ListItem::real(s.unitWeight[p])});
  }
  s.numPropertyPoints = counts.strengths;
  for (int k = 1; k <= counts.strengths; ++k) {
    const auto p = static_cast<size_t>(k);
    if (format == kPreviousFormat) {
      read_values(in, {ListItem::real(s.depth[p]), ListItem::real(s.strength[p]),
                       ListItem::real(s.frictionAngle[p]), ListItem::real(s.strainFactor[p]),
                       ListItem::real(s.rqd[p])});
    } else {
      read_values(in, {ListItem::real(s.depth[p]), ListItem::real(s.strength[p]),
                       ListItem::real(s.frictionAngle[p]), ListItem::real(s.strainFactor[p])});
    }
  }
}

void read_group_factors(InputContext& in, int count) {
  GroupActionFactors& factors = in.model.groupActionFactors;
  factors.count = count;
  // Multipliers are used exactly when at least one row is given.
  in.model.options.usePyModifiers = as_flag(count > 0);
  for (int k = 1; k <= count; ++k) {
    const auto r = static_cast<size_t>(k);
    read_values(in, {ListItem::real(factors.depth[r]), ListItem::real(factors.pMultiplier[r]),
                     ListItem::real(factors.yMultiplier[r])});
  }
}

void read_user_py_curves(InputContext& in, int count) {
  // Each curve is a row of depth and point count, then that many rows of y and p; the point count
  // is bounded before it is stored.
  SoilProfile& s = in.model.soilProfile;
  in.model.numUserPyCurves = count;
  for (int k = 1; k <= count; ++k) {
    UserPyCurve& curve = s.userPyCurve[static_cast<size_t>(k)];
    int32_t points = 0;
    read_values(in, {ListItem::real(curve.depth), ListItem::integer(points)});
    check_count(in, points,
                {fmt::format("points of user-input p-y curve {}", k), kMaxUserPyPoints,
                 kErrorTooManyUserPyPoints});
    curve.numPoints = points;
    for (int j = 1; j <= points; ++j) {
      read_values(in, {ListItem::real(curve.y[static_cast<size_t>(j)]),
                       ListItem::real(curve.p[static_cast<size_t>(j)])});
    }
  }
}

void read_distributed_load_and_loading_type(InputContext& in) {
  AnalysisOptions& options = in.model.options;
  DistributedLoad& table = in.model.distributedLoad;
  int32_t count = 0;
  int32_t loadingFlag = 0;
  // One row gives the distributed point count, the loading flag and the cycle count; the cycle
  // count is stored whatever the flag says.
  read_values(in, {ListItem::integer(count), ListItem::integer(loadingFlag),
                   ListItem::real(options.numCycles)});
  // A flag of 0 means cyclic loading; any other value means static.
  options.cyclicLoading = as_flag(loadingFlag == 0);
  // A negative count is checked as 0, and any count under 1 replaces the whole table with an empty
  // one.
  check_count(in, std::max(count, 0),
              {"distributed load points", kMaxDistributedPoints, kErrorTooManyDistributedPoints});
  if (count < 1) {
    table = DistributedLoad{};
    return;
  }
  table.numPoints = count;
  for (int k = 1; k <= count; ++k) {
    const auto p = static_cast<size_t>(k);
    read_values(in, {ListItem::real(table.depth[p]), ListItem::real(table.intensity[p])});
  }
}

void read_loads(InputContext& in) {
  // Load rows here carry no row number and no length code; each load takes the
  // deflection-versus-length choice of the options record.
  AnalysisModel& model = in.model;
  model.numLoads = read_count(in, {"pile-head load cases", kMaxLoads, kErrorTooManyLoads});
  for (int i = 1; i <= model.numLoads; ++i) {
    PileHeadLoad& load = model.loads[static_cast<size_t>(i)];
    read_values(in, {ListItem::integer(load.loadType), ListItem::real(load.condition1),
                     ListItem::real(load.condition2), ListItem::real(load.axialThrust)});
    load.computeDeflectionVsLength = model.options.computeDeflectionVsLength;
    if (load.loadType >= kShearAndMoment && load.loadType <= kDeflectionAndSlope) continue;
    fail_unknown_code(in,
                      fmt::format("The pile-head load type of load case {} is {}, which is not a "
                                  "defined load type.",
                                  i, load.loadType),
                      "Use a load type of 1 to 5.");
  }
}

void read_tip_shear(InputContext& in) {
  TipShearCurve& curve = in.model.tipShear;
  curve.count = read_count(in, {"tip shear points", kMaxTipShearPoints, kErrorTableTooLong});
  // Tip shear is used exactly when the curve has points.
  in.model.options.useTipShear = as_flag(curve.count > 0);
  for (int k = 1; k <= curve.count; ++k) {
    const auto p = static_cast<size_t>(k);
    read_values(in, {ListItem::real(curve.displacement[p]), ListItem::real(curve.shearForce[p])});
  }
}

void read_output_control(InputContext& in) {
  AnalysisOptions& options = in.model.options;
  int32_t summaryFlag = 0;
  int32_t printCurves = 0;
  // One row gives the printing increment, the summary flag and the request for p-y curves; a
  // summary flag of 0 means summary only.
  read_values(in, {ListItem::integer(options.printingIncrement), ListItem::integer(summaryFlag),
                   ListItem::integer(printCurves)});
  options.printSummaryOnly = as_flag(summaryFlag == 0);
  options.printPyCurves = as_flag(printCurves > 0);
  // A printPyCurvesCount of 1 marks the request that derive_and_check reads as
  // printedDepthsRequested; it then keeps the depths read here.
  options.printPyCurvesCount = printCurves > 0 ? 1 : 0;
  // Without the request, no count or depth rows follow.
  if (printCurves <= 0) return;
  PyOutputDepths& depths = in.model.pyOutputDepths;
  depths.count =
      read_count(in, {"depths of printed p-y curves", kMaxPyOutputDepths, kErrorTableTooLong});
  for (int k = 1; k <= depths.count; ++k) {
    read_values(in, {ListItem::real(depths.depth[static_cast<size_t>(k)])});
  }
}

void check_tolerance(InputContext& in, double tolerance) {
  // Only US customary and SI units are checked, and the bounds are inclusive, so a tolerance equal
  // to a bound passes. Example: 0.002 in is over 0.001 in and gives error 66.
  const int32_t units = in.model.options.unitSystem;
  const std::string_view usAdvice =
      "The recommended value for convergence tolerance is 0.00001 inches.";
  const std::string_view siAdvice =
      "The recommended value for convergence tolerance is 2.54E-7 meters.";
  if (units == kUsCustomary && tolerance < kMinToleranceInches) {
    fail_older_format(
        in, 65,
        {heading(65), "",
         "Input value of convergence tolerance is too small (less than 1E-10 inches).", usAdvice,
         ""});
  }
  if (units == kUsCustomary && tolerance > kMaxToleranceInches) {
    fail_older_format(
        in, 66,
        {heading(66), "",
         "Input value of convergence tolerance is too large (more than 0.001 inches). ", usAdvice,
         ""});
  }
  if (units == kSi && tolerance < kMinToleranceMeters) {
    fail_older_format(
        in, 67,
        {heading(67), "",
         "Input value of convergence tolerance is too small (less than 2.5E-12 meters). ", siAdvice,
         ""});
  }
  if (units == kSi && tolerance > kMaxToleranceMeters) {
    fail_older_format(
        in, 68,
        {heading(68), "",
         "Input value of convergence tolerance too large (more than 2.54E-5 meters). ", siAdvice,
         ""});
  }
}

void read_solution_control(InputContext& in) {
  AnalysisOptions& options = in.model.options;
  read_values(
      in, {ListItem::integer(options.maxIterations), ListItem::real(options.convergenceTolerance),
           ListItem::real(options.maxAllowableDeflection)});
  // 40 and 1000 themselves pass.
  if (options.maxIterations < kMinOlderIterations || options.maxIterations > kMaxOlderIterations) {
    fail_older_format(
        in, 64,
        {heading(64), "", "Input value for iteration limit is outside the range of 40 to 1000.",
         "The number of iterations must be between 40 and 1000.", ""});
  }
  check_tolerance(in, options.convergenceTolerance);
  // The deflection limit is compared with the first profile width, which
  // build_sections_from_profile has set by now. Example: a width of 24 needs a limit of at least
  // 2.4.
  if (in.model.pileProfile.width[1] / 10.0 > options.maxAllowableDeflection) {
    fail_older_format(
        in, 69,
        {heading(69), "",
         "Input value of excessive deflection limit is less than 10 percent of the pile diameter.",
         "The recommended value for convergence tolerance is 10 times the pile diameter.", ""});
  }
}

void check_soil_movement_count(InputContext& in, int32_t count, int32_t minimum) {
  // The minimum is 2 when soil movements are used and 0 when they are not; the maximum is 50
  // either way.
  if (count >= minimum && count <= kMaxOlderSoilMovementPoints) return;
  fail_older_format(
      in, 53,
      {heading(53), "", "Number of lines of soil movement data = " + default_integer(count),
       "The number of lines of soil movement data cannot exceed 50", ""});
}

// Previous format: the block is there only when the options record asked for soil movements.
// Oldest format: the block is always there, with its own switch; points may be listed while
// the switch is off, and are then read and not used.
void read_soil_movements(InputContext& in, InputFormat format) {
  AnalysisOptions& options = in.model.options;
  SoilMovementProfile& table = in.model.soilMovement;
  int32_t count = 0;
  if (format == kPreviousFormat) {
    // In the previous format the switch came from the options record; without it the block is
    // absent and nothing is read.
    if (!is_set(options.useSoilMovement)) return;
    count = read_integer_row(in);
  } else {
    int32_t flag = 0;
    read_values(in, {ListItem::integer(count), ListItem::integer(flag)});
    // The oldest format's own flag replaces the options value, which the headerless options record
    // leaves off.
    options.useSoilMovement = as_flag(flag > 0);
  }
  check_soil_movement_count(in, count, is_set(options.useSoilMovement) ? 2 : 0);
  for (int k = 1; k <= count; ++k) {
    const auto p = static_cast<size_t>(k);
    read_values(in, {ListItem::real(table.depth[p]), ListItem::real(table.movement[p])});
  }
  // Points read while the switch is off are dropped by a count of 0: a count of 3 with flag 0
  // reads three rows and stores none.
  table.count = is_set(options.useSoilMovement) ? count : 0;
}

}  // namespace

void fail_older_format(InputContext& in, int number,
                       std::initializer_list<std::string_view> lines) {
  // The same lines go to the message file's error text first and then to the report; the run then
  // fails with the number.
  for (const ErrorText& file : {in.message_errors(), in.report()}) {
    for (const std::string_view line : lines) file.line(line);
  }
  in.fail(number);
}

void read_older_options(InputContext& in, InputFormat format) {
  AnalysisOptions& options = in.model.options;
  int32_t deflectionVsLength = 0;
  int32_t soilMovement = 0;
  // Only the previous format has the fifth field. In the headerless format soilMovement stays 0,
  // so soil movement starts off until read_soil_movements reads its own switch.
  if (format == kPreviousFormat) {
    read_values(in, {ListItem::integer(options.unitSystem), ListItem::integer(options.analysisKind),
                     ListItem::integer(in.olderFormatOption), ListItem::integer(deflectionVsLength),
                     ListItem::integer(soilMovement)});
  } else {
    read_values(in,
                {ListItem::integer(options.unitSystem), ListItem::integer(options.analysisKind),
                 ListItem::integer(in.olderFormatOption), ListItem::integer(deflectionVsLength)});
  }
  // Any nonzero code turns deflection versus length on.
  options.computeDeflectionVsLength = as_flag(deflectionVsLength != 0);
  options.useSoilMovement = as_flag(soilMovement > 0);
  // The older formats never ask for the stiffness matrix.
  options.computeStiffnessMatrix = kFalse;
  // The unit system is checked before the analysis kind, so a row bad in both reports the unit
  // system.
  check_unit_system(in, options.unitSystem);
  check_analysis_kind(in, options.analysisKind, format);
}

void read_lateral_blocks(InputContext& in, InputFormat format) {
  // Reads the shared records in file order. Sections are built right after the profile because
  // check_liquefied_sand_width in read_layers and the deflection-limit check in
  // read_solution_control read their widths. Soil movements come last, after the solution control
  // row.
  read_pile_record(in);
  ProfilePoints points{};
  const int profilePoints = in.model.pileProfile.numPoints;
  read_profile_points(in, points, profilePoints);
  build_sections_from_profile(in, points, profilePoints);
  const SoilCounts counts = read_soil_counts(in, format);
  read_layers(in, counts.layers, format);
  read_soil_tables(in, counts, format);
  read_group_factors(in, counts.groupRows);
  read_user_py_curves(in, counts.userCurves);
  read_distributed_load_and_loading_type(in);
  read_loads(in);
  read_tip_shear(in);
  read_output_control(in);
  read_solution_control(in);
  read_soil_movements(in, format);
}

}  // namespace korva
