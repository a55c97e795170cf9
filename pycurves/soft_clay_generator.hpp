// The soft clay generator, shared by the Matlock criterion ("SoftClay", J = 0.5) and the criterion
// with J from the profile ("SoftClyJ"), and report pieces the tests share.
#pragma once

#include <cstdint>
#include <string_view>

namespace korva {

class TextFile;
struct PyContext;

// What differs between the two soft clay criteria.
struct SoftClayVariant {
  int32_t criterion = 0;         // soil type index of the printed curve
  std::string_view staticTitle;  // report titles by the number of cycles
  std::string_view cyclicTitle;
  std::string_view jLabel;           // label of the J line
  std::string_view line7;            // criterion text of plot record Line 7
  std::string_view line7Wording;     // its wording before the curve number
  std::string_view smallDeflection;  // closing line of the small-deflection note
  bool jFromProfile = false;         // J from the layer's profile, else the run-wide 0.5
  bool feetInHeadLines = false;      // US customary depths, strength and unit weight per foot
};

// Runs the soft clay generator of `variant` over the nodes (printed depths) of `layer`.
void generate_soft_clay_family(PyContext& ctx, int layer, const SoftClayVariant& variant);

// The note under a printed row whose deflection is below 0.00001 y50: the warning lines, the
// limiting modulus (E12.4) with its unit, and the closing line naming the criterion.
void write_small_deflection_note(TextFile& report, double limitingModulus, std::string_view unit,
                                 std::string_view closing);

}  // namespace korva
