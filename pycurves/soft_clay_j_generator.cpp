// Generator of soft clay layers with a user-defined J ("SoftClyJ"): the Matlock soft clay curve
// with the empirical factor J read from the layer's profile at every node. The curve, checks and
// layer resistance are those of soft clay; the report names the criterion, gives the head lines
// in feet and per foot with US customary units, and Input Data Error 71 replaces Error 12.
#include "pile/error_text.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/soft_clay.hpp"
#include "pycurves/soft_clay_generator.hpp"

namespace korva {

void generate_soft_clay_j(PyContext& ctx, int layer) {
  static constexpr SoftClayVariant kWithJ{
      .criterion = kSoftClayJ,
      .name = "soft clay with J",
      .jLabel = "J parameter",
      .jFromProfile = true,
      .feetInHeadLines = true,
  };
  generate_soft_clay_family(ctx, layer, kWithJ);
}

}  // namespace korva
