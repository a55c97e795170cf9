// The document of an analysis model filled by the keyword reader (or upgraded from an older
// format): every value back in the input's own units, so that reading the document gives the
// same model again. Where the reader converted a value (millimetres to meters, degrees to
// radians), the document holds the shortest decimal number that the reader converts to exactly
// the value held.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "jsonmodel/decimal_preimage.hpp"
#include "jsonmodel/layer_end_fields.hpp"
#include "jsonmodel/model_codes.hpp"
#include "jsonmodel/model_document.hpp"
#include "jsonmodel/older_model_upgrade.hpp"
#include "model/analysis_model.hpp"
#include "model/angles.hpp"

namespace korva::jsonmodel {

namespace {

// Returns an empty string when `code` has no name in `codes`, so an unknown code still gives a
// string member rather than a missing one.
std::string code_name(CodeList codes, int32_t code) {
  const auto name = name_of_code(codes, code);
  return name ? std::string(*name) : std::string();
}

// The length of the UTF-8 sequence that starts `text`, or 0 when it starts with no valid one
// (a stray continuation byte, an overlong form, a surrogate, a code point beyond U+10FFFF, a
// sequence cut short).
size_t utf8_sequence_length(std::string_view text) {
  // Bytes are read as unsigned so that comparisons against 0x80 and above work whatever the
  // signedness of char. `text` must be non-empty, which the loop in document_text guarantees.
  const auto byte = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // Leads 0xC0 and 0xC1 can only start overlong two-byte forms, and leads from 0xF5 up would pass
  // U+10FFFF, so these get length 0 along with the bare continuation bytes 0x80 to 0xBF. For
  // example, lead 0xC3 gives 2 and lead 0xF5 gives 0.
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  // The sequence is cut short when fewer bytes remain than the lead byte announces.
  if (length == 0 || text.size() < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    // Every byte after the lead must have the continuation form 10xxxxxx.
    if ((byte(k) & 0xC0) != 0x80) return 0;
  }
  const unsigned char second = byte(1);
  // The lead alone cannot exclude every bad form, so the second byte is narrowed. After E0 it must
  // be at least A0 (else the form is overlong), and after ED at most 9F (else it is a surrogate).
  // After F0 it must be at least 90 (overlong), and after F4 at most 8F (beyond U+10FFFF).
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

// A text of the model (a title line, a combination's name) as a JSON string, which must be UTF-8:
// a byte that starts no valid UTF-8 sequence (a file written in another encoding) becomes '?', so
// that the text keeps its length and the document can be written.
std::string document_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = utf8_sequence_length(text);
    // Only the single offending byte becomes '?'. The bytes after it are examined again as
    // possible starts of valid sequences, so "A", an invalid byte, then "B" gives "A?B" with the
    // same byte length.
    out.append(length == 0 ? std::string_view("?") : text.substr(0, length));
    // Advancing by at least one byte keeps the loop finite when no valid sequence starts here.
    text.remove_prefix(std::max<size_t>(length, 1));
  }
  return out;
}

// Builds the whole document from one model in a single write() call. The methods only read the
// model, and the writer must not outlive the model it refers to.
class DocumentWriter {
 public:
  explicit DocumentWriter(const AnalysisModel& model)
      : m_(model), si_(model.options.unitSystem == kSi) {}
  Json write() const;

 private:
  // Held by reference; model_to_document keeps the writer alive only while the model it was built
  // from exists.
  const AnalysisModel& m_;
  // Fixed once at construction: true only when the model's unit system equals kSi, and only then
  // does file() convert lengths back.
  bool si_;

  // A value the reader divided by `factor` with SI units, in the input's units.
  double file(double stored, double factor = 1000.0) const {
    // With SI units, returns the shortest decimal that divides by `factor` to exactly `stored`: a
    // stored 0.3 m gives 300, since 300 / 1000 rounds to that same double. Areas pass 1.0e6 and
    // inertias 1.0e12. Otherwise the value is written as held.
    return si_ ? before_division(stored, factor) : stored;
  }
  static double degrees(double radians) {
    // Angles are converted whatever the unit system: the rough degree value is the starting point,
    // and the result is the shortest decimal that degrees_to_radians maps back to exactly
    // `radians`.
    return shortest_preimage(radians, radians_to_degrees(radians), degrees_to_radians);
  }

  Json options() const;
  Json section(int i) const;
  void add_type_members(Json& s, const PileSection& section) const;
  Json concrete(const ConcreteProperties& c) const;
  Json rebar(const RebarLayout& r) const;
  Json strands(const PileSection& section) const;
  Json elastic(const PileSection& section) const;
  Json user_ei(const UserEiTable& table) const;
  Json layer(int i) const;
  Json layer_end(int i, bool top) const;
  Json loading() const;
  Json lrfd_loads() const;
  Json lrfd_combinations() const;
};

Json DocumentWriter::write() const {
  Json d = Json::object();
  d["format"] = kFormatName;
  d["formatVersion"] = kFormatVersion;
  size_t titleLines = 5;
  while (titleLines > 0 && m_.titleLines[titleLines].empty()) --titleLines;
  if (titleLines > 0) {
    d["title"] = Json::array();
    for (size_t k = 1; k <= titleLines; ++k) {
      d["title"].push_back(document_text(m_.titleLines[k].str()));
    }
  }
  const AnalysisOptions& o = m_.options;
  // A unit system of 0 leaves the whole options member out.
  if (o.unitSystem != 0) d["options"] = options();
  if (m_.numSections > 0) {
    d["sections"] = Json::array();
    // Model arrays are 1-based; each count is clipped to its array's capacity so a larger count
    // cannot index past the end.
    for (int i = 1; i <= std::min(m_.numSections, kMaxSections); ++i) {
      d["sections"].push_back(section(i));
    }
  }
  if (m_.numLayers > 0) {
    d["soilLayers"] = Json::array();
    for (int i = 1; i <= std::min(m_.numLayers, kMaxLayers); ++i) {
      d["soilLayers"].push_back(layer(i));
    }
  }
  // Both angles are written as soon as either one is nonzero.
  if (m_.groundSlopeAngle != 0.0 || m_.pileBatterAngle != 0.0) {
    d["pileBatterAndSlope"] = {{"groundSlopeAngle", degrees(m_.groundSlopeAngle)},
                               {"pileBatterAngle", degrees(m_.pileBatterAngle)}};
  }
  const GroupActionFactors& g = m_.groupActionFactors;
  // With p-y modifiers switched on, the member is written even with no rows, as an empty array.
  if (g.count > 0 || is_set(o.usePyModifiers)) {
    d["groupEffectFactors"] = Json::array();
    for (int k = 1; k <= std::min(g.count, kMaxGroupRows); ++k) {
      const auto r = static_cast<size_t>(k);
      d["groupEffectFactors"].push_back({{"depth", g.depth[r]},
                                         {"pMultiplier", g.pMultiplier[r]},
                                         {"yMultiplier", g.yMultiplier[r]}});
    }
  }
  const TipShearCurve& tip = m_.tipShear;
  if (tip.count > 0) {
    d["tipShear"] = Json::array();
    for (int k = 1; k <= std::min(tip.count, kMaxTipShearPoints); ++k) {
      const auto p = static_cast<size_t>(k);
      d["tipShear"].push_back(
          {{"displacement", tip.displacement[p]}, {"shearForce", tip.shearForce[p]}});
    }
  }
  const SoilMovementProfile& movement = m_.soilMovement;
  // Movements are lengths and go through file(); depths are written as held.
  if (is_set(o.useSoilMovement) && movement.count > 0) {
    d["soilMovements"] = Json::array();
    for (int k = 1; k <= std::min(movement.count, kMaxSoilMovementPoints); ++k) {
      const auto p = static_cast<size_t>(k);
      d["soilMovements"].push_back(
          {{"depth", movement.depth[p]}, {"movement", file(movement.movement[p])}});
    }
  }
  // True only when there is at least one load and every load within the cap has type 0. Then the
  // document holds a plain list of axial thrusts instead of a loading object.
  bool thrustsOnly = m_.numLoads > 0;
  for (int k = 1; k <= std::min(m_.numLoads, kMaxLoads); ++k) {
    thrustsOnly = thrustsOnly && m_.loads[static_cast<size_t>(k)].loadType == 0;
  }
  if (thrustsOnly) {
    d["axialThrustLoads"] = Json::array();
    for (int k = 1; k <= std::min(m_.numLoads, kMaxLoads); ++k) {
      d["axialThrustLoads"].push_back(m_.loads[static_cast<size_t>(k)].axialThrust);
    }
  } else if (m_.numLoads > 0) {
    d["loading"] = loading();
  }
  if (m_.numLrfdLoads > 0) d["lrfdLoads"] = lrfd_loads();
  if (m_.numLrfdCombinations > 0) d["lrfdCombinations"] = lrfd_combinations();
  const PyOutputDepths& depths = m_.pyOutputDepths;
  // Both a positive p-y print count and at least one depth are needed.
  if (o.printPyCurvesCount > 0 && depths.count > 0) {
    d["printedPyDepths"] = Json::array();
    for (int k = 1; k <= std::min(depths.count, kMaxPyOutputDepths); ++k) {
      d["printedPyDepths"].push_back(depths.depth[static_cast<size_t>(k)]);
    }
  }
  return d;
}

Json DocumentWriter::options() const {
  const AnalysisOptions& o = m_.options;
  Json j = Json::object();
  j["units"] = code_name(kUnitSystems, o.unitSystem);
  j["useLrfd"] = is_set(o.useLrfd);
  j["computeStiffnessMatrix"] = is_set(o.computeStiffnessMatrix);
  j["useTipShear"] = is_set(o.useTipShear);
  j["useSoilMovement"] = is_set(o.useSoilMovement);
  j["usePyModifiers"] = is_set(o.usePyModifiers);
  // Stored as an analysis kind, written as a flag that is true only for kBendingStiffnessOnly.
  j["computeEiOnly"] = o.analysisKind == kBendingStiffnessOnly;
  j["cyclicLoading"] = is_set(o.cyclicLoading);
  j["numberOfCycles"] = o.numCycles;
  j["maxIterations"] = o.maxIterations;
  j["maxAllowableDeflection"] = o.maxAllowableDeflection;
  j["convergenceTolerance"] = o.convergenceTolerance;
  j["pileIncrements"] = o.numPileIncrements;
  j["printSummaryOnly"] = is_set(o.printSummaryOnly);
  j["printingIncrement"] = o.printingIncrement;
  // The count collapses to a flag here; the depths themselves go to printedPyDepths in write().
  j["printPyCurves"] = o.printPyCurvesCount > 0;
  j["computeInteraction"] = is_set(o.computeInteraction);
  // The interaction code is named only when interaction is switched on.
  if (is_set(o.computeInteraction)) {
    j["interactionCode"] = code_name(kInteractionCodes, o.interactionCode);
  }
  return j;
}

Json DocumentWriter::section(int i) const {
  const PileSection& s = m_.sections[static_cast<size_t>(i)];
  int32_t type = s.sectionType;
  // A casing-and-core shaft whose core is not concrete-filled is named by the negated code, so
  // that case needs its own entry in kSectionTypes. add_type_members still switches on the
  // unnegated type, so both variants get the same members.
  if (type == kDrilledShaftWithCasingAndCore && !is_set(s.coreConcreteFilled)) type = -type;
  Json j = Json::object();
  j["type"] = code_name(kSectionTypes, type);
  j["length"] = s.length;
  add_type_members(j, s);
  return j;
}

void DocumentWriter::add_type_members(Json& j, const PileSection& s) const {
  // Steel wall thickness is a length and converted; yield stress and modulus are written as held.
  const auto steel = [this](double thickness, double yield, double modulus) {
    return Json{
        {"wallThickness", file(thickness)}, {"yieldStress", yield}, {"elasticModulus", modulus}};
  };
  const int32_t type = s.sectionType;
  switch (type) {
    case kRectangularConcrete:
      j["depth"] = file(s.depth);
      j["width"] = file(s.width);
      break;
    case kDrilledShaft:
    case kCircularSolidPrestressed:
      j["diameter"] = file(s.diameter);
      break;
    case kDrilledShaftWithCasing:
      j["diameter"] = file(s.diameter);
      j["casing"] = steel(s.casingWallThickness, s.casingYieldStress, s.casingModulus);
      break;
    case kDrilledShaftWithCasingAndCore:
      j["diameter"] = file(s.diameter);
      j["casing"] = steel(s.casingWallThickness, s.casingYieldStress, s.casingModulus);
      j["core"] = {{"outsideDiameter", file(s.coreOutsideDiameter)},
                   {"wallThickness", file(s.coreWallThickness)},
                   {"yieldStress", s.coreYieldStress},
                   {"elasticModulus", s.coreModulus}};
      break;
    case kSteelPipe:
      j["diameter"] = file(s.diameter);
      // A steel pipe's three steel members go straight into the section object instead of a nested
      // casing object.
      j.update(steel(s.casingWallThickness, s.casingYieldStress, s.casingModulus));
      break;
    case kCircularHollowPrestressed:
      j["diameter"] = file(s.diameter);
      j["voidDiameter"] = file(s.voidDiameter);
      break;
    case kSquareSolidPrestressed:
      // Square, octagonal and user-EI sections keep their width in the diameter field.
      j["width"] = file(s.diameter);
      j["cornerChamfer"] = file(s.cornerChamfer);
      break;
    case kSquareHollowPrestressed:
      j["width"] = file(s.diameter);
      j["voidDiameter"] = file(s.voidDiameter);
      j["cornerChamfer"] = file(s.cornerChamfer);
      break;
    case kOctagonalSolidPrestressed:
      j["width"] = file(s.diameter);
      break;
    case kOctagonalHollowPrestressed:
      j["width"] = file(s.diameter);
      j["voidDiameter"] = file(s.voidDiameter);
      break;
    case kElasticPile:
    case kElasticPlasticPile:
      j["elastic"] = elastic(s);
      break;
    case kUserNonlinearEi:
      j["width"] = file(s.diameter);
      j["userEi"] = user_ei(s.userEi);
      break;
    // Other types get no shape members here; they may still get concrete below, depending on their
    // code.
    default:
      break;
  }
  // The branch chosen depends on the numeric order of the type codes. Codes up to the
  // casing-and-core shaft get concrete and possibly rebar. Codes from the solid circular to the
  // hollow octagonal prestressed section get concrete and strands. All remaining codes get
  // neither.
  if (type <= kDrilledShaftWithCasingAndCore) {
    j["concrete"] = concrete(s.concrete);
    const RebarLayout& r = s.rebar;
    // Rebar is left out only when all five of these are zero or unset; any one of them being set
    // writes the whole layout.
    const bool noRebar = r.numBars == 0 && !is_set(r.circular) && !is_set(r.sameAsSectionAbove) &&
                         r.yieldStress == 0.0 && r.steelModulus == 0.0;
    if (!noRebar) j["rebar"] = rebar(r);
  } else if (type >= kCircularSolidPrestressed && type <= kOctagonalHollowPrestressed) {
    j["concrete"] = concrete(s.concrete);
    j["strands"] = strands(s);
  }
}

Json DocumentWriter::concrete(const ConcreteProperties& c) const {
  Json j = {{"compressiveStrength", c.compressiveStrength},
            {"maxAggregateSize", file(c.maxAggregateSize)}};
  // An explicit tensile strength is written only when the default is not used.
  if (!is_set(c.useDefaultTensileStrength)) j["tensileStrength"] = c.tensileStrength;
  if (is_set(c.userStressStrain)) {
    j["stressStrainCurve"] = Json::array();
    for (int k = 1; k <= std::min(c.numCurvePoints, kMaxConcreteCurvePoints); ++k) {
      const auto p = static_cast<size_t>(k);
      j["stressStrainCurve"].push_back(
          {{"strain", c.curveStrain[p]}, {"stress", c.curveStress[p]}});
    }
  }
  return j;
}

Json DocumentWriter::rebar(const RebarLayout& r) const {
  Json j = {{"sameAsSectionAbove", is_set(r.sameAsSectionAbove)},
            {"yieldStress", r.yieldStress},
            {"elasticModulus", r.steelModulus}};
  // A circular layout is described by its pattern alone, and the bar list is not written.
  if (is_set(r.circular)) {
    j["circle"] = {{"positions", r.numPositions},
                   {"barsPerBundle", r.barsPerBundle},
                   {"barDiameter", file(r.barDiameter)},
                   {"barArea", file(r.barArea, 1.0e6)},
                   {"cover", file(r.cover)},
                   {"cageOffset", file(r.cageOffset)}};
    return j;
  }
  j["bars"] = Json::array();
  for (int k = 1; k <= std::min(r.numBars, kMaxBars); ++k) {
    const auto b = static_cast<size_t>(k);
    j["bars"].push_back({{"sizeCode", r.barSizeCode[b]},
                         {"diameter", file(r.barDiam[b])},
                         {"area", file(r.barAreaJ[b], 1.0e6)},
                         {"x", file(r.barX[b])},
                         {"y", file(r.barY[b])}});
  }
  return j;
}

Json DocumentWriter::strands(const PileSection& s) const {
  const StrandLayout& st = s.strands;
  Json j = {{"strandType", code_name(kStrandTypes, st.strandType)},
            {"initialPrestressForce", st.initialPrestressForce},
            {"prestressLossFraction", st.prestressLossFraction}};
  // Auto-placed strands are described by count and pattern only; no positions follow.
  if (is_set(st.autoPositioned)) {
    j["autoPositioned"] = {{"sizeCode", st.sizeCode},
                           {"count", st.numStrands},
                           {"cover", file(st.cover)},
                           {"pattern", st.pattern}};
    return j;
  }
  j["positions"] = Json::array();
  // Manually placed strands reuse the rebar arrays for size code and coordinates. The list is
  // counted by numStrands but capped by kMaxBars, the capacity of those arrays.
  for (int k = 1; k <= std::min(st.numStrands, kMaxBars); ++k) {
    const auto b = static_cast<size_t>(k);
    j["positions"].push_back({{"sizeCode", s.rebar.barSizeCode[b]},
                              {"x", file(s.rebar.barX[b])},
                              {"y", file(s.rebar.barY[b])}});
  }
  return j;
}

Json DocumentWriter::elastic(const PileSection& s) const {
  const ElasticSectionProperties& e = s.elastic;
  const bool plastic = s.sectionType == kElasticPlasticPile;
  Json j = {{"shape", code_name(kElasticShapes, e.shape)}, {"elasticModulus", e.elasticModulus}};
  // H-piles are written with the top values only, as one flat set, with no top and bottom objects.
  if (e.shape == kShapeStrongHPile || e.shape == kShapeWeakHPile) {
    j["flangeWidth"] = file(e.topWidth);
    j["sectionDepth"] = file(e.topDimension);
    j["flangeThickness"] = file(e.flangeThickness);
    j["webThickness"] = file(e.webThickness);
    j["area"] = file(e.topArea, 1.0e6);
    j["inertia"] = file(e.topInertia, 1.0e12);
    if (plastic) j["plasticMoment"] = e.topPlasticMoment;
    return j;
  }
  // For other shapes, the first value is called width on a rectangle and diameter otherwise. The
  // second is written as sectionDepth on a rectangle and as wallThickness on a pipe, and any other
  // shape does not write it.
  const auto end = [&](double width, double dimension, double area, double inertia, double moment) {
    Json k = Json::object();
    k[e.shape == kShapeRectangular ? "width" : "diameter"] = file(width);
    if (e.shape == kShapeRectangular) k["sectionDepth"] = file(dimension);
    if (e.shape == kShapeCircularPipe) k["wallThickness"] = file(dimension);
    k["area"] = file(area, 1.0e6);
    k["inertia"] = file(inertia, 1.0e12);
    if (plastic) k["plasticMoment"] = moment;
    return k;
  };
  j["top"] = end(e.topWidth, e.topDimension, e.topArea, e.topInertia, e.topPlasticMoment);
  j["bottom"] =
      end(e.bottomWidth, e.bottomDimension, e.bottomArea, e.bottomInertia, e.bottomPlasticMoment);
  // An embedded pole takes its drilled hole diameter from the section's own diameter.
  if (e.shape == kShapeEmbeddedPole) j["drilledHoleDiameter"] = file(s.diameter);
  return j;
}

Json DocumentWriter::user_ei(const UserEiTable& table) const {
  Json curves = Json::array();
  for (int k = 1; k <= std::min(table.numThrusts, kMaxUserEiThrusts); ++k) {
    const auto t = static_cast<size_t>(k);
    Json points = Json::array();
    // Each thrust has its own point count, clipped to the per-curve capacity.
    for (int p = 1; p <= std::min(table.numPoints[t], kMaxUserEiPoints); ++p) {
      const auto q = static_cast<size_t>(p);
      points.push_back(
          {{"moment", table.moment[t][q]}, {"bendingStiffness", table.bendingStiffness[t][q]}});
    }
    curves.push_back({{"axialThrust", table.thrust[t]}, {"points", points}});
  }
  return curves;
}

Json DocumentWriter::layer(int i) const {
  const SoilLayer& l = m_.layers[static_cast<size_t>(i)];
  Json j = Json::object();
  j["soilType"] = code_name(kSoilTypes, l.typeIndex);
  j["top"] = layer_end(i, true);
  j["bottom"] = layer_end(i, false);
  return j;
}

Json DocumentWriter::layer_end(int i, bool top) const {
  const SoilLayer& l = m_.layers[static_cast<size_t>(i)];
  const SoilProfile& s = m_.soilProfile;
  // The soil profile holds two entries per layer, the top at 2i-1 and the bottom at 2i; layer 3
  // uses entries 5 and 6.
  const auto p = static_cast<size_t>(top ? 2 * i - 1 : 2 * i);
  Json j = Json::object();
  // Which members appear, and in what order, is set by the soil type through layer_end_members.
  for (const std::string_view key : layer_end_members(l.typeIndex)) {
    const std::string name(key);
    if (key == "depth") {
      // Depth comes from the layer itself, not from the profile's per-end arrays.
      j[name] = top ? l.topDepth : l.bottomDepth;
    } else if (const double* value = layer_end_real(key, s, l, p, top)) {
      j[name] = *value;
    } else if (key == "fieldTest") {
      const auto test = name_of_code(kFieldTests, s.fieldTest[p]);
      // A known field test code is written by name, and an unknown one as its raw number.
      j[name] = test ? Json(std::string(*test)) : Json(s.fieldTest[p]);
    } else if (key == "pyCurve") {
      const UserPyCurve& curve = s.userPyCurve[p];
      j[name] = Json::array();
      for (int q = 1; q <= std::min(curve.numPoints, kMaxUserPyPoints); ++q) {
        const auto r = static_cast<size_t>(q);
        j[name].push_back({{"y", curve.y[r]}, {"p", curve.p[r]}});
      }
    }
  }
  return j;
}

Json DocumentWriter::loading() const {
  Json cases = Json::array();
  for (int k = 1; k <= std::min(m_.numLoads, kMaxLoads); ++k) {
    const PileHeadLoad& load = m_.loads[static_cast<size_t>(k)];
    cases.push_back({{"loadType", code_name(kPileHeadLoadTypes, load.loadType)},
                     {"condition1", load.condition1},
                     {"condition2", load.condition2},
                     {"axialLoad", load.axialThrust},
                     {"deflectionVsLength", is_set(load.computeDeflectionVsLength)}});
  }
  // The model's single distributed load is written inside the loading object, after the load
  // cases.
  Json j = {{"loadCases", cases}};
  const DistributedLoad& d = m_.distributedLoad;
  if (d.numPoints > 0) {
    j["distributedLoads"] = Json::array();
    for (int k = 1; k <= std::min(d.numPoints, kMaxDistributedPoints); ++k) {
      const auto p = static_cast<size_t>(k);
      j["distributedLoads"].push_back({{"depth", d.depth[p]}, {"intensity", d.intensity[p]}});
    }
  }
  return j;
}

Json DocumentWriter::lrfd_loads() const {
  Json loads = Json::array();
  for (int k = 1; k <= std::min(m_.numLrfdLoads, kMaxLrfdLoads); ++k) {
    const LrfdLoad& load = m_.lrfdLoads[static_cast<size_t>(k)];
    Json j = {{"loadType", code_name(kLrfdLoadTypes, load.loadType)},
              {"horizontalForce", load.horizontalForce},
              {"moment", load.moment},
              {"axialForce", load.axialForce}};
    // A load gets a distributed list only when it has points.
    if (load.numDistributedPoints > 0) {
      j["distributedLoads"] = Json::array();
      for (int p = 1; p <= std::min(load.numDistributedPoints, kMaxDistributedPoints); ++p) {
        const auto q = static_cast<size_t>(p);
        j["distributedLoads"].push_back({{"depth", load.distDepth[q]}, {"load", load.distLoad[q]}});
      }
    }
    loads.push_back(j);
  }
  return loads;
}

Json DocumentWriter::lrfd_combinations() const {
  Json combinations = Json::array();
  for (int k = 1; k <= std::min(m_.numLrfdCombinations, kMaxLrfdCombinations); ++k) {
    const LrfdCombination& c = m_.lrfdCombinations[static_cast<size_t>(k)];
    Json factors = Json::object();
    // Every load type in kLrfdLoadTypes gets a factor keyed by its name and read at the index of
    // its code, so factors of zero are written too.
    for (const CodeName& type : kLrfdLoadTypes) {
      factors[std::string(type.name)] = c.loadFactor[static_cast<size_t>(type.code)];
    }
    // The name goes through document_text, like the title lines, so that the JSON string stays
    // valid UTF-8.
    combinations.push_back({{"name", document_text(c.name.str())},
                            {"loadFactors", factors},
                            {"resistanceFactorFlexure", c.resistanceFactorFlexure},
                            {"resistanceFactorShear", c.resistanceFactorShear}});
  }
  return combinations;
}

}  // namespace

Json model_to_document(const AnalysisModel& model, int32_t inputFormat) {
  // A model read from the keyword format is written directly.
  if (inputFormat == kKeywordFormat) return DocumentWriter(model).write();
  // Any other format is upgraded first. The upgraded model stays alive until the function returns,
  // which covers the writer's reference to it.
  const auto upgraded = upgrade_older_model(model);
  return DocumentWriter(*upgraded).write();
}

}  // namespace korva::jsonmodel
