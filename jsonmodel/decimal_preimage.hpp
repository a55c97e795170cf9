// The shortest decimal number that a reader's conversion (millimetres to meters, degrees to
// radians, pounds to kips) turns into exactly a value the model holds: the value a document or
// keyword file must give to reproduce the model.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace korva::jsonmodel {

// The shortest decimal x near `approx` with forward(x) == stored; `approx` itself when there is
// none (a value no input could have given).
template <typename Forward>
double shortest_preimage(double stored, double approx, Forward forward) {
  if (!std::isfinite(approx)) return approx;
  for (int digits = 1; digits <= 17; ++digits) {
    const double x = std::strtod(fmt::format("{:.{}g}", approx, digits).c_str(), nullptr);
    if (forward(x) == stored) return x;
  }
  double below = approx;
  double above = approx;
  for (int k = 0; k < 8; ++k) {
    below = std::nextafter(below, -std::numeric_limits<double>::infinity());
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
    if (forward(below) == stored) return below;
    if (forward(above) == stored) return above;
  }
  return approx;
}

// The input value that a reader divides by `factor` to give `stored`.
inline double before_division(double stored, double factor) {
  return shortest_preimage(stored, stored * factor, [factor](double x) { return x / factor; });
}

}  // namespace korva::jsonmodel
