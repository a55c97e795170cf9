#include "pycurves/stiff_clay_free_water.hpp"

namespace korva {

// The published fits carry single-precision coefficients; they are kept as such.
double stiff_clay_as(double r) {
  constexpr double kCap = 0.6F;
  if (r > static_cast<double>(3.3F)) return kCap;
  const double as = 0.2345F + r * (0.2958796F + r * (-0.0786111F + r * 0.0068981F));
  return as > kCap ? kCap : as;
}

double stiff_clay_ac(double r) {
  constexpr double kCap = 0.3F;
  if (r > static_cast<double>(1.5F)) return kCap;
  const double ac = 0.2F + r * (0.153333F + r * (-0.075F + r * 0.011667F));
  return ac > kCap ? kCap : ac;
}

}  // namespace korva
