/*
 * Derives the values that the whole model implies and checks rules that only the whole model can
 * show, then lets the input listing write each finding at its own place. derive_and_check runs
 * once on a filled model. It makes the layers contiguous and replaces a non-positive tolerance,
 * then runs the checks in listing order, collecting warnings and stopping at the first error,
 * which becomes the last finding. raise_findings is then called at each EchoPlace, and for each
 * layer, while the listing is written. It writes the matching findings' texts to both files,
 * counts their warnings and ends the run on an error. The ModelCheck returned is the only state
 * the two share.
 */
#include "input/model_checks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "diagnostics/diagnostics.hpp"
#include "report/fields.hpp"
#include "report/unit_labels.hpp"

namespace korva {

namespace {

// Convergence tolerances that replace a non-positive input value (single-precision constants).
constexpr double kDefaultToleranceInches = static_cast<double>(1.0e-6F);
// The inch default times 0.0254 m per inch: 1.0e-6 in is 2.54e-8 m.
constexpr double kDefaultToleranceMeters = static_cast<double>(2.54e-8F);

// Recorded negated in warningCode, as -354.
constexpr int kLiquefiedSandDepthWarning = 354;
// 6 m in feet, as the single-precision inch value 236.22047 divided by 12.
constexpr double kLiquefiedSandLimitFeet = 236.22047424316406 / 12.0;
constexpr double kLiquefiedSandLimitMeters = 6.0;
// SI lower bound of effective unit weight; it is compared with <=, so a weight of exactly this
// value warns.
constexpr double kSiLowestUnitWeight = static_cast<double>(3.15F);

using Lines = std::vector<std::string>;

// Heading of an input error in this file's texts, for example with 27 in place of the number.
std::string heading(int number) {
  return fmt::format("**** Input Data Error No. {} ****", number);
}

// An error whose text is the same in both files.
ModelFinding error_finding(EchoPlace place, int number, Lines lines, bool messageFirst = true) {
  // With messageFirst false, the report's copy is written before the message file's when
  // raise_findings writes them.
  return {.place = place,
          .error = number,
          .messageFirst = messageFirst,
          .reportLines = lines,
          .messageLines = lines};
}

// Each layer starts where the one above ends, and the first at the ground surface.
void make_layers_contiguous(AnalysisModel& model) {
  // Clamped so that a negative or oversized layer count never indexes outside the store.
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  for (int i = 2; i <= layers; ++i) {
    // Layer i's top comes from layer i-1's bottom, which the loop never changes. Example: bottoms
    // 5, 12 and 20 with the ground at 2 give tops 2, 5 and 12.
    model.layers[static_cast<size_t>(i)].topDepth =
        model.layers[static_cast<size_t>(i - 1)].bottomDepth;
  }
  // Set even when there are no layers, so entry 1 always takes the ground surface depth.
  model.layers[1].topDepth = model.groundSurfaceDepth;
}

void reset_tolerance(AnalysisOptions& o, ModelCheck& check) {
  // Kept before any replacement, so the listing can show the value the input gave.
  check.specifiedTolerance = o.convergenceTolerance;
  if (o.convergenceTolerance > 0.0) return;
  // Any unit system other than US customary, general units included, takes the meter default.
  o.convergenceTolerance =
      o.unitSystem == kUsCustomary ? kDefaultToleranceInches : kDefaultToleranceMeters;
  check.toleranceReset = true;
}

std::optional<ModelFinding> check_widths(const PileProfile& profile) {
  const int points = std::clamp(profile.numPoints, 0, kMaxPileProfilePoints);
  for (int p = 1; p <= points; ++p) {
    // A zero or negative width at any point from 1 to the clamped count is error 27; the first
    // such point stops the scan, and its finding is written report first.
    if (profile.width[static_cast<size_t>(p)] > 0.0) continue;
    return error_finding(
        EchoPlace::kPileSections, 27,
        {"", heading(27), "", "Problem:  Zero values for one of the following values were ",
         "entered for one or more values of pile diameter.", "",
         "Solution:  NONE of these values may be zero.  Correct the ",
         "pile property data in your input data.", ""},
        false);
  }
  return std::nullopt;
}

void warn_deep_liquefied_sand(const AnalysisModel& model, ModelCheck& check) {
  const int units = model.options.unitSystem;
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = model.layers[static_cast<size_t>(i)];
    if (layer.typeIndex != kLiquefiedSand) continue;
    // The depth of the layer bottom is measured from the ground surface, not from the pile head.
    const double below = layer.bottomDepth - model.groundSurfaceDepth;
    // General units match neither case, so a liquefied sand layer is never warned of in them.
    const bool deep = (units == kUsCustomary && below > kLiquefiedSandLimitFeet) ||
                      (units == kSi && below > kLiquefiedSandLimitMeters);
    if (!deep) continue;
    // One finding per deep layer, placed in that layer's block of the listing by its layer number.
    // Its error stays 0, so it never ends the run.
    check.findings.push_back(
        {.place = EchoPlace::kLayer,
         .layer = i,
         .warningCode = -kLiquefiedSandDepthWarning,
         .reportLines = {
             "Warning : The depth of this layer is deeper than the recommended depth limit ",
             "for using the p-y criteria for liquefied sand.",
             "Please consult the Korva Technical Manual for additional background ",
             "information regarding limitations on the use of the liquefied sand criteria.", ""}});
  }
}

void warn_unit_weights(const AnalysisModel& model, ModelCheck& check) {
  const SoilProfile& s = model.soilProfile;
  const int points = std::clamp(s.numUnitWeightPoints, 0, kMaxProfilePoints);
  if (points < 1) return;
  // The lowest and highest weights over all points decide, and one value out of range is enough to
  // warn. Example: SI weights 2.0 and 18.0 give a low of 2.0, which is at or under 3.15, so the
  // warning is made.
  double low = s.unitWeight[1];
  double high = s.unitWeight[1];
  for (int p = 2; p <= points; ++p) {
    low = std::min(low, s.unitWeight[static_cast<size_t>(p)]);
    high = std::max(high, s.unitWeight[static_cast<size_t>(p)]);
  }
  const int units = model.options.unitSystem;
  // warningCode stays 0 in every branch, so this finding writes its text and counts no warning.
  ModelFinding finding{.place = EchoPlace::kUnitWeights};
  // The bounds are compared inclusively: a weight of exactly 20 or 140 warns.
  if (units == kUsCustomary && (low <= 20.0 || high >= 140.0)) {
    finding.messageLines = {"",
                            "**** Warning - Possible Input Data Error ****",
                            "",
                            "Values entered for effective unit weights of soil were outside",
                            "the limits of 0.011574 pci (20 pcf) or 0.0810019 pci (140 pcf)",
                            "This data may be erroneous.  Please check your data.",
                            ""};
    finding.reportLines = finding.messageLines;
  } else if (units == kSi && (low <= kSiLowestUnitWeight || high >= 22.0)) {
    // The SI report and message texts share this head and differ only in their closing sentence.
    const Lines head = {"", "**** Warning - Possible Input Data Error ****", "",
                        "Values entered for effective unit weights of soil were outside",
                        "the limits of 3.15 kN/m3 or 22 kN/m3."};
    finding.messageLines = head;
    finding.messageLines.push_back("The input data may be erroneous. Please check your data.");
    finding.messageLines.emplace_back();
    finding.reportLines = head;
    finding.reportLines.push_back(
        "The input data for effective unit weight may be erroneous. Please check your data.");
    finding.reportLines.emplace_back();
  } else if (units != kUsCustomary && units != kSi) {
    finding.messageLines = {"",
                            "**** Warning ****",
                            "",
                            "Values of effective unit weight cannot be checked because ",
                            "general units have been selected.",
                            ""};
    finding.reportLines = finding.messageLines;
  } else {
    // Weights within range in US or SI units give no finding.
    return;
  }
  check.findings.push_back(std::move(finding));
}

std::optional<ModelFinding> check_cycles(const AnalysisOptions& o) {
  // Only cyclic loading is checked, over 2 to 5000 cycles inclusive; static loading passes
  // whatever the cycle count.
  if (!is_set(o.cyclicLoading) || (o.numCycles >= 2.0 && o.numCycles <= 5000.0)) {
    return std::nullopt;
  }
  return error_finding(
      EchoPlace::kLoadingType, 28,
      {"", "", heading(28), "",
       "Problem:  Cyclic loading type was specified and the number of cycles of loading",
       "are outside the valid range of 2 to 5,000.", "",
       "Solution:  Either correct the number of cycles of loading to be within 2 to 5,000",
       "or specify static loading."});
}

// The first point at (0, 0) and the displacements increasing from it.
std::optional<ModelFinding> check_tip_shear(const TipShearCurve& t) {
  const int count = std::clamp(t.count, 0, kMaxTipShearPoints);
  for (int k = 1; k <= count; ++k) {
    const auto p = static_cast<size_t>(k);
    // Point 1 must have zero displacement, and each later point must exceed the one before; the
    // negated comparison also flags NaN. Example: 0, 0.1, 0.1 fails at point 3. A count of zero
    // checks nothing.
    const bool bad =
        k == 1 ? t.displacement[p] != 0.0 : !(t.displacement[p] > t.displacement[p - 1]);
    if (!bad) continue;
    return error_finding(
        EchoPlace::kTipShear, 50,
        {heading(50), "",
         fmt::format("Problem:   The input data for shear resistance at the pile tip "
                     "appears to be in error at point {}.",
                     default_integer(k)),
         "",
         "Solution:  Check that the first point is (0,0) and that the x-values sucessively "
         "increase in deflection and magnitude."});
  }
  return std::nullopt;
}

ModelFinding printed_depth_error(const AnalysisModel& model, int number, int point, double depth) {
  // Error 29 is a depth above the ground surface. Any other number gives error 30, below the pile
  // tip, whose text names the point and its depth.
  if (number == 29) {
    return error_finding(
        EchoPlace::kPrintedDepths, 29,
        {heading(29), "",
         "Problem:  A depth above the ground surface was specified for the printing",
         "of a p-y curve.", "",
         "Solution:  Specify a depth between the ground surface and pile tip.", ""});
  }
  // The depth is shown in the deflection unit its label names (inches, not feet).
  const int units = model.options.unitSystem;
  // Example: a depth of 50 in US units is shown as 600.00, followed by the deflection label.
  const double shown = units == kUsCustomary ? depth * 12.0 : depth;
  return error_finding(
      EchoPlace::kPrintedDepths, 30,
      {heading(30), "", "Problem:  Printing of a p-y curve was specified below the pile tip.", "",
       "Solution:  Specify printing depths only for depths above the pile tip.", "",
       fmt::format("Input Point {} at {} {} was not printed because it is below the pile tip.",
                   default_integer(point), fixed_field(shown, 7, 2),
                   trim_right(select_unit_labels(units).deflection))});
}

// Keeps the depths given, up to the first one outside the pile in its soil.
std::optional<ModelFinding> derive_printed_depths(AnalysisModel& model, ModelCheck& check) {
  AnalysisOptions& o = model.options;
  // Without the request, the depths stay as read and printPyCurvesCount is not touched.
  if (!check.printedDepthsRequested) return std::nullopt;
  PyOutputDepths& list = model.pyOutputDepths;
  const int given = std::clamp(list.count, 0, kMaxPyOutputDepths);
  // The count and the request are cleared, then rebuilt as depths pass. The copy is made in place,
  // since the kept index never runs ahead of k.
  list.count = 0;
  o.printPyCurvesCount = 0;
  for (int k = 1; k <= given; ++k) {
    const double d = list.depth[static_cast<size_t>(k)];
    // Below the tip is checked before above the ground. The first failing depth stops the pass and
    // leaves the depths accepted before it. Example: pile length 40 with depths 5, 10 and 45 keeps
    // two and gives error 30 at point 3.
    if (d > model.pileLength) return printed_depth_error(model, 30, k, d);
    // A negative depth is also error 29, even when the ground surface lies above the pile head.
    if (d < model.groundSurfaceDepth || d < 0.0) return printed_depth_error(model, 29, k, d);
    list.depth[static_cast<size_t>(++list.count)] = d;
    // Set to 1 only once a depth is kept, so a list with no valid depth drops the request.
    o.printPyCurvesCount = 1;
  }
  return std::nullopt;
}

ModelFinding listing_error(int number, Lines lines, int leadingBlanks = 0) {
  // The heading and a blank go in first, then the leading blanks in front of them: with
  // leadingBlanks 2 the lines begin blank, blank, heading, blank.
  lines.insert(lines.begin(), {heading(number), ""});
  lines.insert(lines.begin(), static_cast<size_t>(leadingBlanks), "");
  return error_finding(EchoPlace::kListingEnd, number, std::move(lines));
}

// The pile in its soil: profile points, soil profile against the pile, unit weights and group
// factors against the ground surface. A bending stiffness analysis alone has no pile in soil
// (the older formats give it neither profile nor layers), so these checks do not apply to it.
std::optional<ModelFinding> check_pile_in_soil(const AnalysisModel& model) {
  if (model.options.analysisKind == kBendingStiffnessOnly) return std::nullopt;
  const int points = model.pileProfile.numPoints;
  // This count is not clamped; it is only compared and printed.
  if (points < 2 || points > 40) {
    return listing_error(17,
                         {"The number of points to define the pile properties ",
                          "is 2 to 40, not the input value of " + integer_field(points, 10), ""},
                         2);
  }
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  // With no layers the bottom is 0, so any positive pile length gives error 18.
  const double bottom = layers > 0 ? model.layers[static_cast<size_t>(layers)].bottomDepth : 0.0;
  if (model.pileLength > bottom) {
    return listing_error(
        18, {"Problem: The depth at the bottom of the lowermost soil layer is " +
                 exponent_field(bottom, 12, 4),
             "         This depth is higher than the tip of the pile at " +
                 exponent_field(model.pileLength, 12, 4) + ".",
             "Solution: Increase the depth of the soil profile or shorten the pile length."});
  }
  const double firstWeight = model.soilProfile.uwDepth[1];
  const double ground = model.groundSurfaceDepth;
  // A first unit-weight depth below the ground is error 19; the next check then catches only a
  // first depth above the ground, as error 20.
  if (firstWeight > ground) {
    return listing_error(
        19, {"The depth of the first point of the data for effective unit",
             "is located at " + fixed_field(firstWeight, 12, 4) + " below the top of the pile.",
             "The ground surface is located at " + fixed_field(ground, 12, 4) + ".",
             "The first point for the effective unit weight should be located",
             "at the same elevation as the ground surface."});
  }
  if (firstWeight != ground) {
    return listing_error(
        20, {"Problem:  The first depth of the soil profile is located at " +
                 fixed_field(firstWeight, 12, 4),
             "          below the top of the pile.",
             "          The ground surface is elevation is " + fixed_field(ground, 12, 4) + ".",
             "Solution: Correct the input data so that the first depth of ",
             "the soil profile data is be located at the same elevation as the ground surface."});
  }
  const GroupActionFactors& group = model.groupActionFactors;
  // Only a first multiplier depth above the ground is refused (error 21); one below the ground
  // passes, and no rows means no check.
  if (group.count > 0 && ground > group.depth[1]) {
    return listing_error(
        21, {"Problem:  The depth for the first data for p-multipliers is ",
             "          located at " + exponent_field(group.depth[1], 12, 4) +
                 " below the top of the pile.          The ground surface is located at " +
                 exponent_field(ground, 12, 4) + ".",
             "Solution:  Correct the input data so that the first depth for",
             "the p-multiplier data is the same as the elevation as the ", "ground surface."});
  }
  return std::nullopt;
}

std::optional<ModelFinding> check_cycles_at_end(const AnalysisOptions& o) {
  // Static loading, or at least 2 cycles, passes.
  if (!is_set(o.cyclicLoading) || o.numCycles >= 2.0) return std::nullopt;
  ModelFinding finding =
      listing_error(22, {"Loading was specified as cyclic, but the number of cycles of ",
                         "loading was specified as " + exponent_field(o.numCycles, 12, 4) +
                             " (must be 2 or greater)."});
  // Placed at kListingDone rather than kListingEnd, so its text follows the message that the
  // listing is complete.
  finding.place = EchoPlace::kListingDone;
  return finding;
}

// Adds `error` to the findings; true when there was one, and the pass stops.
bool stops(ModelCheck& check, std::optional<ModelFinding> error) {
  if (!error) return false;
  check.findings.push_back(std::move(*error));
  return true;
}

// With message true each line goes to the message file, with false to the report.
void write_lines(const std::vector<std::string>& lines, bool message, Diagnostics& diagnostics) {
  for (const std::string& line : lines) {
    if (message) {
      diagnostics.message_line(line);
    } else {
      diagnostics.report_line(line);
    }
  }
}

}  // namespace

// The steps run in the order in which the listing shows what they find.
ModelCheck derive_and_check(AnalysisModel& model) {
  ModelCheck check;
  // Taken before derive_printed_depths clears printPyCurvesCount, because that step reads this
  // flag to know whether to act.
  check.printedDepthsRequested = model.options.printPyCurvesCount == 1;
  // The derivations run first, so they hold even when a later check stops the pass.
  make_layers_contiguous(model);
  reset_tolerance(model.options, check);
  if (stops(check, check_widths(model.pileProfile))) return check;
  // Warnings do not stop the pass; they are collected and the checks go on.
  warn_deep_liquefied_sand(model, check);
  warn_unit_weights(model, check);
  if (stops(check, check_cycles(model.options))) return check;
  if (stops(check, check_tip_shear(model.tipShear))) return check;
  if (stops(check, derive_printed_depths(model, check))) return check;
  if (stops(check, check_pile_in_soil(model))) return check;
  // The result of the last check needs no test, since nothing follows it.
  stops(check, check_cycles_at_end(model.options));
  return check;
}

// Only findings at this place and this layer are written; findings outside layer blocks carry
// layer 0, which matches the default. With messageFirst true, the message lines go out first, then
// the report lines.
void raise_findings(const ModelCheck& check, EchoPlace place, Diagnostics& diagnostics, int layer) {
  for (const ModelFinding& finding : check.findings) {
    if (finding.place != place || finding.layer != layer) continue;
    write_lines(finding.messageFirst ? finding.messageLines : finding.reportLines,
                finding.messageFirst, diagnostics);
    write_lines(finding.messageFirst ? finding.reportLines : finding.messageLines,
                !finding.messageFirst, diagnostics);
    // For each finding, its text comes first, then its warning is counted, and last an error ends
    // the run.
    if (finding.warningCode != 0) diagnostics.record_warning(finding.warningCode);
    if (finding.error != 0) diagnostics.fail_input(finding.error);
  }
}

}  // namespace korva
