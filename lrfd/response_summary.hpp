// The summary of pile responses after the last load case: one table row and one plot record
// Line 13 per load case.
#pragma once

namespace korva {

struct Run;

void write_response_summary(Run& run);

}  // namespace korva
