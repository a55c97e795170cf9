#include "pile/unit_conversion.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/pile_fixture.hpp"
#include "tests/run_fixture.hpp"

namespace korva {
namespace {

using testing::PileRun;
using testing::PointValues;

// A US customary model touching every converted quantity once.
void fill_us_model(PileRun& p) {
  // The sections are 20 ft and 30 ft long with widths of 24 and 18 in. Together they give a 50 ft
  // pile and a pile profile of four points.
  p.add_section(20.0, 24.0);
  p.add_section(30.0, 18.0);
  AnalysisModel& m = p.model();
  m.sections[1].length = 20.0;
  m.sections[1].topDepth = 0.0;
  m.sections[1].bottomDepth = 20.0;
  m.pileProfile.numPoints = 0;  // set again by the conversion
  // Each layer adds two soil profile points, so index 2i - 1 is the top of layer i. Index 3 is the
  // weak rock top, 5 the limestone, 7 the cemented silt and 9 the loess.
  p.add_layer(kSoftClay, 2.0, 10.0, {.unitWeight = 120.0, .strength = 500.0},
              {.unitWeight = 120.0, .strength = 720.0});
  p.add_layer(kWeakRock, 10.0, 20.0, {.unitWeight = 144.0, .strength = 100.0});
  p.add_layer(kVuggyLimestone, 20.0, 30.0, {.strength = 2000.0});
  p.add_layer(kCementedSilt, 30.0, 40.0, {.strength = 288.0, .frictionAngle = 30.0});
  p.add_layer(kLoess, 40.0, 50.0);
  m.soilProfile.qc[9] = 1440.0;
  m.soilProfile.userPyCurve[3].depth = 10.0;
  m.layers[1].kTop = 500.0;
  m.distributedLoad.numPoints = 1;
  m.distributedLoad.depth[1] = 10.0;
  m.distributedLoad.intensity[1] = 7.0;
  m.numLrfdLoads = 1;
  m.lrfdLoads[1].numDistributedPoints = 1;
  m.lrfdLoads[1].distDepth[1] = 5.0;
  m.groupActionFactors.count = 1;
  m.groupActionFactors.depth[1] = 3.0;
  m.soilMovement.count = 1;
  m.soilMovement.depth[1] = 4.0;
  m.soilMovement.movement[1] = 0.5;
  m.pyOutputDepths.count = 1;
  m.pyOutputDepths.depth[1] = 6.0;
}

TEST(UnitConversion, UsCustomaryGoesToInchesPoundsAndPsiOnce) {
  PileRun p;
  fill_us_model(p);
  // The converted flag is passed by reference and set by the call, which is what makes the second
  // call below a no-op.
  convert_to_internal_units(p.model(), p.run().inputFormat == kKeywordFormat,
                            p.run().convertedToInternalUnits);
  const AnalysisModel& m = p.model();
  EXPECT_TRUE(p.run().convertedToInternalUnits);
  EXPECT_EQ(m.pileProfile.numPoints, 4);
  // Depths scale by 12: 50 ft is 600 in, the 20 ft section bottom is 240 in and the 2 ft ground
  // top is 24 in.
  EXPECT_DOUBLE_EQ(m.pileLength, 600.0);
  EXPECT_DOUBLE_EQ(m.pileProfile.depth[2], 240.0);
  EXPECT_DOUBLE_EQ(m.pileProfile.depth[4], 600.0);
  EXPECT_DOUBLE_EQ(m.sections[1].bottomDepth, 240.0);
  EXPECT_DOUBLE_EQ(m.sections[1].length, 20.0);    // printed in feet by the section report
  EXPECT_DOUBLE_EQ(m.pileProfile.width[1], 24.0);  // section dimensions are inches already
  EXPECT_DOUBLE_EQ(m.groundSurfaceDepth, 24.0);
  EXPECT_DOUBLE_EQ(m.layers[2].topDepth, 120.0);
  EXPECT_DOUBLE_EQ(m.layers[5].bottomDepth, 600.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.depth[3], 120.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.uwDepth[10], 600.0);
  // 120 pcf / 1728 and 144 pcf / 1728.
  EXPECT_DOUBLE_EQ(m.soilProfile.unitWeight[1], 120.0 / 1728.0);
  // 144 pcf / 1728 is 1/12 pci.
  EXPECT_DOUBLE_EQ(m.soilProfile.unitWeight[3], 1.0 / 12.0);
  // 500 and 720 psf are 3.4722 and 5 psi; rock strengths are psi already; 288 psf = 2 psi.
  EXPECT_DOUBLE_EQ(m.soilProfile.strength[1], 500.0 / 144.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.strength[2], 5.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.strength[3], 100.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.strength[5], 2000.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.strength[7], 2.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.frictionAngle[7], 30.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.qc[9], 10.0);  // 1440 psf
  EXPECT_DOUBLE_EQ(m.soilProfile.userPyCurve[3].depth, 120.0);
  EXPECT_DOUBLE_EQ(m.layers[1].kTop, 500.0);  // pci stays pci
  EXPECT_DOUBLE_EQ(m.distributedLoad.depth[1], 120.0);
  EXPECT_DOUBLE_EQ(m.distributedLoad.intensity[1], 7.0);
  EXPECT_DOUBLE_EQ(m.lrfdLoads[1].distDepth[1], 60.0);
  EXPECT_DOUBLE_EQ(m.groupActionFactors.depth[1], 36.0);
  EXPECT_DOUBLE_EQ(m.soilMovement.depth[1], 48.0);
  EXPECT_DOUBLE_EQ(m.soilMovement.movement[1], 0.5);
  EXPECT_DOUBLE_EQ(m.pyOutputDepths.depth[1], 72.0);

  convert_to_internal_units(p.model(), p.run().inputFormat == kKeywordFormat,
                            p.run().convertedToInternalUnits);  // a second call changes nothing
  EXPECT_DOUBLE_EQ(m.pileLength, 600.0);
  EXPECT_DOUBLE_EQ(m.soilProfile.strength[2], 5.0);
}

TEST(UnitConversion, SiAndGeneralUnitsKeepTheirValues) {
  // In both systems nothing is scaled: the length stays 50, the strength 500 and the unit weight
  // 120. The flag and the four profile points are still set.
  for (const int units : {kSi, kGeneralUnits}) {
    PileRun p(units);
    fill_us_model(p);
    convert_to_internal_units(p.model(), p.run().inputFormat == kKeywordFormat,
                              p.run().convertedToInternalUnits);
    EXPECT_TRUE(p.run().convertedToInternalUnits);
    EXPECT_EQ(p.model().pileProfile.numPoints, 4);
    EXPECT_DOUBLE_EQ(p.model().pileLength, 50.0);
    EXPECT_DOUBLE_EQ(p.model().soilProfile.strength[1], 500.0);
    EXPECT_DOUBLE_EQ(p.model().soilProfile.unitWeight[1], 120.0);
  }
}

// The smallest input runs through the conversion and the grid and writes plot record Line 2.
TEST(RunSequence, WritesLine2AfterLine1ForALateralAnalysis) {
  testing::EngineRun engine;
  const auto out = engine.analyse_file(std::filesystem::path(KORVA_SOURCE_DIR) / "examples" /
                                       "minimal_pile.inp");
  EXPECT_EQ(out.status, 0);
  const std::vector<std::string> plot = out.plotLines();
  ASSERT_GE(plot.size(), 2U);
  EXPECT_EQ(plot[1], "    1" + std::string(75, ' ') + "Line 2 : Total number of sections");
  EXPECT_TRUE(engine.run().convertedToInternalUnits);
  EXPECT_EQ(engine.run().pile.grid.numNodes, 101);
}

}  // namespace
}  // namespace korva
