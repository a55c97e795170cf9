/*
 * Reads keyword input. Each line read at the top level is compared with a fixed table of keywords,
 * and a match passes the text to that section's reader, which reads its own rows and then returns
 * to the loop. Sections may come in any order and may repeat. The loop stops at END, and any other
 * line goes to fail_unrecognized_line. After END the thrust list is derived from the whole model.
 */
#include "input/input_file.hpp"

#include <array>

#include "input/input_context.hpp"
#include "input/section_reading.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

using SectionReader = void (*)(InputContext&);

struct KeywordSection {
  std::string_view keyword;
  SectionReader reader;
};

// Keywords in the order they are compared.
constexpr std::array kKeywordSections = {
    KeywordSection{"TITLE", read_title_section},
    KeywordSection{"OPTIONS", read_options_section},
    KeywordSection{"SECTIONS", read_sections_section},
    KeywordSection{"AXIAL THRUST LOADS", read_axial_thrust_section},
    KeywordSection{"SOIL LAYERS", read_soil_layers_section},
    KeywordSection{"TIP SHEAR", read_tip_shear_section},
    KeywordSection{"PILE BATTER AND SLOPE", read_batter_and_slope_section},
    KeywordSection{"GROUPEFF", read_group_effect_section},
    KeywordSection{"LRFD LOADS", read_lrfd_loads_section},
    KeywordSection{"LRFD FACTORS AND CASES", read_lrfd_factors_section},
    KeywordSection{"LOADING", read_loading_section},
    KeywordSection{"SOIL MOVEMENTS", read_soil_movement_section},
    KeywordSection{"GROUP EFFECT FACTORS", read_group_effect_section},
    KeywordSection{"DEPTHS OF PRINTED P-Y CURVES", read_printed_py_depths_section},
};

// The comparison is exact and case-sensitive on the line with trailing blanks removed, so leading
// blanks prevent a match; GROUPEFF and GROUP EFFECT FACTORS share one reader.
SectionReader find_section_reader(std::string_view line) {
  const std::string_view key = trim_right(line);
  for (const auto& section : kKeywordSections) {
    if (key == section.keyword) return section.reader;
  }
  return nullptr;
}

}  // namespace

std::string read_header_token(InputText& text) {
  std::string token;
  const ReadResult result = text.read_list({ListItem::text(token, 7)});
  // A failed read returns "3" instead of a token, which matches neither format header constant.
  if (result.status != ReadStatus::kOk) return "3";
  return token;
}

void read_keyword_input(InputContext& in) {
  for (;;) {
    const std::string line = read_text_line(in);
    if (const SectionReader reader = find_section_reader(line)) {
      reader(in);
      continue;
    }
    if (trim_right(line) == "END") break;
    fail_unrecognized_line(in, line);
  }
  // build_ei_thrust_list tests computeInteraction again itself.
  if (!is_set(in.model.options.computeInteraction)) build_ei_thrust_list(in.model);
}

void read_title_section(InputContext& in) {
  in.message.line("Reading title data");
  for (int i = 1; i <= 5; ++i) in.model.titleLines[static_cast<size_t>(i)] = read_text_line(in);
}

}  // namespace korva
