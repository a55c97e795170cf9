/*
 * Tests the soil-property lookups on layer profiles built with the PileRun fixture: undrained
 * strength at a depth and at layer interfaces, point properties such as strain factor, RQD, k_rm,
 * J and friction angle, depth-averaged strength and unit weight, group-action p- and
 * y-multipliers, and the rock-above and layering bookkeeping. Most tests build a two-layer profile
 * with two_layers and then call a lookup with the fixture's model, pile tip and diagnostics. Error
 * paths run inside stop_code, which returns the stop number. In these tests input error N stops
 * with 100 + N. Afterwards message_lines and report_lines hold the printed text.
 */
#include "pile/soil_properties.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pile_fixture.hpp"
#include "tests/run_fixture.hpp"

namespace korva {
namespace {

using testing::contains_block;
using testing::PileRun;
using testing::PointValues;

// Two layers, 0-120 and 120-240 in, on a pile of `pileLength` with nodes every 6 in.
PileRun two_layers(int upperType, PointValues upperTop, PointValues upperBottom, int lowerType,
                   PointValues lowerTop, PointValues lowerBottom, double pileLength = 240.0) {
  PileRun p;
  // Nodes every 6 in: a 240 in pile gets 40 increments and a 120 in pile gets 20.
  p.model().options.numPileIncrements = static_cast<int>(pileLength / 6.0);
  p.add_section(pileLength, 24.0);
  // The layers always span 0-240 in whatever pileLength is, so pileLength = 120 puts the pile tip
  // exactly on the interface.
  p.add_layer(upperType, 0.0, 120.0, upperTop, upperBottom);
  p.add_layer(lowerType, 120.0, 240.0, lowerTop, lowerBottom);
  p.build_grid();
  return p;
}

// Soft clay runs from strength 2 to 4, and stiff clay without water from 10 to 12. The strain
// factor is 0.02 and 0.01 at the layer tops and unset, so 0, at the bottoms.
PileRun clay_over_clay(double pileLength = 240.0) {
  return two_layers(kSoftClay, {.strength = 2.0, .strainFactor = 0.02}, {.strength = 4.0},
                    kStiffClayWithoutWater, {.strength = 10.0, .strainFactor = 0.01},
                    {.strength = 12.0}, pileLength);
}

// upperBottom is the strength at the bottom of the upper layer, lowerTop the strength at the top
// of the lower layer, and expected is the combined value at the 120 in interface.
struct InterfaceCase {
  int upperType;
  double upperBottom;
  int lowerType;
  double lowerTop;
  double expected;
};

class StrengthAtInterface : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(StrengthAtInterface, CombinesTheTwoSidesByStrengthClass) {
  const InterfaceCase& c = GetParam();
  PileRun p = two_layers(c.upperType, {.strength = 2.0}, {.strength = c.upperBottom}, c.lowerType,
                         {.strength = c.lowerTop}, {.strength = 12.0});
  // 120 is the interface depth and lies above the 240 in tip, so the interface rule applies rather
  // than the tip rule.
  const UndrainedStrength strength = undrained_strength_at(p.model(), p.tip(), 120.0, p.diag());
  EXPECT_DOUBLE_EQ(strength.value, c.expected);
  EXPECT_TRUE(strength.onInterface);
}

// The rules the cases encode: cohesive over cohesive takes the mean, (4 + 10) / 2 = 7. Cohesive
// beside rock weights the cohesive side twice, (2 * 4 + 100) / 2 = 54. Cohesive beside
// cohesionless or user-input soil takes the cohesive value. Rock over rock takes the mean, (50 +
// 70) / 2 = 60. Rock over an elastic subgrade, or a user layer over rock, takes the rock value.
INSTANTIATE_TEST_SUITE_P(
    ClassPairs, StrengthAtInterface,
    ::testing::Values(InterfaceCase{kSoftClay, 4.0, kStiffClayWithoutWater, 10.0, 7.0},  // mean
                      InterfaceCase{kSoftClay, 4.0, kWeakRock, 100.0, 54.0},  // (2*4 + 100) / 2
                      InterfaceCase{kSoftClay, 4.0, kSandReese, 0.0, 4.0},
                      InterfaceCase{kSandReese, 0.0, kSoftClay, 10.0,
                                    10.0},                                   // the clay's top value
                      InterfaceCase{kWeakRock, 50.0, kSoftClay, 4.0, 29.0},  // (2*4 + 50) / 2
                      InterfaceCase{kWeakRock, 50.0, kVuggyLimestone, 70.0, 60.0},
                      InterfaceCase{kWeakRock, 50.0, kElasticSubgrade, 0.0, 50.0},
                      InterfaceCase{kUserPy, 0.0, kVuggyLimestone, 70.0, 70.0},
                      // Massive rock is a rock and Piedmont soil yields like a cohesionless one.
                      InterfaceCase{kSoftClay, 4.0, kMassiveRock, 100.0, 54.0},
                      InterfaceCase{kSoftClay, 4.0, kPiedmont, 0.0, 4.0},
                      InterfaceCase{kPiedmont, 0.0, kWeakRock, 50.0, 50.0},
                      // Cemented silt is cohesive on a side where its strength is positive.
                      InterfaceCase{kCementedSilt, 6.0, kSoftClay, 10.0, 8.0},
                      InterfaceCase{kCementedSilt, 0.0, kSoftClay, 10.0, 10.0},
                      InterfaceCase{kSoftClay, 4.0, kCementedSilt, 6.0, 5.0},
                      InterfaceCase{kSoftClay, 4.0, kCementedSilt, 0.0, 4.0}));

TEST(StrengthAtDepth, InterpolatesInsideALayerAndSaysWhetherTheDepthIsOnAnInterface) {
  PileRun p = clay_over_clay();
  // At 60 in, halfway down layer 1, the strength interpolates from 2 to 4 and gives 3. At 180 in
  // it runs from 10 to 12 and gives 11.
  const UndrainedStrength inside = undrained_strength_at(p.model(), p.tip(), 60.0, p.diag());
  EXPECT_DOUBLE_EQ(inside.value, 3.0);
  EXPECT_FALSE(inside.onInterface);
  EXPECT_DOUBLE_EQ(undrained_strength_at(p.model(), p.tip(), 180.0, p.diag()).value, 11.0);
  // Within 1e-6 of the interface counts as on it.
  const UndrainedStrength near = undrained_strength_at(p.model(), p.tip(), 120.0 + 5e-7, p.diag());
  EXPECT_DOUBLE_EQ(near.value, 7.0);
  EXPECT_TRUE(near.onInterface);
}

TEST(StrengthAtDepth, PileTipOnAnInterfaceTakesTheUpperLayer) {
  // The tip sits at 120, so the interface returns the upper layer's bottom strength, 4, instead of
  // the mean, 7.
  PileRun p = clay_over_clay(120.0);
  EXPECT_DOUBLE_EQ(undrained_strength_at(p.model(), p.tip(), 120.0, p.diag()).value, 4.0);
  // Two cohesionless layers have no rule, but at the tip the upper value stands.
  PileRun sands = two_layers(kSandReese, {}, {}, kApiSand, {}, {}, 120.0);
  EXPECT_DOUBLE_EQ(undrained_strength_at(sands.model(), sands.tip(), 120.0, sands.diag()).value,
                   0.0);
}

TEST(StrengthAtDepth, ToleranceBelowTheLastPoint) {
  PileRun p = clay_over_clay();
  // The end of the profile tolerates 1e-7 and returns the last point's 12. At 2e-6 past it, the
  // lookup stops with input error 5, code 105.
  EXPECT_DOUBLE_EQ(undrained_strength_at(p.model(), p.tip(), 240.0 + 1e-7, p.diag()).value, 12.0);
  EXPECT_EQ(
      p.stop_code([&] { undrained_strength_at(p.model(), p.tip(), 240.0 + 2e-6, p.diag()).value; }),
      105);
}

// Each pair has no combination rule: two cohesionless layers, or frozen soil on either side of
// clay. Each stops with 230 and error key RUN00024.
TEST(StrengthAtDepth, PairWithoutRuleEndsWithRuntimeError30Diagnostic) {
  for (const auto& [upper, lower] :
       {std::pair{kSandReese, kSandReese}, std::pair{kFrozenSoil, kSoftClay},
        std::pair{kSoftClay, kFrozenSoil}}) {
    PileRun p = two_layers(upper, {}, {}, lower, {}, {});
    EXPECT_EQ(
        p.stop_code([&] { undrained_strength_at(p.model(), p.tip(), 120.0, p.diag()).value; }), 230)
        << upper << "/" << lower;
    EXPECT_EQ(p.run().messages.errorKey, "RUN00024");
  }
  PileRun p = two_layers(kSandReese, {}, {}, kSandReese, {}, {});
  // Sand over sand is run again to check the full runtime-error dump. It goes to the report only,
  // so message_lines stays empty.
  p.stop_code([&] { undrained_strength_at(p.model(), p.tip(), 120.0, p.diag()).value; });
  const std::vector<std::string> expected = {
      "",
      "",
      " ***** Runtime Error No. 30 *****",
      "",
      " Error in fn_c, please report by email to support@korva-project.example",
      "",
      " X value for f(c) =    1.200000000000000E+02",
      " Soil types: 1 = cohesive, 2 = cohesionless, 3 = rock, 4= user input)",
      " Soil type above        =            2",
      " Soil type below        =            2",
      " cohesionless           =            2",
      " cohesive               =            1",
      " JBOT index             =            2 = index number of strength value below depth in "
      "question",
      " At tip condition       = F, T = true, F = false",
      " KSOIL(JBOT/2)          =            5",
      " KSOIL(JBOT/2+1)        =            5",
      "",
      "",
      "Korva ended prematurely due to runtime error number RUN00024"};
  // The dump gives the depth, the soil class code on each side (2 = cohesionless), the index of
  // the strength point below, and the at-tip flag F, then a closing line that repeats the error
  // key.
  EXPECT_EQ(p.report_lines(), expected);
  EXPECT_TRUE(p.message_lines().empty());
}

TEST(StrengthAtDepth, BelowTheProfileIsInputError5) {
  PileRun p = clay_over_clay();
  // 300 in lies below the last strength point at 240, so the lookup stops with input error 5, code
  // 105.
  EXPECT_EQ(p.stop_code([&] { undrained_strength_at(p.model(), p.tip(), 300.0, p.diag()).value; }),
            105);
  const std::vector<std::string> expected = {
      "**** Input Data Error No. 5 ****",
      "",
      "An error was detected that is related to an incompatibility",
      "between the input data defining pile embedment depth and soil ",
      "shear strength values versus depth.",
      "",
      "Problem:  The value for a pile station depth is   3.0000E+02",
      "This depth is below the deepest extent of the input curve for",
      "soil shear strength versus depth at    240.000",
      "",
      "Solution:  Please revise the input data by either extending ",
      "the maximum depth for soil shear strength or shorten the ",
      "pile to be wholly within the defined soil layers."};
  EXPECT_EQ(p.message_lines(), expected);
  // The report carries the same block as the message file, followed by two blank lines and the
  // closing line naming INP00005.
  std::vector<std::string> report = expected;
  report.insert(report.end(),
                {"", "", "Korva ended prematurely due to input error number INP00005"});
  EXPECT_EQ(p.report_lines(), report);
}

TEST(StrengthAtDepth, ZeroThicknessSegmentIsInputError60) {
  // No section or grid is built. The single layer has equal top and bottom depths, so
  // interpolation would divide by zero thickness.
  PileRun p;
  p.add_layer(kSoftClay, 100.0, 100.0, {.strength = 3.0}, {.strength = 3.0});
  // Depth 50 lies above the zero-thickness layer, yet it still reaches that layer and stops with
  // input error 60, code 160.
  EXPECT_EQ(p.stop_code([&] { undrained_strength_at(p.model(), p.tip(), 50.0, p.diag()).value; }),
            160);
  EXPECT_TRUE(contains_block(p.message_lines(),
                             {"Problem:  The depth increment between the upper and lower soil "
                              "depths in a ",
                              "layer is zero.  The depth of computation is     50.000", "",
                              "Solution:  Examine the program output file to find the depth in "
                              "question",
                              "and correct the soil layer depth values. "}));
  EXPECT_EQ(p.message_lines().front(), "**** Input Data Error No. 60 ****");
}

// A gap between the layers' profile points leaves a profile point on no layer interface.
TEST(StrengthAtDepth, InterfaceOffTheLayerBoundariesIsAnInternalError) {
  // The layer profiles leave a 120-130 gap between the two layers.
  PileRun p;
  p.add_section(240.0, 24.0);
  p.add_layer(kSoftClay, 0.0, 120.0, {.strength = 2.0}, {.strength = 4.0});
  p.add_layer(kSoftClay, 130.0, 240.0, {.strength = 10.0}, {.strength = 12.0});
  p.build_grid();  // the second layer's top becomes 120; its profile point stays at 130
  // At 130 the profile point matches neither the upper layer's bottom nor the lower layer's top.
  // Both distances are 10, as the dump shows, so the search stops with internal code 999 and key
  // RUN00999.
  EXPECT_EQ(p.stop_code([&] { undrained_strength_at(p.model(), p.tip(), 130.0, p.diag()).value; }),
            999);
  EXPECT_EQ(p.run().messages.errorKey, "RUN00999");
  EXPECT_TRUE(contains_block(
      p.report_lines(),
      {"", "", "Internal error in function C (undrained shear strength)",
       "The layer interface cannot be located", "Please contact Halvern for support", "",
       "Elevation             =    1.300000000000000E+02", "b_AtInterface         = F",
       "b_InMiddle            = F", "b_AtTip               = F", "b_AtNode              = T",
       "Layer index above     =            1", "Layer index below     =            2",
       "DABS(X-XLayerBottom(KTOP))    =    1.000000000000000E+01",
       "DABS(X-XLayerTop(KBOT))    =    1.000000000000000E+01"}));
  EXPECT_TRUE(p.message_lines().empty());
}

// upperBottom and lowerTop set the strain factor directly, and they set RQD at 1000 times that
// value.
struct PointCase {
  double upperBottom;
  double lowerTop;
  double pileLength;
  double strain;  // strain_factor_at
  double rqd;     // rqd_at, no pile-tip exception
  double krm;     // krm_at, the lower layer's top inside the pile
};

class PointAtInterface : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointAtInterface, FollowsTheColumnsInterfaceRule) {
  const PointCase& c = GetParam();
  // Both outer ends of the profile hold 0.03 and 30, so only the two values at the 120 interface
  // change from case to case.
  const PointValues top = {.strainFactor = 0.03, .rqd = 30.0};
  const PointValues upper = {.strainFactor = c.upperBottom, .rqd = c.upperBottom * 1000.0};
  const PointValues lower = {.strainFactor = c.lowerTop, .rqd = c.lowerTop * 1000.0};
  // Both layers are weak rock, which carries the strain, RQD and k_rm columns that this test
  // reads.
  PileRun p = two_layers(kWeakRock, top, upper, kWeakRock, lower, top, c.pileLength);
  EXPECT_DOUBLE_EQ(strain_factor_at(p.model(), p.tip(), 120.0), c.strain);
  EXPECT_DOUBLE_EQ(rqd_at(p.model(), 120.0, p.diag()), c.rqd);
  EXPECT_DOUBLE_EQ(krm_at(p.model(), p.tip(), 120.0), c.krm);
}

// First case: the strain factor is the mean, (0.01 + 0.02) / 2 = 0.015, and RQD is the mean, (10 +
// 20) / 2 = 15. k_rm takes the lower layer's top, 0.02. With the tip at 120, strain and k_rm take
// the upper bottom, 0.01, while RQD stays the mean.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, PointAtInterface,
    ::testing::Values(PointCase{0.01, 0.02, 240.0, 0.015, 15.0, 0.02},
                      // a value of 0 on one side gives the other side's value
                      PointCase{0.0, 0.02, 240.0, 0.02, 20.0, 0.02},
                      PointCase{0.01, 0.0, 240.0, 0.01, 10.0, 0.0},
                      // pile tip on the interface: the upper layer's bottom value
                      PointCase{0.01, 0.02, 120.0, 0.01, 15.0, 0.01}));

TEST(PointProperties, InterpolateInsideAndExtrapolateAboveTheFirstLayer) {
  PileRun p = clay_over_clay();
  // Layer 1: 0.02 at 0, 0 at 120.
  EXPECT_DOUBLE_EQ(strain_factor_at(p.model(), p.tip(), 60.0), 0.01);
  // Above the surface the layer 1 line extrapolates: 0.02 + 12 * (0.02 / 120) = 0.022.
  EXPECT_DOUBLE_EQ(strain_factor_at(p.model(), p.tip(), -12.0), 0.022);
  EXPECT_DOUBLE_EQ(krm_at(p.model(), p.tip(), 60.0), 0.01);
  // k_rm is not extrapolated, so any depth above the first point returns 0.
  EXPECT_EQ(krm_at(p.model(), p.tip(), -12.0), 0.0);  // k_rm has no extrapolation
  // No J value was set in either layer, so interpolation at 60 gives 0.
  EXPECT_DOUBLE_EQ(j_factor_at(p.model(), p.tip(), 60.0), 0.0);
}

TEST(PointProperties, JustBelowTheLastPointIsNotFound) {
  // Friction angle runs from 30 at the top to an unset 0 at 120, then from 0 at 120 to 36 at 240.
  PileRun p = two_layers(kSandReese, {.strainFactor = 0.02, .frictionAngle = 30.0}, {}, kSandReese,
                         {}, {.strainFactor = 0.01, .frictionAngle = 36.0});
  EXPECT_DOUBLE_EQ(friction_angle_at(p.model(), p.tip(), 240.0, p.diag()), 36.0);
  // Unlike strength, these lookups have no tolerance past the last point. Just beyond 240, strain
  // factor, J and k_rm silently return 0, while friction angle stops with input error 4, code 104.
  EXPECT_EQ(strain_factor_at(p.model(), p.tip(), 240.0 + 1e-7), 0.0);
  EXPECT_EQ(j_factor_at(p.model(), p.tip(), 240.0 + 1e-7), 0.0);
  EXPECT_EQ(krm_at(p.model(), p.tip(), 240.0 + 1e-7), 0.0);
  EXPECT_EQ(p.stop_code([&] { friction_angle_at(p.model(), p.tip(), 240.0 + 1e-7, p.diag()); }),
            104);
  // The depth prints as 2.4000E+02 because the 1e-7 excess is lost at four decimals.
  const std::vector<std::string> expected = {
      "**** Input Data Error No. 4 ****",
      "",
      "An error was detected that is related to an incompatibility",
      "between the input data defining the embedment of the pile and",
      "the maximum depth of the soil shear strength data.",
      "",
      "Problem:  The value for a pile station depth is   2.4000E+02",
      "This depth is below the deepest extent of the input data for",
      "soil friction angle versus depth.",
      "",
      "Solution:  Please revise the input data by either extending ",
      "the maximum depth for soil friction angle or shorten the ",
      "pile to correct this problem."};
  EXPECT_EQ(p.message_lines(), expected);
  EXPECT_TRUE(contains_block(p.report_lines(), expected));
}

TEST(PointProperties, RqdErrors) {
  PileRun below =
      two_layers(kWeakRock, {.rqd = 50.0}, {.rqd = 50.0}, kWeakRock, {.rqd = 50.0}, {.rqd = 50.0});
  // 250 in lies below the RQD profile, so the lookup stops with input error 31, code 131.
  EXPECT_EQ(below.stop_code([&] { rqd_at(below.model(), 250.0, below.diag()); }), 131);
  EXPECT_EQ(below.run().messages.errorKey, "INP00031");
  EXPECT_TRUE(contains_block(
      below.message_lines(),
      {"RQD versus depth.", "", "Solution:  Revise the input data by either extending the ",
       "maximum depth for RQD or shorten the pile to correct this ", "problem."}));

  // 50 at 0 to 150 at 120: 90 at 48 and 140 at 108.
  PileRun outside =
      two_layers(kWeakRock, {.rqd = 50.0}, {.rqd = 150.0}, kWeakRock, {.rqd = 50.0}, {.rqd = 50.0});
  // 50 + (150 - 50) * 48 / 120 = 90 lies within 0-100 percent. At 108 the same line gives 140,
  // which fails the range check with input error 49, code 149.
  EXPECT_DOUBLE_EQ(rqd_at(outside.model(), 48.0, outside.diag()), 90.0);
  EXPECT_EQ(outside.stop_code([&] { rqd_at(outside.model(), 108.0, outside.diag()); }), 149);
  const std::vector<std::string> expected = {
      "**** Input Data Error No. 49 ****",
      "",
      "Problem:  The interpolated value of RQD used for p-y curves in weak rock ",
      "was found to be invalid because it was either less than zero or more than ",
      "100 percent.",
      "",
      "Solution:  Check your input data and revise in the data for RQD.",
      "",
      "The interpolated value of RQD =   1.4000E+02 %"};
  EXPECT_EQ(outside.message_lines(), expected);
}

// Strength 2 to 4 over 0-120 and 10 to 12 over 120-240.
TEST(AverageStrength, IntegratesTheStrengthColumnFromTheGroundSurface) {
  PileRun p = clay_over_clay();
  // (3 * 120 + (2 * 10 + 60 / 60) * 0.5 * 60) / 180 = (360 + 630) / 180 = 5.5
  EXPECT_DOUBLE_EQ(average_strength(p.model(), p.tip(), 180.0, p.diag()), 5.5);
  // Exactly at the layer 1 bottom the average is that layer's mean, (2 + 4) / 2 = 3.
  EXPECT_DOUBLE_EQ(average_strength(p.model(), p.tip(), 120.0, p.diag()), 3.0);
  // (3 * 120 + 11 * 120) / 240 = 7
  EXPECT_DOUBLE_EQ(average_strength(p.model(), p.tip(), 240.0, p.diag()), 7.0);
  // At zero depth there is no interval to integrate, so the result is the surface value itself.
  EXPECT_DOUBLE_EQ(average_strength(p.model(), p.tip(), 0.0, p.diag()),
                   2.0);  // the strength at the surface
  // 240.5 is well past the 1e-6 tolerance, so the lookup stops with input error 3, code 103.
  EXPECT_EQ(p.stop_code([&] { average_strength(p.model(), p.tip(), 240.5, p.diag()); }), 103);
  const std::vector<std::string> expected = {
      "**** Input Data Error No. 3 ****",
      "",
      "An error was detected that is related to an incompatibility",
      "between the input data defining the embedment of the pile and",
      "the maximum depth of the soil shear strength data.",
      "",
      "The value for a pile station depth is   2.4050E+02",
      "This depth is below the deepest extent of the input data for",
      "soil shear strength versus depth.",
      "",
      "Solution:",
      "Please revise the input data by either extending the maximum",
      "depth for soil shear strength or shorten the pile to correct",
      "this problem."};
  EXPECT_EQ(p.message_lines(), expected);
}

TEST(AverageStrength, IsZeroAboveTheGroundSurface) {
  // No section or grid is built. The single layer starts at 24, so 12 in lies above the ground
  // surface, and both averages return 0 rather than an error.
  PileRun p;
  p.add_layer(kSoftClay, 24.0, 240.0, {.strength = 2.0}, {.strength = 4.0});
  EXPECT_EQ(average_strength(p.model(), p.tip(), 12.0, p.diag()), 0.0);
  EXPECT_EQ(average_unit_weight(p.model(), 12.0, p.diag()), 0.0);
}

TEST(AverageUnitWeight, AtTheGroundSurfaceTakesTheFirstPositiveValue) {
  PileRun p = two_layers(kSandReese, {.unitWeight = 0.0}, {.unitWeight = 110.0}, kSandReese,
                         {.unitWeight = 100.0}, {.unitWeight = 100.0});
  // The surface value is 0, so the result skips to 110 at 120 instead of returning 0, and the
  // lower layer's 100 is never reached.
  EXPECT_EQ(average_unit_weight(p.model(), 0.0, p.diag()), 110.0);
}

TEST(AverageUnitWeight, IntegratesTheUnitWeightTable) {
  PileRun p = two_layers(kSoftClay, {.unitWeight = 0.06}, {.unitWeight = 0.06}, kSandReese,
                         {.unitWeight = 0.03}, {.unitWeight = 0.05});
  // (0.06 * 120 + (2 * 0.03 + 0.02 / 120 * 60) * 0.5 * 60) / 180 = (7.2 + 2.1) / 180
  EXPECT_NEAR(average_unit_weight(p.model(), 180.0, p.diag()), 9.3 / 180.0, 1e-15);
  // 241 in is past the unit-weight profile, so the lookup stops with input error 15, code 115.
  EXPECT_EQ(p.stop_code([&] { average_unit_weight(p.model(), 241.0, p.diag()); }), 115);
  EXPECT_TRUE(contains_block(
      p.message_lines(),
      {"**** Input Data Error No. 15 ****", "",
       "An error was detected related to an incompatibility between ",
       "the data defining pile embedment depth and effective unit ", "weights versus depth.", "",
       "The value for a pile station depth is   2.4100E+02",
       "This depth is below the deepest extent of the input curve for",
       "effective unit weight versus depth.", "",
       "Solution:", "Please revise the input data by either extending the maximum",
       "depth for effective unit weight or shorten the length of pile",
       "to be within the range of defined soil properties."}));
}

// The rows fill the depth and multiplier arrays from index 1, and count becomes the number of
// rows. Any entries past count from an earlier fill are left in place. The rows must be given with
// depth not decreasing.
void set_group_rows(GroupActionFactors& t, std::initializer_list<std::array<double, 3>> rows) {
  t.count = 0;
  for (const auto& [depth, p, y] : rows) {
    ++t.count;
    t.depth[t.count] = depth;
    t.pMultiplier[t.count] = p;
    t.yMultiplier[t.count] = y;
  }
}

TEST(GroupActionMultipliers, AreOneWithoutATableAndOutsideIt) {
  PileRun p;
  // A default model has no rows, so both multipliers are the neutral 1.
  EXPECT_EQ(p_multiplier_at(p.model().groupActionFactors, 50.0), 1.0);
  EXPECT_EQ(y_multiplier_at(p.model().groupActionFactors, 50.0), 1.0);
  set_group_rows(p.model().groupActionFactors, {{0.0, 0.5, 1.0}, {120.0, 0.7, 0.8}});
  // Linear between the rows at 60: p = (0.5 + 0.7) / 2 = 0.6 and y = (1.0 + 0.8) / 2 = 0.9. Both
  // end depths are inclusive.
  EXPECT_DOUBLE_EQ(p_multiplier_at(p.model().groupActionFactors, 60.0), 0.6);
  EXPECT_DOUBLE_EQ(y_multiplier_at(p.model().groupActionFactors, 60.0), 0.9);
  EXPECT_DOUBLE_EQ(p_multiplier_at(p.model().groupActionFactors, 0.0), 0.5);
  EXPECT_DOUBLE_EQ(p_multiplier_at(p.model().groupActionFactors, 120.0), 0.7);
  // Outside the table, either deeper than 120 or above 0, the multiplier falls back to 1.
  EXPECT_EQ(p_multiplier_at(p.model().groupActionFactors, 130.0), 1.0);
  EXPECT_EQ(p_multiplier_at(p.model().groupActionFactors, -1.0), 1.0);
}

TEST(GroupActionMultipliers, AtAStepTheDeeperRowWins) {
  PileRun p;
  // Two rows share depth 120, making a step from 0.7 to 0.3.
  set_group_rows(p.model().groupActionFactors,
                 {{0.0, 0.5, 1.0}, {120.0, 0.7, 1.0}, {120.0, 0.3, 2.0}, {240.0, 0.3, 2.0}});
  // Exactly at the step, the second, deeper row's values 0.3 and 2.0 are used.
  EXPECT_DOUBLE_EQ(p_multiplier_at(p.model().groupActionFactors, 120.0), 0.3);
  EXPECT_DOUBLE_EQ(y_multiplier_at(p.model().groupActionFactors, 120.0), 2.0);
  // Between 0 and 120 the interpolation uses the upper 120 row: (0.5 + 0.7) / 2 = 0.6.
  EXPECT_DOUBLE_EQ(p_multiplier_at(p.model().groupActionFactors, 60.0), 0.6);
  EXPECT_DOUBLE_EQ(p_multiplier_at(p.model().groupActionFactors, 180.0), 0.3);
  EXPECT_DOUBLE_EQ(p_multiplier_at(p.model().groupActionFactors, 240.0), 0.3);
}

TEST(GroupActionMultipliers, ASingleRowAppliesAtItsDepthOnly) {
  PileRun p;
  set_group_rows(p.model().groupActionFactors, {{60.0, 0.8, 1.5}});
  EXPECT_DOUBLE_EQ(p_multiplier_at(p.model().groupActionFactors, 60.0), 0.8);
  EXPECT_DOUBLE_EQ(y_multiplier_at(p.model().groupActionFactors, 60.0), 1.5);
  // A single row has no span to interpolate, so 1 in off its depth already returns 1.
  EXPECT_EQ(p_multiplier_at(p.model().groupActionFactors, 61.0), 1.0);
}

TEST(RockAbove, CountsRockLayersAndFlagsTheLayersBelowThem) {
  PileRun p;
  // Six 60 in layers: soft clay, weak rock, sand, vuggy limestone, user p-y and soft clay. No
  // point values are given and no grid is built.
  const std::vector<int> types = {kSoftClay,       kWeakRock, kSandReese,
                                  kVuggyLimestone, kUserPy,   kSoftClay};
  for (size_t j = 0; j < types.size(); ++j) {
    p.add_layer(types[j], 60.0 * static_cast<double>(j), 60.0 * static_cast<double>(j + 1));
  }
  const std::vector<int> counts = {0, 1, 1, 2, 2, 2};
  // Weak rock as layer 2 raises the count to 1 and flags itself. Vuggy limestone raises it to 2.
  // The user p-y layer 5 is not flagged, though rock lies above it, while the clay below it is.
  const std::vector<int32_t> flags = {kFalse, kTrue, kTrue, kTrue, kFalse, kTrue};
  LayeringState& layering = p.run().pile.layering;
  // The calls run in layer order, because rockAboveCount accumulates from one call to the next.
  for (int j = 1; j <= 6; ++j) {
    update_rock_above(p.run().pile.layering, j, p.model().layers[j].typeIndex);
    EXPECT_EQ(layering.rockAboveCount, counts[static_cast<size_t>(j - 1)]) << j;
    EXPECT_EQ(layering.belowRock[j], flags[static_cast<size_t>(j - 1)]) << j;
  }
  // A first rock layer of the other kinds is not below rock itself.
  PileRun q;
  q.add_layer(kPiedmont, 0.0, 60.0);
  // Piedmont counts toward rockAboveCount but does not set its own belowRock flag.
  update_rock_above(q.run().pile.layering, 1, q.model().layers[1].typeIndex);
  EXPECT_EQ(q.run().pile.layering.belowRock[1], kFalse);
  EXPECT_EQ(q.run().pile.layering.rockAboveCount, 1);
}

TEST(Layering, ResetsMarkersFlagsAndSums) {
  LayeringState layering;
  layering.belowRock[3] = kTrue;
  layering.resistanceSum[2] = 5.0;
  layering.rockAboveCount = 2;
  reset_layering(layering);
  // Both the first layer and the kMaxLayers end are checked, so the reset must cover the whole
  // 1-based range.
  EXPECT_EQ(layering.marker[1], kNoCurveMarker);
  EXPECT_EQ(layering.marker[kMaxLayers], kNoCurveMarker);
  EXPECT_EQ(layering.belowRock[3], kFalse);
  EXPECT_EQ(layering.resistanceSum[2], 0.0);
  EXPECT_EQ(layering.rockAboveCount, 0);
}

}  // namespace
}  // namespace korva
