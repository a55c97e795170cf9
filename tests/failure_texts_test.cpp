// What a failed run tells its caller besides its key: the error's text as the report gives it,
// the input line it concerns, a note on a misspelt header; and the refusal of input that is not
// text before any of it is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run_results.hpp"
#include "engine/run_sequence.hpp"
#include "output/run_messages.hpp"
#include "run/run.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::read_file;

RunResults run_text(const std::string& text) {
  const FileNames names = {"pile.inp", "pile.out", "pile.plt", "pile.msg"};
  Run run;
  const std::string_view input = text;
  return analyse_and_collect(run, RunSource{&names, &input});
}

std::string example_with_line(size_t number, const std::string& replacement) {
  const std::vector<std::string> lines = testing::split_lines(
      read_file(std::string(KORVA_SOURCE_DIR) + "/examples/soft_clay_elastic_pile.inp"));
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    text += (i + 1 == number ? replacement : lines[i]) + "\n";
  }
  return text;
}

TEST(ErrorTextOfReport, FromTheHeadingOrElseTheLastParagraphOrLine) {
  struct Case {
    std::string report;
    ErrorTextEnd end;
    std::string text;
  };
  const std::vector<Case> cases = {
      // From the heading to the end, trailing blanks and blank lines around it dropped; an
      // earlier warning heading is not an error's.
      {"Banner\n\n**** Warning - Possible Input Data Error ****\nnot this\n\n"
       "**** Runtime Error No. 9 ****   \n\nProblem: a\nSolution: b  \n\n\n",
       ErrorTextEnd::kLastParagraph, "**** Runtime Error No. 9 ****\n\nProblem: a\nSolution: b"},
      {"x\n***** INPUT ERROR *****\n\nThe line\n\nSOIL LAYER" + std::string(246, ' ') + "\n\n\n",
       ErrorTextEnd::kLastParagraph, "***** INPUT ERROR *****\n\nThe line\n\nSOIL LAYER"},
      {"table row 1\ntable row 2\n**** COMPUTATION ERROR 28 ****\nNot a number\n",
       ErrorTextEnd::kLastLine, "**** COMPUTATION ERROR 28 ****\nNot a number"},
      // Without a heading.
      {"earlier\n\nINPUT ERROR - Unrecognized command\nfor this option\n\n",
       ErrorTextEnd::kLastParagraph, "INPUT ERROR - Unrecognized command\nfor this option"},
      {"row 1\nrow 2\nThe modulus is not a number at node 7\n", ErrorTextEnd::kLastLine,
       "The modulus is not a number at node 7"},
      {"", ErrorTextEnd::kLastParagraph, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_text_of_report(c.report, c.end), c.text) << c.report;
  }
}

// The texts the report gives, and the line the reading stopped at with its own text.
TEST(FailedRunResults, CarryTheErrorTextAndTheLine) {
  struct Case {
    size_t line;
    std::string replacement, key, text;
  };
  const std::vector<Case> cases = {
      {10, "UseLFRD NO", "INP00095", "INPUT ERROR - Unrecognized command for LRFD analysis option"},
      {40, "SOIL LAYER   ", "INP00099",
       "***** INPUT ERROR *****\n\nThe following line is unrecognized or is out-of-order\n\n"
       "SOIL LAYER"},
      {43, "55.0, 4x0.0, 0.02", "INP00081",
       "**** Input Data Error No. 81 ****\n\n"
       "Problem:  The value \"4x0.0\" on line 43 of the input data file is not a number.\n"
       "Solution: Write the value as a number; counts are integers without a decimal point."},
  };
  for (const Case& c : cases) {
    const RunResults results = run_text(example_with_line(c.line, c.replacement));
    EXPECT_EQ(results.errorKey, c.key);
    EXPECT_EQ(results.errorText, c.text) << c.key;
    EXPECT_EQ(results.inputErrorLine, static_cast<int32_t>(c.line)) << c.key;
    EXPECT_EQ(results.inputErrorLineText,
              c.replacement.substr(0, c.replacement.find_last_not_of(' ') + 1));
    EXPECT_EQ(results.errorNote, "") << c.key;
    EXPECT_EQ(results.error_message(), c.text) << c.key;
  }
  const RunResults normal = run_text(example_with_line(0, ""));
  EXPECT_FALSE(normal.failed());
  EXPECT_EQ(normal.errorText, "");
  EXPECT_EQ(normal.inputErrorLine, 0);
}

TEST(MisspeltHeader, NamedWhenTheFirstWordIsCloseToAHeader) {
  const std::string current =
      "is probably a misspelling of the header \"KORVAP6\": the file was read as the format "
      "without a header, whose first line is the title.";
  struct Case {
    std::string firstLine, note;
  };
  const std::vector<Case> cases = {
      {"KORVA6", "The first word of the file, \"KORVA6\", " + current},
      {"korvap6", "The first word of the file, \"korvap6\", " + current},
      {"  KORAVP6 old header", "The first word of the file, \"KORAVP6\", " + current},
      {"KORVAP-5",
       "The first word of the file, \"KORVAP-5\", is probably a misspelling of the "
       "header \"KORVAP5\": the file was read as the format without a header, whose "
       "first line is the title."},
      // Titles of files written without a header.
      {"Soft clay pile, 24 in", ""},
      {"KORVA", ""},
      {"Korva analysis", ""},
      {"Pile 6", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(misspelt_header_note(c.firstLine), c.note) << c.firstLine;

  std::string text = example_with_line(1, "KORVA6");
  const RunResults results = run_text(text);
  EXPECT_EQ(results.errorKey, "INP00081");
  EXPECT_EQ(results.errorNote, "The first word of the file, \"KORVA6\", " + current);
  EXPECT_EQ(results.error_message(), results.errorText + "\n" + results.errorNote);
}

// A file that is not text is refused before it is read; the report names the line and the byte
// and holds none of the file's bytes.
TEST(NotTextInput, RefusedWithInputError97) {
  struct Case {
    std::string text, found;
  };
  const std::vector<Case> cases = {
      {std::string("KORVAP6\nTITLE\nab\0c\nEND\n", 21), "line 3 holds a NUL byte (code 0)"},
      {"KORVAP6\n\x01\x02\x03", "line 2 holds a control character (code 1)"},
      {"KORVAP6\nTITLE\nd\xe9p\xf4t\nEND\n",
       "line 3 holds a byte that is not UTF-8 text (code 233)"},
      {"\xff\xfeK\0O\0", "line 1 holds a byte that is not UTF-8 text (code 255)"},
      // An overlong form of "/" and a lone continuation byte.
      {"KORVAP6\n\xc0\xaf\n", "line 2 holds a byte that is not UTF-8 text (code 192)"},
      {"KORVAP6\nTITLE\n\x80\n", "line 3 holds a byte that is not UTF-8 text (code 128)"},
      {"KORVAP6\nTITLE\nDEL \x7f\n", "line 3 holds a control character (code 127)"},
  };
  for (const Case& c : cases) {
    const FileNames names = {"bin.inp", "bin.out", "bin.plt", "bin.msg"};
    korva::Run run;
    const std::string_view input = c.text;
    const RunResults results = analyse_and_collect(run, RunSource{&names, &input});
    EXPECT_EQ(results.status, 197) << c.found;
    EXPECT_EQ(results.errorKey, "INP00097");
    const std::string text =
        "**** Input Data Error No. 97 ****\n\nProblem:  The input data file is not a text file: " +
        c.found +
        ".\nSolution: Give the input as a text file in UTF-8 or plain ASCII (the keyword format, "
        "an older format or a JSON model document), saved as plain text.";
    EXPECT_EQ(results.errorText, text);
    const std::string& report = run.files.report.text();
    for (const char c : report) {
      EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 0x7f)) << "byte " << int(c) << " in the report";
    }
    EXPECT_NE(report.find(text), std::string::npos);
    EXPECT_NE(run.files.message.text().find(text), std::string::npos);
  }
  // UTF-8 text, tabs and carriage returns are text.
  const RunResults utf8 =
      run_text(example_with_line(3, "Pieu \xc3\xa9l\xc3\xa9ment \xe2\x80\x94\tr\xc3\xa9sultats\r"));
  EXPECT_FALSE(utf8.failed()) << utf8.errorText;
}

}  // namespace
}  // namespace korva
