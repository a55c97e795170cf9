// The soft clay generator, shared by the Matlock criterion ("SoftClay", J = 0.5) and the criterion
// with J from the profile ("SoftClyJ").
#pragma once

#include <cstdint>
#include <string_view>

#include "pycurves/printed_py_curve.hpp"

namespace korva {

class TextFile;
struct PyContext;

// What differs between the two soft clay criteria.
struct SoftClayVariant {
  int32_t criterion = 0;         // soil type index, which also selects the printed layout
  std::string_view name;         // the criterion's name in the printed curves' plot records
  std::string_view jLabel;       // label of the J line
  bool jFromProfile = false;     // J from the layer's profile, else the run-wide 0.5
  bool feetInHeadLines = false;  // US customary depths, strength and unit weight per foot
};

// Runs the soft clay generator of `variant` over the nodes (printed depths) of `layer`.
void generate_soft_clay_family(PyContext& ctx, int layer, const SoftClayVariant& variant);

}  // namespace korva
