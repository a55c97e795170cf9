// How a run stands: its error number, the message key of the error that ended it, and the
// warning tally. Plain data of the run record; `output/run_messages.hpp` changes it.
#pragma once

#include <array>
#include <cstdint>

#include "model/fixed_text.hpp"

namespace korva {

inline constexpr int kMaxWarningCode = 4000;

struct WarningTally {
  std::array<int32_t, kMaxWarningCode + 1> countByCode{};
  int32_t anyWarning = 0;
  std::array<int32_t, kMaxWarningCode + 1> recordedCodes{};
  // Once-only flags of the summary texts: set once a code's text is printed in the summary.
  std::array<bool, kMaxWarningCode + 1> textPrinted{};
  // Every code raised during the whole run, whatever load case raised it.
  std::array<bool, kMaxWarningCode + 1> raisedInRun{};
};

struct RunMessages {
  int32_t errorNumber = 0;
  FixedText<16> errorKey;  // message key of the error that ended the run, if it has one
  WarningTally warnings;
};

}  // namespace korva
