// Elastic subgrade: a linear spring p = Ks b y from the modulus of subgrade reaction Ks.
#pragma once

#include "pycurves/py_curve.hpp"

namespace korva {

inline double elastic_subgrade_p(double subgradeModulus, double width, double u) {
  return subgradeModulus * width * u;
}

// pmult Ks b / ymult, whatever the deflection.
inline double elastic_subgrade_modulus(double subgradeModulus, double width, double pMultiplier,
                                       double yMultiplier) {
  return pMultiplier * subgradeModulus * width / yMultiplier;
}

// (k - 1) b / 8 for k = 1..17: from 0 to 2 b.
PySamples elastic_subgrade_samples(double width);

}  // namespace korva
