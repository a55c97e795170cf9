// Default initial modulus of subgrade reaction k of the stiff clay criteria, by strength class.
// The two stiff clay criteria share the values but draw the class limits differently, so each
// finds the class of its strength and asks here for the value.
#pragma once

#include <cstdint>
#include <optional>

namespace korva {

// Strength classes 0..3: below 1,000 psf, 1,000 to 2,000, 2,000 to 4,000, 4,000 psf and above.
inline constexpr int kStiffClayStrengthClasses = 4;

// Default k (force per length cubed) of a class for static or cyclic loading; none with general
// units, where the input value stands.
std::optional<double> stiff_clay_default_k(int strengthClass, bool cyclic, int32_t unitSystem);

// Class of `strength` given the three ascending class limits.
int stiff_clay_strength_class(double strength, const double (&limits)[3]);

}  // namespace korva
