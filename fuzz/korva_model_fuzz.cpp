// libFuzzer harness of the JSON model document: every generated text is read as a document, run,
// written out again and read back. A document is either refused with an input error (its key and
// its text), or it runs to an end of the engine's set and its second reading equals the first:
// the document written from the first reading reads back to the same document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/run_results.hpp"
#include "fuzz/fuzz_checks.hpp"
#include "jsonmodel/model_document.hpp"
#include "run/run.hpp"

namespace {

using korva::fuzzing::finding;
using korva::jsonmodel::Json;
using korva::jsonmodel::ModelError;

const korva::FileNames kNames = {"fuzz.json", "fuzz.out", "fuzz.plt", "fuzz.msg"};

void check_refusal(const ModelError& error) {
  if (!korva::fuzzing::is_input_error_key(error.key()) || error.lines().empty()) {
    finding("a refusal without an input error's key and text", error.what());
  }
}

// The document as read: parsed, read into a model and written from it (codes by name).
Json reading_of(std::string_view text) {
  return korva::jsonmodel::read_any_input(text);
}

void check_run(std::string_view text) {
  korva::Run run;
  const korva::RunResults results = korva::jsonmodel::run_model_document_text(run, text, kNames);
  if (!korva::fuzzing::is_engine_status(results.status)) {
    finding("a run's return value outside the engine's set", run.files.message.text());
  }
  if (korva::fuzzing::is_internal_error(results.status)) {
    finding("a run ended with an internal error", run.files.message.text());
  }
  if (results.status >= 101 && results.status <= 199 &&
      !korva::fuzzing::is_input_error_key(results.errorKey)) {
    finding("an input error without its key", results.errorKey);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!korva::jsonmodel::is_model_document_text(text)) return 0;
  Json first;
  try {
    first = reading_of(text);
  } catch (const ModelError& error) {
    check_refusal(error);
    check_run(text);  // the run of a refused document ends with an input error too
    return 0;
  }
  check_run(text);
  const std::string written = first.dump();
  Json second;
  try {
    second = reading_of(written);
  } catch (const ModelError& error) {
    finding("the document written from a reading is refused", error.what());
  }
  if (second != first) finding("the second reading differs from the first", written);
  return 0;
}
