// Stiff clay without free water ("StfClyAW", and "StfClyAK" with its initial line k x y),
// checked against hand computation.
//
// Reference node (US customary, pounds and inches): b = 12 in, c = 10 psi, g' = 0.04 lb/in^3,
// epsilon50 = 0.007, x_eq = 30 in.
//   pct = 3*10*12 + (0.04*12 + 0.5*10)*30 = 360 + 5.48*30 = 524.4 lb/in
//   pcd = 9*10*12 = 1080 lb/in, so pu = 524.4 lb/in
//   y50 = 2.5 * 0.007 * 12 = 0.21 in
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "pycurves/stiff_clay_no_free_water.hpp"

namespace korva {
namespace {

// Checks the stiff-clay-without-free-water p-y functions against hand results for the reference
// node: ultimate resistances and y50, the quarter-power curve and its cyclic stretch, the optional
// k x y line, the secant modulus and its small-deflection floor, printed samples, default strain
// factors and k, warning and error codes, and layer shares. Each curve test first builds a
// StiffClayNoWaterCurve with stiff_clay_no_water_curve and then reads p, modulus or samples from
// that curve alone. The helpers take parameters by value and return altered copies, so they nest
// in either order. kPu and kY50 are the reference node's pu and y50.
constexpr double kPu = 524.4;
constexpr double kY50 = 0.21;

// The fields left unset keep their defaults, and the tests expect those defaults to give the plain
// static curve on level ground.
StiffClayNoWaterParameters reference_node() {
  StiffClayNoWaterParameters in;
  in.width = 12.0;
  in.strength = 10.0;
  in.unitWeight = 0.04;
  in.strainFactor = 0.007;
  in.equivalentDepth = 30.0;
  return in;
}

// The curve multiplies k by equivalentDepth, so k = 500 at x = 30 in gives an initial slope of
// 15000.
StiffClayNoWaterParameters with_k(StiffClayNoWaterParameters in, double k) {
  in.initialLine = true;
  in.k = k;
  return in;
}

// With cycles = 1 the stretch 1 + 0.6 log10 N is 1, so the curve equals the static one.
StiffClayNoWaterParameters cyclic(StiffClayNoWaterParameters in, double cycles) {
  in.cyclic = true;
  in.cycles = cycles;
  return in;
}

TEST(StiffClayNoWater, UltimateResistanceShallowAndDeep) {
  const StiffClayNoWaterCurve curve = stiff_clay_no_water_curve(reference_node());
  EXPECT_NEAR(curve.shallowUltimate, kPu, 1e-9);
  EXPECT_NEAR(curve.deepUltimate, 1080.0, 1e-9);
  EXPECT_NEAR(curve.ultimate, kPu, 1e-9);
  EXPECT_NEAR(curve.y50, kY50, 1e-15);
  // x_eq = 300 in: pct = 360 + 5.48 * 300 = 2004 > 1080, the deep value governs.
  StiffClayNoWaterParameters deep = reference_node();
  deep.equivalentDepth = 300.0;
  EXPECT_NEAR(stiff_clay_no_water_curve(deep).shallowUltimate, 2004.0, 1e-9);
  // The result is the smaller of the shallow and deep values.
  EXPECT_NEAR(stiff_clay_no_water_curve(deep).ultimate, 1080.0, 1e-9);
}

TEST(StiffClayNoWater, GroundSlopeScalesOnlyTheShallowValue) {
  StiffClayNoWaterParameters in = reference_node();
  // The slope is given in radians, here 10 degrees.
  in.slope = 10.0 * std::numbers::pi / 180.0;
  in.deflection = 0.5;  // same sense: pct / (1 + tan 10) = 524.4 / 1.17632698 = 445.7944
  // The sign of the deflection picks the divisor 1 + tan or 1 - tan, so pu depends on which way
  // the pile moves against the slope.
  EXPECT_NEAR(stiff_clay_no_water_curve(in).ultimate, 445.7944, 1e-4);
  in.deflection = -0.5;  // opposite: pct / (1 - tan 10) = 524.4 / 0.82367302 = 636.6604
  EXPECT_NEAR(stiff_clay_no_water_curve(in).ultimate, 636.6604, 1e-3);
  EXPECT_NEAR(stiff_clay_no_water_curve(in).deepUltimate, 1080.0, 1e-9);
}

// Deflection and resistance are divided by y50 and pu, so the table holds for any node.
struct CurvePoint {
  double uOverY50;
  double pOverPu;
};

TEST(StiffClayNoWater, StaticCurveReachesUltimateAtSixteenY50) {
  const StiffClayNoWaterCurve curve = stiff_clay_no_water_curve(reference_node());
  // Up to 16 y50 the curve is p = 0.5 pu (u/y50)^0.25; beyond that it stays at pu, which the 20
  // y50 row checks.
  const CurvePoint points[] = {
      {1.0 / 16.0, 0.25},       // 0.5 * (1/16)^0.25 = 0.5 * 0.5
      {1.0, 0.5},               // half of pu at y50
      {4.0, 0.5 * 1.41421356},  // 4^0.25 = sqrt 2
      {16.0, 1.0},              // 0.5 * 16^0.25 = 1
      {20.0, 1.0},
  };
  for (const auto& point : points) {
    EXPECT_NEAR(stiff_clay_no_water_p(curve, point.uOverY50 * kY50) / kPu, point.pOverPu, 1e-8)
        << "u/y50 = " << point.uOverY50;
  }
  // 16 y50 = 3.36 in, the first deflection at which p reaches pu.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_ultimate_deflection(curve), 16.0 * kY50);
}

TEST(StiffClayNoWater, CyclicCurveStretchesWithLogOfCycles) {
  // N = 10: the deflections stretch by 1 + 0.6 log10 10 = 1.6, pu is reached at 25.6 y50.
  const StiffClayNoWaterCurve curve = stiff_clay_no_water_curve(cyclic(reference_node(), 10.0));
  EXPECT_NEAR(curve.cycleStretch, 1.6, 1e-7);
  EXPECT_NEAR(stiff_clay_no_water_ultimate_deflection(curve), 25.6 * kY50, 1e-6);
  // The stretch divides the deflection before the quarter power: 0.5 pu (1.6/1.6)^0.25 = 0.5 pu.
  EXPECT_NEAR(stiff_clay_no_water_p(curve, 1.6 * kY50), 0.5 * kPu, 1e-5);
  // 16 y50: 0.5 pu (16/1.6)^0.25 = 0.5 pu 10^0.25 = 0.889140 pu = 466.2650
  EXPECT_NEAR(stiff_clay_no_water_p(curve, 16.0 * kY50), 466.2650, 1e-3);
  // 26 y50 lies past 25.6 y50, so p is the ultimate value itself.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_p(curve, 26.0 * kY50), curve.ultimate);
  // One cycle with the cyclic flag set is the static curve.
  const auto single = stiff_clay_no_water_curve(cyclic(reference_node(), 1.0));
  const auto plain = stiff_clay_no_water_curve(reference_node());
  // 0.21 in is y50 and 3.36 in is 16 y50.
  for (const double u : {0.01, 0.21, 1.0, 3.36, 5.0}) {
    EXPECT_DOUBLE_EQ(stiff_clay_no_water_p(single, u), stiff_clay_no_water_p(plain, u));
  }
}

// p is the smaller of kx u and the quarter-power curve, and pu caps both.
TEST(StiffClayNoWater, InitialLineBoundsCurveWithK) {
  // k = 500 lb/in^3: kx = 500 * 30 = 15000 lb/in^2.
  const auto curve = stiff_clay_no_water_curve(with_k(reference_node(), 500.0));
  EXPECT_DOUBLE_EQ(curve.initialSlope, 15000.0);
  // u = 0.001 in: kx u = 15 < 0.5 pu (0.001/0.21)^0.25 = 68.98, so the line governs.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_p(curve, 0.001), 15.0);
  // u = y50: kx u = 3150 > 262.2, so the quarter-power curve governs.
  EXPECT_NEAR(stiff_clay_no_water_p(curve, kY50), 262.2, 1e-9);
  // Below 1e-14 the modulus is kx, whatever the multipliers.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_modulus(curve, 0.0, 0.5, 2.0), 15000.0);
  // From 1e-14 on, the modulus is the first multiplier times p(u) over the second multiplier times
  // u: 0.5 * 15 / (2 * 0.001) = 3750.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_modulus(curve, 0.001, 0.5, 2.0), 0.5 * 15.0 / 0.002);
  // Cyclic, N = 10: the line and pu bound the stretched curve alike.
  const auto cyclicCurve = stiff_clay_no_water_curve(cyclic(with_k(reference_node(), 500.0), 10));
  // At 0.001 in, kx u = 15 stays below the stretched curve, so cycling leaves the line in charge.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_p(cyclicCurve, 0.001), 15.0);
  // 30 y50 lies past the stretched ultimate deflection of 25.6 y50.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_p(cyclicCurve, 30.0 * kY50), cyclicCurve.ultimate);
}

TEST(StiffClayNoWater, LimitingModulusOfTheCurveWithoutK) {
  // Without k, the quarter-power curve's slope is unbounded at zero, so below u0 = 0.00002 b the
  // modulus is held at the secant at u0.
  const auto curve = stiff_clay_no_water_curve(reference_node());
  // Secant of the static curve at u0 = 0.00002 * 12 = 0.00024 in:
  //   0.5 * 524.4 * (0.00024/0.21)^0.25 / 0.00024 = 262.2 * 0.183868 / 0.00024 = 200,872 lb/in^2
  const double u0 = 0.00024;
  const double secant = 0.5 * kPu * std::pow(u0 / kY50, 0.25) / u0;
  // The modulus is compared as a ratio because it is about 2e5 lb/in^2.
  EXPECT_NEAR(stiff_clay_no_water_limiting_modulus(curve) / secant, 1.0, 1e-12);
  EXPECT_NEAR(secant, 200872.0, 1.0);
  // Both 0.0 and 0.0002 in are below u0 = 0.00024 in.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_modulus(curve, 0.0, 0.5, 2.0),
                   stiff_clay_no_water_limiting_modulus(curve));
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_modulus(curve, 0.0002, 0.5, 2.0),
                   stiff_clay_no_water_limiting_modulus(curve));
  // From u0 on: the secant with multipliers, 0.5 * p(u) / (2 * u).
  const double u = 0.21;
  // p(y50) = 0.5 pu = 262.2 lb/in.
  EXPECT_NEAR(stiff_clay_no_water_modulus(curve, u, 0.5, 2.0), 0.5 * 262.2 / (2.0 * u), 1e-9);
}

TEST(StiffClayNoWater, PrintedSamplesStaticAndCyclic) {
  const auto curve = stiff_clay_no_water_curve(reference_node());
  const PyCurve printed =
      stiff_clay_no_water_printed_curve(curve, 30.0, 1.0, 1.0, kStiffClayWithoutWater);
  // Samples run from index 1 to 17, and index 0 is not checked.
  ASSERT_EQ(printed.count, 17);
  EXPECT_EQ(printed.criterion, kStiffClayWithoutWater);
  // u_k = f_k * 16 y50 with 16 y50 = 3.36 in.
  const float f[] = {0.0f,   0.00001f, 0.00005f, 0.0001f, 0.0005f, 0.001f, 0.005f, 0.01f,
                     0.025f, 0.05f,    0.075f,   0.1f,    0.25f,   0.5f,   1.0f};
  // The fractions are float literals widened to double, so the expected deflections carry the same
  // float rounding, for example that of 0.1f.
  for (int k = 1; k <= 15; ++k) {
    EXPECT_NEAR(printed.y[k], static_cast<double>(f[k - 1]) * 3.36, 1e-12) << "point " << k;
  }
  // 16.8 y50 = 3.528 in, the midpoint (3.36 + 3.528) / 2 = 3.444 in.
  EXPECT_NEAR(printed.y[17], 3.528, 1e-12);
  EXPECT_NEAR(printed.y[16], 3.444, 1e-12);
  // f = 0.25 is 4 y50: p = 0.5 pu sqrt 2 = 370.8068; f = 0.5 is 8 y50: 0.5 pu 8^0.25 = 440.9661.
  EXPECT_NEAR(printed.p[13], 370.8068, 1e-3);
  EXPECT_NEAR(printed.p[14], 440.9661, 1e-3);
  // Points 15 to 17 lie at or beyond 16 y50, so each gives pu.
  for (int k = 15; k <= 17; ++k) EXPECT_NEAR(printed.p[k], kPu, 1e-9);
  // The first sample is at zero deflection, where p is zero.
  EXPECT_EQ(printed.p[1], 0.0);

  // Cyclic, N = 10: u17 = 1.25 * 25.6 y50 = 32 y50 = 6.72 in; u16 = (3.36 + 6.72) / 2 = 5.04 in.
  const auto cyclicCurve = stiff_clay_no_water_curve(cyclic(reference_node(), 10.0));
  const auto u = stiff_clay_no_water_samples(cyclicCurve);
  EXPECT_NEAR(u[17], 6.72, 1e-9);
  EXPECT_NEAR(u[16], 5.04, 1e-9);
  // u15 keeps the static 16 y50, u17 follows the stretched ultimate deflection, and u16 is their
  // midpoint.
  EXPECT_NEAR(u[15], 3.36, 1e-12);
}

TEST(StiffClayNoWater, DefaultStrainFactorAndK) {
  struct Case {
    double strength;
    int32_t units;
    double strain;
    double staticK;
    double cyclicK;
  };
  // Classes below 1,000 psf, to 2,000, to 4,000 and above (US 6.94, 13.88, 27.78 psi;
  // SI 47.8927, 95.7854, 191.5708 kPa).
  const Case cases[] = {
      {5.0, kUsCustomary, 0.011f, 250.0, 100.0},    {10.0, kUsCustomary, 0.007f, 500.0, 200.0},
      {20.0, kUsCustomary, 0.005f, 1000.0, 400.0},  {30.0, kUsCustomary, 0.004f, 2000.0, 800.0},
      {47.8, kSi, 0.011f, 67861.797f, 27144.711f},  {50.0, kSi, 0.007f, 135723.59f, 54289.398f},
      {100.0, kSi, 0.005f, 271447.19f, 108578.90f}, {200.0, kSi, 0.004f, 542894.38f, 217157.70f},
  };
  // The strain factors and SI k values are float literals, so EXPECT_EQ passes only if the
  // functions return exactly those float-rounded values.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "c = " << c.strength << " units " << c.units);
    EXPECT_EQ(stiff_clay_no_water_default_strain_factor(c.strength, c.units), c.strain);
    EXPECT_EQ(stiff_clay_no_water_default_k(c.strength, false, c.units), c.staticK);
    EXPECT_EQ(stiff_clay_no_water_default_k(c.strength, true, c.units), c.cyclicK);
  }
  // General units have no strength classes, so both defaults come back empty.
  EXPECT_FALSE(stiff_clay_no_water_default_strain_factor(10.0, kGeneralUnits).has_value());
  EXPECT_FALSE(stiff_clay_no_water_default_k(10.0, false, kGeneralUnits).has_value());
}

TEST(StiffClayNoWater, StrengthWarningsByCriterionAndUnits) {
  struct Case {
    double strength;
    int32_t units;
    int withoutK;
    int withK;
  };
  // Each strength is checked with the fourth argument false and true; with the third argument
  // true, every case gives 0.
  const Case cases[] = {
      {480.0 / 144.0, kUsCustomary, 3061, 3261},  // 480 psf, below 500 psf
      {600.0 / 144.0, kUsCustomary, 0, 0},        // 600 psf
      {60.0, kUsCustomary, 3062, 3262},           // 8,640 psf, above 8,000 psf
      {20.0, kSi, 3063, 3263},
      {100.0, kSi, 0, 0},
      {400.0, kSi, 3064, 3264},
      {0.1, kGeneralUnits, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stiff_clay_no_water_strength_warning(c.strength, c.units, false, false), c.withoutK)
        << c.strength;
    EXPECT_EQ(stiff_clay_no_water_strength_warning(c.strength, c.units, false, true), c.withK)
        << c.strength;
    EXPECT_EQ(stiff_clay_no_water_strength_warning(c.strength, c.units, true, true), 0);
  }
}

TEST(StiffClayNoWater, CohesionErrorAndItsText) {
  EXPECT_FALSE(stiff_clay_no_water_cohesion_error(0.0, true));
  // The error arises only for zero cohesion with the second argument false.
  EXPECT_TRUE(stiff_clay_no_water_cohesion_error(0.0, false));
  EXPECT_FALSE(stiff_clay_no_water_cohesion_error(0.5, false));
  const std::vector<std::string_view> withoutK = {
      "**** Input Data Error No. 13 ****",
      "",
      "An error was detected in the input data.",
      "Problem:  Zero was input for cohesion of stiff clay without free water.",
      "",
      "Solution:  Please check the values of soil shear strength and revise the input data.",
      "",
  };
  // The vectors are compared element by element, so blank lines must be empty strings.
  EXPECT_EQ(stiff_clay_no_water_cohesion_error_text(false), withoutK);
  const auto withK = stiff_clay_no_water_cohesion_error_text(true);
  ASSERT_EQ(withK.size(), 8u);
  EXPECT_EQ(withK[5], "Solution:  Please check the values of soil shear strength and revise ");
  EXPECT_EQ(withK[6], "the input data.");
}

TEST(StiffClayNoWater, LayerResistanceShares) {
  // Only ultimate is set, and every expected value below is built from it alone.
  StiffClayNoWaterCurve upper;
  upper.ultimate = 400.0;
  StiffClayNoWaterCurve lower;
  lower.ultimate = 500.0;
  // 0.5 * (400 + 500) * 6 = 2700.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_resistance_share(upper, lower, 6.0), 2700.0);
  // 500 * 4 = 2000.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_closing_share(lower, 4.0), 2000.0);
  // 0.5 * (3 * ca * b + pu) * thickness = 0.5 * (3 * 8 * 12 + 500) * 10 = 3940.
  EXPECT_DOUBLE_EQ(stiff_clay_no_water_resistance_above_head(12.0, 8.0, lower, 10.0), 3940.0);
}

// Sweeps 3 widths, 3 strengths, 4 depths, 3 loadings and 2 line settings, 216 curves in all,
// checking shape properties instead of values.
TEST(StiffClayNoWater, CurvePropertiesOverParameterTable) {
  const double widths[] = {0.3, 12.0, 60.0};
  const double strengths[] = {2.0, 10.0, 40.0};
  // Depth 0 puts kx = 0, so the initial line gives no resistance.
  const double depths[] = {0.0, 5.0, 120.0, 1200.0};
  for (const double b : widths) {
    for (const double c : strengths) {
      for (const double depth : depths) {
        for (const double cycles : {0.0, 2.0, 100.0}) {  // 0: static loading
          for (const bool withK : {false, true}) {
            StiffClayNoWaterParameters in = reference_node();
            in.width = b;
            in.strength = c;
            in.equivalentDepth = depth;
            // The optionals are dereferenced without checks, which holds because US customary
            // units always have defaults.
            in.strainFactor = *stiff_clay_no_water_default_strain_factor(c, kUsCustomary);
            in.cyclic = cycles > 0.0;
            in.cycles = cycles;
            in.initialLine = withK;
            in.k = *stiff_clay_no_water_default_k(c, in.cyclic, kUsCustomary);
            const auto curve = stiff_clay_no_water_curve(in);
            SCOPED_TRACE(::testing::Message() << "b " << b << " c " << c << " x " << depth << " N "
                                              << cycles << (withK ? " k" : ""));
            EXPECT_EQ(stiff_clay_no_water_p(curve, 0.0), 0.0);
            const double last = stiff_clay_no_water_ultimate_deflection(curve);
            double previous = 0.0;
            // u grows geometrically by 1.25 from 1e-7 of the ultimate deflection to twice it,
            // about 76 samples.
            for (double u = last * 1e-7; u < 2.0 * last; u *= 1.25) {
              const double p = stiff_clay_no_water_p(curve, u);
              // p must never fall as u grows and never exceed the ultimate value.
              EXPECT_GE(p, previous) << "u " << u;
              EXPECT_LE(p, curve.ultimate) << "u " << u;
              const double modulus = stiff_clay_no_water_modulus(curve, u, 1.0, 1.0);
              // The line k x y is zero at the ground surface: no resistance there.
              const bool noResistance = withK && depth == 0.0;
              EXPECT_TRUE(std::isfinite(modulus) && (modulus > 0.0 || noResistance)) << u;
              previous = p;
            }
            // At the surface with k, p stays at zero and never reaches the ultimate value, so that
            // case is skipped.
            if (!(withK && depth == 0.0)) {
              EXPECT_DOUBLE_EQ(stiff_clay_no_water_p(curve, 1.01 * last), curve.ultimate);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace korva
