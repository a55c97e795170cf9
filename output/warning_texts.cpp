/*
 * Holds the report text of each warning and a one-line subject for each warning code. The text
 * blocks are constant arrays of lines. kWarningTexts pairs each block with a positive code, and
 * warning_text returns the block for a code. raise_warning and write_warning_summary write those
 * lines to the report. kWarningSubjects maps inclusive code ranges to short subjects through
 * warning_subject.
 */
#include "output/warning_texts.hpp"

#include <array>

namespace korva {

namespace {

// Text of code 302. Like most blocks, it opens with a blank line, so raise_warning leaves a gap in
// the report before the heading.
constexpr std::array<std::string_view, 7> kSandFrictionAngle = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable value was input for friction angle has been specified",
    "for a soil layer defined uisng the sand criteria.  The input value is",
    "either smaller than 20 degrees or higher than 48 degrees.  The input",
    "data should be checked for correctness.",
};

// Text of code 303, the API sand counterpart of 302.
constexpr std::array<std::string_view, 7> kApiSandFrictionAngle = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable value was input for friction angle for a soil layer",
    "defined using the API sand criteria.  The input value is either smaller",
    "than 20 degrees or higher than 48 degrees.  The input data should be",
    "checked for correctness.",
};

// Text of code 3041. Its SI variant, 3042, differs only in the limit line.
constexpr std::array<std::string_view, 7> kSoftClayStrongUs = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of soft clay",
    "is greater than 8.68 psi (1,250 psf), the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3042.
constexpr std::array<std::string_view, 7> kSoftClayStrongSi = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of soft clay",
    "is greater than 59.85 kN/m2, the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3051, the lower-limit warning for stiff clay with free water in US units.
constexpr std::array<std::string_view, 7> kStiffClayWithWaterWeakUs = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay with free water",
    "is less than 3.47 psi (500 psf), the lower limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3052, the upper-limit warning of the same criterion.
constexpr std::array<std::string_view, 7> kStiffClayWithWaterStrongUs = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay with free water",
    "is greater than 55.55 psi (8,000 psf), the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3053, the SI lower limit.
constexpr std::array<std::string_view, 7> kStiffClayWithWaterWeakSi = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay with free water",
    "is less than 23.94 kN/m2, the lower limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3054, the SI upper limit.
constexpr std::array<std::string_view, 7> kStiffClayWithWaterStrongSi = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay with free water",
    "is greater than 383.04 kN/m2, the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3061. The four 306x blocks follow the same order as 305x: US low, US high, SI low,
// SI high.
constexpr std::array<std::string_view, 7> kStiffClayNoWaterWeakUs = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay without free water",
    "is less than 3.47 psi (500 psf), the lower limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3062.
constexpr std::array<std::string_view, 7> kStiffClayNoWaterStrongUs = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay without free water",
    "is greater than 55.55 psi (8,000 psf), the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3063.
constexpr std::array<std::string_view, 7> kStiffClayNoWaterWeakSi = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay without free water",
    "is less than 23.94 kN/m2, the lower limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3064.
constexpr std::array<std::string_view, 7> kStiffClayNoWaterStrongSi = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay without free water",
    "is greater than 383.04 kN/m2, the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3261. The 326x blocks follow the same four-part order as 306x.
constexpr std::array<std::string_view, 7> kStiffClayNoWaterKWeakUs = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay without free water using k",
    "is less than 3.47 psi (500 psf), the lower limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3262.
constexpr std::array<std::string_view, 7> kStiffClayNoWaterKStrongUs = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay without free water using k",
    "is greater than 55.55 psi (8,000 psf), the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3263.
constexpr std::array<std::string_view, 7> kStiffClayNoWaterKWeakSi = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay without free water using k",
    "is less than 23.94 kN/m2, the lower limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3264.
constexpr std::array<std::string_view, 7> kStiffClayNoWaterKStrongSi = {
    "",
    "**** Warning ****",
    "",
    "The shear strength of a layer of stiff clay without free water using k",
    "is greater than 383.04 kN/m2, the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 400. Its heading carries the subject in place of the plain "**** Warning ****"
// line.
constexpr std::array<std::string_view, 5> kLrfdOverload = {
    "",
    "**** Warning - Failure for One or More LRFD Load Cases ****",
    "",
    "This warning message is provided to alert the user that one or more of ",
    "LRFD load cases has overloaded the structural capacity of the pile.",
};

// Text of code 5501. Its heading contains both ERROR and Warning, so is_error_heading does not
// take it as an error.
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

// Text of code 305. The adjacent string literals are joined into one line each, so the block has
// four lines although the source spans more.
constexpr std::array<std::string_view, 4> kTooManyCurvaturePoints = {
    "",
    "Warning: 150 values were calculated for moment-curvature.",
    "This usually indicates that the pile is too weak or is under-reinforced, where all "
    "reinforcing "
    "steel has yielded.",
    "The input data should be examined and the amount of steel reinforcement should be increased "
    "if necessary.",
};

// Text of code 306. This block has no "**** Warning ****" heading.
constexpr std::array<std::string_view, 6> kNegativeMoments = {
    "",
    "Warning - Negative values of bending moment were computed.",
    "This usually indicates that the pile is too weak or is ",
    "under-reinforced, where all reinforcing steel has yielded.",
    "You should examine your input data and increase the amount",
    "of steel reinforcement if necessary.",
};

// Text of code 308. It gives the range in both unit systems, so one block serves both.
constexpr std::array<std::string_view, 7> kVuggyLimestoneStrength = {
    "",
    "**** Warning ****",
    "",
    "The uniaxial compressive strength of a layer of vuggy limestone is",
    "outside the range of 1,000 to 2,500 psi (6,895 to 17,237 kPa) for which",
    "the p-y criteria were developed.  The input data should be checked for",
    "correctness.",
};

// Text of code 316.
constexpr std::array<std::string_view, 6> kWeakRockKrmLow = {
    "",
    "**** Warning ****",
    "",
    "The value of k_rm of a layer of weak rock is less than 0.00005,",
    "the lower limit of the range for which the p-y criteria were developed.",
    "The input data should be checked for correctness.",
};

// Text of code 317.
constexpr std::array<std::string_view, 6> kWeakRockKrmHigh = {
    "",
    "**** Warning ****",
    "",
    "The value of k_rm of a layer of weak rock is greater than 0.0005,",
    "the upper limit of the range for which the p-y criteria were developed.",
    "The input data should be checked for correctness.",
};

// Text of code 3071. The 307x blocks follow the same four-part order: US low, US high, SI low, SI
// high.
constexpr std::array<std::string_view, 7> kWeakRockWeakUs = {
    "",
    "**** Warning ****",
    "",
    "The uniaxial compressive strength of a layer of weak rock",
    "is less than 100 psi, the lower limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3072.
constexpr std::array<std::string_view, 7> kWeakRockStrongUs = {
    "",
    "**** Warning ****",
    "",
    "The uniaxial compressive strength of a layer of weak rock",
    "is greater than 1000 psi, the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3073.
constexpr std::array<std::string_view, 7> kWeakRockWeakSi = {
    "",
    "**** Warning ****",
    "",
    "The uniaxial compressive strength of a layer of weak rock",
    "is less than 689.5 kN/m2, the lower limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Text of code 3074.
constexpr std::array<std::string_view, 7> kWeakRockStrongSi = {
    "",
    "**** Warning ****",
    "",
    "The uniaxial compressive strength of a layer of weak rock",
    "is greater than 6895 kN/m2, the upper limit of strength",
    "for which the p-y criteria were developed.  The input data should be",
    "checked for correctness.",
};

// Pairs a positive code with a view of one of the constant line arrays above. Those arrays have
// static storage, so the view stays valid for the whole run.
struct WarningText {
  int code;
  std::span<const std::string_view> lines;
};

// Each criterion or check that raises a warning adds its text here.
const std::array kWarningTexts = {
    WarningText{302, kSandFrictionAngle},
    WarningText{303, kApiSandFrictionAngle},
    WarningText{305, kTooManyCurvaturePoints},
    WarningText{306, kNegativeMoments},
    WarningText{400, kLrfdOverload},
    WarningText{5501, kSolutionImbalance},
    WarningText{3041, kSoftClayStrongUs},
    WarningText{3042, kSoftClayStrongSi},
    WarningText{3051, kStiffClayWithWaterWeakUs},
    WarningText{3052, kStiffClayWithWaterStrongUs},
    WarningText{3053, kStiffClayWithWaterWeakSi},
    WarningText{3054, kStiffClayWithWaterStrongSi},
    WarningText{3061, kStiffClayNoWaterWeakUs},
    WarningText{3062, kStiffClayNoWaterStrongUs},
    WarningText{3063, kStiffClayNoWaterWeakSi},
    WarningText{3064, kStiffClayNoWaterStrongSi},
    WarningText{3261, kStiffClayNoWaterKWeakUs},
    WarningText{3262, kStiffClayNoWaterKStrongUs},
    WarningText{3263, kStiffClayNoWaterKWeakSi},
    WarningText{3264, kStiffClayNoWaterKStrongSi},
    WarningText{308, kVuggyLimestoneStrength},
    WarningText{316, kWeakRockKrmLow},
    WarningText{317, kWeakRockKrmHigh},
    WarningText{3071, kWeakRockWeakUs},
    WarningText{3072, kWeakRockStrongUs},
    WarningText{3073, kWeakRockWeakSi},
    WarningText{3074, kWeakRockStrongSi},
};

}  // namespace

// Linear search that returns the first entry with this code. A code with no entry, such as 354,
// which has a subject below, gets an empty span, so nothing is written and the summary shows only
// the count.
std::span<const std::string_view> warning_text(int code) {
  for (const auto& entry : kWarningTexts) {
    if (entry.code == code) return entry.lines;
  }
  return {};
}

}  // namespace korva

namespace korva {

namespace {

// first and last are both included, so a single code has first equal to last.
struct WarningSubject {
  int first, last;  // the codes it covers
  std::string_view subject;
};

// Unlike the text table, each range here covers all unit and limit variants of one criterion, and
// it also lists 354, which has no text block.
constexpr std::array kWarningSubjects = {
    WarningSubject{302, 302, "friction angle outside 20 to 48 degrees in a sand (Reese) layer"},
    WarningSubject{303, 303, "friction angle outside 20 to 48 degrees in an API sand layer"},
    WarningSubject{305, 305,
                   "too many moment-curvature points: the section is too weak or "
                   "under-reinforced"},
    WarningSubject{306, 306, "negative bending moments in the moment-curvature computation"},
    WarningSubject{308, 308,
                   "vuggy limestone compressive strength outside 1,000 to 2,500 psi "
                   "(6,895 to 17,237 kPa)"},
    WarningSubject{316, 316, "weak rock k_rm below 0.00005"},
    WarningSubject{317, 317, "weak rock k_rm above 0.0005"},
    WarningSubject{354, 354, "a liquefied sand layer deeper than 6 meters"},
    WarningSubject{400, 400,
                   "one or more LRFD load cases overloaded the structural capacity of the pile"},
    WarningSubject{3041, 3042,
                   "soft clay shear strength above the criterion's limit of 1,250 psf "
                   "(59.85 kPa)"},
    WarningSubject{3051, 3054,
                   "stiff clay with free water: shear strength outside the criterion's limits"},
    WarningSubject{3061, 3064,
                   "stiff clay without free water: shear strength outside the criterion's limits"},
    WarningSubject{3071, 3074, "weak rock compressive strength outside the criterion's limits"},
    WarningSubject{3261, 3264,
                   "stiff clay without free water (with k): shear strength outside the "
                   "criterion's limits"},
    WarningSubject{5501, 5501,
                   "possible solution error: force and moment imbalances may be too large"},
};

}  // namespace

// Returns the subject of the first range that contains the code, or an empty view otherwise. The
// code is compared as given, so a negated code such as -302 matches nothing.
std::string_view warning_subject(int code) {
  for (const WarningSubject& entry : kWarningSubjects) {
    if (code >= entry.first && code <= entry.last) return entry.subject;
  }
  return {};
}

}  // namespace korva
