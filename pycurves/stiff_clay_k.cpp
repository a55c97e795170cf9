/*
 * Supplies the default k of the stiff clay criteria. stiff_clay_strength_class maps a strength and
 * three ascending limits to a class 0 to 3. stiff_clay_default_k then takes that class's static or
 * cyclic value from the US or SI table, giving none for an out-of-range class or another unit
 * system.
 */
#include "pycurves/stiff_clay_k.hpp"

#include "model/codes.hpp"
#include "pycurves/py_curve.hpp"

namespace korva {

namespace {

// lb/in^3 and kN/m^3 (the SI values are the US ones converted, held in single precision).
constexpr double kStaticUs[] = {250.0, 500.0, 1000.0, 2000.0};
constexpr double kCyclicUs[] = {100.0, 200.0, 400.0, 800.0};
constexpr double kStaticSi[] = {widened(67861.797f), widened(135723.59f), widened(271447.19f),
                                widened(542894.38f)};
constexpr double kCyclicSi[] = {widened(27144.711f), widened(54289.398f), widened(108578.90f),
                                widened(217157.70f)};

}  // namespace

std::optional<double> stiff_clay_default_k(int strengthClass, bool cyclic, int32_t unitSystem) {
  if (strengthClass < 0 || strengthClass >= kStiffClayStrengthClasses) return std::nullopt;
  if (unitSystem == kUsCustomary) {
    return cyclic ? kCyclicUs[strengthClass] : kStaticUs[strengthClass];
  }
  if (unitSystem == kSi) return cyclic ? kCyclicSi[strengthClass] : kStaticSi[strengthClass];
  return std::nullopt;
}

int stiff_clay_strength_class(double strength, const double (&limits)[3]) {
  int strengthClass = 0;
  while (strengthClass < 3 && strength >= limits[strengthClass]) ++strengthClass;
  return strengthClass;
}

}  // namespace korva
