/*
 * Maps each soil type index to its criterion code. The code table is indexed 1..20 with an empty
 * slot 0. It is read either one index at a time or, for the whole range at once, copied into fixed
 * ten-character names padded with blanks.
 */
#include "model/codes.hpp"

#include <algorithm>

namespace korva {

namespace {
constexpr std::array<std::string_view, kSoilTypeCount + 1> kSoilTypeCodes = {
    "",         "SoftClay", "StfClyBW", "StfClyAW", "StfClyAK",  "Sand",      "API Sand",
    "Liq Sand", "WeakRock", "Vuggy LS", "Piedmont", "Cem Silt",  "KS Loess",  "Elast SG",
    "User p-y", "SoftClyJ", "MassRock", "Frz Soil", "Undefined", "Undefined", "Undefined",
};
}  // namespace

std::string_view soil_type_code(int index) {
  // Out-of-range indices, including 0, get the same "Undefined" text that slots 18 to 20 hold.
  if (index < 1 || index > kSoilTypeCount) return "Undefined";
  return kSoilTypeCodes[static_cast<size_t>(index)];
}

SoilTypeNameTable build_soil_type_name_table() {
  SoilTypeNameTable table{};
  for (int i = 0; i <= kSoilTypeCount; ++i) {
    auto& name = table[static_cast<size_t>(i)];
    name.fill(' ');
    const std::string_view code =
        i == 0 ? std::string_view{} : kSoilTypeCodes[static_cast<size_t>(i)];
    // Every code in the table is at most nine characters, so it fits the ten-character name and
    // the rest stays blank. Slot 0 copies nothing and stays all blanks.
    std::copy_n(code.begin(), std::min<size_t>(code.size(), name.size()), name.begin());
  }
  return table;
}

}  // namespace korva
