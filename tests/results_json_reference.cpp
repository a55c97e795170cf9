/*
 * Builds the results document for one run as an insertion-ordered nlohmann JSON tree from a
 * ResultsContent. reference_results_json writes the format tag, run metadata, units and input
 * first. It then adds one record per plotted load case through load_case_json and passes the tree
 * by value into derived_outputs, which appends the p-y curves, moment-curvature curves, stiffness
 * levels and LRFD rows. Because ordered_json keeps insertion order, the order of the assignments
 * below fixes the key order of the document.
 */
#include "tests/results_json_reference.hpp"

#include "viewer/result_units.hpp"
#include "viewer/results_json.hpp"

namespace korva::testing {

using namespace korva::viewer;

namespace {

using Json = nlohmann::ordered_json;

// Several quantities share one unit label: depth, deflection, pileLength, pyDepth and y all take
// u.length, shear and axialLoad both take u.force, and soilReaction, p and K22 all take
// u.forcePerLength.
Json result_units_json(const ResultUnits& u) {
  return {{"depth", u.length},
          {"deflection", u.length},
          {"moment", u.moment},
          {"shear", u.force},
          {"soilReaction", u.forcePerLength},
          {"bendingStiffness", u.bendingStiffness},
          {"rotation", u.rotation},
          {"axialLoad", u.force},
          {"pileLength", u.length},
          {"pyDepth", u.length},
          {"y", u.length},
          {"p", u.forcePerLength},
          {"K22", u.forcePerLength},
          {"K23", u.forcePerRotation},
          {"K32", u.momentPerLength},
          {"K33", u.momentPerRotation},
          {"axialThrust", u.sectionForce},
          {"sectionMoment", u.sectionMoment},
          {"sectionBendingStiffness", u.sectionStiffness},
          {"curvature", u.curvature}};
}

// A boundary condition is written as its symbol paired with its numeric value.
Json condition_json(const std::string& symbol, double value) {
  return {{"symbol", symbol}, {"value", value}};
}

// The caller keeps index below plot.loadCases.size(). lrfd is true when either the load case or
// the summary is flagged.
Json load_case_json(const ResultsContent& content, size_t index) {
  const LoadCaseRecords& loadCase = content.plot.loadCases[index];
  Json json = {{"number", loadCase.number}, {"lrfd", loadCase.lrfd || content.summary.lrfd}};
  // The four keys are set to null first so they keep their place in the key order, and they stay
  // null when no summary row carries this load case number.
  json["loadType"] = nullptr;
  json["condition1"] = nullptr;
  json["condition2"] = nullptr;
  json["axialLoad"] = nullptr;
  // The loop does not stop at the first match, so if several rows share the number, the last one's
  // values are kept.
  for (const SummaryRow& row : content.summary.rows) {
    if (row.loadCase != loadCase.number) continue;
    json["loadType"] = row.loadType;
    json["condition1"] = condition_json(row.symbol1, row.condition1);
    json["condition2"] = condition_json(row.symbol2, row.condition2);
    json["axialLoad"] = row.axialLoad;
  }
  // Head responses are paired with load cases by position, not by number, so "summary" is left out
  // when that list is shorter.
  if (index < content.plot.headResponses.size()) {
    const HeadResponse& r = content.plot.headResponses[index];
    json["summary"] = {{"headShear", r.shear},
                       {"headDeflection", r.deflection},
                       {"maxMoment", r.maxMoment},
                       {"maxShear", r.maxShear},
                       {"headRotation", r.rotation}};
  }
  const NodeTable& nodes = loadCase.nodes;
  json["nodes"] = {{"depth", nodes.depth},
                   {"deflection", nodes.deflection},
                   {"moment", nodes.moment},
                   {"shear", nodes.shear},
                   {"soilReaction", nodes.soilReaction},
                   {"bendingStiffness", nodes.bendingStiffness}};
  // Starting from an empty array makes a case with no length curve write [] instead of null.
  json["deflectionVsLength"] = Json::array();
  for (const LengthPoint& p : loadCase.lengthCurve) {
    json["deflectionVsLength"].push_back({{"pileLength", p.length},
                                          {"headDeflection", p.headDeflection},
                                          {"maxMoment", p.maxMoment},
                                          {"maxShear", p.maxShear}});
  }
  return json;
}

// The tree is taken by value and returned, so the caller moves it in. Each section is reset to an
// empty array before its loop, so it is present even with no records.
Json derived_outputs(const ResultsContent& content, Json json) {
  json["pyCurves"] = Json::array();
  for (const PyCurveRecord& curve : content.plot.pyCurves) {
    json["pyCurves"].push_back(
        {{"depth", curve.depth}, {"criterion", curve.criterion}, {"y", curve.y}, {"p", curve.p}});
  }
  json["momentCurvature"] = Json::array();
  for (const MomentCurvatureCurve& curve : content.plot.momentCurvature) {
    json["momentCurvature"].push_back({{"section", curve.section},
                                       {"thrustNumber", curve.thrustNumber},
                                       {"kind", curve_kind_name(curve.kind)},
                                       {"axialThrust", curve.thrust},
                                       {"nominalMomentCapacity", curve.nominalCapacity},
                                       {"curvature", curve.curvature},
                                       {"moment", curve.moment},
                                       {"bendingStiffness", curve.stiffness}});
  }
  json["stiffnessMatrix"] = Json::array();
  for (const StiffnessLevel& level : content.plot.stiffness) {
    json["stiffnessMatrix"].push_back({{"shear", level.shear},
                                       {"moment", level.moment},
                                       {"K22", level.k22},
                                       {"K23", level.k23},
                                       {"K32", level.k32},
                                       {"K33", level.k33},
                                       {"headDeflection", level.headDeflection},
                                       {"headRotation", level.headRotation}});
  }
  json["lrfdPerformance"] = Json::array();
  for (const LrfdRow& row : content.summary.lrfdRows) {
    Json r = {{"combination", row.combination},
              {"section", row.section},
              {"resistanceFactor", row.resistanceFactor}};
    // An empty optional becomes JSON null.
    r["factoredMomentCapacity"] = row.factoredCapacity ? Json(*row.factoredCapacity) : Json();
    r["momentDeveloped"] = row.momentDeveloped;
    r["fractionMobilized"] = row.fractionMobilized ? Json(*row.fractionMobilized) : Json();
    r["outcome"] = outcome_name(row.outcome);
    r["maxShear"] = row.maxShear;
    r["headDeflection"] = row.headDeflection;
    r["headRotation"] = row.headRotation;
    r["name"] = row.name;
    json["lrfdPerformance"].push_back(std::move(r));
  }
  return json;
}

}  // namespace

nlohmann::ordered_json reference_results_json(const ResultsContent& content) {
  // The result unit labels depend only on the unit system in the plot header.
  const ResultUnits units = result_units(content.plot.header.unitSystem);
  Json json;
  json["format"] = "korva-results";
  json["formatVersion"] = kResultsFormatVersion;
  // stiffnessMatrix is true only when the header value is exactly 1.
  json["run"] = {{"name", content.runName},
                 {"inputFile", content.inputFile},
                 {"unitSystem", units.system},
                 {"analysisKind", content.plot.header.analysisKind},
                 {"stiffnessMatrix", content.plot.header.stiffnessMatrix == 1}};
  // Without parsed input, title is an empty array while input units and input are null.
  json["run"]["title"] = content.input ? Json(content.input->titleLines) : Json::array();
  json["units"] = {{"input", content.input ? content.input->units : Json()},
                   {"results", result_units_json(units)}};
  json["input"] = content.input ? content.input->input : Json();
  json["loadCases"] = Json::array();
  for (size_t c = 0; c < content.plot.loadCases.size(); ++c) {
    json["loadCases"].push_back(load_case_json(content, c));
  }
  return derived_outputs(content, std::move(json));
}

}  // namespace korva::testing
