/*
 * Builds an InputSummary by reading a run's input with the engine's own readers into a fresh Run,
 * then turning the resulting AnalysisModel into JSON. read_input_summary loads the file's bytes
 * and passes them to input_summary_of_text. That function chooses the JSON model document reader
 * or the keyword-format reader from the text itself, and any read error gives no summary.
 * input_summary_of_model then trims the title lines, picks unit names for the model's unit system,
 * and lists pile length, sections, layers, loads and LRFD combination names, with the two angles
 * given in degrees.
 */
#include "viewer/input_summary.hpp"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/run_sequence.hpp"
#include "input/input_file.hpp"
#include "jsonmodel/model_document.hpp"
#include "model/angles.hpp"
#include "output/run_messages.hpp"
#include "run/run.hpp"

namespace korva::viewer {

namespace {

using Json = nlohmann::ordered_json;

const char* section_type_name(int type) {
  static constexpr const char* kNames[] = {"rectangular concrete",
                                           "drilled shaft",
                                           "drilled shaft with casing",
                                           "drilled shaft with casing and core",
                                           "steel pipe",
                                           "circular solid prestressed",
                                           "circular hollow prestressed",
                                           "square solid prestressed",
                                           "square hollow prestressed",
                                           "octagonal solid prestressed",
                                           "octagonal hollow prestressed",
                                           "elastic",
                                           "elastic-plastic",
                                           "user-defined nonlinear EI",
                                           "micropile"};
  // Types outside 0..14 give "unknown", so a bad type number never indexes past the fifteen names.
  return type >= 0 && type <= 14 ? kNames[type] : "unknown";
}

// Unit names keyed by quantity, in the order the JSON shows them. Only kUsCustomary and kSi have
// names.
Json input_units(int unitSystem) {
  if (unitSystem == kUsCustomary) {
    return {{"pileLength", "ft"},
            {"depth", "ft"},
            {"sectionDimension", "in"},
            {"elasticModulus", "psi"},
            {"area", "in^2"},
            {"inertia", "in^4"},
            {"force", "lb"},
            {"moment", "in-lb"},
            {"deflection", "in"},
            {"rotation", "rad"},
            {"rotationalStiffness", "in-lb/rad"}};
  }
  if (unitSystem == kSi) {
    return {{"pileLength", "m"},
            {"depth", "m"},
            {"sectionDimension", "mm"},
            {"elasticModulus", "kPa"},
            {"area", "mm^2"},
            {"inertia", "mm^4"},
            {"force", "kN"},
            {"moment", "kN-m"},
            {"deflection", "m"},
            {"rotation", "rad"},
            {"rotationalStiffness", "kN-m/rad"}};
  }
  // Any other unit system gets empty names for every quantity except rotation, which is radians in
  // every system.
  return {{"pileLength", ""},
          {"depth", ""},
          {"sectionDimension", ""},
          {"elasticModulus", ""},
          {"area", ""},
          {"inertia", ""},
          {"force", ""},
          {"moment", ""},
          {"deflection", ""},
          {"rotation", "rad"},
          {"rotationalStiffness", ""}};
}

Json section_json(const PileSection& section, int number) {
  Json json = {{"number", number},
               {"type", section.sectionType},
               {"typeName", section_type_name(section.sectionType)},
               {"length", section.length}};
  // Elastic and elastic-plastic sections vary along their length, so width, area and inertia are
  // two-element arrays [top, bottom]. Every other type gets only diameter and width.
  if (section.sectionType == kElasticPile || section.sectionType == kElasticPlasticPile) {
    const ElasticSectionProperties& e = section.elastic;
    json["shape"] = e.shape;
    json["elasticModulus"] = e.elasticModulus;
    json["width"] = {e.topWidth, e.bottomWidth};
    json["area"] = {e.topArea, e.bottomArea};
    json["inertia"] = {e.topInertia, e.bottomInertia};
  } else {
    json["diameter"] = section.diameter;
    json["width"] = section.width;
  }
  return json;
}

Json model_json(const AnalysisModel& model) {
  Json input;
  input["pileLength"] = model.pileLength;
  input["sections"] = Json::array();
  // The model's arrays are 1-based, and the JSON "number" keeps that index. Each loop stops at the
  // smaller of the model's count and its array limit, so an oversized count lists no more than the
  // limit, and a zero or negative count leaves an empty array.
  for (int k = 1; k <= std::min(model.numSections, kMaxSections); ++k) {
    input["sections"].push_back(section_json(model.sections[k], k));
  }
  input["layers"] = Json::array();
  for (int j = 1; j <= std::min(model.numLayers, kMaxLayers); ++j) {
    const SoilLayer& layer = model.layers[j];
    input["layers"].push_back({{"number", j},
                               {"soilType", layer.typeIndex},
                               {"criterion", std::string(soil_type_code(layer.typeIndex))},
                               {"topDepth", layer.topDepth},
                               {"bottomDepth", layer.bottomDepth}});
  }
  input["loads"] = Json::array();
  for (int c = 1; c <= std::min(model.numLoads, kMaxLoads); ++c) {
    const PileHeadLoad& load = model.loads[c];
    input["loads"].push_back({{"loadCase", c},
                              {"loadType", load.loadType},
                              {"condition1", load.condition1},
                              {"condition2", load.condition2},
                              {"axialLoad", load.axialThrust}});
  }
  input["lrfdCombinations"] = Json::array();
  for (int c = 1; c <= std::min(model.numLrfdCombinations, kMaxLrfdCombinations); ++c) {
    input["lrfdCombinations"].push_back(
        {{"number", c}, {"name", model.lrfdCombinations[c].name.str()}});
  }
  return input;
}

}  // namespace

// Binary mode hands the readers the bytes unchanged. A file that cannot be opened gives no
// summary.
std::optional<InputSummary> read_input_summary(const std::filesystem::path& inputFile) {
  std::ifstream in(inputFile, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return input_summary_of_text(text);
}

std::optional<InputSummary> input_summary_of_text(std::string_view text) {
  auto run = std::make_unique<Run>();
  initialise_run(*run);
  // The run's report, plot and message outputs are opened in memory, and the input is loaded from
  // the given text, so reading needs no file on disk.
  run->files.report.open_in_memory();
  run->files.plot.open_in_memory();
  run->files.message.open_in_memory();
  run->files.input.load(text);
  // A JSON model document reports its errors through inputError rather than by throwing, so a
  // positive count means no summary. Keyword-format text must start with the current format
  // header. Any RunStopped thrown while reading is also treated as failure.
  if (jsonmodel::is_model_document_text(text)) {
    ModelReading reading{run->model, {}, 0, {}};
    jsonmodel::read_model_document_text(text, reading);
    if (reading.inputError > 0) return std::nullopt;
  } else {
    try {
      if (read_header_token(run->files.input) != kCurrentFormatHeader) return std::nullopt;
      read_input_file(*run);
    } catch (const RunStopped&) {
      return std::nullopt;
    }
  }
  return input_summary_of_model(run->model);
}

InputSummary input_summary_of_model(const AnalysisModel& model) {
  InputSummary summary;
  // Entry 0 of titleLines is skipped. Each kept line loses its trailing spaces, then trailing
  // empty lines are dropped, so {"ABC  ", "   "} becomes {"ABC"}.
  for (size_t k = 1; k < model.titleLines.size(); ++k) {
    std::string line = model.titleLines[k].str();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    summary.titleLines.push_back(line);
  }
  while (!summary.titleLines.empty() && summary.titleLines.back().empty()) {
    summary.titleLines.pop_back();
  }
  summary.units = input_units(model.options.unitSystem);
  summary.input = model_json(model);
  // The model holds both angles in radians; the summary gives degrees for the drawing of the pile.
  summary.groundSlopeDegrees = radians_to_degrees(model.groundSlopeAngle);
  summary.pileBatterDegrees = radians_to_degrees(model.pileBatterAngle);
  return summary;
}

}  // namespace korva::viewer
