// The keyword input text of a model document. Sections are written in the order the document
// reader reads its parts, so that the run of the text writes the same progress lines as the run
// of the document; every number is written as the shortest decimal that reads back exactly.
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <optional>

#include "jsonmodel/document_access.hpp"
#include "jsonmodel/model_codes.hpp"
#include "model/analysis_model.hpp"
#include "text/input_text.hpp"

namespace korva::jsonmodel {

namespace {

// The shortest decimal that reads back exactly; a whole number keeps its ".0", as a real
// value is written in the keyword files.
std::string number(const Json& value) {
  // A JSON integer is written as parsed, so 3 stays "3". A double whose value is whole and below
  // 1.0e15 in size gets one decimal, so 2.0 gives "2.0" and -40.0 gives "-40.0". Any other double,
  // such as 0.1, takes fmt's shortest round-trip form ("0.1").
  if (value.is_number_integer()) return value.dump();
  const double v = value.get<double>();
  if (v == std::trunc(v) && std::fabs(v) < 1.0e15) return fmt::format("{:.1f}", v);
  return fmt::format("{}", v);
}

// get<bool> throws nlohmann's type error on any other JSON type; the full check in
// write_keyword_text keeps those out.
std::string yes_no(const Json& flag) {
  return flag.get<bool>() ? "YES" : "NO";
}

// A code member as its number (the document was checked, so a name is in the list).
int32_t code(const Json& value, CodeList codes) {
  // A number is returned as it stands, without being looked up in `codes`.
  if (value.is_string()) return *code_of_name(codes, value.get<std::string>());
  return value.get<int32_t>();
}

// Builds the keyword text in text_ line by line while walking the document. write() appends to
// whatever text_ already holds, so each writer serves one call of write().
class KeywordWriter {
 public:
  explicit KeywordWriter(const Json& document) : d_(document) {}
  std::string write();

 private:
  // Held by reference, so the document must outlive the writer.
  const Json& d_;
  std::string text_;

  void line(std::string_view text) {
    text_ += text;
    text_ += '\n';
  }
  // Joins the values with ", ", so {"1", "2.0", "0.5"} gives "1, 2.0, 0.5"; an empty list writes
  // an empty line.
  void row(std::initializer_list<std::string> values) {
    std::string joined;
    for (const std::string& v : values) joined += (joined.empty() ? "" : ", ") + v;
    line(joined);
  }
  void value_row(const Json& value) { line(number(value)); }

  void options(const Json& o);
  void sections(const Json& list);
  void section_rows(const Json& s, int32_t type);
  void concrete(const Json& c);
  void rebar(const Json& s);
  void strands(const Json& st);
  void elastic(const Json& e, bool plastic);
  void soil_layers(const Json& list);
  void layer_end(const Json& end, int32_t type);
  void loading(const Json& l);
  void lrfd_loads(const Json& list);
  void lrfd_combinations(const Json& list);
};

// The number of cycles stands in the six columns 15 to 20 of the loading type line.
std::string cycles_field(const Json& value) {
  const double cycles = value.get<double>();
  for (int digits = 17; digits >= 1; --digits) {
    std::string text =
        value.is_number_integer() ? value.dump() : fmt::format("{:.{}g}", cycles, digits);
    double back = 0.0;
    if (text.size() <= 6 && parse_real_token(text, back) && back == cycles) {
      return fmt::format("{:>6}", text);
    }
    if (value.is_number_integer()) break;
  }
  fail(kErrorNotConvertible,
       {fmt::format("Problem:  /options/numberOfCycles is {}, which cannot be written in the six "
                    "columns the keyword format gives it.",
                    value.dump()),
        "Solution: Give a number of cycles of six characters or less, such as 100 or 2.5."});
}

// The title always takes five lines: a two-line title is followed by three empty lines, and lines
// past the fifth are dropped.
std::string KeywordWriter::write() {
  line("KORVAP6");
  if (d_.contains("title")) {
    line("TITLE");
    const Json& title = d_["title"];
    for (size_t k = 0; k < 5; ++k) line(k < title.size() ? title[k].get<std::string>() : "");
  }
  if (d_.contains("options")) options(d_["options"]);
  if (d_.contains("sections")) sections(d_["sections"]);
  if (d_.contains("soilLayers")) soil_layers(d_["soilLayers"]);
  if (d_.contains("pileBatterAndSlope")) {
    line("PILE BATTER AND SLOPE");
    value_row(d_["pileBatterAndSlope"]["groundSlopeAngle"]);
    value_row(d_["pileBatterAndSlope"]["pileBatterAngle"]);
  }
  if (d_.contains("groupEffectFactors")) {
    line("GROUP EFFECT FACTORS");
    const Json& rows = d_["groupEffectFactors"];
    // Each counted table is a count line followed by rows numbered from 1. For example, two
    // factors give "2", then "1, depth, p, y" and "2, depth, p, y".
    line(std::to_string(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k) {
      row({std::to_string(k + 1), number(rows[k]["depth"]), number(rows[k]["pMultiplier"]),
           number(rows[k]["yMultiplier"])});
    }
  }
  if (d_.contains("tipShear")) {
    line("TIP SHEAR");
    const Json& points = d_["tipShear"];
    line(std::to_string(points.size()));
    for (size_t k = 0; k < points.size(); ++k) {
      row({std::to_string(k + 1), number(points[k]["displacement"]),
           number(points[k]["shearForce"])});
    }
  }
  if (d_.contains("soilMovements")) {
    line("SOIL MOVEMENTS");
    const Json& points = d_["soilMovements"];
    line(std::to_string(points.size()));
    for (size_t k = 0; k < points.size(); ++k) {
      row({std::to_string(k + 1), number(points[k]["depth"]), number(points[k]["movement"])});
    }
  }
  if (d_.contains("axialThrustLoads")) {
    line("AXIAL THRUST LOADS");
    const Json& thrusts = d_["axialThrustLoads"];
    line(std::to_string(thrusts.size()));
    for (size_t k = 0; k < thrusts.size(); ++k) row({std::to_string(k + 1), number(thrusts[k])});
  }
  if (d_.contains("loading")) loading(d_["loading"]);
  if (d_.contains("lrfdLoads")) lrfd_loads(d_["lrfdLoads"]);
  if (d_.contains("lrfdCombinations")) lrfd_combinations(d_["lrfdCombinations"]);
  if (d_.contains("printedPyDepths")) {
    line("DEPTHS OF PRINTED P-Y CURVES");
    const Json& depths = d_["printedPyDepths"];
    line(std::to_string(depths.size()));
    for (size_t k = 0; k < depths.size(); ++k) row({std::to_string(k + 1), number(depths[k])});
  }
  line("END");
  return text_;
}

// The option lines come in a fixed order. A unit code given as a number is turned back into its
// name; the dereference holds only because the checked document names a listed code.
void KeywordWriter::options(const Json& o) {
  line("OPTIONS");
  line("Units " + std::string(*name_of_code(kUnitSystems, code(o["units"], kUnitSystems))));
  line("UseLRFD " + yes_no(o["useLrfd"]));
  line("ComputeKmatrix " + yes_no(o["computeStiffnessMatrix"]));
  line("UseTipShear " + yes_no(o["useTipShear"]));
  line("UseSoilMovement " + yes_no(o["useSoilMovement"]));
  line("UsePYModifiers " + yes_no(o["usePyModifiers"]));
  line("ComputeEIOnly " + yes_no(o["computeEiOnly"]));
  // "Loading CYCLIC" and "Loading STATIC" are both 14 characters, so the cycles field that follows
  // with no space fills columns 15 to 20, as in "Loading STATIC   100".
  line(std::string("Loading ") + (o["cyclicLoading"].get<bool>() ? "CYCLIC" : "STATIC") +
       cycles_field(o["numberOfCycles"]));
  line("MaxIter " + number(o["maxIterations"]));
  line("MaxDefl " + number(o["maxAllowableDeflection"]));
  line("Tolerance " + number(o["convergenceTolerance"]));
  line("Increments " + number(o["pileIncrements"]));
  line("PrintSummaryOnly " + yes_no(o["printSummaryOnly"]));
  line("PrintInc " + number(o["printingIncrement"]));
  line("PrintPYCurves " + yes_no(o["printPyCurves"]));
  line("ComputeInteraction " + yes_no(o["computeInteraction"]));
  // interactionCode is read only when computeInteraction is true; otherwise no Code line is
  // written.
  if (o["computeInteraction"].get<bool>()) {
    const int32_t interaction = code(o["interactionCode"], kInteractionCodes);
    line("Code " + std::string(*name_of_code(kInteractionCodes, interaction)));
  }
}

// Each section writes its number from 1, its signed type code (so the void-core shaft stays -3),
// its length, and then the rows of its type.
void KeywordWriter::sections(const Json& list) {
  line("SECTIONS");
  line(std::to_string(list.size()));
  for (size_t k = 0; k < list.size(); ++k) {
    const Json& s = list[k];
    const int32_t type = code(s["type"], kSectionTypes);
    line(std::to_string(k + 1));
    line(std::to_string(type));
    value_row(s["length"]);
    // Rows are chosen by the type's magnitude, so -3 writes the same rows as 3, core members
    // included.
    section_rows(s, type < 0 ? -type : type);
  }
}

void KeywordWriter::section_rows(const Json& s, int32_t type) {
  // Writes the wall thickness, yield stress and modulus of a steel part: the casing object for
  // cased shafts, or the section itself for a steel pipe.
  const auto steel = [this](const Json& c) {
    value_row(c["wallThickness"]);
    value_row(c["yieldStress"]);
    value_row(c["elasticModulus"]);
  };
  switch (type) {
    case kRectangularConcrete:
      value_row(s["depth"]);
      value_row(s["width"]);
      break;
    case kDrilledShaft:
    case kCircularSolidPrestressed:
      value_row(s["diameter"]);
      break;
    case kDrilledShaftWithCasing:
      value_row(s["diameter"]);
      steel(s["casing"]);
      break;
    case kDrilledShaftWithCasingAndCore:
      value_row(s["diameter"]);
      steel(s["casing"]);
      value_row(s["core"]["outsideDiameter"]);
      value_row(s["core"]["wallThickness"]);
      value_row(s["core"]["yieldStress"]);
      value_row(s["core"]["elasticModulus"]);
      break;
    case kSteelPipe:
      value_row(s["diameter"]);
      steel(s);
      break;
    case kCircularHollowPrestressed:
      value_row(s["diameter"]);
      value_row(s["voidDiameter"]);
      break;
    case kSquareSolidPrestressed:
      value_row(s["width"]);
      value_row(s["cornerChamfer"]);
      break;
    case kSquareHollowPrestressed:
      value_row(s["width"]);
      value_row(s["voidDiameter"]);
      value_row(s["cornerChamfer"]);
      break;
    case kOctagonalSolidPrestressed:
      value_row(s["width"]);
      break;
    case kOctagonalHollowPrestressed:
      value_row(s["width"]);
      value_row(s["voidDiameter"]);
      break;
    case kElasticPile:
    case kElasticPlasticPile:
      elastic(s["elastic"], type == kElasticPlasticPile);
      break;
    // Writes the width and the curve count, then for each curve its thrust, its point count, and
    // one moment line and one stiffness line per point.
    case kUserNonlinearEi: {
      value_row(s["width"]);
      const Json& curves = s["userEi"];
      line(std::to_string(curves.size()));
      for (const Json& curve : curves) {
        value_row(curve["axialThrust"]);
        line(std::to_string(curve["points"].size()));
        for (const Json& point : curve["points"]) {
          value_row(point["moment"]);
          value_row(point["bendingStiffness"]);
        }
      }
      break;
    }
    // Other types write no rows of their own here; the range tests below still decide whether
    // concrete rows follow.
    default:
      break;
  }
  // Types numbered up to the cased-and-cored shaft add concrete and rebar rows, the prestressed
  // range adds concrete and strand rows, and every other type adds none.
  if (type <= kDrilledShaftWithCasingAndCore) {
    concrete(s["concrete"]);
    rebar(s);
  } else if (type >= kCircularSolidPrestressed && type <= kOctagonalHollowPrestressed) {
    concrete(s["concrete"]);
    strands(s["strands"]);
  }
}

// One flag line says whether a tensile strength row follows, and another whether a numbered
// strain, stress table follows.
void KeywordWriter::concrete(const Json& c) {
  value_row(c["compressiveStrength"]);
  value_row(c["maxAggregateSize"]);
  if (c.contains("tensileStrength")) {
    line("Override concrete tensile strength");
    value_row(c["tensileStrength"]);
  } else {
    line("Use default concrete tensile strength");
  }
  if (!c.contains("stressStrainCurve")) {
    line("Use internal stress-strain curve for concrete");
    return;
  }
  line("Input stress-strain curve for concrete");
  const Json& curve = c["stressStrainCurve"];
  line(std::to_string(curve.size()));
  for (size_t k = 0; k < curve.size(); ++k) {
    row({std::to_string(k + 1), number(curve[k]["strain"]), number(curve[k]["stress"])});
  }
}

// Without rebar only "No rebar" is written. Both patterns write yield stress and modulus after
// their pattern line. A circle then adds six single-value lines, while a noncircular pattern adds
// a numbered table of bars.
void KeywordWriter::rebar(const Json& s) {
  if (!s.contains("rebar")) {
    line("No rebar");
    return;
  }
  const Json& r = s["rebar"];
  line(r["sameAsSectionAbove"].get<bool>() ? "Rebar Arrangement Same As Section Above"
                                           : "Rebar Arrangement Not Same As Section Above");
  if (r.contains("circle")) {
    const Json& c = r["circle"];
    line("Rebar in circle");
    value_row(r["yieldStress"]);
    value_row(r["elasticModulus"]);
    for (const char* key :
         {"positions", "barsPerBundle", "barDiameter", "barArea", "cover", "cageOffset"}) {
      value_row(c[key]);
    }
    return;
  }
  line("Rebar in noncircular pattern");
  value_row(r["yieldStress"]);
  value_row(r["elasticModulus"]);
  const Json& bars = r["bars"];
  line(std::to_string(bars.size()));
  for (size_t k = 0; k < bars.size(); ++k) {
    const Json& b = bars[k];
    row({std::to_string(k + 1), number(b["sizeCode"]), number(b["diameter"]), number(b["area"]),
         number(b["x"]), number(b["y"])});
  }
}

// The strand type is always written as its number. Autopositioned strands put size code and count
// before the force and loss. Manual strands put the position count before them, and each position
// row repeats the type.
void KeywordWriter::strands(const Json& st) {
  const std::string type = std::to_string(code(st["strandType"], kStrandTypes));
  if (st.contains("autoPositioned")) {
    const Json& a = st["autoPositioned"];
    line("Autoposition strands");
    line(type);
    value_row(a["sizeCode"]);
    value_row(a["count"]);
    value_row(st["initialPrestressForce"]);
    value_row(st["prestressLossFraction"]);
    value_row(a["cover"]);
    value_row(a["pattern"]);
    return;
  }
  const Json& positions = st["positions"];
  line("Manually-positioned strands");
  line(type);
  line(std::to_string(positions.size()));
  value_row(st["initialPrestressForce"]);
  value_row(st["prestressLossFraction"]);
  for (size_t k = 0; k < positions.size(); ++k) {
    const Json& p = positions[k];
    row({std::to_string(k + 1), type, number(p["sizeCode"]), number(p["x"]), number(p["y"])});
  }
}

// H-piles give one set of six properties. Every other shape gives each property as a top line
// followed by a bottom line. For example, a rectangular elastic-plastic pile writes plasticMoment,
// width, sectionDepth, area and inertia in pairs.
void KeywordWriter::elastic(const Json& e, bool plastic) {
  const int32_t shape = code(e["shape"], kElasticShapes);
  line(std::to_string(shape));
  value_row(e["elasticModulus"]);
  if (shape == kShapeStrongHPile || shape == kShapeWeakHPile) {
    if (plastic) value_row(e["plasticMoment"]);
    for (const char* key :
         {"flangeWidth", "sectionDepth", "flangeThickness", "webThickness", "area", "inertia"}) {
      value_row(e[key]);
    }
    return;
  }
  const Json& top = e["top"];
  const Json& bottom = e["bottom"];
  const auto both = [&](const char* key) {
    value_row(top[key]);
    value_row(bottom[key]);
  };
  if (plastic) both("plasticMoment");
  both(shape == kShapeRectangular ? "width" : "diameter");
  if (shape == kShapeRectangular) both("sectionDepth");
  if (shape == kShapeCircularPipe) both("wallThickness");
  both("area");
  both("inertia");
  if (shape == kShapeEmbeddedPole) value_row(e["drilledHoleDiameter"]);
}

// Each layer writes a row of its soil type code, top depth and bottom depth, then one property
// line for its top and one for its bottom.
void KeywordWriter::soil_layers(const Json& list) {
  line("SOIL LAYERS");
  line(std::to_string(list.size()));
  for (const Json& layer : list) {
    const int32_t type = code(layer["soilType"], kSoilTypes);
    row({std::to_string(type), number(layer["top"]["depth"]), number(layer["bottom"]["depth"])});
    layer_end(layer["top"], type);
    layer_end(layer["bottom"], type);
  }
}

void KeywordWriter::layer_end(const Json& end, int32_t type) {
  if (type == kFrozenSoil) return;
  std::string joined;
  for (const std::string_view key : layer_end_members(type)) {
    // The depth already stands in the layer row.
    if (key == "depth") continue;
    const Json& value = end[std::string(key)];
    std::string text;
    if (key == "fieldTest") {
      text = std::to_string(value.is_string() ? code(value, kFieldTests) : value.get<int32_t>());
    } else if (key == "pyCurve") {
      // A user p-y curve adds only its point count to the line; its y, p rows follow after the
      // line, so a layer writes the top line and points, then the bottom line and points.
      text = std::to_string(value.size());
    } else {
      text = number(value);
    }
    joined += (joined.empty() ? "" : ", ") + text;
  }
  line(joined);
  if (type != kUserPy) return;
  for (const Json& point : end["pyCurve"]) row({number(point["y"]), number(point["p"])});
}

// Each load case row ends in "0" when deflectionVsLength is true and "1" when it is false.
void KeywordWriter::loading(const Json& l) {
  line("LOADING");
  const Json& cases = l["loadCases"];
  line(std::to_string(cases.size()));
  for (size_t k = 0; k < cases.size(); ++k) {
    const Json& c = cases[k];
    row({std::to_string(k + 1), std::to_string(code(c["loadType"], kPileHeadLoadTypes)),
         number(c["condition1"]), number(c["condition2"]), number(c["axialLoad"]),
         c["deflectionVsLength"].get<bool>() ? "0" : "1"});
  }
  // The distributed-load count line is always written, as 0 when the member is absent.
  const size_t points = l.contains("distributedLoads") ? l["distributedLoads"].size() : 0;
  line(std::to_string(points));
  for (size_t k = 0; k < points; ++k) {
    const Json& p = l["distributedLoads"][k];
    row({std::to_string(k + 1), number(p["depth"]), number(p["intensity"])});
  }
}

void KeywordWriter::lrfd_loads(const Json& list) {
  line("LRFD LOADS");
  line(std::to_string(list.size()));
  for (size_t k = 0; k < list.size(); ++k) {
    const Json& load = list[k];
    // Each load row ends with its own point count, and those points follow it at once, numbered
    // from 1 within the load.
    const size_t points = load.contains("distributedLoads") ? load["distributedLoads"].size() : 0;
    row({std::to_string(k + 1), std::to_string(code(load["loadType"], kLrfdLoadTypes)),
         number(load["horizontalForce"]), number(load["moment"]), number(load["axialForce"]),
         std::to_string(points)});
    for (size_t p = 0; p < points; ++p) {
      const Json& point = load["distributedLoads"][p];
      row({std::to_string(p + 1), number(point["depth"]), number(point["load"])});
    }
  }
}

void KeywordWriter::lrfd_combinations(const Json& list) {
  line("LRFD FACTORS AND CASES");
  line(std::to_string(list.size()));
  for (size_t k = 0; k < list.size(); ++k) {
    const Json& c = list[k];
    std::string values = std::to_string(k + 1);
    // Writes one factor per LRFD load type, in the order of kLrfdLoadTypes and found by that
    // type's name, so each row has 13 factors before the two resistance factors. The combination's
    // name goes on the next line.
    for (const CodeName& type : kLrfdLoadTypes) {
      values += ", " + number(c["loadFactors"][std::string(type.name)]);
    }
    values += ", " + number(c["resistanceFactorFlexure"]);
    values += ", " + number(c["resistanceFactorShear"]);
    line(values);
    line(c["name"].get<std::string>());
  }
}

}  // namespace

// Reads the document into a throwaway model only to check it; a nonzero input error throws
// ModelError with the reading's lines. The writer then works from the document itself, not from
// the model.
std::string write_keyword_text(const Json& document) {
  // The document is checked in full first: the writer then reads a valid document only.
  auto model = std::make_unique<AnalysisModel>();
  ModelReading reading{*model, {}, 0, {}};
  read_model_document(document, reading);
  if (reading.inputError > 0) throw ModelError(reading.inputError, reading.errorLines);
  return KeywordWriter(document).write();
}

}  // namespace korva::jsonmodel
