// Inputs kept from the fuzzing campaigns of the model document, of conversion and of korva serve's
// requests: each one once broke a door (tests/fuzz_findings holds the files).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "jsonmodel/model_document.hpp"
#include "server/korva_server.hpp"
#include "tests/command_fixture.hpp"
#include "tests/run_fixture.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using jsonmodel::Json;

std::string regression(const std::string& name) {
  return testing::read_file(fs::path(KORVA_SOURCE_DIR) / "tests" / "fuzz_findings" / name);
}

std::string with_title(const std::string& title) {
  std::string text =
      testing::read_file(fs::path(KORVA_SOURCE_DIR) / "examples" / "minimal_pile.inp");
  const std::string first = "The smallest complete input";
  return text.replace(text.find(first), text.find('\n', text.find(first)) - text.find(first),
                      title);
}

// A title in another encoding than UTF-8 (here Latin-1) cannot be a JSON string: the document
// written from it crashed the conversion. An input that is not UTF-8 text is now refused before
// it is read, at conversion as at a run, with input error 97; sequences cut short, overlong and
// surrogate forms are not UTF-8 either.
TEST(FuzzFindings, TitleInAnotherEncodingIsRefusedAsNotText) {
  for (const std::string& title :
       {std::string("Pile at J\xF6nk\xF6ping \xE2\x80\x93 A"), std::string("a\xE2\x80 b"),
        std::string("b\xC0\xAF c"), std::string("c\xED\xA0\x80")}) {
    try {
      static_cast<void>(jsonmodel::read_any_input(with_title(title)));
      ADD_FAILURE() << "converted: " << title;
    } catch (const jsonmodel::ModelError& error) {
      EXPECT_EQ(error.key(), "INP00097");
    }
  }
  // Well-formed UTF-8 converts and reads back as it was.
  const Json document = jsonmodel::read_any_input(with_title("Pile at J\xC3\xB6nk\xC3\xB6ping"));
  EXPECT_EQ(document["title"][0], "Pile at J\xC3\xB6nk\xC3\xB6ping");
  EXPECT_EQ(jsonmodel::read_any_input(jsonmodel::write_keyword_text(document)), document);
}

// The file the campaign found: a title of bytes that are not UTF-8, with control characters and
// NUL bytes among them. It is refused as not text, with its key, instead of crashing.
TEST(FuzzFindings, TitleWithNulBytesIsRefusedAsNotText) {
  try {
    static_cast<void>(jsonmodel::read_any_input(regression("title_not_utf8_with_nul.inp")));
    ADD_FAILURE() << "a title with NUL bytes was converted";
  } catch (const jsonmodel::ModelError& error) {
    EXPECT_EQ(error.key(), "INP00097");
  }
}

// A number beyond the range of double precision (the campaign's document has 2521e9994) made
// the JSON parser throw an error of another kind than a syntax error, which ended the program.
// It is input error 44, as a number beyond 1.0E+30 is.
TEST(FuzzFindings, NumberBeyondDoublePrecisionIsInputError44) {
  for (const std::string& text :
       {regression("number_beyond_double.json"),
        std::string(R"({"format": "korva-model", "formatVersion": 1e999})")}) {
    try {
      static_cast<void>(jsonmodel::read_any_input(text));
      ADD_FAILURE() << "read";
    } catch (const jsonmodel::ModelError& error) {
      EXPECT_EQ(error.key(), "INP00044");
      EXPECT_TRUE(
          error.lines().front().starts_with("Problem:  The model document holds the number "
                                            "'"))
          << error.lines().front();
    }
  }
  testing::ScratchDir dir;
  testing::write_file(dir.path() / "huge.json",
                      R"({"format": "korva-model", "formatVersion": 1e999})");
  const auto result = testing::run_korva("huge.json", dir.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(result.output.starts_with("korva: the analysis failed with INP00044; see huge.out\n"))
      << result.output;
}

// A text of the model holding a control character (the campaign's document has a DEL in its
// title, and JSON escapes such as \u001b spell the same) was accepted, but the keyword text
// written from it was refused as not text when read back. The document's reader now refuses it,
// naming the member; a tab stays a character a title may hold.
TEST(FuzzFindings, ControlCharacterInATextIsRefusedNamingTheMember) {
  const std::string minimal = R"({"format": "korva-model", "formatVersion": 1, "title": ["@"]})";
  const auto with = [&](const std::string& title) {
    std::string text = minimal;
    return text.replace(text.find('@'), 1, title);
  };
  for (const std::string& document : {regression("title_with_escaped_control_character.json"),
                                      with("a\\u001bb"), with("\\u007f"), with("bell\\u0007")}) {
    try {
      static_cast<void>(jsonmodel::read_any_input(document));
      ADD_FAILURE() << "read: " << document.substr(0, 80);
    } catch (const jsonmodel::ModelError& error) {
      EXPECT_EQ(error.key(), "INP00037");
      EXPECT_TRUE(error.lines().front().find("holds a control character") != std::string::npos)
          << error.lines().front();
      EXPECT_TRUE(error.lines().front().starts_with("Problem:  /title/")) << error.lines().front();
    }
  }
  const Json document = jsonmodel::read_any_input(with_title("Pile\tA"));
  EXPECT_EQ(document["title"][0], "Pile\tA");
  EXPECT_EQ(jsonmodel::read_any_input(jsonmodel::write_keyword_text(document)), document);
}

// A file name of a length the file system allows, but too long for the temporary file it was
// written through (the name lengthened by 16 characters), was answered 500. The temporary's name
// is now short and of its own, so such a file is written; the campaign's request (a name of 239
// bytes that are not UTF-8) is answered, and a name of 255 bytes is written and read back.
TEST(FuzzFindings, ServeWritesAFileWhoseNameIsAsLongAsAllowed) {
  testing::ScratchDir dir;
  server::KorvaServer server({dir.path(), "127.0.0.1", 8080, 1});
  const auto status = [](const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
  };
  std::string found = regression("put_name_without_room_for_temporary.http");
  found.replace(found.find("@TOKEN@"), 7, server.token());
  EXPECT_EQ(status(server.answer(found)), "HTTP/1.1 201 Created");

  const std::string name = std::string(251, 'p') + ".inp";
  const std::string body = "KORVAP6\nlong name\n";
  const std::string put = "PUT /api/files/" + name + " HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n" +
                          "X-Korva-Token: " + server.token() + "\r\nContent-Type: text/plain\r\n" +
                          "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  EXPECT_EQ(status(server.answer(put)), "HTTP/1.1 201 Created");
  EXPECT_EQ(testing::read_file(dir.path() / name), body);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path();
  }
}

// A keyword text without an OPTIONS section runs to a normal end in no unit system, and the
// results reader refuses its plot file: korva serve answered 500. The answer is now the run's,
// with no results.
TEST(FuzzFindings, ServeAnswersARunWhoseResultsCannotBeRead) {
  testing::ScratchDir dir;
  server::KorvaServer server({dir.path(), "127.0.0.1", 8080, 1});
  std::string request = regression("serve_run_without_options.http");
  request.replace(request.find("@TOKEN@"), 7, server.token());
  const size_t body = request.find("\r\n\r\n") + 4;
  request.replace(request.find("@LENGTH@"), 8, std::to_string(request.size() - body));
  const std::string answer = server.answer(request);
  EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.1 200 OK");
  const auto document = nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4));
  EXPECT_EQ(document["outcome"], "normal");
  EXPECT_TRUE(document["results"].is_null());
}

}  // namespace
}  // namespace korva
