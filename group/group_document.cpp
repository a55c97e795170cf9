// Reading a "korva-group" document: the model of the soil and of each pile type (a model
// document), the piles in the cap, the group action and the cap's load cases.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "group/axial_soil.hpp"
#include "group/group_model.hpp"
#include "jsonmodel/document_access.hpp"
#include "model/analysis_model.hpp"

namespace korva::group {

using jsonmodel::Capacity;
using jsonmodel::Fields;
using jsonmodel::Member;
using jsonmodel::ModelError;

// With a table, the force is read straight from the head curve at w and always counts as found.
// With computed curves, settle_head solves the pile. Its head force is stored in `force` even when
// it did not converge, so a caller must check the returned flag before using the force.
bool axial_head_force(const AxialModel& axial, double w, double& force) {
  if (axial.table) {
    force = axial.headCurve.at(w);
    return true;
  }
  const AxialResponse r = settle_head(axial.pile, w);
  force = r.headForce;
  return r.converged;
}

// Only "format" is looked at here. A document that passes this test can still fail check_format on
// its formatVersion.
bool is_group_document(const Json& document) {
  if (!document.is_object()) return false;
  const auto format = document.find("format");
  return format != document.end() && *format == kGroupFormatName;
}

namespace {

// Radians per degree, used to turn a pile's batter into radians.
constexpr double kDegree = std::numbers::pi / 180.0;

// The members of the pile's model document that the group sets itself.
constexpr std::array<std::string_view, 6> kMembersSetByTheGroup = {
    "loading",          "lrfdLoads",          "lrfdCombinations",
    "axialThrustLoads", "groupEffectFactors", "printedPyDepths"};

// Both failures end with the same solution line. The version test rejects a missing member, any
// non-integer value and any other integer. The message shows "missing" or the member's JSON text;
// for example, a string "1" prints with its quotes.
void check_format(const Json& document) {
  const std::string solution =
      fmt::format("Solution: Start the document with \"format\": \"{}\", \"formatVersion\": {}.",
                  kGroupFormatName, kGroupFormatVersion);
  if (!is_group_document(document)) {
    jsonmodel::fail(jsonmodel::kErrorNotAModel,
                    {"Problem:  The document is not a Korva pile group document.", solution});
  }
  const auto version = document.find("formatVersion");
  if (version == document.end() || !version->is_number_integer() ||
      version->get<int64_t>() != kGroupFormatVersion) {
    jsonmodel::fail(
        jsonmodel::kErrorNotAModel,
        {fmt::format("Problem:  /formatVersion is {}; this version reads version {} "
                     "of the pile group document.",
                     version == document.end() ? std::string("missing") : version->dump(),
                     kGroupFormatVersion),
         solution});
  }
}

// Callers put code after this call on the understanding that it never returns, because
// jsonmodel::fail is expected to throw.
[[noreturn]] void fail_member(int number, const Member& m, const std::string& problem,
                              const std::string& solution) {
  jsonmodel::fail(number,
                  {fmt::format("Problem:  {} {}", jsonmodel::shown_pointer(m.pointer), problem),
                   fmt::format("Solution: {}", solution)});
}

void check_positive(const Member& m, double value) {
  // The negated test rejects NaN as well as zero and negative values.
  if (!(value > 0.0)) {
    fail_member(jsonmodel::kErrorOutOfRange, m, fmt::format("is {}; it must be above 0.", value),
                "Give a positive value.");
  }
}

// The model of one pile read by the model document's reader.
std::unique_ptr<AnalysisModel> read_pile_model(const Json& document, const Member& where) {
  // The whole pile document goes through the model reader. Its error lines are indented ten spaces
  // under a line naming `where`, and they are rethrown as a ModelError with the inner error
  // number.
  auto model = std::make_unique<AnalysisModel>();
  ModelReading reading{*model, {}, 0, {}};
  jsonmodel::read_model_document(document, reading);
  if (reading.inputError > 0) {
    std::vector<std::string> lines = {fmt::format("Problem:  The pile model of {} is not valid:",
                                                  jsonmodel::shown_pointer(where.pointer))};
    for (const std::string& line : reading.errorLines) lines.push_back("          " + line);
    throw ModelError(reading.inputError, lines);
  }
  return model;
}

// Series stiffness of the sections over the pile's length: L / sum(l_k / (E A)_k).
double axial_stiffness_of(const AnalysisModel& m) {
  // Sections are pairs of profile points (2k-1 at the top, 2k at the bottom, 1-based), and each
  // section's E A is the mean of its two ends. Example: sections 10 long with E A 100 and 300 give
  // a flexibility of 0.1 + 0.0333 = 0.1333 and a stiffness of 20 / 0.1333 = 150. Any section with
  // E A at or below 0, or no length at all, gives 0, which read_axial treats as no stiffness. With
  // an odd number of points, the last point is not used.
  const PileProfile& p = m.pileProfile;
  double flexibility = 0.0, length = 0.0;
  for (int k = 1; 2 * k <= p.numPoints; ++k) {
    const auto top = static_cast<size_t>(2 * k - 1), bottom = static_cast<size_t>(2 * k);
    const double ea = 0.5 * (p.modulus[top] * p.area[top] + p.modulus[bottom] * p.area[bottom]);
    const double l = p.depth[bottom] - p.depth[top];
    if (ea <= 0.0) return 0.0;
    flexibility += l / ea;
    length += l;
  }
  return flexibility > 0.0 ? length / flexibility : 0.0;
}

// Data kept per type only while reading. The soil and the series stiffness feed each pile's axial
// model. The "axial" member is kept as JSON because it is parsed again for every pile, whose
// batter enters axial_pile_of.
struct TypeReading {
  PileType type;
  AxialSoil soil;
  double axialStiffness = 0.0;
  Json axial;  // the "axial" member
  std::string axialPointer;
};

// The order of calls matters: read_base_model sets baseModel_ and lengthFactor_, which read_type
// uses. Types must come before piles, because piles find their type by name. read moves group_
// out, so each reader serves one document.
class GroupReader {
 public:
  GroupModel read(const Json& document);

 private:
  GroupModel group_;
  std::vector<TypeReading> types_;
  Json baseModel_;
  // Turns the model's feet into inches under US customary (12) and leaves SI metres as they are
  // (1).
  double lengthFactor_ = 1.0;

  void read_base_model(const Member& m);
  void read_type(const Member& m);
  void read_pile(const Member& m);
  AxialModel read_axial(const TypeReading& type, double batter);
  void read_group_action(const Member& m);
  void read_load_case(const Member& m);
};

void GroupReader::read_base_model(const Member& m) {
  if (!m.value.is_object()) {
    fail_member(jsonmodel::kErrorWrongType, m, "must be a Korva model document (an object).",
                "Give the soil layers, options and pile sections as in a model document.");
  }
  // A member that the group sets for each pile and load case is refused, and the error points at
  // that child member rather than at the model.
  for (const std::string_view key : kMembersSetByTheGroup) {
    if (m.value.contains(key)) {
      const Member member{m.value.at(std::string(key)), jsonmodel::child_pointer(m.pointer, key)};
      fail_member(jsonmodel::kErrorConflict, member,
                  "is set by the group for each pile and load case.",
                  "Remove it: the cap's load cases and the group action give it.");
    }
  }
  // The base document is stored before it is checked. It is then read once as a whole model, only
  // to learn its unit system and options; the per-type models are read again in read_type.
  baseModel_ = m.value;
  const auto model = read_pile_model(baseModel_, m);
  group_.unitSystem = model->options.unitSystem;
  if (group_.unitSystem != kUsCustomary && group_.unitSystem != kSi) {
    fail_member(jsonmodel::kErrorConflict, m, "uses general units.",
                "Give a pile group in US customary or SI units (\"USCS\" or \"SI\").");
  }
  if (is_set(model->options.useLrfd) || model->options.analysisKind == kBendingStiffnessOnly) {
    fail_member(jsonmodel::kErrorConflict, m, "asks for LRFD or for the bending stiffness only.",
                "Set /model/options/useLrfd and /model/options/computeEiOnly to false.");
  }
  lengthFactor_ = group_.unitSystem == kUsCustomary ? 12.0 : 1.0;
}

void GroupReader::read_type(const Member& m) {
  const Fields f(m, "a pile type", {"name", "sections", "axial"});
  TypeReading reading;
  reading.type.name = f.text("name", 40);
  // Each type starts from a full copy of the base model, and its own "sections", when given,
  // replace the base model's sections.
  reading.type.lateralModel = baseModel_;
  if (f.has("sections")) reading.type.lateralModel["sections"] = f.at("sections").value;
  const auto model = read_pile_model(reading.type.lateralModel, m);
  // Profile arrays are 1-based, so index 1 is the top point, the head.
  reading.type.width = model->pileProfile.width[1];
  check_positive(m, reading.type.width);
  // length is kept in the lateral runs' units (inches under US customary), while modelLength stays
  // in the model's feet or metres.
  reading.type.length = model->pileLength * lengthFactor_;
  reading.type.modelLength = model->pileLength;
  // With no soil layers, the ground is taken to be at the head.
  reading.type.groundDepth = model->numLayers > 0 ? model->layers[1].topDepth : 0.0;
  reading.soil = axial_soil_of(*model);
  reading.axialStiffness = axial_stiffness_of(*model);
  const Member axial = f.at("axial");
  reading.axial = axial.value;
  reading.axialPointer = axial.pointer;
  types_.push_back(std::move(reading));
}

// Called once for each pile rather than once for each type, so the table or options are validated
// again for every pile of a type.
AxialModel GroupReader::read_axial(const TypeReading& type, double batter) {
  const Member m{type.axial, type.axialPointer};
  const Fields f(m, "the axial response",
                 {"method", "plugged", "residualRatio", "axialStiffness", "points"});
  const std::string method = f.text("method", 20);
  AxialModel axial;
  if (method == "table") {
    axial.table = true;
    const auto points =
        f.items("points", Capacity{"load-settlement points", kMaxSettlementPoints,
                                   jsonmodel::kErrorOutOfRange, 2, jsonmodel::kErrorOutOfRange});
    // previous starts at -1, so a first settlement of 0 passes the ordering test. A negative first
    // settlement such as -0.2 also passes here, but it fails the 0, 0 check below. Settlements of
    // 0, 0.5, 0.5 fail on the third point, because each settlement must be strictly larger than
    // the one before.
    double previous = -1.0;
    for (const Member& point : points) {
      const Fields p(point, "a load-settlement point", {"settlement", "load"});
      const double settlement = p.real("settlement");
      if (settlement <= previous) {
        fail_member(jsonmodel::kErrorOutOfRange, point,
                    "does not follow the point before it with a larger settlement.",
                    "Give the points from a settlement of 0 upwards.");
      }
      previous = settlement;
      axial.headCurve.displacement.push_back(settlement);
      axial.headCurve.resistance.push_back(p.real("load"));
    }
    if (axial.headCurve.displacement.front() != 0.0 || axial.headCurve.resistance.front() != 0.0) {
      fail_member(jsonmodel::kErrorOutOfRange, points.front(),
                  "is not at a settlement and load of 0.", "Start the table at 0, 0.");
    }
    return axial;
  }
  if (method != "curves") {
    fail_member(jsonmodel::kErrorOutOfRange, f.at("method"),
                fmt::format("is \"{}\"; it must be \"curves\" or \"table\".", method),
                "Choose the computed load-transfer curves or a load-settlement table.");
  }
  AxialCurveOptions options;
  if (f.has("plugged")) options.plugged = f.flag("plugged");
  if (f.has("residualRatio")) {
    options.residualRatio = f.real("residualRatio");
    jsonmodel::check_range(f.at("residualRatio"), options.residualRatio, 0.0, 1.0,
                           jsonmodel::kErrorOutOfRange, "between 0 and 1");
  }
  // The stiffness defaults to the series E A of the type's sections, and a given value overrides
  // it. A default of 0 with no override fails as a missing member.
  double stiffness = type.axialStiffness;
  if (f.has("axialStiffness")) {
    stiffness = f.real("axialStiffness");
    check_positive(f.at("axialStiffness"), stiffness);
  }
  if (stiffness <= 0.0) {
    fail_member(jsonmodel::kErrorMissingMember, m,
                "has no axial stiffness: the pile's sections give no E A.",
                "Give axialStiffness, the pile's E A (lb or kN).");
  }
  // The pile is built from the type's length in the run units, its head width and this pile's
  // batter.
  axial.pile =
      axial_pile_of(type.soil, type.type.length, stiffness, type.type.width, batter, options);
  return axial;
}

void GroupReader::read_pile(const Member& m) {
  const Fields f(m, "a pile", {"type", "position", "batter", "head"});
  const std::string typeName = f.text("type", 40);
  // The first type whose name matches is taken.
  const auto found = std::find_if(types_.begin(), types_.end(),
                                  [&](const TypeReading& t) { return t.type.name == typeName; });
  if (found == types_.end()) {
    fail_member(
        jsonmodel::kErrorOutOfRange, f.at("type"),
        fmt::format("names the pile type \"{}\", which /pileTypes does not hold.", typeName),
        "Name one of the pile types.");
  }
  GroupPile pile;
  // The index into types_ stays valid for group_.types, because read moves the types over in the
  // same order.
  pile.type = static_cast<size_t>(found - types_.begin());
  // The position is scaled before the range check, so under US customary the limit of 1e6 applies
  // to inches; for example, 10 ft becomes 120.
  pile.position = f.real("position") * lengthFactor_;
  const double batterDegrees = f.has("batter") ? f.real("batter") : 0.0;
  jsonmodel::check_range(f.at("position"), pile.position, -1e6, 1e6, jsonmodel::kErrorOutOfRange,
                         "within 1e6");
  // The batter is optional and defaults to 0, and it is range-checked only when given.
  if (f.has("batter")) {
    jsonmodel::check_range(f.at("batter"), batterDegrees, -45.0, 45.0, jsonmodel::kErrorOutOfRange,
                           "between -45 and 45 degrees");
  }
  pile.batter = batterDegrees * kDegree;
  const std::string head = f.text("head", 10);
  if (head != "fixed" && head != "pinned") {
    fail_member(jsonmodel::kErrorOutOfRange, f.at("head"),
                fmt::format("is \"{}\"; it must be \"fixed\" or \"pinned\".", head),
                "Say how the pile is connected to the cap.");
  }
  pile.fixedHead = head == "fixed";
  pile.axial = read_axial(*found, pile.batter);
  group_.piles.push_back(std::move(pile));
}

// With no "groupAction" this is never called, and the rule keeps GroupModel's default of spacing.
void GroupReader::read_group_action(const Member& m) {
  const Fields f(m, "the group action", {"rule", "pMultipliers"});
  const std::string rule = f.text("rule", 20);
  if (rule == "none") {
    group_.rule = MultiplierRule::none;
  } else if (rule == "spacing") {
    group_.rule = MultiplierRule::spacing;
  } else if (rule == "given") {
    group_.rule = MultiplierRule::given;
    // Each given multiplier must lie in [0.001, 1], and at least one must be given.
    for (const Member& value :
         f.items("pMultipliers",
                 Capacity{"p-multipliers", static_cast<int>(kMaxGivenMultipliers),
                          jsonmodel::kErrorOutOfRange, 1, jsonmodel::kErrorOutOfRange})) {
      const double multiplier = jsonmodel::as_real(value);
      jsonmodel::check_range(value, multiplier, 1e-3, 1.0, jsonmodel::kErrorOutOfRange,
                             "between 0.001 and 1");
      group_.givenMultipliers.push_back(multiplier);
    }
  } else {
    fail_member(jsonmodel::kErrorOutOfRange, f.at("rule"),
                fmt::format("is \"{}\"; it must be \"spacing\", \"given\" or \"none\".", rule),
                "Choose how the p-multipliers of the rows are found.");
  }
  if (group_.rule != MultiplierRule::given && f.has("pMultipliers")) {
    fail_member(jsonmodel::kErrorConflict, f.at("pMultipliers"),
                "is given while the rule is not \"given\".",
                "Set the rule to \"given\", or remove the p-multipliers.");
  }
}

void GroupReader::read_load_case(const Member& m) {
  const Fields f(m, "a cap load case", {"horizontal", "vertical", "moment"});
  // The loads are kept in document order with no range check; their index plus 1 becomes the case
  // number in error texts.
  group_.loads.push_back({f.real("horizontal"), f.real("vertical"), f.real("moment")});
}

GroupModel GroupReader::read(const Json& document) {
  check_format(document);
  // Members not in this list are left to Fields to handle; the allowed list covers the format
  // members checked above.
  const Fields root(Member{document, ""}, "the document",
                    {"format", "formatVersion", "title", "model", "pileTypes", "piles",
                     "groupAction", "loadCases"});
  if (root.has("title")) {
    for (const Member& line :
         root.items("title", Capacity{"title lines", 5, jsonmodel::kErrorOutOfRange})) {
      // Each title line goes through as_text with a limit of kTextLength - 1.
      group_.title.push_back(jsonmodel::as_text(line, kTextLength - 1));
    }
  }
  read_base_model(root.at("model"));
  for (const Member& type : root.items(
           "pileTypes", Capacity{"pile types", static_cast<int>(kMaxPileTypes),
                                 jsonmodel::kErrorOutOfRange, 1, jsonmodel::kErrorMissingMember})) {
    read_type(type);
  }
  for (const Member& pile : root.items(
           "piles", Capacity{"piles", static_cast<int>(kMaxGroupPiles), jsonmodel::kErrorOutOfRange,
                             1, jsonmodel::kErrorMissingMember})) {
    read_pile(pile);
  }
  if (root.has("groupAction")) read_group_action(root.at("groupAction"));
  for (const Member& load :
       root.items("loadCases", Capacity{"cap load cases", static_cast<int>(kMaxCapLoadCases),
                                        jsonmodel::kErrorOutOfRange})) {
    read_load_case(load);
  }
  // The types are moved into the model only after every pile has been read. The soil, stiffness
  // and axial JSON kept for reading are dropped here.
  for (TypeReading& t : types_) group_.types.push_back(std::move(t.type));
  return std::move(group_);
}

}  // namespace

// A fresh reader is used for each document, because read moves its model out.
GroupModel read_group_document(const Json& document) {
  return GroupReader().read(document);
}

GroupModel read_group_document_text(std::string_view text) {
  return read_group_document(jsonmodel::parse_document(text));
}

}  // namespace korva::group
