// Where the analysis model keeps each property member of a soil layer's end, shared by the
// document's reader and writer so that the two cannot disagree.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/analysis_model.hpp"

namespace korva::jsonmodel {

// The model's place for a member of a layer end that is one real number: the soil profile's
// value at point `point`, or the layer's own p-y modulus at its top or bottom. None for the
// members of another kind ("depth", "fieldTest", "pyCurve") and for unknown names.
double* layer_end_real(std::string_view member, SoilProfile& profile, SoilLayer& layer,
                       size_t point, bool top);

inline const double* layer_end_real(std::string_view member, const SoilProfile& profile,
                                    const SoilLayer& layer, size_t point, bool top) {
  // Only read through the result, so the profile and layer are not changed.
  return layer_end_real(member, const_cast<SoilProfile&>(profile), const_cast<SoilLayer&>(layer),
                        point, top);
}

}  // namespace korva::jsonmodel
