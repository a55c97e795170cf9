/*
 * Holds each warning's report text as a constexpr array of lines, and a table that pairs warning
 * codes with those arrays. `warning_text` looks up a code and returns a span over its lines, or an
 * empty span when no entry has that code. The arrays live at namespace scope, so the spans stay
 * valid for the whole program.
 */
#include "engine/warning_texts.hpp"

#include <array>

namespace korva {

namespace {

// Each text starts with an empty line, which `warning_text_of` drops when it joins the lines.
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

constexpr std::array<std::string_view, 13> kSolutionImbalance = {
    "",
    "**** Warning - POSSIBLE SOLUTION ERROR 5501 ****",
    "",
    "Force and moment imbalances may be too large for a good solution.",
    "",
    "The cause of the imbalance may be due to extreme changes in magnitude",
    "of nonlinear bending stiffness within three nodal points of the top of the pile",
    "which may affect the finite difference computation of shear force.",
    "",
    "Please examine curves and printed output for deflection, moment, shear force,",
    "and number of iterations to determine if computed values are reasonable.",
    "If the shear force shows large changes, increase the number of nodal points",
    "(pile increments) and repeat the analysis.",
};

// `lines` views one of the arrays above, so each array's own length sets the line count.
struct WarningText {
  int code;
  std::span<const std::string_view> lines;
};

// Each criterion or check that raises a warning adds its text here.
const std::array kWarningTexts = {
    WarningText{302, kSandFrictionAngle},
    WarningText{400, kLrfdOverload},
    WarningText{5501, kSolutionImbalance},
};

}  // namespace

// A linear search returns the first entry whose code matches. An unknown code, such as 0, gives an
// empty span, which `warning_text_of` turns into an empty string.
std::span<const std::string_view> warning_text(int code) {
  for (const auto& entry : kWarningTexts) {
    if (entry.code == code) return entry.lines;
  }
  return {};
}

}  // namespace korva
