// libFuzzer harness of conversion: every generated text, in any of the four input formats, is
// read into a model document, written as keyword text and read back. The input is either refused
// with an input error (its key and its text), or its keyword text reads back to the same
// document; a model the keyword format cannot hold is refused with input error 39.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.hpp"
#include "jsonmodel/model_document.hpp"

namespace {

using korva::fuzzing::finding;
using korva::jsonmodel::Json;
using korva::jsonmodel::ModelError;

void check_refusal(const ModelError& error) {
  if (!korva::fuzzing::is_input_error_key(error.key()) || error.lines().empty()) {
    finding("a refusal without an input error's key and text", error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Json model;
  std::string keywordText;
  try {
    model = korva::jsonmodel::read_any_input(text);
    keywordText = korva::jsonmodel::write_keyword_text(model);
  } catch (const ModelError& error) {
    check_refusal(error);
    return 0;
  }
  Json again;
  try {
    again = korva::jsonmodel::read_any_input(keywordText);
  } catch (const ModelError& error) {
    finding("the keyword text of an accepted input is refused", keywordText + "\n" + error.what());
  }
  if (again != model) {
    finding("the keyword text reads back to another model", model.dump() + "\n" + again.dump());
  }
  return 0;
}
