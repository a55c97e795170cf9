// The pass that derives what the whole model implies and checks what only the whole model can
// show, after any reader has filled it (keyword format, the two older formats, the JSON model
// document). It is the one home of these rules:
//  - derived: the layers made contiguous (each starts where the one above ends, the first at
//    the ground surface); a convergence tolerance of zero or less reset to the default; the
//    depths of printed p-y curves kept as the count of those given, the request dropped when
//    none is;
//  - checked: pile widths (input error 27), the number of cycles of cyclic loading (28, 22), the
//    tip shear curve (50), the depths of printed p-y curves (29, 30), the pile in its soil
//    (17 to 21); warned: a liquefied sand layer deeper than its criterion holds (354), effective
//    unit weights out of the plausible range.
//
// The pass writes nothing. Each finding names the place of the input listing where its text
// belongs, so that the listing shows it there; the pass stops at the first error, as the run
// does, and what it would derive after that point is left as read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/analysis_model.hpp"

namespace korva {

class Diagnostics;

// Places of the input listing after which a finding's text is written.
enum class EchoPlace {
  kPileSections,   // after the blocks of the pile sections
  kLayer,          // in the block of one soil layer
  kUnitWeights,    // after the table of effective unit weights
  kLoadingType,    // after the number of cycles of cyclic loading
  kTipShear,       // after the tip shear curve
  kPrintedDepths,  // after the heading of the depths of printed p-y curves
  kListingEnd,     // after the whole listing
  kListingDone,    // after the message that the listing is complete
};

struct ModelFinding {
  EchoPlace place{};
  int layer = 0;             // the layer of a finding at `EchoPlace::kLayer`
  int error = 0;             // the input error that ends the run; 0 for a warning
  int32_t warningCode = 0;   // the warning counted (negated number); 0 when none is
  bool messageFirst = true;  // the message file's lines are written before the report's
  std::vector<std::string> reportLines{};
  std::vector<std::string> messageLines{};
};

struct ModelCheck {
  // The convergence tolerance as the input gave it, and whether the pass replaced it.
  double specifiedTolerance = 0.0;
  bool toleranceReset = false;
  // Whether the input asked for p-y curves at given depths.
  bool printedDepthsRequested = false;
  // In the order of the listing; an error, when there is one, comes last.
  std::vector<ModelFinding> findings;
};

// Derives and checks the model in place; what it found, for the listing to show.
ModelCheck derive_and_check(AnalysisModel& model);

// Writes the texts of the findings at `place` (of `layer`, for a layer's findings) through the
// sink, counts their warnings and ends the run on an error.
void raise_findings(const ModelCheck& check, EchoPlace place, Diagnostics& diagnostics,
                    int layer = 0);

}  // namespace korva
