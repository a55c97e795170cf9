#include "engine/warning_texts.hpp"

#include <array>

namespace korva {

namespace {

constexpr std::array<std::string_view, 7> kSandFrictionAngle = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable value was input for friction angle has been specified",
    "for a soil layer defined uisng the sand criteria.  The input value is",
    "either smaller than 20 degrees or higher than 48 degrees.  The input",
    "data should be checked for correctness.",
};

constexpr std::array<std::string_view, 5> kLrfdOverload = {
    "",
    "**** Warning - Failure for One or More LRFD Load Cases ****",
    "",
    "This warning message is provided to alert the user that one or more of ",
    "LRFD load cases has overloaded the structural capacity of the pile.",
};

struct WarningText {
  int code;
  std::span<const std::string_view> lines;
};

// Each criterion or check that raises a warning adds its text here.
const std::array kWarningTexts = {
    WarningText{302, kSandFrictionAngle},
    WarningText{400, kLrfdOverload},
};

}  // namespace

std::span<const std::string_view> warning_text(int code) {
  for (const auto& entry : kWarningTexts) {
    if (entry.code == code) return entry.lines;
  }
  return {};
}

}  // namespace korva
