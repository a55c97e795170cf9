// The listing of the whole input at the head of the report, with the checks that need the whole
// model: pile profile, soil profile against pile length and ground surface, cyclic loading, tip
// shear curve and printed p-y depths. It also makes the layer boundaries contiguous and resets a
// non-positive convergence tolerance, so its changes to the model are part of the run.
#pragma once

namespace korva {

struct Run;

// Writes the listing and makes its checks; a failed check ends the run with its input error.
void write_input_echo(Run& run);

}  // namespace korva
