// The soil part of the input listing: one block per layer (with the liquefied sand depth warning
// 354), the effective unit weights and their plausibility check, the summary of soil properties
// and the user-input p-y curves.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "input/echo_lines.hpp"
#include "output/run_messages.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr int kLiquefiedSandDepthWarning = 354;
// 6 m in feet, as the single-precision inch value 236.22047 divided by 12.
constexpr double kLiquefiedSandLimitFeet = 236.22047424316406 / 12.0;
constexpr double kLiquefiedSandLimitMeters = 6.0;
constexpr double kSiLowestUnitWeight = static_cast<double>(3.15F);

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

std::string long_name(int type) {
  const size_t k = type >= 1 && type <= 16 ? static_cast<size_t>(type) : 0;
  return padded(kLongNames[k], 34);
}

void k_lines(Run& run, const SoilLayer& layer) {
  TextFile& report = run.files.report;
  if (layer.kTop <= 1.0e-10 && layer.kBottom <= 1.0e-10) {
    report.line("NOTE:  Internal default values for p-y subgrade modulus will be computed for");
    report.line("the above soil layer.");
    report.line();
    return;
  }
  const std::string_view unit = run.model.options.unitSystem == kSi ? "kN/m3" : "pci";
  echo_value(report, "p-y subgrade modulus k for top of soil layer", fixed_field(layer.kTop, 12, 3),
             unit);
  echo_value(report, "p-y subgrade modulus k for bottom of soil layer",
             fixed_field(layer.kBottom, 12, 3), unit);
  report.line();
}

void liquefied_sand_warning(Run& run, const SoilLayer& layer) {
  const int units = run.model.options.unitSystem;
  const double below = layer.bottomDepth - run.model.groundSurfaceDepth;
  const bool deep = (units == kUsCustomary && below > kLiquefiedSandLimitFeet) ||
                    (units == kSi && below > kLiquefiedSandLimitMeters);
  if (!deep) return;
  TextFile& report = run.files.report;
  report.line("Warning : The depth of this layer is deeper than the recommended depth limit ");
  report.line("for using the p-y criteria for liquefied sand.");
  report.line("Please consult the Korva Technical Manual for additional background ");
  report.line("information regarding limitations on the use of the liquefied sand criteria.");
  report.line();
  record_warning(run, -kLiquefiedSandDepthWarning);
}

void piedmont_lines(Run& run, size_t top, size_t bottom) {
  const SoilProfile& s = run.model.soilProfile;
  const std::string stress(trim_right(run.labels.stress));
  auto pair = [&](std::string_view what, const auto& values, const std::string& unit) {
    echo_value(run.files.report, std::string(what) + " at top of layer",
               fixed_field(values[top], 12, 1), unit);
    echo_value(run.files.report, std::string(what) + " at bottom of layer",
               fixed_field(values[bottom], 12, 1), unit);
  };
  switch (s.fieldTest[top]) {
    case kSpt:
      run.files.report.line("The type of field test is the Standard Penetration Test (SPT)");
      pair("N60", s.sptBlowCount, "blows/" + std::string(trim_right(run.labels.depth)));
      break;
    case kCpt:
      run.files.report.line("The type of field test is the Cone Penetration Test (CPT)");
      pair("Cone tip resistance", s.qc, stress);
      break;
    case kDmt:
      run.files.report.line("The type of field test is the Dilatometer Test (DMT)");
      pair("Dilatometer modulus", s.dilatometerModulus, stress);
      break;
    case kPmt:
      run.files.report.line("The type of field test is the Pressuremeter Test (PMT)");
      pair("Pressuremeter modulus", s.pressuremeterModulus, stress);
      break;
    default:
      break;
  }
}

void write_layer_block(Run& run, int i) {
  TextFile& report = run.files.report;
  const SoilLayer& layer = run.model.layers[static_cast<size_t>(i)];
  const SoilProfile& s = run.model.soilProfile;
  const auto top = static_cast<size_t>(2 * i - 1);
  const auto bottom = static_cast<size_t>(2 * i);
  const int type = layer.typeIndex;
  const size_t t = type >= 1 && type <= 17 ? static_cast<size_t>(type) : 0;
  report.line(fmt::format("Layer {} is {}", default_integer(i), kCriterionTexts[t]));
  report.line();
  const std::string depth(trim_right(run.labels.depth));
  echo_value(report, "Distance from top of pile to top of layer",
             fixed_field(layer.topDepth, 12, 3), depth);
  echo_value(report, "Distance from top of pile to bottom of layer",
             fixed_field(layer.bottomDepth, 12, 3), depth);
  const bool kFollows = type == kStiffClayWithWater || type == kStiffClayWithoutWaterK ||
                        type == kSandReese || type == kApiSand || type == kCementedSilt;
  if (!kFollows) report.line();
  const std::string stress(trim_right(run.labels.stress));
  switch (type) {
    case kSoftClayJ:
      echo_value(report, "p-y J factor for top of soil layer", fixed_field(s.jFactor[top], 12, 3));
      echo_value(report, "p-y J factor for bottom of layer", fixed_field(s.jFactor[bottom], 12, 3));
      report.line();
      break;
    case kLiquefiedSand:
      liquefied_sand_warning(run, layer);
      break;
    case kWeakRock:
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
      piedmont_lines(run, top, bottom);
      break;
    case kElasticSubgrade:
      echo_value(report, "Elastic subgrade at top of layer",
                 fixed_field(s.subgradeModulus[top], 12, 3));
      echo_value(report, "Elastic subgrade at bottom of layer",
                 fixed_field(s.subgradeModulus[bottom], 12, 3));
      break;
    default:
      if (kFollows) k_lines(run, layer);
      break;
  }
}

void write_layers(Run& run) {
  TextFile& report = run.files.report;
  const AnalysisModel& model = run.model;
  echo_banner(report, 2, 23, "Soil and Rock Layering Information");
  report.line(fmt::format("The soil profile is modelled using {} layers",
                          default_integer(model.numLayers)));
  report.line();
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) write_layer_block(run, i);
  const double last = layers > 0 ? model.layers[static_cast<size_t>(layers)].bottomDepth : 0.0;
  report.line();
  report.line("(Depth of lowest layer extends " + fixed_field(last - model.pileLength, 7, 2) + " " +
              std::string(trim_right(run.labels.depth)) + " below pile tip)");
  report.line();
}

void unit_weight_warning(Run& run) {
  const SoilProfile& s = run.model.soilProfile;
  const int points = std::clamp(s.numUnitWeightPoints, 0, kMaxProfilePoints);
  if (points < 1) return;
  double low = s.unitWeight[1];
  double high = s.unitWeight[1];
  for (int p = 2; p <= points; ++p) {
    low = std::min(low, s.unitWeight[static_cast<size_t>(p)]);
    high = std::max(high, s.unitWeight[static_cast<size_t>(p)]);
  }
  const int units = run.model.options.unitSystem;
  for (TextFile* file : {&run.files.message, &run.files.report}) {
    if (units == kUsCustomary && (low <= 20.0 || high >= 140.0)) {
      for (std::string_view line :
           {"", "**** Warning - Possible Input Data Error ****", "",
            "Values entered for effective unit weights of soil were outside",
            "the limits of 0.011574 pci (20 pcf) or 0.0810019 pci (140 pcf)",
            "This data may be erroneous.  Please check your data.", ""}) {
        file->line(line);
      }
    } else if (units == kSi && (low <= kSiLowestUnitWeight || high >= 22.0)) {
      for (std::string_view line :
           {"", "**** Warning - Possible Input Data Error ****", "",
            "Values entered for effective unit weights of soil were outside",
            "the limits of 3.15 kN/m3 or 22 kN/m3."}) {
        file->line(line);
      }
      file->line(file == &run.files.message
                     ? "The input data may be erroneous. Please check your data."
                     : "The input data for effective unit weight may be erroneous. Please check "
                       "your data.");
      file->line();
    } else if (units != kUsCustomary && units != kSi) {
      for (std::string_view line : {"", "**** Warning ****", "",
                                    "Values of effective unit weight cannot be checked because ",
                                    "general units have been selected.", ""}) {
        file->line(line);
      }
    }
  }
}

void write_unit_weights(Run& run) {
  TextFile& report = run.files.report;
  const SoilProfile& s = run.model.soilProfile;
  echo_banner(report, 1, 20, "Effective Unit Weight of Soil vs. Depth");
  report.line(fmt::format("Effective unit weight of soil with depth defined using {} points",
                          default_integer(s.numUnitWeightPoints)));
  report.line();
  report.line("Point        Depth X    Eff. Unit Weight");
  std::string units = " No.";
  pad_to_column(units, 15);
  units += run.labels.depth;
  pad_to_column(units, 30);
  report.line(units + std::string(run.labels.unitWeight));
  report.line("-----      ----------   ----------------");
  const int points = std::clamp(s.numUnitWeightPoints, 0, kMaxProfilePoints);
  for (int p = 1; p <= points; ++p) {
    const auto k = static_cast<size_t>(p);
    report.line(integer_field(p, 3) + fixed_field(s.uwDepth[k], 17, 2) +
                fixed_field(s.unitWeight[k], 15, 5));
  }
  unit_weight_warning(run);
}

bool has(std::initializer_list<int> types, int type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// A property cell: the value, or "--" when the property does not belong to the layer's criterion.
std::string cell(bool applies, double value, int width = 10) {
  return applies ? number_field(value, width) : padded("    --    ", static_cast<size_t>(width));
}

std::string summary_row(Run& run, int layer, size_t p, double depth) {
  const SoilProfile& s = run.model.soilProfile;
  const SoilLayer& l = run.model.layers[static_cast<size_t>(layer)];
  const int t = l.typeIndex;
  const bool top = p % 2 == 1;
  const double k = top ? l.kTop : l.kBottom;
  std::string row = integer_cell(layer, 3) + "   " + long_name(t) + number_field(depth, 10) +
                    number_field(s.unitWeight[p], 10);
  row += cell(has({kSoftClay, kStiffClayWithWater, kStiffClayWithoutWater, kStiffClayWithoutWaterK,
                   kCementedSilt, kSoftClayJ},
                  t),
              s.strength[p]);
  row += cell(has({kSandReese, kApiSand, kLiquefiedSand, kCementedSilt}, t), s.frictionAngle[p]);
  row += cell(has({kVuggyLimestone, kWeakRock, kPiedmont, kMassiveRock}, t), s.strength[p]);
  row += cell(has({kWeakRock, kMassiveRock}, t), s.rqd[p]);
  row += cell(has({kSoftClay, kStiffClayWithWater, kStiffClayWithoutWater, kStiffClayWithoutWaterK,
                   kCementedSilt},
                  t),
              s.strainFactor[p]);
  row += cell(t == kSoftClayJ, s.jFactor[p]);
  row += cell(
      has({kSandReese, kApiSand, kStiffClayWithWater, kStiffClayWithoutWaterK, kCementedSilt}, t),
      k);
  row += cell(t == kWeakRock, k);
  row += cell(t == kWeakRock, s.strainFactor[p]);
  static constexpr std::array<std::string_view, 5> kTests = {
      "    --      ", "    SPT     ", "    CPT     ", "    DMT     ", "    PMT     "};
  const int test =
      t == kPiedmont && s.fieldTest[p] >= 1 && s.fieldTest[p] <= 4 ? s.fieldTest[p] : 0;
  row += " " + std::string(kTests[static_cast<size_t>(test)]);
  double property = 0.0;
  if (test == kSpt) property = s.sptBlowCount[p];
  if (test == kCpt) property = s.qc[p];
  if (test == kDmt) property = s.dilatometerModulus[p];
  if (test == kPmt) property = s.pressuremeterModulus[p];
  row += cell(test != 0, property, 12);
  row += cell(t == kElasticSubgrade, s.subgradeModulus[p], 12);
  return row;
}

void write_property_summary(Run& run) {
  TextFile& report = run.files.report;
  const bool si = run.model.options.unitSystem == kSi;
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
  const int layers = std::clamp(run.model.numLayers, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& l = run.model.layers[static_cast<size_t>(i)];
    report.line(summary_row(run, i, static_cast<size_t>(2 * i - 1), l.topDepth));
    report.line(summary_row(run, i, static_cast<size_t>(2 * i), l.bottomDepth));
  }
}

void write_user_curve(Run& run, const UserPyCurve& curve) {
  TextFile& report = run.files.report;
  report.line();
  report.line("Point                y                     p     ");
  std::string units = " No.";
  pad_to_column(units, 22);
  units += run.labels.deflection;
  pad_to_column(units, 42);
  report.line(units + std::string(run.labels.forcePerLength));
  report.line("-----          ------------          ------------");
  const int points = std::clamp(curve.numPoints, 0, kMaxUserPyPoints);
  for (int k = 1; k <= points; ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_cell(k, 3) + number_field(curve.y[p], 12) + number_field(curve.p[p], 12));
  }
}

void write_user_curves(Run& run) {
  const AnalysisModel& model = run.model;
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  bool any = false;
  for (int i = 1; i <= layers; ++i)
    any = any || model.layers[static_cast<size_t>(i)].typeIndex == kUserPy;
  if (!any) return;
  TextFile& report = run.files.report;
  echo_banner(report, 3, 30, "User-input p-y Curves");
  report.line("Number of user-input p-y curves = " + default_integer(model.numUserPyCurves));
  report.line();
  const std::string depth(trim_right(run.labels.depth));
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = model.layers[static_cast<size_t>(i)];
    if (layer.typeIndex != kUserPy) continue;
    const UserPyCurve& top = model.soilProfile.userPyCurve[static_cast<size_t>(2 * i - 1)];
    const UserPyCurve& bottom = model.soilProfile.userPyCurve[static_cast<size_t>(2 * i)];
    report.line();
    report.line(fmt::format("User-input p-y curve at top of layer {},    Depth = {} {}",
                            default_integer(i), fixed_field(layer.topDepth, 10, 3), depth));
    write_user_curve(run, top);
    report.line();
    report.line(fmt::format("User-input p-y curve at bottom of layer {}, Depth = {} {}",
                            default_integer(i), fixed_field(layer.bottomDepth, 10, 3), depth));
    write_user_curve(run, bottom);
  }
}

}  // namespace

void echo_soil(Run& run) {
  write_layers(run);
  write_unit_weights(run);
  write_property_summary(run);
  write_user_curves(run);
}

}  // namespace korva
