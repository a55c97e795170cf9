// Report pieces of the soft clay generators that the tests and the J variant share.
#pragma once

#include <string_view>

namespace korva {

struct Run;

// The note under a printed row whose deflection is below 0.00001 y50: the warning lines, the
// limiting modulus (E12.4) with its unit, and the closing line naming the criterion.
void write_small_deflection_note(Run& run, double limitingModulus, std::string_view unit,
                                 std::string_view closing);

}  // namespace korva
