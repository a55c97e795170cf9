// The soil part of the input listing: one block per layer (with the findings about the layer),
// the effective unit weights (with the findings about them), the summary of soil properties and
// the user-input p-y curves.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "input/echo_lines.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"

namespace korva {

namespace {

// Short criterion names for the summary table, indexed by layer type 1 to 16. Entry 0 is the blank
// fallback for any other type.
constexpr std::array<std::string_view, 17> kLongNames = {"",
                                                         "Soft Clay",
                                                         "Stiff Clay with Free Water",
                                                         "Stiff Clay w/o Free Water",
                                                         "Stiff Clay w/o Free Water, using k",
                                                         "Sand (Reese, et al.)",
                                                         "API Sand",
                                                         "Liquefied Sand",
                                                         "Weak Rock",
                                                         "Vuggy Limestone",
                                                         "Piedmont Residual",
                                                         "Cemented Silt",
                                                         "Loess",
                                                         "Elastic Subgrade",
                                                         "User Input p-y Curves",
                                                         "Soft Clay with user-defined J",
                                                         "Hard Rock"};

// Criterion sentences for the "Layer i is" line. Types 16 and 17 map to blank texts, so such
// layers print "Layer i is " with nothing after it.
constexpr std::array<std::string_view, 18> kCriterionTexts = {
    "",
    "soft clay, p-y criteria by Matlock, 1970",
    "stiff clay with water-induced erosion",
    "stiff clay without free water",
    "stiff clay without free water using initial selected k, 2004",
    "sand, p-y criteria by Reese et al., 1974",
    "sand, p-y criteria by API RP-2A, 1987",
    "liquefiable sand, by Rollins et al., 2004",
    "weak rock, p-y criteria by Reese, 1997",
    "strong rock (vuggy limestone)",
    "Piedmont residual soil",
    "cemented silt with cohesion and friction",
    "loess silt",
    "modelled using an elastic subgrade modulus",
    "modelled using user-specified p-y curves",
    "soft clay with user-defined J, p-y criteria by Matlock, 1970",
    "",
    ""};

// Names are padded to 34 characters so the depth column of the summary starts at the same place in
// every row.
std::string long_name(int type) {
  const size_t k = type >= 1 && type <= 16 ? static_cast<size_t>(type) : 0;
  return padded(kLongNames[k], 34);
}

void k_lines(const InputEcho& echo, const SoilLayer& layer) {
  TextFile& report = echo.report;
  // Both subgrade moduli at or below 1e-10 count as not given, so a note replaces the values; if
  // either modulus is above that, both are printed.
  if (layer.kTop <= 1.0e-10 && layer.kBottom <= 1.0e-10) {
    report.line("NOTE:  Internal default values for p-y subgrade modulus will be computed for");
    report.line("the above soil layer.");
    report.line();
    return;
  }
  // The unit is fixed by the unit system rather than taken from the labels: kN/m3 for SI, pci
  // otherwise.
  const std::string_view unit = echo.model.options.unitSystem == kSi ? "kN/m3" : "pci";
  echo_value(report, "p-y subgrade modulus k for top of soil layer", fixed_field(layer.kTop, 12, 3),
             unit);
  echo_value(report, "p-y subgrade modulus k for bottom of soil layer",
             fixed_field(layer.kBottom, 12, 3), unit);
  report.line();
}

// Lists the field test of a Piedmont layer. The test type is read at the layer's top index only,
// and both the top and bottom values come from that test's array. An unknown test code prints
// nothing.
void piedmont_lines(const InputEcho& echo, size_t top, size_t bottom) {
  const SoilProfile& s = echo.model.soilProfile;
  const std::string stress(trim_right(echo.labels.stress));
  // A generic lambda, so any of the indexable profile arrays can be passed; values print with one
  // decimal.
  auto pair = [&](std::string_view what, const auto& values, const std::string& unit) {
    echo_value(echo.report, std::string(what) + " at top of layer", fixed_field(values[top], 12, 1),
               unit);
    echo_value(echo.report, std::string(what) + " at bottom of layer",
               fixed_field(values[bottom], 12, 1), unit);
  };
  switch (s.fieldTest[top]) {
    case kSpt:
      echo.report.line("The type of field test is the Standard Penetration Test (SPT)");
      pair("N60", s.sptBlowCount, "blows/" + std::string(trim_right(echo.labels.depth)));
      break;
    case kCpt:
      echo.report.line("The type of field test is the Cone Penetration Test (CPT)");
      pair("Cone tip resistance", s.qc, stress);
      break;
    case kDmt:
      echo.report.line("The type of field test is the Dilatometer Test (DMT)");
      pair("Dilatometer modulus", s.dilatometerModulus, stress);
      break;
    case kPmt:
      echo.report.line("The type of field test is the Pressuremeter Test (PMT)");
      pair("Pressuremeter modulus", s.pressuremeterModulus, stress);
      break;
    default:
      break;
  }
}

// Writes one layer's block: the criterion sentence, the top and bottom depths, then the lines its
// type needs.
void write_layer_block(const InputEcho& echo, int i) {
  TextFile& report = echo.report;
  const SoilLayer& layer = echo.model.layers[static_cast<size_t>(i)];
  const SoilProfile& s = echo.model.soilProfile;
  // Depth-wise soil data sit two entries per layer in the profile arrays, 2i-1 for the top and 2i
  // for the bottom, so layer 3 reads entries 5 and 6.
  const auto top = static_cast<size_t>(2 * i - 1);
  const auto bottom = static_cast<size_t>(2 * i);
  const int type = layer.typeIndex;
  // Types outside 1 to 17 fall back to entry 0, a blank criterion text.
  const size_t t = type >= 1 && type <= 17 ? static_cast<size_t>(type) : 0;
  report.line(fmt::format("Layer {} is {}", default_integer(i), kCriterionTexts[t]));
  report.line();
  const std::string depth(trim_right(echo.labels.depth));
  echo_value(report, "Distance from top of pile to top of layer",
             fixed_field(layer.topDepth, 12, 3), depth);
  echo_value(report, "Distance from top of pile to bottom of layer",
             fixed_field(layer.bottomDepth, 12, 3), depth);
  // For these types, k_lines follows later in the default branch, so the blank line after the
  // depths is left out; every other type gets it here.
  const bool kFollows = type == kStiffClayWithWater || type == kStiffClayWithoutWaterK ||
                        type == kSandReese || type == kApiSand || type == kCementedSilt;
  if (!kFollows) report.line();
  const std::string stress(trim_right(echo.labels.stress));
  switch (type) {
    case kSoftClayJ:
      echo_value(report, "p-y J factor for top of soil layer", fixed_field(s.jFactor[top], 12, 3));
      echo_value(report, "p-y J factor for bottom of layer", fixed_field(s.jFactor[bottom], 12, 3));
      report.line();
      break;
    case kLiquefiedSand:
      // Liquefied sand prints no values of its own; its findings for layer i are raised at this
      // point instead.
      raise_findings(echo.check, EchoPlace::kLayer, echo.diagnostics, i);
      break;
    case kWeakRock:
      // Weak rock reuses kTop and kBottom as the initial rock modulus, with the same 1e-10
      // threshold for "not given", and prints them in exponent form with the stress unit.
      if (layer.kTop <= 1.0e-10 && layer.kBottom <= 1.0e-10) {
        report.line("NOTE:  Internal default values for initial modulus will be computed for");
        report.line("the above rock layer.");
      } else {
        echo_value(report, "Initial modulus of rock at top of layer",
                   exponent_field(layer.kTop, 12, 4), stress);
        echo_value(report, "Initial modulus of rock at bottom of layer",
                   exponent_field(layer.kBottom, 12, 4), stress);
      }
      break;
    case kLoess:
      echo_value(report, "Cone tip resistance at top of layer", fixed_field(s.qc[top], 12, 1),
                 stress);
      echo_value(report, "Cone tip resistance at bottom of layer", fixed_field(s.qc[bottom], 12, 1),
                 stress);
      break;
    case kPiedmont:
      piedmont_lines(echo, top, bottom);
      break;
    case kElasticSubgrade:
      echo_value(report, "Elastic subgrade at top of layer",
                 fixed_field(s.subgradeModulus[top], 12, 3));
      echo_value(report, "Elastic subgrade at bottom of layer",
                 fixed_field(s.subgradeModulus[bottom], 12, 3));
      break;
    default:
      // Only the types listed in kFollows reach k_lines. Soft clay, stiff clay without free water
      // and the remaining types end after the blank line.
      if (kFollows) k_lines(echo, layer);
      break;
  }
}

// Lists all layer blocks, then how far the lowest layer reaches below the pile tip.
void write_layers(const InputEcho& echo) {
  TextFile& report = echo.report;
  const AnalysisModel& model = echo.model;
  echo_banner(report, 2, 23, "Soil and Rock Layering Information");
  report.line(fmt::format("The soil profile is modelled using {} layers",
                          default_integer(model.numLayers)));
  report.line();
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) write_layer_block(echo, i);
  // With no layers, the last bottom depth is 0, so the extension prints as minus the pile length.
  const double last = layers > 0 ? model.layers[static_cast<size_t>(layers)].bottomDepth : 0.0;
  report.line();
  // The extension is the last layer's bottom depth minus the pile length; for example, 65.0 and
  // 60.0 give 5.00. A negative value means the layers stop above the tip.
  report.line("(Depth of lowest layer extends " + fixed_field(last - model.pileLength, 7, 2) + " " +
              std::string(trim_right(echo.labels.depth)) + " below pile tip)");
  report.line();
}

// Lists effective unit weight against depth. This table has its own depth points, separate from
// the layer top and bottom entries.
void write_unit_weights(const InputEcho& echo) {
  TextFile& report = echo.report;
  const SoilProfile& s = echo.model.soilProfile;
  echo_banner(report, 1, 20, "Effective Unit Weight of Soil vs. Depth");
  report.line(fmt::format("Effective unit weight of soil with depth defined using {} points",
                          default_integer(s.numUnitWeightPoints)));
  report.line();
  report.line("Point        Depth X    Eff. Unit Weight");
  std::string units = " No.";
  pad_to_column(units, 15);
  units += echo.labels.depth;
  pad_to_column(units, 30);
  report.line(units + std::string(echo.labels.unitWeight));
  report.line("-----      ----------   ----------------");
  const int points = std::clamp(s.numUnitWeightPoints, 0, kMaxProfilePoints);
  for (int p = 1; p <= points; ++p) {
    const auto k = static_cast<size_t>(p);
    report.line(integer_field(p, 3) + fixed_field(s.uwDepth[k], 17, 2) +
                fixed_field(s.unitWeight[k], 15, 5));
  }
  // Findings about unit weights come directly after their table.
  raise_findings(echo.check, EchoPlace::kUnitWeights, echo.diagnostics);
}

// Membership test for the short lists of layer types that decide which summary columns apply.
bool has(std::initializer_list<int> types, int type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// A property cell: the value, or "--" when the property does not belong to the layer's criterion.
std::string cell(bool applies, double value, int width = 10) {
  return applies ? number_field(value, width) : padded("    --    ", static_cast<size_t>(width));
}

// Builds one summary row for a layer at profile entry p. Odd p is the layer top and even p the
// bottom, which also picks kTop or kBottom. Each property column shows its value only for the
// criteria it belongs to.
std::string summary_row(const InputEcho& echo, int layer, size_t p, double depth) {
  const SoilProfile& s = echo.model.soilProfile;
  const SoilLayer& l = echo.model.layers[static_cast<size_t>(layer)];
  const int t = l.typeIndex;
  const bool top = p % 2 == 1;
  const double k = top ? l.kTop : l.kBottom;
  std::string row = integer_cell(layer, 3) + "   " + long_name(t) + number_field(depth, 10) +
                    number_field(s.unitWeight[p], 10);
  // s.strength fills two columns: cohesion for the clay types and cemented silt here, and qu for
  // the rock types below. The two type lists do not overlap, so a layer shows the value in only
  // one of them.
  row += cell(has({kSoftClay, kStiffClayWithWater, kStiffClayWithoutWater, kStiffClayWithoutWaterK,
                   kCementedSilt, kSoftClayJ},
                  t),
              s.strength[p]);
  // Cemented silt is the only type in both the cohesion list and the friction-angle list, so it
  // shows both values.
  row += cell(has({kSandReese, kApiSand, kLiquefiedSand, kCementedSilt}, t), s.frictionAngle[p]);
  row += cell(has({kVuggyLimestone, kWeakRock, kPiedmont, kMassiveRock}, t), s.strength[p]);
  row += cell(has({kWeakRock, kMassiveRock}, t), s.rqd[p]);
  row += cell(has({kSoftClay, kStiffClayWithWater, kStiffClayWithoutWater, kStiffClayWithoutWaterK,
                   kCementedSilt},
                  t),
              s.strainFactor[p]);
  row += cell(t == kSoftClayJ, s.jFactor[p]);
  // The kpy column uses the layer's k for the same types whose block prints k_lines; weak rock's k
  // goes to the Rock Emass column instead.
  row += cell(
      has({kSandReese, kApiSand, kStiffClayWithWater, kStiffClayWithoutWaterK, kCementedSilt}, t),
      k);
  row += cell(t == kWeakRock, k);
  // For weak rock, strainFactor is shown in the krm column rather than the Epsilon 50 column.
  row += cell(t == kWeakRock, s.strainFactor[p]);
  static constexpr std::array<std::string_view, 5> kTests = {
      "    --      ", "    SPT     ", "    CPT     ", "    DMT     ", "    PMT     "};
  // Only Piedmont layers show a test, and codes outside 1 to 4 show "--". The label comes from
  // indexing kTests by the code, and the property from comparing the code with kSpt to kPmt.
  const int test =
      t == kPiedmont && s.fieldTest[p] >= 1 && s.fieldTest[p] <= 4 ? s.fieldTest[p] : 0;
  row += " " + std::string(kTests[static_cast<size_t>(test)]);
  double property = 0.0;
  if (test == kSpt) property = s.sptBlowCount[p];
  if (test == kCpt) property = s.qc[p];
  if (test == kDmt) property = s.dilatometerModulus[p];
  if (test == kPmt) property = s.pressuremeterModulus[p];
  // A layer without a test shows "--" for the test property, 12 wide like the subgrade column.
  row += cell(test != 0, property, 12);
  row += cell(t == kElasticSubgrade, s.subgradeModulus[p], 12);
  return row;
}

// The summary prints two rows per layer, top then bottom. The SI and US headers differ only in
// their unit text.
void write_property_summary(const InputEcho& echo) {
  TextFile& report = echo.report;
  const bool si = echo.model.options.unitSystem == kSi;
  echo_banner(report, 2, 27, "Summary of Soil Properties");
  report.line(si ? "Layer               Soil Type                   Depth     Eff. Unit     "
                   "Cohesion     Friction        qu           RQD      Epsilon 50        J         "
                   "  kpy      Rock Emass      krm       Test Type    Test Prop.   Elas. Subgr."
                 : "Layer               Soil Type                   Depth     Eff. Unit     "
                   "Cohesion     Friction        qu           RQD      Epsilon 50        J         "
                   " kpy       Rock Emass      krm       Test Type    Test Prop.   Elas. Subgr.");
  report.line(si ? " Num.         (p-y Curve Criteria)                m       Wt., kN/m3       kPa "
                   "     Ang., deg.       kPa        percent                                 kN/m3 "
                   "        kPa                                                         "
                 : " Num.         (p-y Curve Criteria)               ft       Wt., pcf         psf "
                   "     Ang., deg.       psi        percent                                 pci   "
                   "       psi                                                  pci     ");
  report.line(
      "-----   ----------------------------------   ----------   ----------   ----------   "
      "----------   ----------   ----------   ----------   ----------   ----------   ----------   "
      "----------   ----------   ----------   ------------");
  const int layers = std::clamp(echo.model.numLayers, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& l = echo.model.layers[static_cast<size_t>(i)];
    report.line(summary_row(echo, i, static_cast<size_t>(2 * i - 1), l.topDepth));
    report.line(summary_row(echo, i, static_cast<size_t>(2 * i), l.bottomDepth));
  }
}

// Lists one user p-y curve as point, y and p, bounded to kMaxUserPyPoints.
void write_user_curve(const InputEcho& echo, const UserPyCurve& curve) {
  TextFile& report = echo.report;
  report.line();
  report.line("Point                y                     p     ");
  std::string units = " No.";
  pad_to_column(units, 22);
  units += echo.labels.deflection;
  pad_to_column(units, 42);
  report.line(units + std::string(echo.labels.forcePerLength));
  report.line("-----          ------------          ------------");
  const int points = std::clamp(curve.numPoints, 0, kMaxUserPyPoints);
  for (int k = 1; k <= points; ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_cell(k, 3) + number_field(curve.y[p], 12) + number_field(curve.p[p], 12));
  }
}

// The banner appears only if some layer uses user-input p-y curves; the first loop checks that
// before anything is written.
void write_user_curves(const InputEcho& echo) {
  const AnalysisModel& model = echo.model;
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  bool any = false;
  for (int i = 1; i <= layers; ++i)
    any = any || model.layers[static_cast<size_t>(i)].typeIndex == kUserPy;
  if (!any) return;
  TextFile& report = echo.report;
  echo_banner(report, 3, 30, "User-input p-y Curves");
  report.line("Number of user-input p-y curves = " + default_integer(model.numUserPyCurves));
  report.line();
  const std::string depth(trim_right(echo.labels.depth));
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = model.layers[static_cast<size_t>(i)];
    if (layer.typeIndex != kUserPy) continue;
    // User curves follow the same pairing as the profile data: 2i-1 holds the curve at the layer
    // top, and 2i the one at its bottom.
    const UserPyCurve& top = model.soilProfile.userPyCurve[static_cast<size_t>(2 * i - 1)];
    const UserPyCurve& bottom = model.soilProfile.userPyCurve[static_cast<size_t>(2 * i)];
    report.line();
    report.line(fmt::format("User-input p-y curve at top of layer {},    Depth = {} {}",
                            default_integer(i), fixed_field(layer.topDepth, 10, 3), depth));
    write_user_curve(echo, top);
    report.line();
    report.line(fmt::format("User-input p-y curve at bottom of layer {}, Depth = {} {}",
                            default_integer(i), fixed_field(layer.bottomDepth, 10, 3), depth));
    write_user_curve(echo, bottom);
  }
}

}  // namespace

// Soil listing order: layer blocks, unit weights, the property summary, then the user curves when
// any layer has them.
void echo_soil(const InputEcho& echo) {
  write_layers(echo);
  write_unit_weights(echo);
  write_property_summary(echo);
  write_user_curves(echo);
}

}  // namespace korva
