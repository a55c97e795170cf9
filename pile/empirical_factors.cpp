/*
 * Gives the empirical p-y factors by depth: Reese's sand coefficients come from a table of depth
 * ratios with linear interpolation, and the stiff clay As and Ac come from cubic fits clipped at
 * fixed caps.
 */
#include "pile/empirical_factors.hpp"

#include <array>
#include <cstddef>

namespace korva {

namespace {

constexpr size_t kColumns = 10;
constexpr std::array<double, kColumns> kDepthRatio = {0.0, 0.5, 1.0, 1.5, 2.0,
                                                      2.5, 3.0, 4.0, 5.0, 6.0};
// Rows in the order of ReeseRow.
constexpr std::array<std::array<double, kColumns>, 4> kCoefficients = {{
    {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88},
    {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50},
    {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88},
    {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55},
}};

}  // namespace

double reese_coefficient(double x, double b, ReeseRow row) {
  const auto& values = kCoefficients[static_cast<size_t>(row)];
  const double r = x / b;
  for (size_t j = 1; j < kColumns; ++j) {
    // The first tabulated ratio above r picks the segment; for r = 0.75 the static A row gives
    // 2.48 + 0.5 × (2.11 − 2.48) = 2.295, and a negative r stays in the first segment with a
    // negative fraction.
    if (r < kDepthRatio[j]) {
      const double fraction = (r - kDepthRatio[j - 1]) / (kDepthRatio[j] - kDepthRatio[j - 1]);
      return values[j - 1] + fraction * (values[j] - values[j - 1]);
    }
  }
  // Reached when r is 6 or more.
  return values[kColumns - 1];
}

// The published fits carry single-precision coefficients; they are kept as such.
double stiff_clay_as(double r) {
  constexpr double kCap = 0.6F;
  // Beyond r = 3.3 the cap is returned without evaluating the cubic.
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
