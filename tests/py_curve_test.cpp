// The framework every criterion shares: sampling with multipliers, the relative deflection,
// the clay ground-slope factor and the initial modulus within a layer.
#include "pycurves/py_curve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korva {
namespace {

TEST(PyCurveFramework, SamplingScalesDeflectionAndResistance) {
  PySamples u{};
  for (int k = 1; k <= kPyCurvePoints; ++k) u[k] = 0.5 * (k - 1);
  // p(u) = 10 u^2; with pmult 0.6 and ymult 2: y_k = 2 u_k, p_k = 6 u_k^2.
  const PyCurve curve =
      sample_py_curve(36.0, kSoftClay, u, 0.6, 2.0, [](double v) { return 10.0 * v * v; });
  EXPECT_EQ(curve.count, 17);
  EXPECT_EQ(curve.depth, 36.0);
  EXPECT_DOUBLE_EQ(curve.y[17], 16.0);
  EXPECT_DOUBLE_EQ(curve.p[17], 384.0);
  EXPECT_DOUBLE_EQ(curve.p[3], 6.0);
  EXPECT_EQ(curve.y[0], 0.0);  // slot 0 unused
}

TEST(PyCurveFramework, RelativeDeflectionAndSecant) {
  // Pile at 0.3, soil moved 0.5 the same way: |0.3 - 0.5| / 2 = 0.1.
  EXPECT_DOUBLE_EQ(curve_deflection(0.3, 0.5, 2.0), 0.1);
  EXPECT_DOUBLE_EQ(curve_deflection(-0.3, 0.0, 1.0), 0.3);
  // pmult p / (ymult u) = 0.5 * 100 / (2 * 0.1) = 250.
  EXPECT_DOUBLE_EQ(secant_modulus(100.0, 0.1, 0.5, 2.0), 250.0);
}

TEST(PyCurveFramework, ClayGroundSlopeFactor) {
  const double s = 20.0 * std::numbers::pi / 180.0;
  const double tan20 = 0.36397023426620234;
  EXPECT_NEAR(clay_ground_slope_factor(1.0, s), 1.0 / (1.0 + tan20), 1e-15);
  EXPECT_NEAR(clay_ground_slope_factor(-1.0, s), 1.0 / (1.0 - tan20), 1e-7);
  EXPECT_NEAR(clay_ground_slope_factor(-1.0, s, kHalfRoot2), 1.0 / (1.0 - tan20), 1e-14);
  // No sense to tell: deflection or slope within 1e-20 of zero.
  EXPECT_EQ(clay_ground_slope_factor(0.0, s), 1.0);
  EXPECT_EQ(clay_ground_slope_factor(1.0, 0.0), 1.0);
  EXPECT_EQ(kHalfRoot2Single, 0.7071067690849304);
}

TEST(PyCurveFramework, InitialModulusWithinLayer) {
  EXPECT_EQ(interpolated_layer_k(60.0, 60.0, 120.0, 120.0, 120.0), 60.0);  // no division by 0
  EXPECT_DOUBLE_EQ(interpolated_layer_k(60.0, 100.0, 120.0, 240.0, 150.0), 70.0);
  EXPECT_DOUBLE_EQ(interpolated_layer_k(60.0, 100.0, 120.0, 240.0, 240.0), 100.0);
}

TEST(PyCurveFramework, WidenedConstantsKeepTheirSinglePrecisionValue) {
  EXPECT_EQ(widened(0.33333334f), 0.3333333432674408);
  EXPECT_EQ(widened(0.008f), 0.00800000037997961);
  EXPECT_EQ(widened(0.4f), 0.4000000059604645);
}

}  // namespace
}  // namespace korva
