// JSON model documents: every bundled example through the document and back gives the same run,
// a document runs exactly as its keyword twin, older files upgrade to keyword files with the same
// results, and broken documents end with the input error that names what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/run_results.hpp"
#include "jsonmodel/model_document.hpp"
#include "run/run.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using jsonmodel::Json;

const FileNames kNames = {"case.inp", "case.out", "case.plt", "case.msg"};

struct MemoryRun {
  RunResults results;
  std::string report, plot, message;
};

MemoryRun run_text(const std::string& text) {
  Run run;
  const std::string_view input = text;
  MemoryRun out;
  out.results = analyse_and_collect(run, RunSource{&kNames, &input, nullptr});
  out.report = run.files.report.text();
  out.plot = run.files.plot.text();
  out.message = run.files.message.text();
  return out;
}

MemoryRun run_document(const Json& document) {
  Run run;
  MemoryRun out;
  out.results = jsonmodel::run_model_document(run, document, kNames);
  out.report = run.files.report.text();
  out.plot = run.files.plot.text();
  out.message = run.files.message.text();
  return out;
}

// The report without the line of the date and time of the run.
std::string without_date(const std::string& report) {
  std::string kept;
  for (const std::string& line : testing::split_lines(report)) {
    if (line.find("Date:") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

std::string example(const std::string& name) {
  return testing::read_file(fs::path(KORVA_SOURCE_DIR) / "examples" / name);
}

std::vector<std::string> example_files() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".inp") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool is_older_format(const std::string& text) {
  return text.rfind("KORVAP6", 0) != 0;
}

class ExampleRoundTrip : public ::testing::TestWithParam<std::string> {};

// Keyword -> document -> keyword: the plot files of the two keyword runs are byte for byte the
// same, and the document itself runs as its keyword twin: same plot, same report but for the
// date, same message file.
TEST_P(ExampleRoundTrip, KeywordThroughTheDocumentGivesTheSameRun) {
  const std::string original = example(GetParam());
  if (is_older_format(original)) GTEST_SKIP() << "older format: see OlderFormats";
  const Json document = jsonmodel::read_any_input(original);
  const std::string twin = jsonmodel::write_keyword_text(document);
  const MemoryRun first = run_text(original);
  const MemoryRun again = run_text(twin);
  const MemoryRun fromJson = run_document(document);
  EXPECT_EQ(again.plot, first.plot);
  EXPECT_EQ(fromJson.plot, first.plot);
  EXPECT_EQ(fromJson.results.status, first.results.status);
  EXPECT_EQ(without_date(fromJson.report), without_date(again.report));
  EXPECT_EQ(fromJson.message, again.message);
  // The twin converts back to the same document.
  EXPECT_EQ(jsonmodel::read_any_input(twin), document);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRoundTrip, ::testing::ValuesIn(example_files()),
                         [](const auto& info) {
                           std::string name = info.param.substr(0, info.param.size() - 4);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The fuzzing seeds and the regression files cover what the examples do not (manually placed
// strands, user stress-strain curves, tip shear, void cores, general units, interaction
// diagrams, ...): each keyword file either converts and its twin's run has the same plot file,
// or is refused with the input error its own run ends with.
TEST(SeedRoundTrip, EveryKeywordSeedConvertsOrFailsAsItsRun) {
  int converted = 0;
  for (const char* folder : {"fuzz/seeds", "tests/regressions"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / folder)) {
      const std::string text = testing::read_file(entry.path());
      if (text.rfind("KORVAP6", 0) != 0) continue;
      SCOPED_TRACE(entry.path().string());
      const MemoryRun first = run_text(text);
      try {
        const std::string twin = jsonmodel::write_keyword_text(jsonmodel::read_any_input(text));
        EXPECT_EQ(run_text(twin).plot, first.plot);
        ++converted;
      } catch (const jsonmodel::ModelError& error) {
        EXPECT_EQ(error.key(), first.results.errorKey);
      }
    }
  }
  EXPECT_GT(converted, 100);
}

// An older-format file upgraded to the keyword format gives the same results: every load case's
// summary and node table.
TEST(OlderFormats, UpgradedFilesGiveTheSameResults) {
  for (const char* name :
       {"soft_clay_elastic_pile_v5.inp", "soft_clay_elastic_pile_headerless.inp"}) {
    SCOPED_TRACE(name);
    const std::string original = example(name);
    const std::string upgraded = jsonmodel::write_keyword_text(jsonmodel::read_any_input(original));
    ASSERT_EQ(upgraded.rfind("KORVAP6\n", 0), 0U);
    const RunResults a = run_text(original).results;
    const RunResults b = run_text(upgraded).results;
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    ASSERT_EQ(a.cases.size(), b.cases.size());
    for (size_t c = 0; c < a.cases.size(); ++c) {
      EXPECT_EQ(a.cases[c].summary.headDeflection, b.cases[c].summary.headDeflection);
      EXPECT_EQ(a.cases[c].summary.maxMoment, b.cases[c].summary.maxMoment);
      EXPECT_EQ(a.cases[c].summary.maxShear, b.cases[c].summary.maxShear);
      EXPECT_EQ(a.nodes(c).depth, b.nodes(c).depth);
      EXPECT_EQ(a.nodes(c).deflection, b.nodes(c).deflection);
      EXPECT_EQ(a.nodes(c).moment, b.nodes(c).moment);
      EXPECT_EQ(a.nodes(c).shear, b.nodes(c).shear);
      EXPECT_EQ(a.nodes(c).soilReaction, b.nodes(c).soilReaction);
    }
  }
}

// What the keyword format cannot hold is refused, not approximated: a strength table with a point
// inside a layer.
TEST(OlderFormats, TablePointInsideALayerIsNotConverted) {
  std::string text = example("soft_clay_elastic_pile_v5.inp");
  const std::string rows = "2 4 4 0 0";
  text.replace(text.find(rows), rows.size(), "2 4 5 0 0");
  const std::string last = "70.0 1200.0 0.0 0.007 0.0";
  text.replace(text.find(last), last.size(), "40.0 900.0 0.0 0.008 0.0\n" + last);
  try {
    jsonmodel::read_any_input(text);
    FAIL() << "converted";
  } catch (const jsonmodel::ModelError& error) {
    EXPECT_EQ(error.key(), "INP00039");
    EXPECT_NE(error.lines().front().find("depth 40, inside soil layer 2"), std::string::npos);
  }
}

// The document of a keyword example, in SI units: millimetres come back as the file gave them,
// not as a division by 1000 multiplied back.
TEST(DocumentValues, SiDimensionsAreTheFilesOwnNumbers) {
  const Json document = jsonmodel::read_any_input(example("si_soft_clay_pipe.inp"));
  const Json& top = document["sections"][0]["elastic"]["top"];
  EXPECT_EQ(top["diameter"].get<double>(), 610.0);
  EXPECT_EQ(top["wallThickness"].get<double>(), 12.7);
  EXPECT_EQ(top["area"].get<double>(), 23831.0);
  EXPECT_EQ(top["inertia"].get<double>(), 1.0632e9);
}

// A broken document: how it is broken, and the input error and text that the run ends with.
struct BrokenDocument {
  const char* what;
  const char* pointer;  // where the document is changed ("" for the raw text below)
  const char* value;    // JSON of the new value; nullptr removes the member
  const char* rawText;  // the whole document, for syntax errors
  const char* key;
  const char* text;  // a piece of the error text
  // False for the checks of the input listing, made when the model is run: such a document is
  // whole and converts.
  bool refusedByConversion = true;
};

Json base_document() {
  return jsonmodel::read_any_input(example("soft_clay_elastic_pile.inp"));
}

class BrokenDocuments : public ::testing::TestWithParam<BrokenDocument> {};

TEST_P(BrokenDocuments, EndWithTheirInputError) {
  const BrokenDocument& c = GetParam();
  std::string text;
  if (c.rawText != nullptr) {
    text = c.rawText;
  } else {
    Json document = base_document();
    const Json::json_pointer at(c.pointer);
    if (c.value == nullptr) {
      document[at.parent_pointer()].erase(at.back());
    } else {
      document[at] = Json::parse(c.value);
    }
    text = document.dump(1);
  }
  korva::Run run;
  const RunResults results = jsonmodel::run_model_document_text(run, text, kNames);
  const std::string report = run.files.report.text();
  const std::string key = c.key;
  EXPECT_EQ(results.errorKey, key);
  EXPECT_EQ(results.status, 100 + std::stoi(key.substr(3)));
  EXPECT_NE(report.find(c.text), std::string::npos) << report;
  EXPECT_NE(report.find("Korva ended prematurely due to input error number"), std::string::npos);
  // The same document is refused by the conversion with the same error.
  if (!c.refusedByConversion) {
    EXPECT_NO_THROW(jsonmodel::write_keyword_text(jsonmodel::parse_document(text)));
    return;
  }
  try {
    jsonmodel::write_keyword_text(jsonmodel::parse_document(text));
    FAIL() << "converted";
  } catch (const jsonmodel::ModelError& error) {
    EXPECT_EQ(error.key(), key);
  }
}

const BrokenDocument kBrokenDocuments[] = {
    {"syntax", "", nullptr, "{\n  \"format\": \"korva-model\",\n  \"formatVersion\" 1\n}",
     "INP00032", "not valid JSON: at line 3, column 19"},
    {"not a model", "/format", "\"korva-results\"", nullptr, "INP00033",
     "/format is \"korva-results\""},
    {"another version", "/formatVersion", "2", nullptr, "INP00033", "/formatVersion is 2"},
    {"wrong type", "/options/maxIterations", "\"100\"", nullptr, "INP00034",
     "/options/maxIterations is the string \"100\"; it must be an integer"},
    {"fraction for a count", "/options/pileIncrements", "100.5", nullptr, "INP00034",
     "/options/pileIncrements is the number 100.5"},
    {"wrong type deep", "/soilLayers/1/bottom/undrainedShear", "true", nullptr, "INP00034",
     "/soilLayers/1/bottom/undrainedShear is the value true; it must be a number"},
    {"missing", "/soilLayers/1/bottom/undrainedShear", nullptr, nullptr, "INP00035",
     "/soilLayers/1/bottom/undrainedShear is missing"},
    {"missing option", "/options/convergenceTolerance", nullptr, nullptr, "INP00035",
     "/options/convergenceTolerance is missing"},
    {"unknown member", "/options/maxIteration", "100", nullptr, "INP00036",
     "/options/maxIteration is not a member of the options"},
    {"member of another section type", "/sections/0/casing", "{}", nullptr, "INP00036",
     "/sections/0/casing is not a member of a section of type elastic"},
    {"six title lines", "/title/5", "\"six\"", nullptr, "INP00037",
     "/title has 6 title lines, more than the limit of 5"},
    {"two lines in one", "/title/0", "\"one\\ntwo\"", nullptr, "INP00037",
     "/title/0 is \"one\\ntwo\"; it must be one line"},
    {"too few increments", "/options/pileIncrements", "39", nullptr, "INP00055",
     "/options/pileIncrements is 39; it must be at least 40 increments"},
    {"too many increments", "/options/pileIncrements", "501", nullptr, "INP00056",
     "/options/pileIncrements is 501"},
    {"iteration limit", "/options/maxIterations", "29", nullptr, "INP00095",
     "/options/maxIterations is 29; it must be 30 to 1000 iterations"},
    {"tolerance", "/options/convergenceTolerance", "0.2", nullptr, "INP00066",
     "/options/convergenceTolerance is 0.2; it must be 0.1 inches or less"},
    {"unknown soil type", "/soilLayers/0/soilType", "\"SoftClayy\"", nullptr, "INP00083",
     "/soilLayers/0/soilType is \"SoftClayy\", which is not a soil type"},
    {"unknown section type", "/sections/0/type", "15", nullptr, "INP00082",
     "/sections/0/type is 15, which is not a section type"},
    {"beyond 1E+30", "/loading/loadCases/0/condition1", "1e31", nullptr, "INP00044",
     "/loading/loadCases/0/condition1 is 1e+31, out of range"},
    {"data of an option turned off", "/soilMovements", "[{\"depth\": 0, \"movement\": 1}]", nullptr,
     "INP00038", "/soilMovements is given while /options/useSoilMovement is false"},
    {"loads given twice", "/axialThrustLoads", "[100]", nullptr, "INP00038",
     "both /loading and /axialThrustLoads"},
    // The checks of the input listing apply to documents as to keyword files: a pile longer than
    // the soil profile.
    {"pile below the soil", "/sections/0/length", "80.0", nullptr, "INP00018",
     "**** Input Data Error No. 18 ****", false},
};

INSTANTIATE_TEST_SUITE_P(Table, BrokenDocuments, ::testing::ValuesIn(kBrokenDocuments),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Tables beyond the model's capacity end with the keyword reader's capacity errors.
TEST(BrokenDocumentCapacities, FortyOneLayers) {
  Json document = base_document();
  Json layers = Json::array();
  for (int i = 0; i < 41; ++i) {
    Json layer = document["soilLayers"][0];
    layer["top"]["depth"] = i;
    layer["bottom"]["depth"] = i + 1;
    layers.push_back(layer);
  }
  document["soilLayers"] = layers;
  try {
    jsonmodel::write_keyword_text(document);
    FAIL() << "converted";
  } catch (const jsonmodel::ModelError& error) {
    EXPECT_EQ(error.key(), "INP00085");
    EXPECT_EQ(error.lines().front(),
              "Problem:  /soilLayers has 41 soil layers, more than the limit of 40.");
  }
}

// Codes may be given as numbers or as names: both read into the same model.
TEST(DocumentCodes, NumbersAndNamesAreTheSame) {
  Json byName = base_document();
  Json byNumber = byName;
  byNumber["options"]["units"] = 1;
  byNumber["sections"][0]["type"] = 11;
  byNumber["sections"][0]["elastic"]["shape"] = 3;
  byNumber["soilLayers"][0]["soilType"] = 1;
  byNumber["loading"]["loadCases"][0]["loadType"] = 1;
  EXPECT_EQ(jsonmodel::write_keyword_text(byNumber), jsonmodel::write_keyword_text(byName));
}

// The command line: a document runs and converts; a broken one gives exit status 1 and its key.
TEST(DocumentCommands, RunConvertAndRefuse) {
  testing::ScratchDir dir;
  const fs::path json = dir.path() / "pile.json";
  const std::string cli = KORVA_CLI_PATH;
  const std::string example =
      std::string(KORVA_SOURCE_DIR) + "/examples/soft_clay_elastic_pile.inp";
  ASSERT_EQ(
      std::system((cli + " convert " + example + " -o " + json.string() + " > /dev/null").c_str()),
      0);
  ASSERT_EQ(std::system((cli + " " + json.string() + " --json > /dev/null").c_str()), 0);
  EXPECT_TRUE(fs::exists(dir.path() / "pile.plt"));
  // The results document does not overwrite the model document.
  EXPECT_TRUE(fs::exists(dir.path() / "pile.results.json"));
  EXPECT_EQ(Json::parse(testing::read_file(json))["format"], "korva-model");
  // The results document lists the input read from the model document.
  const Json results = Json::parse(testing::read_file(dir.path() / "pile.results.json"));
  EXPECT_NE(results.dump().find("Elastic steel pipe pile, 24 in diameter"), std::string::npos);
  testing::write_file(dir.path() / "bad.json",
                      "{\"format\": \"korva-model\", \"formatVersion\": 1, \"colour\": 1}");
  const std::string bad = (dir.path() / "bad.json").string();
  const std::string out = (dir.path() / "convert.txt").string();
  const int convertStatus = std::system((cli + " convert " + bad + " -o x.inp 2> " + out).c_str());
  EXPECT_EQ(WEXITSTATUS(convertStatus), 1);
  EXPECT_NE(testing::read_file(out).find("INP00036"), std::string::npos);
  const int runStatus = std::system((cli + " " + bad + " > " + out).c_str());
  EXPECT_EQ(WEXITSTATUS(runStatus), 1);
  EXPECT_NE(testing::read_file(out).find("INP00036"), std::string::npos);
}

}  // namespace
}  // namespace korva
