/*
 * Writes a run's results as one JSON document through a streaming JsonWriter.
 * write_results_document opens the top-level object and emits, in a fixed order, the format tag
 * and version, the run, the units, the input tree, the load cases, the p-y and moment-curvature
 * curves, the stiffness matrix and the LRFD rows. Unit names are looked up once from the plot
 * header's unit system. Some helpers write a key together with its value, while others write only
 * a value after a key their caller has already written.
 */
#include "viewer/results_json.hpp"

#include "viewer/result_units.hpp"

namespace korva::viewer {

namespace {

// Writes only a value, so the caller must already have written its key; depth, deflection, pile
// length, p-y depth and y all share the length unit, and soil reaction, p and K22 share the
// force-per-length unit.
void write_result_units(JsonWriter& json, const ResultUnits& u) {
  json.begin_object();
  json.key("depth").string(u.length).key("deflection").string(u.length);
  json.key("moment").string(u.moment).key("shear").string(u.force);
  json.key("soilReaction").string(u.forcePerLength);
  json.key("bendingStiffness").string(u.bendingStiffness);
  json.key("rotation").string(u.rotation).key("axialLoad").string(u.force);
  json.key("pileLength").string(u.length).key("pyDepth").string(u.length);
  json.key("y").string(u.length).key("p").string(u.forcePerLength);
  json.key("K22").string(u.forcePerLength).key("K23").string(u.forcePerRotation);
  json.key("K32").string(u.momentPerLength).key("K33").string(u.momentPerRotation);
  json.key("axialThrust").string(u.sectionForce).key("sectionMoment").string(u.sectionMoment);
  json.key("sectionBendingStiffness").string(u.sectionStiffness);
  json.key("curvature").string(u.curvature);
  json.end_object();
}

void write_run(JsonWriter& json, const ResultsContent& content, const ResultUnits& units) {
  json.key("run").begin_object();
  json.key("name").string(content.runName).key("inputFile").string(content.inputFile);
  json.key("unitSystem").string(units.system);
  json.key("analysisKind").integer(content.plot.header.analysisKind);
  // True only when the header's flag is exactly 1; any other value writes false.
  json.key("stiffnessMatrix").boolean(content.plot.header.stiffnessMatrix == 1);
  json.key("title").begin_array();
  // Without an input summary the title is an empty array, so the key is present either way.
  if (content.input) {
    for (const std::string& line : content.input->titleLines) json.string(line);
  }
  json.end_array().end_object();
}

void write_condition(JsonWriter& json, const std::string& symbol, double value) {
  json.begin_object().key("symbol").string(symbol).key("value").number(value).end_object();
}

// The summary row of a load case (the last one that names it), or none.
const SummaryRow* summary_row(const ResultsContent& content, int loadCase) {
  const SummaryRow* found = nullptr;
  for (const SummaryRow& row : content.summary.rows) {
    if (row.loadCase == loadCase) found = &row;
  }
  return found;
}

// Writes keys into the load case object already open; with no summary row every key is null, so
// each load case carries the same keys.
void write_head_conditions(JsonWriter& json, const SummaryRow* row) {
  if (!row) {
    json.key("loadType").null().key("condition1").null().key("condition2").null();
    json.key("axialLoad").null();
    return;
  }
  json.key("loadType").integer(row->loadType);
  json.key("condition1");
  write_condition(json, row->symbol1, row->condition1);
  json.key("condition2");
  write_condition(json, row->symbol2, row->condition2);
  json.key("axialLoad").number(row->axialLoad);
}

void write_head_response(JsonWriter& json, const HeadResponse& r) {
  json.key("summary").begin_object();
  json.key("headShear").number(r.shear).key("headDeflection").number(r.deflection);
  json.key("maxMoment").number(r.maxMoment).key("maxShear").number(r.maxShear);
  json.key("headRotation").number(r.rotation);
  json.end_object();
}

void write_nodes(JsonWriter& json, const NodeTable& nodes) {
  json.key("nodes").begin_object();
  json.key("depth").numbers(nodes.depth).key("deflection").numbers(nodes.deflection);
  json.key("moment").numbers(nodes.moment).key("shear").numbers(nodes.shear);
  json.key("soilReaction").numbers(nodes.soilReaction);
  json.key("bendingStiffness").numbers(nodes.bendingStiffness);
  json.end_object();
}

void write_length_curve(JsonWriter& json, const std::vector<LengthPoint>& points) {
  json.key("deflectionVsLength").begin_array();
  for (const LengthPoint& p : points) {
    json.begin_object().key("pileLength").number(p.length);
    json.key("headDeflection").number(p.headDeflection);
    json.key("maxMoment").number(p.maxMoment).key("maxShear").number(p.maxShear);
    json.end_object();
  }
  json.end_array();
}

// Head responses are matched to load cases by position; a case past the end of headResponses gets
// no "summary" key at all.
void write_load_case(JsonWriter& json, const ResultsContent& content, size_t index) {
  const LoadCaseRecords& loadCase = content.plot.loadCases[index];
  json.begin_object().key("number").integer(loadCase.number);
  // Marked LRFD when either the case or the whole summary is, the same rule load_case_name uses
  // for legend names.
  json.key("lrfd").boolean(loadCase.lrfd || content.summary.lrfd);
  write_head_conditions(json, summary_row(content, loadCase.number));
  if (index < content.plot.headResponses.size()) {
    write_head_response(json, content.plot.headResponses[index]);
  }
  write_nodes(json, loadCase.nodes);
  write_length_curve(json, loadCase.lengthCurve);
  json.end_object();
}

void write_py_curves(JsonWriter& json, const std::vector<PyCurveRecord>& curves) {
  json.key("pyCurves").begin_array();
  for (const PyCurveRecord& curve : curves) {
    json.begin_object().key("depth").number(curve.depth).key("criterion").string(curve.criterion);
    json.key("y").numbers(curve.y).key("p").numbers(curve.p).end_object();
  }
  json.end_array();
}

void write_moment_curvature(JsonWriter& json, const std::vector<MomentCurvatureCurve>& curves) {
  json.key("momentCurvature").begin_array();
  for (const MomentCurvatureCurve& curve : curves) {
    json.begin_object().key("section").integer(curve.section);
    json.key("thrustNumber").integer(curve.thrustNumber);
    json.key("kind").string(curve_kind_name(curve.kind));
    json.key("axialThrust").number(curve.thrust);
    json.key("nominalMomentCapacity").number(curve.nominalCapacity);
    json.key("curvature").numbers(curve.curvature).key("moment").numbers(curve.moment);
    json.key("bendingStiffness").numbers(curve.stiffness).end_object();
  }
  json.end_array();
}

void write_stiffness_matrix(JsonWriter& json, const std::vector<StiffnessLevel>& levels) {
  json.key("stiffnessMatrix").begin_array();
  for (const StiffnessLevel& level : levels) {
    json.begin_object().key("shear").number(level.shear).key("moment").number(level.moment);
    json.key("K22").number(level.k22).key("K23").number(level.k23);
    json.key("K32").number(level.k32).key("K33").number(level.k33);
    json.key("headDeflection").number(level.headDeflection);
    json.key("headRotation").number(level.headRotation).end_object();
  }
  json.end_array();
}

// Called on the writer that key() returns, so it writes just the value: the number, or null when
// empty.
void write_optional(JsonWriter& json, const std::optional<double>& value) {
  if (value) {
    json.number(*value);
  } else {
    json.null();
  }
}

void write_lrfd_performance(JsonWriter& json, const std::vector<LrfdRow>& rows) {
  json.key("lrfdPerformance").begin_array();
  for (const LrfdRow& row : rows) {
    json.begin_object().key("combination").integer(row.combination);
    json.key("section").integer(row.section);
    json.key("resistanceFactor").number(row.resistanceFactor);
    write_optional(json.key("factoredMomentCapacity"), row.factoredCapacity);
    json.key("momentDeveloped").number(row.momentDeveloped);
    write_optional(json.key("fractionMobilized"), row.fractionMobilized);
    json.key("outcome").string(outcome_name(row.outcome));
    json.key("maxShear").number(row.maxShear).key("headDeflection").number(row.headDeflection);
    json.key("headRotation").number(row.headRotation).key("name").string(row.name);
    json.end_object();
  }
  json.end_array();
}

// The member pointer selects which tree of the input summary is written, so one helper serves both
// the input's units and the input itself.
void write_optional_tree(JsonWriter& json, const std::optional<InputSummary>& input,
                         const nlohmann::ordered_json InputSummary::*member) {
  if (input) {
    json.tree((*input).*member);
  } else {
    json.null();
  }
}

}  // namespace

const char* curve_kind_name(MomentCurvatureCurve::Kind kind) {
  switch (kind) {
    case MomentCurvatureCurve::Kind::kElastic:
      return "elastic";
    case MomentCurvatureCurve::Kind::kElasticPlastic:
      return "elastic-plastic";
    // Any kind other than the two named ones, including a value outside the enum, is named
    // "nonlinear".
    default:
      return "nonlinear";
  }
}

const char* outcome_name(LrfdRow::Outcome outcome) {
  switch (outcome) {
    case LrfdRow::Outcome::kPass:
      return "pass";
    case LrfdRow::Outcome::kFail:
      return "fail";
    // Anything but pass or fail becomes "not applicable".
    default:
      return "not applicable";
  }
}

void write_results_document(JsonWriter& json, const ResultsContent& content) {
  const ResultUnits units = result_units(content.plot.header.unitSystem);
  json.begin_object();
  json.key("format").string("korva-results").key("formatVersion").integer(kResultsFormatVersion);
  write_run(json, content, units);
  // Holds the input's own unit tree under "input" and the result unit names under "results"; the
  // "input" key written next belongs to the outer object.
  json.key("units").begin_object();
  write_optional_tree(json.key("input"), content.input, &InputSummary::units);
  write_result_units(json.key("results"), units);
  json.end_object();
  write_optional_tree(json.key("input"), content.input, &InputSummary::input);
  json.key("loadCases").begin_array();
  // Indexed because write_load_case needs the position to find the matching head response.
  for (size_t c = 0; c < content.plot.loadCases.size(); ++c) write_load_case(json, content, c);
  json.end_array();
  write_py_curves(json, content.plot.pyCurves);
  write_moment_curvature(json, content.plot.momentCurvature);
  write_stiffness_matrix(json, content.plot.stiffness);
  write_lrfd_performance(json, content.summary.lrfdRows);
  json.end_object();
}

std::string results_json_text(const ResultsContent& content, int indent) {
  std::string text;
  // The writer appends into text as it goes; if it throws, the exception leaves this function and
  // no partial string is returned.
  JsonWriter json(text, indent, JsonWriter::InvalidUtf8::kThrow);
  write_results_document(json, content);
  return text;
}

}  // namespace korva::viewer
