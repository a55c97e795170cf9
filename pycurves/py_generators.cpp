#include "pycurves/py_generators.hpp"

#include "engine/run.hpp"

namespace korva {

// No criterion has a generator yet: every layer keeps its soil moduli.
void generate_py_curves(Run& /*run*/, int /*layer*/) {}

bool is_rock_criterion(int soilTypeIndex) {
  switch (soilTypeIndex) {
    case kWeakRock:
    case kVuggyLimestone:
    case kMassiveRock:
    case kLoess:
    case kPiedmont:
    case kElasticSubgrade:
      return true;
    default:
      return false;
  }
}

}  // namespace korva
