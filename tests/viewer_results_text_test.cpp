// The results document written as text against the same document built as a nlohmann::json tree
// (the way it was first made): the same text but for numbers written with fewer digits for the
// same double, compact as `korva serve` answers and indented as `korva json` writes it, for every
// bundled example; the server's answer holds that document, and
// a failed run's answer has the same members as before. Below it, the writer's layout and escapes
// and the numbers' shortest exact decimals.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/run_sequence.hpp"
#include "jsonmodel/model_document.hpp"
#include "run/run.hpp"
#include "server/input_folder.hpp"
#include "server/run_api.hpp"
#include "tests/results_json_reference.hpp"
#include "tests/run_fixture.hpp"
#include "viewer/decimal_text.hpp"
#include "viewer/json_writer.hpp"
#include "viewer/results_json.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing::read_file;
using viewer::JsonWriter;

std::vector<fs::path> bundled_examples() {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".inp") inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

std::string without_date(std::string report) {
  const size_t date = report.find("Date:");
  if (date != std::string::npos) report.erase(date, report.find('\n', date) - date);
  return report;
}

// The outputs of an in-memory run of `text` read back as the server reads them.
struct ReadRun {
  int32_t status = 0;
  std::string report;
  viewer::ResultsContent content;
};

// `input` names the input file as the report prints it; its outputs are named beside it.
ReadRun read_run(const std::string& text, const fs::path& input) {
  ReadRun out;
  const std::string name = input.filename().string();
  const std::string stem = (input.parent_path() / input.stem()).string();
  const auto run = std::make_unique<Run>();
  run->onInputRead = [&out](const AnalysisModel& model, int32_t format) {
    if (format == kKeywordFormat) out.content.input = viewer::input_summary_of_model(model);
  };
  const FileNames names = {input.string(), stem + ".out", stem + ".plt", stem + ".msg"};
  out.status = run_analysis_in_memory(*run, text, names);
  out.report = without_date(run->files.report.text());
  out.content.runName = input.stem().string();
  out.content.inputFile = name;
  if (out.status <= 0) {
    out.content.summary = viewer::parse_report_summary(out.report, name);
    out.content.plot =
        viewer::parse_plot_text(run->files.plot.text(), name, {.endedNormally = true});
  }
  return out;
}

bool is_number_start(char c) {
  return c == '-' || (c >= '0' && c <= '9');
}

std::string_view number_token(std::string_view text, size_t at) {
  const size_t end = text.find_first_not_of("-+.0123456789eE", at);
  return text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
}

double token_value(std::string_view token) {
  double value = 0.0;
  std::from_chars(token.data(), token.data() + token.size(), value);
  return value;
}

bool is_real_token(std::string_view token) {
  return token.find_first_of(".eE") != std::string_view::npos;
}

// Empty when `written` is `reference` character for character except for the digits of real
// numbers, which may differ only where both read back as the same double (nlohmann::json writes
// some plot values with more digits than they have: 0.07932576400000001 for 0.079325764);
// otherwise where they first differ. Counts the numbers written differently in `numbersChanged`.
std::string difference(std::string_view written, std::string_view reference, int& numbersChanged) {
  size_t i = 0, j = 0;
  bool inString = false;
  while (i < written.size() && j < reference.size()) {
    if (!inString && is_number_start(written[i]) && is_number_start(reference[j])) {
      const std::string_view a = number_token(written, i), b = number_token(reference, j);
      if (a != b) {
        if (!is_real_token(a) || !is_real_token(b) || token_value(a) != token_value(b)) {
          return "number " + std::string(a) + " for " + std::string(b) + " at " + std::to_string(i);
        }
        ++numbersChanged;
      }
      i += a.size();
      j += b.size();
      continue;
    }
    if (written[i] != reference[j]) {
      return "text differs at " + std::to_string(i) + ": " + std::string(written.substr(i, 40));
    }
    if (written[i] == '"' && (i == 0 || written[i - 1] != '\\')) inString = !inString;
    ++i;
    ++j;
  }
  if (i != written.size() || j != reference.size()) return "lengths differ";
  return {};
}

TEST(ResultsText, EqualsTheTreeOfEveryExample) {
  const std::vector<fs::path> examples = bundled_examples();
  ASSERT_GE(examples.size(), 20u);
  int numbersChanged = 0;
  for (const fs::path& example : examples) {
    const ReadRun run = read_run(read_file(example), example.filename());
    ASSERT_LE(run.status, 0) << example;
    const ordered_json reference = testing::reference_results_json(run.content);
    const std::string compact = viewer::results_json_text(run.content);
    EXPECT_EQ(ordered_json::parse(compact), reference) << example;
    EXPECT_EQ(difference(compact, reference.dump(), numbersChanged), "") << example;
    const std::string indented = viewer::results_json_text(run.content, 1);
    EXPECT_EQ(difference(indented, reference.dump(1), numbersChanged), "") << example;
  }
  // The comparison would pass nothing but equal texts if nlohmann::json wrote every number at its
  // shortest: it does not (which is why the digits may differ at all).
  EXPECT_GT(numbersChanged, 0);
}

std::vector<std::string> member_names(const ordered_json& object) {
  std::vector<std::string> keys;
  for (auto member = object.begin(); member != object.end(); ++member) keys.push_back(member.key());
  return keys;
}

// Where `fromRecord` (the document built in process from the run's result tables) differs from
// `fromFiles` (the same run's document read back from its report and plot texts, as `korva json
// RUN` reads them on disk) by more than the files' rounding; empty when it does not. The plot
// file writes 8 significant digits (E15.7), so its numbers agree to a relative 1e-7; the report's
// tables (a load case's head conditions and axial load, the LRFD rows) print as few as 3, so
// theirs agree to a relative 5e-3. Everything else (names, integers, flags, array lengths) is
// equal.
std::string record_difference(const ordered_json& fromRecord, const ordered_json& fromFiles,
                              const std::string& at, bool fromReport) {
  if (fromRecord.is_number() && fromFiles.is_number()) {
    const double a = fromRecord.get<double>(), b = fromFiles.get<double>();
    const double tolerance = (fromReport ? 5e-3 : 1e-7) * std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= tolerance
               ? ""
               : at + ": " + fromRecord.dump() + " for " + fromFiles.dump();
  }
  if (fromRecord.type() != fromFiles.type() || fromRecord.size() != fromFiles.size()) {
    return at + ": " + fromRecord.dump().substr(0, 80) + " for " + fromFiles.dump().substr(0, 80);
  }
  if (fromRecord.is_object()) {
    for (auto member = fromFiles.begin(); member != fromFiles.end(); ++member) {
      if (!fromRecord.contains(member.key())) return at + ": no " + member.key();
      const bool reportMember = fromReport || member.key() == "condition1" ||
                                member.key() == "condition2" || member.key() == "axialLoad" ||
                                member.key() == "lrfdPerformance";
      const std::string found = record_difference(fromRecord[member.key()], member.value(),
                                                  at + "." + member.key(), reportMember);
      if (!found.empty()) return found;
    }
    return {};
  }
  if (fromRecord.is_array()) {
    for (size_t k = 0; k < fromFiles.size(); ++k) {
      const std::string found = record_difference(fromRecord[k], fromFiles[k],
                                                  at + "[" + std::to_string(k) + "]", fromReport);
      if (!found.empty()) return found;
    }
    return {};
  }
  return fromRecord == fromFiles ? "" : at + ": " + fromRecord.dump() + " for " + fromFiles.dump();
}

TEST(ResultsText, RecordDifferenceSeesWhatTheFilesCannotRound) {
  const ordered_json files = {{"depth", 1.2345678}, {"axialLoad", 100.0}, {"title", "a"}};
  EXPECT_EQ(record_difference(files, files, "", false), "");
  const std::vector<std::pair<ordered_json, bool>> cases = {
      {{{"depth", 1.23456781}, {"axialLoad", 100.4}, {"title", "a"}}, true},
      {{{"depth", 1.234569}, {"axialLoad", 100.0}, {"title", "a"}}, false},
      {{{"depth", 1.2345678}, {"axialLoad", 101.0}, {"title", "a"}}, false},
      {{{"depth", 1.2345678}, {"axialLoad", 100.0}, {"title", "b"}}, false},
      {{{"depth", 1.2345678}, {"axialLoad", 100.0}}, false}};
  for (const auto& [record, same] : cases) {
    EXPECT_EQ(record_difference(record, files, "", false).empty(), same) << record.dump();
  }
}

// The answer of POST /api/run holds the document built from the run's result tables, equal to
// the one read back from its files as the files' rounding allows, the report and how the run
// ended, in the order the answer always had.
TEST(ResultsText, ServerAnswerHoldsTheDocumentOfTheRun) {
  testing::ScratchDir dir;
  const server::InputFolder folder(dir.path());
  for (const fs::path& example : bundled_examples()) {
    server::RunRequest request;
    request.text = read_file(example);
    request.name = example.filename().string();
    const ordered_json answer = ordered_json::parse(server::run_request(request, folder));
    const ReadRun run = read_run(request.text, dir.path() / request.name);
    EXPECT_EQ(record_difference(answer["results"], testing::reference_results_json(run.content),
                                "results", false),
              "")
        << example;
    EXPECT_EQ(without_date(answer["report"]), run.report) << example;
    EXPECT_EQ(answer["status"], run.status) << example;
    const std::vector<std::string> expected = {"status",    "outcome",       "errorKey",
                                               "errorLine", "errorLineText", "errorMessage",
                                               "warnings",  "results",       "report"};
    EXPECT_EQ(member_names(answer), expected) << example;
  }
}

// The same over the regression inputs and the fuzzing seeds that end normally, whose odd corners
// (rejected depths, sections without curves, runs without load cases) the examples do not reach.
TEST(ResultsText, RecordEqualsTheFilesForEveryInputThatEndsNormally) {
  testing::ScratchDir dir;
  const server::InputFolder folder(dir.path());
  int compared = 0;
  for (const char* inputs : {"tests/regressions", "fuzz/seeds"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / inputs)) {
      server::RunRequest request;
      request.text = read_file(entry.path());
      request.name = "input.inp";
      const ordered_json answer = ordered_json::parse(server::run_request(request, folder));
      const ReadRun run = read_run(request.text, dir.path() / request.name);
      if (run.status > 0 || answer["results"].is_null()) continue;
      ++compared;
      EXPECT_EQ(record_difference(answer["results"], testing::reference_results_json(run.content),
                                  "results", false),
                "")
          << entry.path();
    }
  }
  EXPECT_GT(compared, 50);
}

// A model's run gives its texts first; the page's sections follow the results, and the model
// comes last before the report.
TEST(ResultsText, ModelAnswerHasEveryMemberInItsPlace) {
  testing::ScratchDir dir;
  const server::InputFolder folder(dir.path());
  server::RunRequest request;
  request.model = jsonmodel::read_any_input(
      read_file(fs::path(KORVA_SOURCE_DIR) / "examples/soft_clay_elastic_pile.inp"));
  request.name = "pile.inp";
  request.withHtml = true;
  request.withModel = true;
  const ordered_json answer = ordered_json::parse(server::run_request(request, folder));
  const std::vector<std::string> expected = {
      "text",        "documentText",  "status",       "outcome",  "errorKey",
      "errorLine",   "errorLineText", "errorMessage", "warnings", "results",
      "resultsHtml", "model",         "report"};
  EXPECT_EQ(member_names(answer), expected);
  EXPECT_EQ(answer["model"], *request.model);
  EXPECT_EQ(answer["documentText"], request.model->dump(2) + "\n");
  const ReadRun twin = read_run(answer["text"], dir.path() / "pile.inp");
  EXPECT_EQ(record_difference(answer["results"], testing::reference_results_json(twin.content),
                              "results", false),
            "");
}

TEST(ResultsText, FailedRunAnswerAsBefore) {
  testing::ScratchDir dir;
  const server::InputFolder folder(dir.path());
  server::RunRequest request;
  request.text = read_file(fs::path(KORVA_SOURCE_DIR) / "examples/soft_clay_elastic_pile.inp");
  request.text.replace(request.text.find("55.0, 400.0"), 11, "55.0, 4x0.0");
  request.name = "pile.inp";
  request.withHtml = true;
  request.withModel = true;
  ordered_json answer = ordered_json::parse(server::run_request(request, folder));
  answer["report"] = without_date(answer["report"]);
  const ReadRun run = read_run(request.text, dir.path() / request.name);
  ordered_json expected;
  expected["status"] = 181;
  expected["outcome"] = "failed";
  expected["errorKey"] = "INP00081";
  expected["errorLine"] = 43;
  expected["errorLineText"] = "55.0, 4x0.0, 0.02";
  expected["errorMessage"] =
      "**** Input Data Error No. 81 ****\n\n"
      "Problem:  The value \"4x0.0\" on line 43 of the input data file is not a number.\n"
      "Solution: Write the value as a number; counts are integers without a decimal point.";
  expected["warnings"] = ordered_json::array();
  expected["results"] = nullptr;
  expected["model"] = nullptr;
  expected["report"] = run.report;
  EXPECT_EQ(answer.dump(), expected.dump());
  EXPECT_NE(expected["errorMessage"].get<std::string>().find("Error No. 81"), std::string::npos);
}

// Trees of every kind of value, written through the writer and dumped by nlohmann::json.
TEST(JsonWriter, LaysOutTreesAsNlohmannDumps) {
  const std::vector<ordered_json> trees = {
      ordered_json::parse(R"({"a":[],"b":{},"c":[1,-2,3.5,null,true,false,"x"],"d":{"e":{}}})"),
      ordered_json::array(),
      ordered_json::object(),
      ordered_json::parse(R"([[[]],[{}],{"k":[{"z":1e300}]}])"),
      ordered_json(std::numeric_limits<uint64_t>::max()),
      ordered_json(std::numeric_limits<int64_t>::min()),
      ordered_json("text"),
      ordered_json(std::nan("")),
  };
  for (const ordered_json& tree : trees) {
    for (const int indent : {-1, 0, 1, 2}) {
      std::string text;
      JsonWriter(text, indent).tree(tree);
      EXPECT_EQ(text, tree.dump(indent)) << tree.dump() << " indent " << indent;
    }
  }
}

TEST(JsonWriter, EscapesStringsAsNlohmannDoes) {
  std::string controls;
  for (char c = 0; c < 0x20; ++c) controls += c;
  const std::vector<std::string> texts = {
      "",
      "plain",
      "quote \" and backslash \\ and slash /",
      controls,
      "\x7f",
      "line\nline\r\n\ttab",
      "K\xc3\xb6rva \xe2\x80\x94 \xf0\x9f\x98\x80",  // UTF-8: ö, dash, emoji
      "bad \xff byte",
      "cut \xe2\x80",
      "key\"\n",
      "\x80 lone continuation",
      "overlong \xc0\xaf",
      "surrogate \xed\xa0\x80",
      "beyond \xf4\x90\x80\x80",
      "highest \xf4\x8f\xbf\xbf",
      "\xe0\xa0\x80 lowest of three",
      "\xe0\x9f\xbf overlong"};
  for (const std::string& s : texts) {
    std::string text;
    JsonWriter(text).begin_object().key(s).string(s).end_object();
    const ordered_json tree = {{s, s}};
    EXPECT_EQ(text, tree.dump(-1, ' ', false, ordered_json::error_handler_t::replace)) << s;
  }
  std::string text;
  JsonWriter strict(text, -1, JsonWriter::InvalidUtf8::kThrow);
  EXPECT_THROW(strict.string("bad \xff byte"), nlohmann::json::type_error);
}

std::string nlohmann_text(double value) {
  return ordered_json(value).dump();
}

std::string written(double value) {
  char text[viewer::kJsonDoubleRoom];
  return std::string(text, viewer::write_json_double(value, text));
}

// Significant digits of a decimal text: its digits without leading or trailing zeros.
size_t significant_digits(std::string_view text) {
  std::string digits;
  for (const char c : text.substr(0, text.find_first_of("eE"))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  return digits.find_last_not_of('0') - first + 1;
}

double read_back(const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// Where nlohmann::json writes the shortest decimal, the same text; 1e23 it writes with 16 digits.
TEST(DecimalText, WritesNumbersAsNlohmannDoes) {
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      1.0,
                                      -1.0,
                                      0.1,
                                      0.0001,
                                      0.00001,
                                      1e-5,
                                      1234.5,
                                      739326000.0,
                                      1e14,
                                      1e15,
                                      1e16,
                                      1e22,
                                      1e100,
                                      1e-100,
                                      5e-324,
                                      0.3,
                                      1.0 / 3,
                                      2.0 / 3,
                                      123456789012345.0,
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::min(),
                                      -4.642083e-05};
  for (const double value : values) EXPECT_EQ(written(value), nlohmann_text(value)) << value;
  EXPECT_EQ(written(1e23), "1e+23");
  EXPECT_EQ(nlohmann_text(1e23), "9.999999999999999e+22");
  EXPECT_EQ(written(0.079325764), "0.079325764");
  EXPECT_EQ(nlohmann_text(0.079325764), "0.07932576400000001");
}

// Random doubles of every magnitude read back exactly, with as few digits as the shortest
// std::to_chars; values of eight significant digits (as plot files hold) keep their digits, in
// nlohmann::json's layout.
TEST(DecimalText, WritesTheShortestExactDecimal) {
  std::mt19937_64 random(25);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = written(value);
    ASSERT_EQ(read_back(text), value) << text;
    char shortest[32];
    const char* end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific)
            .ptr;
    ASSERT_EQ(significant_digits(text),
              significant_digits(std::string_view(shortest, end - shortest)))
        << text;
  }
  std::uniform_int_distribution<int> mantissa(10000000, 99999999), exponent(-30, 30);
  for (int i = 0; i < 200000; ++i) {
    const int digits = mantissa(random);
    const std::string field = std::to_string(digits) + "e" + std::to_string(exponent(random));
    const double value = read_back(field);
    const std::string text = written(value);
    ASSERT_EQ(read_back(text), value) << field;
    ASSERT_EQ(significant_digits(text), significant_digits(std::to_string(digits))) << field;
    const std::string reference = nlohmann_text(value);
    if (significant_digits(reference) == significant_digits(text)) {
      ASSERT_EQ(text, reference) << field;
    }
    ASSERT_EQ(written(-value), "-" + text);
  }
}

TEST(DecimalText, ReadsShortDecimalsAsFromChars) {
  struct Case {
    const char* text;
    bool fast;  // read here rather than left to std::from_chars
  };
  const std::vector<Case> cases = {{"1.2345678E+03", true},
                                   {"-1.2345678E-05", true},
                                   {"-0.0000000E+00", true},
                                   {"0.5", true},
                                   {"12", true},
                                   {"1e22", true},
                                   {"1.0E+23", true},
                                   {"1.0E-23", false},
                                   {"9007199254740993", false},
                                   {"1.7976931E+308", false},
                                   {"1.", false},
                                   {".5", false},
                                   {"+1", false},
                                   {"1e", false},
                                   {"1e+", false},
                                   {"nan", false},
                                   {"1.0E+00005", false},
                                   {"1.5 ", false}};
  for (const Case& c : cases) {
    const std::optional<double> value = viewer::read_short_decimal(c.text);
    ASSERT_EQ(value.has_value(), c.fast) << c.text;
    if (!value) continue;
    const double expected = read_back(c.text);
    EXPECT_EQ(*value, expected) << c.text;
    EXPECT_EQ(std::signbit(*value), std::signbit(expected)) << c.text;
  }
  std::mt19937_64 random(26);
  std::uniform_int_distribution<int> mantissa(-99999999, 99999999), exponent(-15, 15);
  char field[32];
  for (int i = 0; i < 200000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    std::snprintf(field, sizeof field, "%.7E", value);
    const std::optional<double> fast = viewer::read_short_decimal(field);
    ASSERT_TRUE(fast) << field;
    ASSERT_EQ(*fast, read_back(field)) << field;
  }
}

}  // namespace
}  // namespace korva
