// SOIL LAYERS: property rows by criterion, the two profile points per layer and the ground
// surface.
#include <gtest/gtest.h>

#include <functional>

#include "input_reader_fixture.hpp"

namespace korva {
namespace {

using testing::options_section;
using testing::ReaderRun;

// Wraps layer rows in a default options section, a SOIL LAYERS header and END.
std::string soil(const std::string& layers) {
  return options_section() + "SOIL LAYERS\n" + layers + "END\n";
}

TEST(SoilLayersInput, SoftClayLayerGivesTwoProfilePoints) {
  ReaderRun r;
  // The count comes first, then for each layer its criterion, top and bottom depth, a row for the
  // top and a row for the bottom; for criterion 1 those rows are unit weight, strength and strain
  // factor. Each layer adds a top point and a bottom point to both the property profile and the
  // unit weight profile.
  ASSERT_EQ(r.read(soil("1\n1, 0.0, 30.0\n120, 500, 0.02\n120, 800, 0.01\n")), 0);
  const SoilProfile& p = r.model().soilProfile;
  EXPECT_EQ(r.model().numLayers, 1);
  EXPECT_EQ(p.numUnitWeightPoints, 2);
  EXPECT_EQ(p.numPropertyPoints, 2);
  EXPECT_DOUBLE_EQ(p.depth[1], 0.0);
  EXPECT_DOUBLE_EQ(p.depth[2], 30.0);
  EXPECT_DOUBLE_EQ(p.uwDepth[2], 30.0);
  EXPECT_DOUBLE_EQ(p.unitWeight[1], 120.0);
  EXPECT_DOUBLE_EQ(p.strength[1], 500.0);
  EXPECT_DOUBLE_EQ(p.strength[2], 800.0);
  EXPECT_DOUBLE_EQ(p.strainFactor[2], 0.01);
  EXPECT_DOUBLE_EQ(r.model().groundSurfaceDepth, 0.0);
  EXPECT_EQ(r.message(), "Reading analysis options\nReading soil layering data\n");
}

TEST(SoilLayersInput, GroundSurfaceIsTheTopOfTheFirstLayer) {
  ReaderRun r;
  // The ground surface is the first layer's top, 5.0, not zero. Criterion 5 rows hold unit weight,
  // friction angle and k, and criterion 6 rows end in 0. The second layer starts at 20.0, where
  // the first ends, so points 3 and 4 fall at 20 and 50.
  ASSERT_EQ(r.read(soil("2\n5, 5.0, 20.0\n62, 32, 90\n64, 34, 120\n"
                        "6, 20.0, 50.0\n65, 36, 0\n66, 38, 0\n")),
            0);
  EXPECT_DOUBLE_EQ(r.model().groundSurfaceDepth, 5.0);
  const SoilLayer& sand = r.model().layers[1];
  EXPECT_DOUBLE_EQ(sand.kTop, 90.0);
  EXPECT_DOUBLE_EQ(sand.kBottom, 120.0);
  EXPECT_DOUBLE_EQ(r.model().soilProfile.frictionAngle[2], 34.0);
  EXPECT_DOUBLE_EQ(r.model().soilProfile.depth[3], 20.0);
  EXPECT_DOUBLE_EQ(r.model().soilProfile.depth[4], 50.0);
}

TEST(SoilLayersInput, EveryCriterionReadsItsRow) {
  const auto at1 = [](const Indexed<double, kMaxProfilePoints>& t) { return t[1]; };
  struct Case {
    int type;
    std::string row;
    double k;
    std::function<double(const SoilProfile&)> pick;
    double expected;
  };
  // Each row serves both ends of a layer from 0 to 10. k sits where each criterion carries it: 500
  // is the fourth value for criterion 2 and 50000 the third for criterion 8. Criteria whose rows
  // hold no k give 0 at both ends, and pick reads one profile value at point 1.
  const Case cases[] = {
      {2, "60, 1000, 0.005, 500", 500, [&](const SoilProfile& p) { return at1(p.strainFactor); },
       0.005},
      {3, "60, 1000, 0.005", 0, [&](const SoilProfile& p) { return at1(p.strength); }, 1000},
      {4, "60, 1000, 0.005, 400", 400, [&](const SoilProfile& p) { return at1(p.unitWeight); }, 60},
      {7, "55", 0, [&](const SoilProfile& p) { return at1(p.unitWeight); }, 55},
      {8, "70, 1500, 50000, 60, 0.0005", 50000, [&](const SoilProfile& p) { return at1(p.rqd); },
       60},
      {9, "80, 3000", 0, [&](const SoilProfile& p) { return at1(p.strength); }, 3000},
      {11, "60, 400, 30, 200, 0.008", 200,
       [&](const SoilProfile& p) { return at1(p.frictionAngle); }, 30},
      {12, "60, 120", 0, [&](const SoilProfile& p) { return at1(p.qc); }, 120},
      {13, "60, 250", 0, [&](const SoilProfile& p) { return at1(p.subgradeModulus); }, 250},
      {15, "60, 300, 0.02, 0.25", 0, [&](const SoilProfile& p) { return at1(p.jFactor); }, 0.25},
  };
  for (const Case& c : cases) {
    ReaderRun r;
    const std::string layer =
        "1\n" + std::to_string(c.type) + ", 0, 10\n" + c.row + "\n" + c.row + "\n";
    ASSERT_EQ(r.read(soil(layer)), 0) << c.type << r.report();
    EXPECT_DOUBLE_EQ(c.pick(r.model().soilProfile), c.expected) << c.type;
    EXPECT_DOUBLE_EQ(r.model().layers[1].kTop, c.k) << c.type;
    EXPECT_DOUBLE_EQ(r.model().layers[1].kBottom, c.k) << c.type;
  }
}

// Criterion 10 rows are unit weight, a field test code, blow count, qc, and the dilatometer and
// pressuremeter moduli. Codes 2 and 1 give kCpt and kSpt, and every value is kept whichever test
// is named.
TEST(SoilLayersInput, PiedmontStoresEveryFieldTestValue) {
  ReaderRun r;
  ASSERT_EQ(r.read(soil("1\n10, 0, 10\n110, 2, 15, 40, 900, 1200\n112, 1, 18, 45, 950, 1300\n")),
            0);
  const SoilProfile& p = r.model().soilProfile;
  EXPECT_EQ(p.fieldTest[1], kCpt);
  EXPECT_EQ(p.fieldTest[2], kSpt);
  EXPECT_DOUBLE_EQ(p.sptBlowCount[1], 15.0);
  EXPECT_DOUBLE_EQ(p.qc[1], 40.0);
  EXPECT_DOUBLE_EQ(p.dilatometerModulus[2], 950.0);
  EXPECT_DOUBLE_EQ(p.pressuremeterModulus[2], 1300.0);
}

TEST(SoilLayersInput, UserPyCurvesAtTopAndBottom) {
  ReaderRun r;
  // Criterion 14 gives a unit weight and a point count, then that many y, p pairs, once for the
  // top and once for the bottom; each curve takes the depth of its end. Layer 2, criterion 1,
  // follows the last pair, and its bottom strength of 600 at point 4 shows that no rows were
  // skipped or reused.
  const std::string layers =
      "2\n14, 0, 10\n100, 3\n0, 0\n0.5, 200\n1.0, 300\n"
      "105, 4\n0, 0\n0.2, 150\n0.6, 400\n1.5, 500\n"
      "1, 10, 20\n60, 500, 0.02\n60, 600, 0.02\n";
  ASSERT_EQ(r.read(soil(layers)), 0) << r.report();
  const SoilProfile& p = r.model().soilProfile;
  EXPECT_EQ(r.model().numLayers, 2);
  EXPECT_DOUBLE_EQ(p.unitWeight[2], 105.0);
  const UserPyCurve& top = p.userPyCurve[1];
  const UserPyCurve& bottom = p.userPyCurve[2];
  EXPECT_EQ(top.numPoints, 3);
  EXPECT_DOUBLE_EQ(top.depth, 0.0);
  EXPECT_DOUBLE_EQ(top.p[3], 300.0);
  EXPECT_EQ(bottom.numPoints, 4);
  EXPECT_DOUBLE_EQ(bottom.depth, 10.0);
  EXPECT_DOUBLE_EQ(bottom.y[4], 1.5);
  // The layer after the curves is read from the right rows.
  EXPECT_DOUBLE_EQ(p.strength[4], 600.0);
}

TEST(SoilLayersInput, MassiveRockRowsAndFrozenSoilWithoutRows) {
  ReaderRun r;
  // The first SOIL LAYERS section leaves values that the second must not inherit. Massive rock
  // rows carry the unit weight, the intact rock's strength and its modulus; frozen soil has none.
  const std::string first = "SOIL LAYERS\n1\n1, 0, 10\n60, 500, 0.02\n60, 600, 0.02\n";
  const std::string second =
      "SOIL LAYERS\n2\n16, 2, 12\n140, 5000, 2.0e6\n145, 6000, 3.0e6\n17, 12, 30\n";
  // Only the second section's two layers remain: numLayers is 2, point 1 is at 2.0, and the ground
  // surface follows the new first layer.
  ASSERT_EQ(r.read(options_section() + first + second + "END\n"), 0) << r.report();
  const SoilProfile& p = r.model().soilProfile;
  EXPECT_EQ(r.model().numLayers, 2);
  EXPECT_EQ(p.numPropertyPoints, 4);
  EXPECT_DOUBLE_EQ(p.depth[1], 2.0);
  EXPECT_DOUBLE_EQ(p.uwDepth[2], 12.0);
  EXPECT_DOUBLE_EQ(p.depth[3], 12.0);
  EXPECT_DOUBLE_EQ(p.depth[4], 30.0);
  EXPECT_DOUBLE_EQ(p.unitWeight[1], 140.0);
  EXPECT_DOUBLE_EQ(p.strength[2], 6000.0);
  // Criterion 16's third value becomes kTop at the top row and kBottom at the bottom row.
  EXPECT_DOUBLE_EQ(r.model().layers[1].kTop, 2.0e6);
  EXPECT_DOUBLE_EQ(r.model().layers[1].kBottom, 3.0e6);
  // The frozen layer's points 3 and 4 hold zeros, not the 60 and 600 left from the first section.
  for (size_t k = 3; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(p.unitWeight[k], 0.0) << k;
    EXPECT_DOUBLE_EQ(p.strength[k], 0.0) << k;
  }
  EXPECT_DOUBLE_EQ(r.model().groundSurfaceDepth, 2.0);
}

}  // namespace
}  // namespace korva
