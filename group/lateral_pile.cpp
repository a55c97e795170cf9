/*
 * Turns one pile type's lateral model into a document whose load cases are given head conditions,
 * and runs it. lateral_document copies the type's model and overrides its options, group-effect
 * factors and loading. run_lateral passes that document with fixed file names to
 * run_model_document and returns its results.
 */
#include "group/lateral_pile.hpp"

#include <algorithm>

#include "run/run.hpp"

namespace korva::group {

namespace {}  // namespace

Json lateral_document(const PileType& type, bool fixedHead, double pMultiplier, double axialForce,
                      const std::vector<HeadCondition>& conditions) {
  // A copy of the stored model, so the pile type itself is left unchanged.
  Json document = type.lateralModel;
  Json& options = document["options"];
  options["computeStiffnessMatrix"] = false;
  options["printPyCurves"] = false;
  options["printSummaryOnly"] = false;
  // A multiplier of exactly 1 adds no factors. Otherwise the same multiplier is given at the
  // ground depth and far below the model's end (twice its length plus 100), so it holds over the
  // whole embedded pile.
  if (pMultiplier != 1.0) {
    options["usePyModifiers"] = true;
    const double top = type.groundDepth;
    const double below = type.groundDepth + 2.0 * type.modelLength + 100.0;
    document["groupEffectFactors"] =
        Json::array({Json{{"depth", top}, {"pMultiplier", pMultiplier}, {"yMultiplier", 1.0}},
                     Json{{"depth", below}, {"pMultiplier", pMultiplier}, {"yMultiplier", 1.0}}});
  }
  Json cases = Json::array();
  for (const HeadCondition& c : conditions) {
    // Every condition becomes one case with the same axial force. A pinned head gets a moment of 0
    // as its second condition, and its slope is ignored.
    cases.push_back(Json{{"loadType", fixedHead ? "deflectionAndSlope" : "deflectionAndMoment"},
                         {"condition1", c.deflection},
                         {"condition2", fixedHead ? c.slope : 0.0},
                         {"axialLoad", axialForce},
                         {"deflectionVsLength", false}});
  }
  document["loading"] = Json{{"loadCases", cases}};
  return document;
}

LateralRuns run_lateral(const PileType& type, bool fixedHead, double pMultiplier, double axialForce,
                        const std::vector<HeadCondition>& conditions) {
  const Json document = lateral_document(type, fixedHead, pMultiplier, axialForce, conditions);
  const FileNames names{"pile.json", "pile.out", "pile.plt", "pile.msg"};
  Run run;
  LateralRuns runs;
  runs.results = jsonmodel::run_model_document(run, document, names);
  return runs;
}

}  // namespace korva::group
