// The JSON model document: one analysis model as a JSON object ("format": "korva-model",
// "formatVersion": 1), its conversion to and from the input formats, and runs of it.
//
// The document holds what the keyword input format holds, in the same units (the file's own:
// feet and inches or meters and millimetres, as the keyword rows give them), with names that say
// what each value is. schema/korva-model.schema.json describes it member by member.
//
// Functions for the layers above the engine (the command line, the Python module, the server):
//   read_any_input        any input text (keyword, previous, oldest or JSON) -> document
//   write_keyword_text    document -> keyword input text ("KORVAP6")
//   run_model_document    a document (or its text: run_model_document_text) analysed in
//                         memory, results gathered
//   analyse_input_file    an input file of any format analysed as the command line does
// Every function refuses a bad document with a `ModelError`: the input error number and key
// ("INP00034") and the lines of its text, which name the offending member by its JSON Pointer.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_results.hpp"
#include "engine/run_sequence.hpp"
#include "output/working_files.hpp"

namespace korva {

struct Run;
struct AnalysisModel;

namespace jsonmodel {

// Members keep the order they were written in, so that documents read as they were made.
using Json = nlohmann::ordered_json;

inline constexpr std::string_view kFormatName = "korva-model";
inline constexpr int kFormatVersion = 1;

// Input errors of the model document, besides the errors the keyword reader shares with it (the
// same checks give the same numbers: 55 and 56 for the pile increments, 82 and 83 for unknown
// codes, 84 to 90 for tables beyond a capacity, 44 for numbers beyond 1.0E+30, ...).
inline constexpr int kErrorJsonSyntax = 32;      // not valid JSON: line and column named
inline constexpr int kErrorNotAModel = 33;       // no "format": "korva-model", or another version
inline constexpr int kErrorWrongType = 34;       // a member of the wrong JSON type
inline constexpr int kErrorMissingMember = 35;   // a required member absent
inline constexpr int kErrorUnknownMember = 36;   // a member the document has no place for
inline constexpr int kErrorOutOfRange = 37;      // a value outside its allowed values
inline constexpr int kErrorConflict = 38;        // members that contradict each other
inline constexpr int kErrorNotConvertible = 39;  // a model the keyword format cannot hold
inline constexpr int kErrorNestedTooDeep = 41;   // arrays and objects nested too deep

// The deepest nesting of arrays and objects a document may have (a model document nests about
// six levels deep). Deeper documents are refused before they are parsed, so that no reading,
// copy or writing of a document walks a nesting deep enough to exhaust the stack.
inline constexpr size_t kMaxJsonNesting = 64;

// Whether the text nests arrays and objects at most `limit` levels deep, counting the brackets
// and braces outside strings; the text need not be valid JSON. Stops at the first level too deep.
bool json_nesting_within(std::string_view text, size_t limit = kMaxJsonNesting);

// An input error found in a document, or in an input text being converted.
class ModelError : public std::runtime_error {
 public:
  ModelError(int number, std::vector<std::string> lines);
  int number() const { return number_; }
  std::string key() const;  // "INP00034"
  // "Problem:" and "Solution:" lines, as the report's error block shows them.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int number_;
  std::vector<std::string> lines_;
};

// True when the text is a JSON document: its first character other than blanks and line ends is
// "{". (The oldest input format starts with its title line, which would have to start with "{"
// to be taken for one.)
bool is_model_document_text(std::string_view text);

// Parses the text as JSON; a syntax error is input error 32 naming its line and column, a text
// larger than the largest input is input error 40, and one nested deeper than kMaxJsonNesting
// input error 41, both found before it is parsed.
Json parse_document(std::string_view text);

// Fills the fresh `reading.model` from the document as the keyword reader fills it from the
// keyword twin of the document, with the same progress lines; a bad document sets the reading's
// input error instead (the run then ends with it).
void read_model_document(const Json& document, ModelReading& reading);
// The same from the document's text.
void read_model_document_text(std::string_view text, ModelReading& reading);

// The document of a model that an input reader filled, read from input of the given
// `InputFormat`. A model read from the older formats is upgraded to the keyword format's
// description (sections of the pile profile, properties at the tops and bottoms of layers);
// what that description cannot hold is input error 39.
Json model_to_document(const AnalysisModel& model, int32_t inputFormat);

// Any input text, of any of the four formats, as a document.
Json read_any_input(std::string_view text);
// The keyword input text of a document (checked in full first). Its run gives the same report,
// plot and message files as the run of the document.
std::string write_keyword_text(const Json& document);

// Analyses the document text in memory on the fresh record `run`; `names` are only printed.
// A bad document (JSON syntax included) ends the run with its input error, as a bad file does.
RunResults run_model_document_text(Run& run, std::string_view documentText, const FileNames& names);
// The same for a document already parsed.
RunResults run_model_document(Run& run, const Json& document, const FileNames& names);
// Analyses an input file of any format, with the outputs written to the files `names` gives, as
// `run_analysis` does for the text formats, and gathers the results. `content`, when given, is
// the input file's content already read by the caller (at most one byte beyond the largest
// input), so that a file is read once whoever looks at it first.
RunResults analyse_input_file(Run& run, const FileNames& names,
                              const std::string* content = nullptr);

}  // namespace jsonmodel
}  // namespace korva
