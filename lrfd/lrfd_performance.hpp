// The LRFD performance table: for every combination and pile section, the largest moment
// developed in the section against the section's factored moment capacity, pass or fail.
#pragma once

namespace korva {

struct Run;

// Writes the table after the summary of pile responses (LRFD runs only); every failing row
// records warning 400.
void write_lrfd_performance(Run& run);

}  // namespace korva
