// The curves of the rock, liquefied sand, cemented silt, loess, Piedmont, elastic subgrade and
// user-input criteria as pure functions: characteristic points against hand computation, and the
// properties every curve must have over a table of parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/codes.hpp"
#include "pycurves/cemented_silt.hpp"
#include "pycurves/elastic_subgrade.hpp"
#include "pycurves/liquefied_sand.hpp"
#include "pycurves/loess.hpp"
#include "pycurves/massive_rock.hpp"
#include "pycurves/piedmont.hpp"
#include "pycurves/user_py.hpp"
#include "pycurves/vuggy_limestone.hpp"
#include "pycurves/weak_rock.hpp"

namespace korva {
namespace {

constexpr double kPi = 3.141592653589793;

// b = 12 in, qu = 500 psi, RQD 50 %, Eir = 20,000 psi, k_rm = 0.0005, one diameter into the
// rock: alpha_r = 1 - 50/150, pu = alpha_r qu b (1 + 1.4) = 9600, Kir = Eir (100 + 400/3),
// yrm = 0.006, yA = (pu / (2 yrm^0.25 Kir))^1.333 = 5.7245e-4.
TEST(WeakRockCurve, CharacteristicPoints) {
  const WeakRockCurve curve = weak_rock_curve({.width = 12.0,
                                               .strength = 500.0,
                                               .rqd = 50.0,
                                               .massModulus = 20000.0,
                                               .krm = 0.0005f,
                                               .depthInRock = 12.0});
  EXPECT_NEAR(curve.strengthReduction, 2.0 / 3.0, 1e-7);
  EXPECT_NEAR(curve.ultimate, 9599.999788403513, 1e-6);
  EXPECT_NEAR(curve.initialModulus, 4666666.666666667, 1e-6);
  EXPECT_NEAR(curve.yrm, 0.006000000284984708, 1e-15);
  EXPECT_NEAR(curve.ya, 0.0005724528753575343, 1e-12);
  EXPECT_DOUBLE_EQ(weak_rock_p(curve, 0.5 * curve.ya), curve.initialModulus * 0.5 * curve.ya);
  EXPECT_DOUBLE_EQ(weak_rock_p(curve, 16.0 * curve.yrm), curve.ultimate);
  EXPECT_DOUBLE_EQ(weak_rock_p(curve, curve.yrm), 0.5 * curve.ultimate);
  // On the initial line the solver gets Kir whatever the multipliers.
  EXPECT_DOUBLE_EQ(weak_rock_modulus(curve, 0.0, 0.5, 2.0), curve.initialModulus);
  const PySamples u = weak_rock_samples(curve);
  EXPECT_DOUBLE_EQ(u[2], curve.ya);
  EXPECT_DOUBLE_EQ(u[16], 16.0 * curve.yrm);
  EXPECT_DOUBLE_EQ(weak_rock_p(curve, u[17]), curve.ultimate);
}

TEST(WeakRockCurve, ThreeDiametersIntoTheRockFromEitherSide) {
  WeakRockParameters in{.width = 12.0,
                        .strength = 500.0,
                        .rqd = 100.0,
                        .massModulus = 20000.0,
                        .krm = 0.0001,
                        .depthInRock = 36.0};
  const WeakRockCurve at = weak_rock_curve(in);
  in.depthInRock = 36.5;
  const WeakRockCurve below = weak_rock_curve(in);
  EXPECT_NEAR(at.strengthReduction, 1.0 / 3.0, 1e-7);
  EXPECT_NEAR(at.ultimate, below.ultimate, 1e-7 * below.ultimate);
  EXPECT_NEAR(below.ultimate, 5.2 * below.strengthReduction * 500.0 * 12.0, 1e-3);
  EXPECT_DOUBLE_EQ(at.initialModulus, 500.0 * 20000.0);
  EXPECT_DOUBLE_EQ(below.initialModulus, 500.0 * 20000.0);
}

TEST(WeakRockCurve, Warnings) {
  EXPECT_EQ(weak_rock_krm_warning(0.0001), 0);
  EXPECT_EQ(weak_rock_krm_warning(0.00001), 316);
  EXPECT_EQ(weak_rock_krm_warning(0.001), 317);
  EXPECT_EQ(weak_rock_strength_warning(99.0, kUsCustomary), 3071);
  EXPECT_EQ(weak_rock_strength_warning(1001.0, kUsCustomary), 3072);
  EXPECT_EQ(weak_rock_strength_warning(500.0, kUsCustomary), 0);
  EXPECT_EQ(weak_rock_strength_warning(600.0, kSi), 3073);
  EXPECT_EQ(weak_rock_strength_warning(7000.0, kSi), 3074);
  EXPECT_EQ(weak_rock_strength_warning(7000.0, kGeneralUnits), 0);
}

// b = 24 in, qu = 2000 psi: cr = 1000, yA = 0.0096, pA = 19200, yB = 0.0576 where p = b cr; past
// yB only 0.5 g' b z remains.
TEST(VuggyLimestoneCurve, CharacteristicPoints) {
  const VuggyLimestoneCurve curve = vuggy_limestone_curve(24.0, 2000.0, 0.08, 120.0);
  EXPECT_NEAR(curve.ya, 0.0096, 1e-9);
  EXPECT_NEAR(curve.pa, 19200.0, 1e-3);
  EXPECT_NEAR(curve.yb - curve.ya, 0.002 * 24.0, 1e-8);
  EXPECT_NEAR(vuggy_limestone_p(curve, curve.yb), 24000.0, 1e-3);
  EXPECT_NEAR(vuggy_limestone_p(curve, 0.5 * curve.ya), 2000.0 * 1000.0 * 0.5 * curve.ya, 1e-6);
  EXPECT_DOUBLE_EQ(vuggy_limestone_p(curve, curve.yb * 1.0001), 0.5 * 0.08 * 24.0 * 120.0);
  EXPECT_DOUBLE_EQ(vuggy_limestone_modulus(curve, 0.0, 0.5, 2.0), 2000.0 * 1000.0 / 2.0);
  const PySamples u = vuggy_limestone_samples(curve);
  EXPECT_DOUBLE_EQ(u[2], curve.ya);
  EXPECT_DOUBLE_EQ(u[17], curve.yb);
  EXPECT_TRUE(vuggy_limestone_strength_warning(3000.0, kUsCustomary));
  EXPECT_FALSE(vuggy_limestone_strength_warning(2000.0, kUsCustomary));
  EXPECT_TRUE(vuggy_limestone_strength_warning(6000.0, kSi));
}

// b = 36 in, g' = 150 pcf, sigma_ci = 3000 psi, Ei = 1e6 psi, EI = 29e6 x 16872, z = 120 in:
// Hoek-Brown with mb, s, a of GSI 42 and mi 6 gives phi' = 48.98 degrees and c' = 22.52 psi; the
// flow-around resistance 6708.3 lb/in governs the wedge 107155; Em = Ei/100 e^(GSI/21.7) gives
// Ki = e^-0.8 Em (EI/(Em b^4))^0.284 (b/12) = 140414.
TEST(MassiveRockCurve, CharacteristicPoints) {
  const MassiveRockCurve curve = massive_rock_curve({.width = 36.0,
                                                     .strength = 3000.0,
                                                     .unitWeight = 150.0 / 1728.0,
                                                     .intactModulus = 1.0e6,
                                                     .bendingStiffness = 29.0e6 * 16872.0,
                                                     .trueDepth = 120.0,
                                                     .unitSystem = kUsCustomary});
  EXPECT_NEAR(curve.frictionAngle * 180.0 / kPi, 48.9844106542698, 1e-9);
  EXPECT_NEAR(curve.cohesion, 22.522834462964894, 1e-9);
  EXPECT_NEAR(curve.flowAround, 6708.344982284499, 1e-6);
  EXPECT_NEAR(curve.wedge, 107154.53164058056, 1e-4);
  EXPECT_DOUBLE_EQ(curve.ultimate, curve.flowAround);
  EXPECT_NEAR(curve.initialSlope, 140414.00895982794, 1e-6);
  const double half = curve.ultimate / curve.initialSlope;
  EXPECT_NEAR(massive_rock_p(curve, half), curve.ultimate / 2.0, 1e-9);
  EXPECT_NEAR(massive_rock_p(curve, 1e4 * half), curve.ultimate, 1e-3 * curve.ultimate);
  EXPECT_DOUBLE_EQ(massive_rock_p(curve, 0.0), 0.0);
  EXPECT_NEAR(massive_rock_samples(36.0)[16], 0.005 * 36.0, 1e-8);
  EXPECT_NEAR(massive_rock_samples(36.0)[17], 0.006 * 36.0, 1e-7);
  // At zero deflection the solver gets the tangent of the curve at the origin.
  EXPECT_DOUBLE_EQ(massive_rock_modulus(curve, 0.0, 0.5, 2.0), curve.initialSlope / 2.0);
}

TEST(MassiveRockCurve, GroundSurfaceUsesTheLeastStress) {
  MassiveRockParameters in{.width = 36.0,
                           .strength = 3000.0,
                           .unitWeight = 150.0 / 1728.0,
                           .intactModulus = 1.0e6,
                           .bendingStiffness = 1e11,
                           .trueDepth = 0.0,
                           .unitSystem = kUsCustomary};
  const MassiveRockCurve curve = massive_rock_curve(in);
  EXPECT_TRUE(std::isfinite(curve.ultimate));
  EXPECT_GT(curve.ultimate, 0.0);
}

// SI, layer 1 at the ground surface, 1 m pile: A = 3e-7, B = 2.8, C = 2.85, Pd = 5.6; at 10 mm
// p = 3e-7 x 5.6 x 28^2.85 = 0.022372 kN/m; at 150 mm the fit exceeds 15 kN/m, so pu = 15. In US
// units the same physical point gives 5.710147 times the resistance, in lb/in.
TEST(LiquefiedSandCurve, CharacteristicPoints) {
  const LiquefiedSandCurve si = liquefied_sand_curve(1.0, 0.0, kSi);
  EXPECT_DOUBLE_EQ(si.a, 3e-7);
  EXPECT_NEAR(si.b, 2.8, 1e-6);
  EXPECT_NEAR(si.c, 2.85, 1e-6);
  EXPECT_NEAR(si.diameterFactor, 5.6, 1e-6);
  EXPECT_NEAR(liquefied_sand_p(si, 0.01), 0.02237224180065965, 1e-12);
  EXPECT_DOUBLE_EQ(si.ultimate, 15.0);
  EXPECT_DOUBLE_EQ(liquefied_sand_p(si, 0.5), 15.0);

  const LiquefiedSandCurve us = liquefied_sand_curve(1.0 / 0.0254, 0.0, kUsCustomary);
  EXPECT_NEAR(liquefied_sand_p(us, 0.01 / 0.0254), 5.710147 * 0.02237224180065965, 1e-7);
  EXPECT_NEAR(us.ultimate, 85.65221, 1e-4);

  // A node in layer 2 with g' = 8 kN/m3 at z = 5 m is taken at 4 m.
  EXPECT_DOUBLE_EQ(liquefied_sand_depth_metres(5.0, 8.0, false, kSi), 4.0);
  EXPECT_DOUBLE_EQ(liquefied_sand_depth_metres(5.0, 8.0, true, kSi), 5.0);
  EXPECT_EQ(liquefied_sand_samples(kSi)[16], static_cast<double>(0.15F));
  EXPECT_NEAR(liquefied_sand_samples(kUsCustomary)[16], 150.0 / 25.4, 1e-6);
}

// Deep in the layer (x/b >= 5, static) A = 0.88: pu = 0.88 Ps + pu,c while pm = 1.5 (Ps + pu,c),
// so the straight segment from ym to yu descends. Np = 3 + 0.04 x 120 / 10 + 0.5 x 120 / 12 = 8.48.
TEST(CementedSiltCurve, DeepCurveAndDefaults) {
  const CementedSiltCurve curve = cemented_silt_curve({.width = 12.0,
                                                       .strength = 10.0,
                                                       .unitWeight = 0.04,
                                                       .frictionAngle = 32.0 * kPi / 180.0,
                                                       .k = 560.0,
                                                       .equivalentDepth = 120.0,
                                                       .trueDepth = 120.0});
  EXPECT_DOUBLE_EQ(curve.factorA, 0.88);
  EXPECT_NEAR(curve.cohesive, 8.48 * 10.0 * 12.0, 1e-9);
  EXPECT_DOUBLE_EQ(curve.ultimate, 0.88 * curve.frictional.governing + curve.cohesive);
  EXPECT_DOUBLE_EQ(curve.intermediate, 1.5 * (curve.frictional.governing + curve.cohesive));
  EXPECT_LT(curve.lineSlope, 0.0);
  EXPECT_DOUBLE_EQ(cemented_silt_p(curve, 2.0 * curve.yu), curve.ultimate);
  EXPECT_NEAR(cemented_silt_p(curve, curve.ym), curve.intermediate, 1e-9 * curve.intermediate);
  EXPECT_DOUBLE_EQ(cemented_silt_modulus(curve, 0.0, 0.5, 2.0), 560.0 * 120.0);
  const PySamples u = cemented_silt_samples(curve);
  EXPECT_DOUBLE_EQ(u[13], curve.ym);
  EXPECT_DOUBLE_EQ(u[14], curve.yu);
  EXPECT_NEAR(u[17], 1.15 * curve.yu, 1e-8);

  // Static default k for c = 10 psi, phi = 32, g' = 0.04 pci: 500 + 60 pci; cyclic 200 + 60.
  EXPECT_DOUBLE_EQ(cemented_silt_default_k(10.0, 32.0, 0.04, false, kUsCustomary), 560.0);
  EXPECT_DOUBLE_EQ(cemented_silt_default_k(10.0, 32.0, 0.04, true, kUsCustomary), 260.0);
  EXPECT_DOUBLE_EQ(cemented_silt_default_k(10.0, 40.0, 0.05, false, kUsCustomary), 725.0);
  EXPECT_EQ(cemented_silt_default_strain_factor(5.0, kUsCustomary), static_cast<double>(0.01F));
  EXPECT_FALSE(cemented_silt_default_strain_factor(5.0, kGeneralUnits));
}

// b = 24 in, qc = 200 psi, 10 cycles: pu0 = 81.8, pu = b pu0 / (1 + 0.24 ln 10) = 1264.44 and
// Ei = pu / 0.117; at u = yr the curve gives Ei yr / (2 + 0.1 e^-1).
TEST(LoessCurve, CharacteristicPoints) {
  const LoessCurve ten = loess_curve(24.0, 200.0, 10.0, kUsCustomary);
  EXPECT_NEAR(ten.ultimateUnit, 81.8, 1e-5);
  EXPECT_NEAR(ten.ultimate, 1264.443022924234, 1e-8);
  EXPECT_NEAR(ten.initialModulus, 10807.205445262787, 1e-7);
  EXPECT_NEAR(loess_p(ten, ten.yr), 620.802487679688, 1e-8);
  const LoessCurve one = loess_curve(24.0, 200.0, 1.0, kUsCustomary);
  EXPECT_NEAR(one.ultimate, 24.0 * 81.8, 1e-4);
  EXPECT_NEAR(one.ultimate / ten.ultimate, 1.5526204099665422, 1e-9);
  // A static run carries no cycles: it is taken as the first cycle.
  EXPECT_DOUBLE_EQ(loess_curve(24.0, 200.0, 0.0, kUsCustomary).ultimate, one.ultimate);
  // Half a diameter below the head the cone resistance counts 0.75 times.
  EXPECT_DOUBLE_EQ(loess_adjusted_cone_resistance(200.0, 24.0, 12.0), 150.0);
  EXPECT_DOUBLE_EQ(loess_adjusted_cone_resistance(200.0, 24.0, 48.0), 200.0);
  EXPECT_DOUBLE_EQ(loess_modulus(ten, 0.0, 0.5, 2.0), 0.25 * ten.initialModulus);
  EXPECT_TRUE(loess_cycles_error(10.2));
  EXPECT_FALSE(loess_cycles_error(10.0));
}

// CPT qc = 100 psi, b = 24 in: Ei = 11.8, y0 = 0.024, y1 = 0.9, pu = 0.21632 Ei b y1 = 55.136.
TEST(PiedmontCurve, CharacteristicPoints) {
  EXPECT_DOUBLE_EQ(piedmont_initial_modulus(kSpt, 20.0, kUsCustomary), 440.0);
  EXPECT_NEAR(piedmont_initial_modulus(kSpt, 20.0, kSi), 3033.693199157715, 1e-9);
  EXPECT_DOUBLE_EQ(piedmont_initial_modulus(kCpt, 100.0, kGeneralUnits), 0.0);
  const PiedmontCurve curve =
      piedmont_curve(piedmont_initial_modulus(kCpt, 100.0, kUsCustomary), 24.0);
  EXPECT_NEAR(curve.initialModulus, 11.8, 1e-6);
  EXPECT_NEAR(piedmont_p(curve, curve.y0), 6.7968003640294095, 1e-6);
  EXPECT_NEAR(curve.ultimate, 55.135833169712555, 1e-9);
  EXPECT_DOUBLE_EQ(piedmont_p(curve, 2.0 * curve.y1), curve.ultimate);
  // Continuous at y1 to the precision of the constants.
  EXPECT_NEAR(piedmont_p(curve, curve.y1 * (1.0 - 1e-12)), curve.ultimate, 1e-3 * curve.ultimate);
  const PySamples u = piedmont_samples(curve);
  EXPECT_DOUBLE_EQ(u[2], curve.y0);
  EXPECT_NEAR(u[16], curve.y1, 1e-12);
}

TEST(ElasticSubgradeCurve, StraightLineToTwiceTheWidth) {
  const PySamples u = elastic_subgrade_samples(24.0);
  EXPECT_DOUBLE_EQ(u[1], 0.0);
  EXPECT_DOUBLE_EQ(u[17], 48.0);
  EXPECT_DOUBLE_EQ(elastic_subgrade_p(100.0, 24.0, u[9]), 100.0 * 24.0 * 24.0);
  EXPECT_DOUBLE_EQ(elastic_subgrade_modulus(100.0, 24.0, 0.5, 2.0), 600.0);
}

UserPyCurve make_curve(double depth, std::vector<std::pair<double, double>> points) {
  UserPyCurve curve;
  curve.depth = depth;
  curve.numPoints = static_cast<int32_t>(points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    curve.y[k + 1] = points[k].first;
    curve.p[k + 1] = points[k].second;
  }
  return curve;
}

TEST(UserPyCurves, InterpolationBetweenCurvesAndDeflections) {
  const UserPyCurve top = make_curve(0.0, {{0.0, 0.0}, {0.1, 200.0}, {0.5, 600.0}, {2.0, 1000.0}});
  const UserPyCurve bottom = make_curve(240.0, {{0.0, 0.0}, {0.2, 800.0}, {1.0, 2000.0}});
  EXPECT_DOUBLE_EQ(user_curve_p(top, 0.3), 400.0);
  EXPECT_DOUBLE_EQ(user_curve_p(top, 5.0), 1000.0);
  // At the layer's top the top curve is reproduced; halfway the two curves are averaged.
  const UserPyNode atTop = user_py_node(top, bottom, 0.0);
  EXPECT_DOUBLE_EQ(user_py_p(atTop, 0.3), 400.0);
  const UserPyNode middle = user_py_node(top, bottom, 120.0);
  EXPECT_DOUBLE_EQ(user_py_p(middle, 0.3), 0.5 * (400.0 + 950.0));
  EXPECT_DOUBLE_EQ(user_py_p(middle, 10.0), 0.5 * (1000.0 + 2000.0));
  EXPECT_DOUBLE_EQ(middle.lastP, 1500.0);
  EXPECT_DOUBLE_EQ(middle.initialSlope, 0.5 * (2000.0 + 4000.0));
  EXPECT_DOUBLE_EQ(user_py_modulus(middle, 0.0, 0.5, 2.0), 3000.0);
  // A curve that starts above y = 0 rises linearly from the origin to its first point.
  const UserPyCurve offset = make_curve(0.0, {{0.1, 100.0}, {1.0, 500.0}});
  EXPECT_DOUBLE_EQ(user_curve_p(offset, 0.05), 50.0);
}

TEST(UserPyCurves, UnusableCurvesAreNamed) {
  EXPECT_FALSE(user_curve_fault(make_curve(0.0, {{0.0, 0.0}, {1.0, 10.0}})));
  EXPECT_EQ(user_curve_fault(make_curve(0.0, {{0.0, 0.0}})), "it has fewer than two points");
  EXPECT_EQ(user_curve_fault(make_curve(0.0, {{-0.1, 0.0}, {1.0, 10.0}})),
            "its first deflection is negative");
  EXPECT_EQ(user_curve_fault(make_curve(0.0, {{0.0, 0.0}, {1.0, 10.0}, {1.0, 20.0}})),
            "its deflections do not increase from point 2 to point 3");
}

// Properties every curve must have: it starts at the origin, never decreases where the criterion
// says it rises, and reaches its ultimate value at large deflection.
TEST(CurveProperties, OriginMonotonyAndUltimate) {
  struct Case {
    std::string what;
    std::function<double(double)> p;
    double ultimate;  // value at large deflection
    double span;      // deflection at which the ultimate value must be reached
    double rising;    // the curve never decreases up to here
  };
  std::vector<Case> cases;
  for (const double rqd : {0.0, 50.0, 100.0}) {
    for (const double xr : {0.0, 12.0, 48.0}) {
      const WeakRockCurve c = weak_rock_curve({.width = 12.0,
                                               .strength = 500.0,
                                               .rqd = rqd,
                                               .massModulus = 20000.0,
                                               .krm = 0.0002,
                                               .depthInRock = xr});
      cases.push_back({"weak rock rqd " + std::to_string(rqd) + " xr " + std::to_string(xr),
                       [c](double u) { return weak_rock_p(c, u); }, c.ultimate, 16.0 * c.yrm, 1e9});
    }
  }
  for (const double z : {0.0, 60.0, 600.0}) {
    const MassiveRockCurve c = massive_rock_curve({.width = 36.0,
                                                   .strength = 3000.0,
                                                   .unitWeight = 0.087,
                                                   .intactModulus = 1e6,
                                                   .bendingStiffness = 5e11,
                                                   .trueDepth = z,
                                                   .unitSystem = kUsCustomary});
    cases.push_back({"massive rock z " + std::to_string(z),
                     [c](double u) { return massive_rock_p(c, u); }, c.ultimate,
                     1e7 * c.ultimate / c.initialSlope, 1e9});
  }
  for (const double qu : {1000.0, 2500.0}) {
    const VuggyLimestoneCurve c = vuggy_limestone_curve(24.0, qu, 0.08, 120.0);
    cases.push_back({"vuggy limestone " + std::to_string(qu),
                     [c](double u) { return vuggy_limestone_p(c, u); }, 24.0 * qu / 2.0, c.yb,
                     c.yb});
  }
  for (const double zm : {0.0, 2.0, 6.0}) {
    for (const int units : {kUsCustomary, kSi}) {
      const LiquefiedSandCurve c = liquefied_sand_curve(units == kSi ? 0.6 : 24.0, zm, units);
      cases.push_back({"liquefied sand zm " + std::to_string(zm),
                       [c](double u) { return liquefied_sand_p(c, u); }, c.ultimate,
                       units == kSi ? 0.15 : 150.0 / 25.4, 1e9});
    }
  }
  for (const double cycles : {1.0, 5.0, 10.0}) {
    const LoessCurve c = loess_curve(24.0, 200.0, cycles, kUsCustomary);
    cases.push_back({"loess " + std::to_string(cycles), [c](double u) { return loess_p(c, u); },
                     c.ultimate, 1e6 * c.yr, 1e9});
  }
  for (const int test : {kSpt, kCpt, kDmt, kPmt}) {
    const PiedmontCurve c = piedmont_curve(piedmont_initial_modulus(test, 50.0, kSi), 0.9);
    cases.push_back({"Piedmont test " + std::to_string(test),
                     [c](double u) { return piedmont_p(c, u); }, c.ultimate, c.y1, 1e9});
  }
  // Below the ground surface (at it k x is 0 and so is the curve); deep in the layer the curve
  // rises to where the initial line meets the parabola and then falls towards pu.
  for (const double depth : {12.0, 60.0, 120.0}) {
    const CementedSiltCurve c = cemented_silt_curve({.width = 12.0,
                                                     .strength = 5.0,
                                                     .unitWeight = 0.04,
                                                     .frictionAngle = 0.55,
                                                     .k = 300.0,
                                                     .equivalentDepth = depth,
                                                     .trueDepth = depth});
    cases.push_back({"cemented silt x " + std::to_string(depth),
                     [c](double u) { return cemented_silt_p(c, u); }, c.ultimate, 1.01 * c.yu,
                     c.yk});
  }

  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.p(0.0), 0.0) << c.what;
    double previous = 0.0;
    for (int i = 1; i <= 400; ++i) {
      const double u = c.span * i / 400.0;
      const double p = c.p(u);
      EXPECT_TRUE(std::isfinite(p)) << c.what << " at " << u;
      if (u <= c.rising) {
        EXPECT_GE(p, previous * (1.0 - 1e-12)) << c.what << " at " << u;
      }
      previous = p;
    }
    EXPECT_NEAR(c.p(c.span), c.ultimate, 1e-6 * std::max(1.0, c.ultimate)) << c.what;
  }
}

}  // namespace
}  // namespace korva
