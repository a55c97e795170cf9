/*
 * Converts a model read from an older input format into a new model laid out as the keyword format
 * describes one, and stops through fail with the not-convertible error on whatever that layout
 * cannot hold. upgrade_older_model copies the title and options and then takes one of two paths. A
 * bending-stiffness-only model keeps just its section data, and its thrusts become load cases. Any
 * other model becomes a stiffness-then-lateral analysis: its profile sections are checked and
 * copied, its soil tables are resampled at the top and bottom of each layer, and the loads and
 * remaining records are copied.
 */
#include "jsonmodel/older_model_upgrade.hpp"

#include <fmt/format.h>

#include <string>

#include "jsonmodel/decimal_preimage.hpp"
#include "jsonmodel/document_access.hpp"

namespace korva::jsonmodel {

namespace {

// Both prefixes are ten characters wide, so the problem and solution texts start in the same
// column of the error lines.
[[noreturn]] void fail_not_convertible(const std::string& problem, const std::string& solution) {
  fail(kErrorNotConvertible, {"Problem:  " + problem, "Solution: " + solution});
}

using Column = Indexed<double, kMaxProfilePoints>;

// Value of a soil table at depth x, seen from inside the layer: at a layer's top the last point at
// that depth (the value below a step), at its bottom the first one (the value above it).
double table_value(const Column& depth, const Column& value, int n, double x, bool layerTop,
                   std::string_view table) {
  // An empty table gives 0 for every depth instead of failing.
  if (n < 1) return 0.0;
  // An exact depth match wins over interpolation. With depths 0, 5, 5, 10 and x = 5, a layer top
  // takes point 3 (the last match, below the step) and a layer bottom takes point 2 (the first
  // match).
  int atDepth = 0;
  for (int k = 1; k <= n; ++k) {
    if (depth[static_cast<size_t>(k)] != x) continue;
    if (layerTop || atDepth == 0) atDepth = k;
  }
  if (atDepth > 0) return value[static_cast<size_t>(atDepth)];
  // The inequalities are strict because exact depths were handled above. For example, depths 0 and
  // 10 with values 100 and 200 give 100 + 4·100/10 = 140 at x = 4.
  for (int k = 2; k <= n; ++k) {
    const auto a = static_cast<size_t>(k - 1);
    const auto b = static_cast<size_t>(k);
    if (depth[a] < x && x < depth[b]) {
      return value[a] + (x - depth[a]) * (value[b] - value[a]) / (depth[b] - depth[a]);
    }
  }
  // Reached only when x lies above the first point or below the last one; fail_not_convertible
  // does not return, so no value follows.
  fail_not_convertible(fmt::format("The table of {} does not reach the depth {:g}.", table, x),
                       "Extend the table over the whole depth of the soil layers.");
}

// The keyword format gives the properties of a layer at its top and bottom, and interpolates
// between them: a table point inside a layer cannot be kept.
void check_no_point_inside_layers(const AnalysisModel& m, const Column& depth, int n,
                                  std::string_view table) {
  for (int i = 1; i <= m.numLayers; ++i) {
    const SoilLayer& layer = m.layers[static_cast<size_t>(i)];
    for (int k = 1; k <= n; ++k) {
      const double d = depth[static_cast<size_t>(k)];
      // Points exactly at a layer's top or bottom are allowed; only a depth strictly between them
      // is refused.
      if (d <= layer.topDepth || d >= layer.bottomDepth) continue;
      fail_not_convertible(
          fmt::format("The table of {} has a point at depth {:g}, inside soil layer {} ({:g} to "
                      "{:g}); the keyword format gives properties at the tops and bottoms of "
                      "layers only.",
                      table, d, i, layer.topDepth, layer.bottomDepth),
          "Split the layer at that depth in the older file, then convert it.");
    }
  }
}

void upgrade_soil(const AnalysisModel& older, AnalysisModel& m) {
  if (older.numUserPyCurves > 0) {
    fail_not_convertible(
        "The file has user-input p-y curves at depths of their own; the keyword format ties "
        "them to the tops and bottoms of User p-y layers.",
        "Write the curves as User p-y layers in a keyword file.");
  }
  // Layers are indexed from 1, as in the older model.
  m.numLayers = older.numLayers;
  for (int i = 1; i <= older.numLayers; ++i) {
    m.layers[static_cast<size_t>(i)] = older.layers[static_cast<size_t>(i)];
  }
  // The depths are compared exactly, so a ground surface that differs by rounding is also refused.
  if (m.numLayers > 0 && older.groundSurfaceDepth != m.layers[1].topDepth) {
    fail_not_convertible(
        fmt::format("The ground surface lies at {:g}, and the top of soil layer 1 at {:g}; in the "
                    "keyword format the ground surface is the top of layer 1.",
                    older.groundSurfaceDepth, m.layers[1].topDepth),
        "Start soil layer 1 at the ground surface.");
  }
  const SoilProfile& t = older.soilProfile;
  // Both tables are checked before any resampling, so the loop below only meets depths at layer
  // boundaries or between two table points.
  check_no_point_inside_layers(m, t.uwDepth, t.numUnitWeightPoints, "effective unit weights");
  check_no_point_inside_layers(m, t.depth, t.numPropertyPoints, "soil strengths");
  SoilProfile& s = m.soilProfile;
  for (int i = 1; i <= m.numLayers; ++i) {
    const SoilLayer& layer = m.layers[static_cast<size_t>(i)];
    for (const bool top : {true, false}) {
      // Layer i owns profile points 2i−1 (top) and 2i (bottom); layer 2 uses points 3 and 4. Layer
      // i's bottom and layer i+1's top share a depth, which keeps a step between layers.
      const auto p = static_cast<size_t>(top ? 2 * i - 1 : 2 * i);
      const double x = top ? layer.topDepth : layer.bottomDepth;
      const auto weights = [&](const Column& v) {
        return table_value(t.uwDepth, v, t.numUnitWeightPoints, x, top, "effective unit weights");
      };
      const auto properties = [&](const Column& v) {
        return table_value(t.depth, v, t.numPropertyPoints, x, top, "soil strengths");
      };
      // Both resampled tables use the same depths, the layer boundaries.
      s.uwDepth[p] = s.depth[p] = x;
      s.unitWeight[p] = weights(t.unitWeight);
      s.strength[p] = properties(t.strength);
      s.frictionAngle[p] = properties(t.frictionAngle);
      s.strainFactor[p] = properties(t.strainFactor);
      s.rqd[p] = properties(t.rqd);
    }
  }
  // For example, 3 layers give 6 points in each table.
  s.numUnitWeightPoints = s.numPropertyPoints = 2 * m.numLayers;
  // This equals the older ground surface, which the check above required; a model without layers
  // gets 0.
  m.groundSurfaceDepth = m.numLayers > 0 ? m.layers[1].topDepth : 0.0;
}

// The profile sections of the older reader become elastic sections of circular shape, whose
// widths, areas and inertias vary from top to bottom as the profile's do.
void upgrade_profile_sections(const AnalysisModel& older, AnalysisModel& m) {
  // `top` carries the previous section's bottom, so the sections must run without gaps from depth
  // 0. Sections 0–5 and 5–12 on a pile 12 long pass.
  m.numSections = older.numSections;
  double top = 0.0;
  for (int k = 1; k <= older.numSections; ++k) {
    const PileSection& section = older.sections[static_cast<size_t>(k)];
    // Profile points 2k−1 and 2k are the top and bottom of section k.
    const auto p = static_cast<size_t>(2 * k - 1);
    if (section.topDepth != top) {
      fail_not_convertible(
          fmt::format("The pile profile starts at depth {:g}; a keyword pile starts at its head.",
                      section.topDepth),
          "Give the first point of the pile profile at depth 0.");
    }
    if (older.pileProfile.modulus[p] != older.pileProfile.modulus[p + 1]) {
      fail_not_convertible(
          fmt::format("The elastic modulus of the pile profile changes from {:g} to {:g} between "
                      "depths {:g} and {:g}; an elastic section has one modulus.",
                      older.pileProfile.modulus[p], older.pileProfile.modulus[p + 1],
                      section.topDepth, section.bottomDepth),
          "Give the change of modulus as a step: two profile points at the same depth.");
    }
    PileSection& out = m.sections[static_cast<size_t>(k)];
    // The whole section is copied first; only the shape and diameter are then set.
    out = section;
    out.elastic.shape = kShapeCircular;
    out.diameter = 0.0;
    top = section.bottomDepth;
  }
  // With no sections, the pile length is not checked.
  if (older.numSections > 0 && top != older.pileLength) {
    fail_not_convertible(
        fmt::format("The pile profile ends at depth {:g} and the pile at {:g}; the sections of a "
                    "keyword pile make up its length.",
                    top, older.pileLength),
        "Give the last point of the pile profile at the pile tip.");
  }
}

// The previous format's bending stiffness analysis: the sections it reads (steel pipes) and the
// axial thrusts, given as the thrusts of the load cases.
void upgrade_stiffness_sections(const AnalysisModel& older, AnalysisModel& m) {
  // Only the type, diameter and casing fields are carried over; the other section fields keep the
  // values of a freshly made model.
  m.numSections = older.numSections;
  for (int k = 1; k <= older.numSections; ++k) {
    const PileSection& in = older.sections[static_cast<size_t>(k)];
    PileSection& out = m.sections[static_cast<size_t>(k)];
    out.sectionType = in.sectionType;
    out.diameter = in.diameter;
    out.casingWallThickness = in.casingWallThickness;
    out.casingYieldStress = in.casingYieldStress;
    out.casingModulus = in.casingModulus;
  }
  const EiThrustList& thrusts = older.eiThrusts;
  // Each thrust becomes its own load case, and only its axial thrust is set.
  m.numLoads = thrusts.count;
  const bool kips = older.options.unitSystem == kUsCustomary;
  for (int k = 1; k <= thrusts.count; ++k) {
    const double thrust = thrusts.thrust[static_cast<size_t>(k)];
    // Only US customary thrusts pass through before_division with 1000; thrusts in other unit
    // systems are kept as read.
    m.loads[static_cast<size_t>(k)].axialThrust = kips ? before_division(thrust, 1000.0) : thrust;
  }
}

}  // namespace

std::unique_ptr<AnalysisModel> upgrade_older_model(const AnalysisModel& older) {
  auto upgraded = std::make_unique<AnalysisModel>();
  AnalysisModel& m = *upgraded;
  m.titleLines = older.titleLines;
  m.options = older.options;
  // The switch is off on every upgraded model, whichever path follows.
  m.options.computeDeflectionVsLength = kFalse;
  // A stiffness-only model returns here with no soil, pile profile or lateral loads.
  if (older.options.analysisKind == kBendingStiffnessOnly) {
    upgrade_stiffness_sections(older, m);
    return upgraded;
  }
  m.options.analysisKind = kBendingStiffnessThenLateral;
  // Sections are checked and copied before the soil; either step can stop the conversion before
  // anything else is copied.
  upgrade_profile_sections(older, m);
  upgrade_soil(older, m);
  m.numLoads = older.numLoads;
  m.loads = older.loads;
  m.distributedLoad = older.distributedLoad;
  m.groupActionFactors = older.groupActionFactors;
  m.tipShear = older.tipShear;
  m.soilMovement = older.soilMovement;
  m.pyOutputDepths = older.pyOutputDepths;
  m.groundSlopeAngle = older.groundSlopeAngle;
  m.pileBatterAngle = older.pileBatterAngle;
  m.slopeMinusBatter = older.slopeMinusBatter;
  return upgraded;
}

}  // namespace korva::jsonmodel
