// The API of `korva serve` against the command line: a run through POST /api/run gives the
// results document `korva json` writes for the same input, how the run ended, the line and text
// of an input error; the folder's files are listed, read and written whole.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "jsonmodel/model_document.hpp"
#include "server/run_api.hpp"
#include "tests/command_fixture.hpp"
#include "tests/run_fixture.hpp"
#include "tests/server_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_file;
using testing::ScratchDir;
using testing::ServedFolder;
using testing::write_file;

fs::path example(const std::string& name) {
  return fs::path(KORVA_SOURCE_DIR) / "examples" / name;
}

std::string run_body(const std::string& text, const std::string& name, bool html = false) {
  return json{{"text", text}, {"name", name}, {"html", html}}.dump();
}

json post_run(httplib::Client& client, const std::string& body, int expectedStatus = 200) {
  const auto res = client.Post("/api/run", body, "application/json");
  if (!res) {
    ADD_FAILURE() << "no answer: " << httplib::to_string(res.error());
    return {};
  }
  EXPECT_EQ(res->status, expectedStatus) << res->body;
  return json::parse(res->body);
}

std::string with_line(const std::string& text, size_t number, const std::string& replacement) {
  std::vector<std::string> lines = testing::split_lines(text);
  lines.at(number - 1) = replacement;
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Every example kind: US customary and SI, derived analyses, LRFD with a failing combination,
// bending stiffness only.
TEST(ServerRun, GivesTheResultsDocumentOfKorvaJson) {
  ScratchDir dir;
  ServedFolder served(dir.path());
  auto client = served.client();
  // A JSON model document made by korva convert, run as text.
  const auto converted = testing::run_korva(
      "convert '" + example("pipe_pile_api_sand.inp").string() + "' -o pipe_pile.json", dir.path());
  ASSERT_EQ(converted.exitStatus, 0) << converted.output;
  for (const char* name :
       {"soft_clay_elastic_pile.inp", "soft_clay_derived_analyses.inp", "si_units.inp",
        "lrfd_drilled_shaft.inp", "shaft_bending_stiffness.inp", "pipe_pile.json"}) {
    if (!fs::exists(dir.path() / name)) fs::copy_file(example(name), dir.path() / name);
    const auto cli = testing::run_korva(std::string("--json ") + name, dir.path());
    ASSERT_EQ(cli.exitStatus, 0) << cli.output;
    const fs::path written = (dir.path() / name).replace_extension(".json") == dir.path() / name
                                 ? dir.path() / "pipe_pile.results.json"
                                 : (dir.path() / name).replace_extension(".json");
    const json expected = json::parse(read_file(written));

    const json answer = post_run(client, run_body(read_file(dir.path() / name), name));
    EXPECT_EQ(answer["results"], expected) << name;
    EXPECT_EQ(answer["errorKey"], "") << name;
    EXPECT_TRUE(answer["errorLine"].is_null()) << name;
    EXPECT_NE(answer["report"].get<std::string>().find("The analysis ended normally."),
              std::string::npos)
        << name;
    const bool lrfd = std::string(name) == "lrfd_drilled_shaft.inp";
    EXPECT_EQ(answer["outcome"], lrfd ? "warnings" : "normal") << name;
    EXPECT_EQ(answer["warnings"], lrfd ? json::array({400}) : json::array()) << name;
    EXPECT_EQ(answer["status"], lrfd ? -400 : 0) << name;
    EXPECT_FALSE(answer.contains("resultsHtml")) << name;
  }
}

TEST(ServerRun, GivesTheResultsPageSectionsWhenAsked) {
  ScratchDir dir;
  ServedFolder served(dir.path());
  auto client = served.client();
  const json answer = post_run(
      client, run_body(read_file(example("soft_clay_elastic_pile.inp")), "pile.inp", true));
  const std::string html = answer["resultsHtml"];
  EXPECT_TRUE(html.starts_with("<section id=\"summary\">")) << html.substr(0, 200);
  EXPECT_NE(html.find("<svg class=\"chart\" data-chart=\"deflection\""), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(answer["results"]["run"]["name"], "pile");
}

// The answer names the line the reading stopped at and gives the error's own text; an error
// found in the listing of the whole input has no line.
TEST(ServerRun, FailedRunGivesKeyLineAndMessage) {
  ScratchDir dir;
  ServedFolder served(dir.path());
  auto client = served.client();
  const std::string text = read_file(example("soft_clay_elastic_pile.inp"));
  struct Case {
    std::string text, key;
    json line;
    std::vector<std::string> messageLines;
  };
  const std::vector<Case> cases = {
      {with_line(text, 43, "55.0, 4x0.0, 0.02"),
       "INP00081",
       43,
       {"**** Input Data Error No. 81 ****", "",
        "Problem:  The value \"4x0.0\" on line 43 of the input data file is not a number.",
        "Solution: Write the value as a number; counts are integers without a decimal point."}},
      {with_line(text, 45, "1, 15.0, 50.0"),
       "INP00018",
       nullptr,
       {"**** Input Data Error No. 18 ****", "",
        "Problem: The depth at the bottom of the lowermost soil layer is   5.0000E+01",
        "         This depth is higher than the tip of the pile at   6.0000E+01.",
        "Solution: Increase the depth of the soil profile or shorten the pile length."}},
      // Errors whose report text has no "Error No." heading: an unrecognised option word and
      // an unrecognised line.
      {with_line(text, 10, "UseLFRD NO"),
       "INP00095",
       10,
       {"INPUT ERROR - Unrecognized command for LRFD analysis option"}},
      {with_line(text, 40, "SOIL LAYER"),
       "INP00099",
       40,
       {"***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
        "SOIL LAYER"}},
  };
  for (const Case& c : cases) {
    const json answer = post_run(client, run_body(c.text, "pile.inp", true));
    EXPECT_EQ(answer["outcome"], "failed") << c.key;
    EXPECT_EQ(answer["status"], 100 + std::stoi(c.key.substr(3))) << c.key;
    EXPECT_EQ(answer["errorKey"], c.key);
    EXPECT_EQ(answer["errorLine"], c.line) << c.key;
    if (c.line.is_null()) {
      EXPECT_TRUE(answer["errorLineText"].is_null()) << c.key;
    } else {
      EXPECT_EQ(answer["errorLineText"], testing::split_lines(c.text)[c.line.get<size_t>() - 1]);
    }
    EXPECT_EQ(testing::split_lines(answer["errorMessage"]), c.messageLines) << c.key;
    EXPECT_TRUE(answer["results"].is_null()) << c.key;
    EXPECT_FALSE(answer.contains("resultsHtml")) << c.key;
    EXPECT_NE(answer["report"].get<std::string>().find("Korva ended prematurely"),
              std::string::npos);
  }
  EXPECT_TRUE(fs::is_empty(dir.path())) << "a run wrote into the folder";
}

// A model sent as a JSON document runs as its keyword twin does, and the answer gives that twin
// (the editor's text after a table cell changed); a text asked for its model gives the document
// of what was read (the tables), in any input format.
TEST(ServerRun, RunsModelsAndGivesTheModelOfATextBack) {
  ScratchDir dir;
  ServedFolder served(dir.path());
  auto client = served.client();
  const std::string text = read_file(example("soft_clay_elastic_pile.inp"));
  const jsonmodel::Json document = jsonmodel::read_any_input(text);

  const json ofText =
      post_run(client, json{{"text", text}, {"name", "pile.inp"}, {"withModel", true}}.dump());
  EXPECT_EQ(ofText["model"], json::parse(document.dump()));
  EXPECT_FALSE(ofText.contains("text"));

  jsonmodel::Json weaker = document;
  weaker["soilLayers"][0]["top"]["undrainedShear"] = 200.0;
  const json ofModel =
      post_run(client, jsonmodel::Json{{"model", weaker}, {"name", "pile.inp"}}.dump());
  const std::string twin = jsonmodel::write_keyword_text(weaker);
  EXPECT_EQ(ofModel["text"], twin);
  EXPECT_NE(twin.find("\n55.0, 200.0, 0.02\n"), std::string::npos) << twin;
  EXPECT_EQ(ofModel["documentText"], weaker.dump(2) + "\n");
  const json ofTwin = post_run(client, run_body(twin, "pile.inp"));
  EXPECT_EQ(ofModel["results"], ofTwin["results"]);
  // A browser writes the reals of whole value without a fraction (55 for 55.0); the texts given
  // back are written from the model as read, reals as reals.
  std::string asBrowser = jsonmodel::Json{{"model", weaker}, {"name", "pile.inp"}}.dump();
  for (size_t at = asBrowser.find(".0"); at != std::string::npos; at = asBrowser.find(".0", at)) {
    const char next = at + 2 < asBrowser.size() ? asBrowser[at + 2] : ' ';
    if (at > 0 && std::isdigit(static_cast<unsigned char>(asBrowser[at - 1])) &&
        (next == ',' || next == '}' || next == ']')) {
      asBrowser.erase(at, 2);
    } else {
      at += 2;
    }
  }
  ASSERT_NE(asBrowser.find("\"unitWeight\":55,"), std::string::npos) << asBrowser;
  const json ofBrowser = post_run(client, asBrowser);
  EXPECT_EQ(ofBrowser["text"], twin);
  EXPECT_EQ(ofBrowser["results"], ofTwin["results"]);
  EXPECT_GT(ofModel["results"]["loadCases"][0]["summary"]["headDeflection"].get<double>(),
            ofText["results"]["loadCases"][0]["summary"]["headDeflection"].get<double>());

  // The previous format's model comes upgraded to the keyword format's description.
  const std::string older = read_file(example("soft_clay_elastic_pile_v5.inp"));
  const json ofOlder =
      post_run(client, json{{"text", older}, {"name", "v5.inp"}, {"withModel", true}}.dump());
  EXPECT_EQ(ofOlder["model"], json::parse(jsonmodel::read_any_input(older).dump()));
  // Input that cannot be read has no model.
  const json broken = post_run(
      client, json{{"text", with_line(text, 43, "55.0, 4x0.0, 0.02")}, {"withModel", true}}.dump());
  EXPECT_TRUE(broken["model"].is_null());
}

// A broken model is an input error of the run, as a broken text is: its key, and a text that
// names the member; a JSON document text with a syntax error has the line of the error.
TEST(ServerRun, BrokenModelsFailWithTheirInputError) {
  ScratchDir dir;
  ServedFolder served(dir.path());
  auto client = served.client();
  jsonmodel::Json document =
      jsonmodel::read_any_input(read_file(example("soft_clay_elastic_pile.inp")));
  document["soilLayers"][0]["top"]["undrainedShear"] = "200 psf";
  const json wrongType = post_run(client, jsonmodel::Json{{"model", document}}.dump());
  EXPECT_EQ(wrongType["outcome"], "failed");
  EXPECT_EQ(wrongType["errorKey"], "INP00034");
  EXPECT_NE(wrongType["errorMessage"].get<std::string>().find("/soilLayers/0/top/undrainedShear"),
            std::string::npos)
      << wrongType["errorMessage"];
  EXPECT_TRUE(wrongType["errorLine"].is_null());
  EXPECT_FALSE(wrongType.contains("text"));

  const std::string syntax = "{\n  \"format\": \"korva-model\",\n  \"formatVersion\": 1,,\n}\n";
  const json badJson = post_run(client, run_body(syntax, "model.json"));
  EXPECT_EQ(badJson["errorKey"], "INP00032");
  EXPECT_EQ(badJson["errorLine"], 3) << badJson["errorMessage"];
}

TEST(ServerRun, MalformedBodiesAre400WithAMessage) {
  ScratchDir dir;
  ServedFolder served(dir.path());
  auto client = served.client();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the body is not a JSON document"},
      {"{\"text\": \"KORVAP6", "the body is not a JSON document"},
      {"[\"KORVAP6\"]", "the body must be a JSON object"},
      {"{}", "give either \"text\" or \"model\""},
      {R"({"text": "x", "model": {}})", "give either \"text\" or \"model\""},
      {R"({"text": 6})", "\"text\" must be a string"},
      {R"({"model": "KORVAP6"})", "\"model\" must be a JSON object"},
      {R"({"text": "x", "name": 3})", "\"name\" must be a string"},
      {R"({"text": "x", "html": "yes"})", "\"html\" must be true or false"},
      {R"({"text": "x", "withModel": 1})", "\"withModel\" must be true or false"},
      {R"({"text": "x", "name": "../x.inp"})", "\"name\": '..' leads out of the folder"},
      {R"({"text": "x", "name": "x.txt"})", "\"name\": only .inp and .json input files are served"},
  };
  for (const auto& [body, message] : cases) {
    const json answer = post_run(client, body, 400);
    EXPECT_EQ(answer["error"], message) << body;
  }
}

TEST(ServerRun, BodyOver8MiBIs413AndNothingIsWritten) {
  ScratchDir dir;
  fs::create_directory(dir.path() / "served");
  write_file(dir.path() / "served" / "pile.inp", "old text\n");
  ServedFolder served(dir.path() / "served");
  auto client = served.client();
  const std::string big(8u * 1024u * 1024u + 1u, 'x');
  const auto run = client.Post("/api/run", big, "application/json");
  ASSERT_TRUE(run);
  EXPECT_EQ(run->status, 413);
  EXPECT_EQ(json::parse(run->body)["error"], "the body is larger than 8 MiB");
  auto second = served.client();
  const auto put = second.Put("/api/files/pile.inp?overwrite=yes", big, "text/plain");
  ASSERT_TRUE(put);
  EXPECT_EQ(put->status, 413);
  EXPECT_EQ(read_file(dir.path() / "served" / "pile.inp"), "old text\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "served"), {}), 1);
}

TEST(ServerFiles, ListsTheInputFilesOfTheFolder) {
  ScratchDir dir;
  const fs::path served = dir.path() / "served";
  fs::create_directories(served / "shafts");
  fs::create_directories(served / ".git");
  write_file(served / "b.inp", "KORVAP6\n");
  write_file(served / "shafts" / "a.inp", "KORVAP6\nEND\n");
  write_file(served / "model.json", "{\"format\": \"korva-model\", \"formatVersion\": 1}");
  write_file(served / "b.json", "{\"format\": \"korva-results\"}");  // results, not a model
  write_file(served / "b.out", "report");
  write_file(served / ".hidden.inp", "KORVAP6\n");
  write_file(served / ".git" / "c.inp", "KORVAP6\n");
  write_file(dir.path() / "outside.inp", "KORVAP6\n");
  fs::create_symlink(dir.path() / "outside.inp", served / "link.inp");
  ServedFolder server(served);
  auto client = server.client();
  const auto res = client.Get("/api/files");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  const json listing = json::parse(res->body);
  EXPECT_EQ(listing["folder"], fs::canonical(served).string());
  std::vector<std::string> names;
  for (const json& file : listing["files"]) names.push_back(file["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"b.inp", "model.json", "shafts/a.inp"}));
  const json& first = listing["files"][0];
  EXPECT_EQ(first["size"], 8);
  EXPECT_TRUE(std::string(first["modified"]).ends_with("Z")) << first["modified"];
}

TEST(ServerFiles, ReadsAndWritesFilesInTheFolder) {
  ScratchDir dir;
  write_file(dir.path() / "pile.inp", "KORVAP6\nold\n");
  fs::create_directory(dir.path() / "shafts");
  ServedFolder served(dir.path());
  auto client = served.client();

  auto got = client.Get("/api/files/pile.inp");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "KORVAP6\nold\n");
  EXPECT_EQ(client.Get("/api/files/missing.inp")->status, 404);

  // An existing file is replaced only when that is asked for; refused, it is left as it was.
  const auto refused = client.Put("/api/files/pile.inp", "KORVAP6\nnew\n", "text/plain");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 409);
  EXPECT_EQ(json::parse(refused->body)["error"],
            "pile.inp exists; add ?overwrite=yes to replace it");
  EXPECT_EQ(read_file(dir.path() / "pile.inp"), "KORVAP6\nold\n");
  EXPECT_EQ(client.Put("/api/files/pile.inp?overwrite=no", "x", "text/plain")->status, 409);
  const auto replaced =
      client.Put("/api/files/pile.inp?overwrite=yes", "KORVAP6\nnew\n", "text/plain");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->status, 200);
  EXPECT_EQ(json::parse(replaced->body)["size"], 12);
  EXPECT_EQ(read_file(dir.path() / "pile.inp"), "KORVAP6\nnew\n");

  const auto created = client.Put("/api/files/shafts/new%20shaft.inp", "KORVAP6\n", "text/plain");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->status, 201);
  EXPECT_EQ(json::parse(created->body)["name"], "shafts/new shaft.inp");
  EXPECT_EQ(read_file(dir.path() / "shafts" / "new shaft.inp"), "KORVAP6\n");

  EXPECT_EQ(client.Put("/api/files/nofolder/a.inp", "KORVAP6\n", "text/plain")->status, 404);
  const auto badJson = client.Put("/api/files/model.json", "{\"format\":", "application/json");
  EXPECT_EQ(badJson->status, 400);
  EXPECT_FALSE(fs::exists(dir.path() / "model.json"));
  // Nothing but the files themselves is left in the folder: no temporary file.
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    left.push_back(entry.path().lexically_relative(dir.path()).string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"pile.inp", "shafts", "shafts/new shaft.inp"}));
}

// A reader of the file on disk, while texts of different lengths are saved over it again and
// again, sees one of the texts whole every time, never a part of one.
TEST(ServerFiles, SavesAreAtomic) {
  ScratchDir dir;
  const fs::path file = dir.path() / "pile.inp";
  const std::string longText(1 << 20, 'a');
  const std::string shortText(1 << 12, 'b');
  write_file(file, longText);
  ServedFolder served(dir.path());
  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, torn{0};
  std::thread reader([&] {
    while (!done) {
      const std::string seen = read_file(file);
      if (seen != longText && seen != shortText) ++torn;
      ++reads;
    }
  });
  auto client = served.client();
  for (int k = 0; k < 40; ++k) {
    const auto res =
        client.Put("/api/files/pile.inp?overwrite=yes", k % 2 ? longText : shortText, "text/plain");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
  }
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 40);
  EXPECT_EQ(read_file(file), longText);
}

}  // namespace
}  // namespace korva
