#include "input/input_file.hpp"

#include <array>

#include "engine/run.hpp"
#include "input/section_reading.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

using SectionReader = void (*)(Run&);

struct KeywordSection {
  std::string_view keyword;
  SectionReader reader;
};

// Keywords in the order they are compared; a section not listed here is not read by this
// engine yet, and its keyword line is refused as unrecognised.
constexpr std::array kKeywordSections = {
    KeywordSection{"TITLE", read_title_section},
    KeywordSection{"OPTIONS", read_options_section},
};

SectionReader find_section_reader(std::string_view line) {
  const std::string_view key = trim_right(line);
  for (const auto& section : kKeywordSections) {
    if (key == section.keyword) return section.reader;
  }
  return nullptr;
}

}  // namespace

std::string read_header_token(Run& run) {
  std::string token;
  const ReadResult result = run.files.input.read_list({ListItem::text(token, 7)});
  if (result.status != ReadStatus::kOk) return "3";
  return token;
}

void read_input_file(Run& run) {
  for (;;) {
    const std::string line = read_text_line(run);
    if (const SectionReader reader = find_section_reader(line)) {
      reader(run);
      continue;
    }
    if (trim_right(line) == "END") break;
    fail_unrecognized_line(run, line);
  }
}

void read_title_section(Run& run) {
  run.files.message.line("Reading title data");
  for (int i = 1; i <= 5; ++i) run.model.titleLines[static_cast<size_t>(i)] = read_text_line(run);
}

}  // namespace korva
