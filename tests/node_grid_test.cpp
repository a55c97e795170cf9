/*
 * Tests for the pile's node grid. A PileRun supplies the model, the grid and the diagnostics.
 * build_node_grid spaces the nodes and must come first, because the later steps read its distances
 * and depths. Those steps give each node its section and properties, its distributed load and its
 * soil movement, and give each layer its first and last node. prepare_node_grid runs the whole
 * chain at once, and check_thin_layers then stops a run when a layer holds no node. Every grid
 * array starts at index 1, so node i lies at x = (i - 1) h.
 */
#include "pile/node_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pile/unit_conversion.hpp"
#include "tests/pile_fixture.hpp"

namespace korva {
namespace {

using testing::PileRun;

// Batter angles go into the model in radians, so 15 * kDegree gives the depths of x cos 15 degrees
// checked below.
constexpr double kDegree = std::numbers::pi / 180.0;

// 600 in over 100 increments gives h = 6 in and 101 nodes, since there is one more node than
// increments.
TEST(NodeGrid, SpacesNodesEvenlyAndEndsExactlyAtTheTip) {
  PileRun p;
  p.model().options.numPileIncrements = 100;
  build_node_grid(p.grid(), p.model(), 600.0, p.diag());
  const NodeGrid& g = p.grid();
  EXPECT_EQ(g.numIncrements, 100);
  EXPECT_EQ(g.numNodes, 101);
  EXPECT_DOUBLE_EQ(g.increment, 6.0);
  EXPECT_EQ(g.distance[1], 0.0);
  EXPECT_DOUBLE_EQ(g.distance[51], 300.0);
  // This is an exact comparison, so the tip distance must equal the pile length with no error from
  // summing increments.
  EXPECT_EQ(g.distance[101], 600.0);
  // No batter: vertical depths are the distances along the pile.
  for (int i = 1; i <= 101; ++i) ASSERT_EQ(g.depth[i], g.distance[i]) << i;
  EXPECT_EQ(g.tipDepth, 600.0);
}

TEST(NodeGrid, BatteredPileHasShallowerVerticalDepths) {
  PileRun p;
  p.model().pileBatterAngle = 15.0 * kDegree;
  build_node_grid(p.grid(), p.model(), 600.0, p.diag());
  // cos 15 degrees = 0.9659258263: the tip lies 579.5554958 below the head.
  EXPECT_NEAR(p.grid().depth[101], 579.5554958, 1e-6);
  // Node 51 sits at x = 300, and 300 cos 15 = 289.7777479, half the tip depth.
  EXPECT_NEAR(p.grid().depth[51], 289.7777479, 1e-6);
  EXPECT_EQ(p.grid().distance[101], 600.0);
  EXPECT_NEAR(p.grid().tipDepth, 579.5554958, 1e-6);
}

// Zero increments is not a stop (code 0); the grid stays empty and the increment stays 0 rather
// than being divided out.
TEST(NodeGrid, WithoutIncrementsThePileHasNoNodes) {
  PileRun p;
  p.model().options.numPileIncrements = 0;
  EXPECT_EQ(p.stop_code([&] { build_node_grid(p.grid(), p.model(), 600.0, p.diag()); }), 0);
  EXPECT_EQ(p.grid().numNodes, 0);
  EXPECT_EQ(p.grid().increment, 0.0);
}

// One increment over kMaxIncrements stops the run with code 999 and error key RUN00999.
TEST(NodeGrid, RefusesMoreIncrementsThanItCanHold) {
  PileRun p;
  p.model().options.numPileIncrements = kMaxIncrements + 1;
  EXPECT_EQ(p.stop_code([&] { build_node_grid(p.grid(), p.model(), 600.0, p.diag()); }), 999);
  EXPECT_EQ(p.run().messages.errorKey, "RUN00999");
}

// Section 1: 0 to 240 in, tapering from width 24 (E 3e6, I 1000) to 18 (E 4e6, I 500).
// Section 2: 240 to 600 in, width 12, E I = 2.9e7 * 100.
class TaperedPile : public ::testing::Test {
 protected:
  // The second entries of the profile give the bottom values of section 1. The areas taper from
  // 400 to 200 the same way, so a quarter down gives 350.
  void SetUp() override {
    p.add_section(240.0, 24.0, 1000.0, 3.0e6);
    p.add_section(360.0, 12.0, 100.0, 2.9e7);
    PileProfile& profile = p.model().pileProfile;
    profile.width[2] = 18.0;
    profile.inertia[2] = 500.0;
    profile.modulus[2] = 4.0e6;
    profile.area[1] = 400.0;
    profile.area[2] = 200.0;
  }
  PileRun p;
};

// Inertia and area are interpolated on their own: 1000 - 125 = 875 and 400 - 50 = 350. Only
// bendingStiffness is the interpolated product E I, from 3e9 at the top to 2e9 at the bottom.
TEST_F(TaperedPile, InterpolatesWidthAndStiffnessAsAProduct) {
  // A quarter down section 1: width 24 - 6/4 = 22.5; E I between 3e9 and 2e9 = 2.75e9
  // (interpolating E and I separately would give 3.25e6 * 875 = 2.84375e9).
  const SectionProperties q = section_properties_at(p.model(), 60.0);
  EXPECT_EQ(q.section, 1);
  EXPECT_DOUBLE_EQ(q.width, 22.5);
  EXPECT_DOUBLE_EQ(q.inertia, 875.0);
  EXPECT_DOUBLE_EQ(q.area, 350.0);
  EXPECT_DOUBLE_EQ(q.bendingStiffness, 2.75e9);
}

// At 240 the bottom values of section 1 apply (18 and 4e6 * 500 = 2e9), and just below it section
// 2 takes over. At 700, past the pile's end, the last section still applies.
TEST_F(TaperedPile, BreakpointBelongsToTheSectionEndingThere) {
  const SectionProperties atBreak = section_properties_at(p.model(), 240.0);
  EXPECT_EQ(atBreak.section, 1);
  EXPECT_DOUBLE_EQ(atBreak.width, 18.0);
  EXPECT_DOUBLE_EQ(atBreak.bendingStiffness, 2.0e9);
  const SectionProperties below = section_properties_at(p.model(), 240.001);
  EXPECT_EQ(below.section, 2);
  EXPECT_DOUBLE_EQ(below.width, 12.0);
  EXPECT_DOUBLE_EQ(below.bendingStiffness, 2.9e9);
  const SectionProperties beyond = section_properties_at(p.model(), 700.0);
  EXPECT_EQ(beyond.section, 2);
  EXPECT_DOUBLE_EQ(beyond.width, 12.0);
}

TEST_F(TaperedPile, NodesGetTheirSectionAndProperties) {
  build_node_grid(p.grid(), p.model(), 600.0, p.diag());  // h = 6
  assign_sections_to_nodes(p.grid(), p.model(), 101);
  assign_pile_properties_to_nodes(p.grid(), p.model(), 101);
  const NodeGrid& g = p.grid();
  EXPECT_EQ(g.section[1], 1);
  // Node 41 lies at 40 * 6 = 240, so the breakpoint node stays in section 1, matching
  // section_properties_at.
  EXPECT_EQ(g.section[41], 1);  // x = 240, the breakpoint
  EXPECT_EQ(g.section[42], 2);
  EXPECT_EQ(g.section[101], 2);
  EXPECT_DOUBLE_EQ(g.width[11], 22.5);  // x = 60
  EXPECT_DOUBLE_EQ(g.sectionStiffness[11], 2.75e9);
  EXPECT_DOUBLE_EQ(g.width[101], 12.0);
}

// A 50 ft pile in US units with a load of 10 lb/in at 10 ft growing to 34 lb/in at 50 ft.
// After conversion the table runs from 120 in to 600 in (slope 0.05 lb/in per in); h = 6 in.
TEST(DistributedLoad, AveragesTheTableOverEachTributaryLength) {
  PileRun p;
  p.add_section(50.0, 24.0);
  DistributedLoad& table = p.model().distributedLoad;
  table.numPoints = 2;
  table.depth[1] = 10.0;
  table.depth[2] = 50.0;
  table.intensity[1] = 10.0;
  table.intensity[2] = 34.0;
  // The conversion must run before build_node_grid, because the grid is built from the converted
  // pileLength of 600 in.
  convert_to_internal_units(p.model(), p.run().inputFormat == kKeywordFormat,
                            p.run().convertedToInternalUnits);
  build_node_grid(p.grid(), p.model(), p.model().pileLength, p.diag());
  assign_distributed_loads_to_nodes(p.grid(), p.model(), p.grid().numNodes);
  const NodeGrid& g = p.grid();
  // x = 114: interval [111, 117] ends above the table.
  EXPECT_EQ(g.distributedLoad[20], 0.0);
  // x = 120: only [120, 123] is loaded: (10 + 10.15) / 2 * 3 / 6 = 5.0375.
  EXPECT_NEAR(g.distributedLoad[21], 5.0375, 1e-12);
  // x = 126: [123, 129] fully loaded, mean 10.3.
  EXPECT_NEAR(g.distributedLoad[22], 10.3, 1e-12);
  // Tip x = 600: [597, 600] loaded: (33.85 + 34) / 2 * 3 / 6 = 16.9625.
  EXPECT_NEAR(g.distributedLoad[101], 16.9625, 1e-12);
}

// With no points in the table the load is 0. A constant table of 5 gives 5 at any depth inside it.
// With useLrfd set, the nodes get no load even though the table is filled.
TEST(DistributedLoad, EmptyTableOrLrfdGivesNoLoad) {
  PileRun p;
  p.add_section(600.0, 24.0);
  build_node_grid(p.grid(), p.model(), 600.0, p.diag());
  EXPECT_EQ(distributed_load_at(p.model().distributedLoad, p.grid().increment, 300.0), 0.0);
  p.model().distributedLoad.numPoints = 2;
  p.model().distributedLoad.depth[2] = 600.0;
  p.model().distributedLoad.intensity[1] = 5.0;
  p.model().distributedLoad.intensity[2] = 5.0;
  EXPECT_DOUBLE_EQ(distributed_load_at(p.model().distributedLoad, p.grid().increment, 300.0), 5.0);
  p.model().options.useLrfd = kTrue;
  assign_distributed_loads_to_nodes(p.grid(), p.model(), 101);
  EXPECT_EQ(p.grid().distributedLoad[51], 0.0);
}

// The table starts at 60, so node 6 at x = 30 lies above it and gets 0. At x = 150, halfway along,
// the movement is 1 - 0.6 * 0.5 = 0.7.
TEST(SoilMovement, InterpolatesInsideTheTableAndIsZeroOutside) {
  PileRun p;
  p.model().options.numPileIncrements = 40;
  build_node_grid(p.grid(), p.model(), 240.0, p.diag());  // h = 6
  SoilMovementProfile& table = p.model().soilMovement;
  table.count = 2;
  table.depth[1] = 60.0;
  table.depth[2] = 240.0;
  table.movement[1] = 1.0;
  table.movement[2] = 0.4;
  soil_movement_at_nodes(p.grid(), p.model().soilMovement, 41);
  const NodeGrid& g = p.grid();
  EXPECT_EQ(g.soilMovement[6], 0.0);            // x = 30
  EXPECT_DOUBLE_EQ(g.soilMovement[11], 1.0);    // x = 60
  EXPECT_NEAR(g.soilMovement[26], 0.7, 1e-12);  // x = 150
  EXPECT_NEAR(g.soilMovement[41], 0.4, 1e-12);  // x = 240

  // A step at the top of the table (two points at 0) averages the two movements.
  table.count = 3;
  table.depth[1] = 0.0;
  table.depth[2] = 0.0;
  table.depth[3] = 240.0;
  table.movement[1] = 2.0;
  table.movement[2] = 1.0;
  table.movement[3] = 0.0;
  soil_movement_at_nodes(p.grid(), p.model().soilMovement, 41);
  EXPECT_DOUBLE_EQ(g.soilMovement[1], 1.5);

  // A single point is no table.
  table.count = 1;
  soil_movement_at_nodes(p.grid(), p.model().soilMovement, 41);
  EXPECT_EQ(g.soilMovement[1], 0.0);
}

// The first layer's top becomes the ground surface at 12 instead of its given 10. The second
// layer's top becomes the first layer's bottom, 100, not its own 105.
TEST(LayerBoundaries, LayersFollowEachOtherFromTheGroundSurface) {
  PileRun p;
  p.add_layer(kSoftClay, 10.0, 100.0);
  p.add_layer(kSandReese, 105.0, 200.0);
  p.model().groundSurfaceDepth = 12.0;
  set_up_layer_boundaries(p.model());
  EXPECT_EQ(p.model().layers[1].topDepth, 12.0);
  EXPECT_EQ(p.model().layers[2].topDepth, 100.0);
}

// Pile 600 in, h = 6 in.
TEST(NodesPerLayer, EachLayerGetsTheNodesBetweenItsBoundaries) {
  // With z = 6 (i - 1), node 3 is at 12, node 50 at 294 and node 51 at 300. The third layer runs
  // past the tip, so it ends at node 101.
  PileRun p;
  p.add_section(600.0, 24.0);
  p.add_layer(kSoftClay, 12.0, 300.0);
  p.add_layer(kSandReese, 300.0, 400.0);
  p.add_layer(kSoftClay, 400.0, 700.0);
  p.build_grid();
  const NodeGrid& g = p.grid();
  // Nodes above the ground surface (z = 0, 6) belong to no layer.
  EXPECT_EQ(g.firstNode[1], 3);   // z = 12
  EXPECT_EQ(g.lastNode[1], 50);   // z = 294
  EXPECT_EQ(g.firstNode[2], 51);  // z = 300: the node on the boundary goes to the lower layer
  EXPECT_EQ(g.lastNode[2], 67);   // z = 396
  EXPECT_EQ(g.firstNode[3], 68);
  EXPECT_EQ(g.lastNode[3], 101);
  EXPECT_TRUE(p.report_lines().empty());
}

// build_grid assigns nodes by vertical depth. Node 52 at x = 306 lies at z = 295.6, above 300, so
// layer 2 starts at node 53. The along-pile variant compares distances instead and gives node 51.
TEST(NodesPerLayer, AlongPileVariantUsesDistancesInsteadOfDepths) {
  PileRun p;
  p.add_section(600.0, 24.0);
  p.add_layer(kSoftClay, 0.0, 300.0);
  p.add_layer(kSandReese, 300.0, 700.0);
  p.model().pileBatterAngle = 15.0 * kDegree;
  p.build_grid();
  // Vertically, z = x cos 15: the first node at or below 300 is x = 312 (z = 301.36).
  EXPECT_EQ(p.grid().firstNode[2], 53);
  assign_nodes_to_layers_along_pile(p.grid(), p.model(), 101, p.diag());
  EXPECT_EQ(p.grid().firstNode[2], 51);  // x = 300
  EXPECT_EQ(p.grid().lastNode[1], 50);
}

// A thin last layer between two nodes leaves the layer above without a successor.
TEST(NodesPerLayer, ReportsALayerWithoutSuccessorAndKeepsTheNodes) {
  // No node falls in 301 to 302, since the nodes sit at 300 and 306. Layer 1 keeps all 101 nodes,
  // layer 2 keeps 0, and the diagnostic lines go to the report without setting an error number.
  PileRun p;
  p.add_section(600.0, 24.0);
  p.add_layer(kSoftClay, 0.0, 301.0);
  p.add_layer(kSoftClay, 301.0, 302.0);
  p.build_grid();
  const std::vector<std::string> expected = {"ERROR 2 in computing i_BottomNodeInLayer",
                                             "Num_Nodes_To_Assign =          101",
                                             "ilayer =            1",
                                             "klayer =            2",
                                             "jlayer =            2",
                                             "i_Number_of_Layers =            2"};
  EXPECT_EQ(p.report_lines(), expected);
  EXPECT_EQ(p.grid().firstNode[2], 0);
  EXPECT_EQ(p.grid().lastNode[1], 101);
  EXPECT_EQ(p.run().messages.errorNumber, 0);
}

// Layer 2 is 2 in thick between the nodes at 300 and 306 in.
class ThinLayer : public ::testing::Test {
 protected:
  // Layer 1 ends at node 51 (x = 300), and layer 3 starts at node 52 (x = 306), which leaves layer
  // 2 empty.
  void SetUp() override {
    p.add_section(600.0, 24.0);
    p.add_layer(kSoftClay, 0.0, 301.0);
    p.add_layer(kSoftClay, 301.0, 303.0);
    p.add_layer(kSoftClay, 303.0, 600.0);
    p.build_grid();
  }
  PileRun p;
};

// The stop code and errorNumber are both 229, with no error key. The same lines go to the report
// and to the messages.
TEST_F(ThinLayer, EndsTheRunWithRuntimeError29AndItsEstimate) {
  EXPECT_EQ(p.grid().firstNode[2], 0);
  EXPECT_EQ(p.grid().lastNode[1], 51);
  EXPECT_EQ(p.grid().firstNode[3], 52);
  EXPECT_EQ(p.stop_code([&] {
    check_thin_layers(p.grid(), p.run().pile.layering, p.model(), p.run().labels.incrementLength,
                      p.diag());
  }),
            229);
  EXPECT_EQ(p.run().messages.errorNumber, 229);
  EXPECT_TRUE(p.run().messages.errorKey.empty());
  // 600 in / 2 in = 300 increments.
  const std::vector<std::string> expected = {
      "",
      "",
      "**** Runtime Error No. 29 ****",
      "",
      "PROBLEM:  The thickness of layer            2 was too thin to contain a nodal point.",
      "          This layer lacks a nodal point and this prevents the correct computation of the "
      "layer's p-y curves. ",
      "          The thickness of layer            2 is     2.000 in and the pile increment length "
      "is     6.000 in",
      "          The current number of pile increments is          100.",
      "          The estimated minimum number of increments needed to get at least one nodal point "
      "in the layer is          300.",
      "",
      "SOLUTION: Increase the number of pile increments. Up to 500 pile increments are allowed in "
      "Korva.",
      "          If this error occurs with the maximum number of pile increments, you will need to "
      "combine the thinnest",
      "          soil layer with an adjacent layer.",
      "",
      ""};
  EXPECT_EQ(p.report_lines(), expected);
  EXPECT_EQ(p.message_lines(), expected);
}

// Setting marker to 0 alone lets the empty layer pass. With the marker back at kNoCurveMarker,
// belowRock alone also lets it pass, and neither case writes a report line.
TEST_F(ThinLayer, IsAcceptedOnceItHasACurveOrLiesBelowRock) {
  p.run().pile.layering.marker[2] = 0.0;
  EXPECT_EQ(p.stop_code([&] {
    check_thin_layers(p.grid(), p.run().pile.layering, p.model(), p.run().labels.incrementLength,
                      p.diag());
  }),
            0);
  p.run().pile.layering.marker[2] = kNoCurveMarker;
  p.run().pile.layering.belowRock[2] = kTrue;
  EXPECT_EQ(p.stop_code([&] {
    check_thin_layers(p.grid(), p.run().pile.layering, p.model(), p.run().labels.incrementLength,
                      p.diag());
  }),
            0);
  EXPECT_TRUE(p.report_lines().empty());
}

// A layer whose top is the tip depth is not checked, so the run continues with code 0.
TEST(ThinLayerCheck, IgnoresLayersBelowThePileTip) {
  PileRun p;
  p.add_section(300.0, 24.0);
  p.add_layer(kSoftClay, 0.0, 300.0);
  p.add_layer(kSoftClay, 300.0, 600.0);  // its top is the tip depth: no node needed
  p.build_grid();
  EXPECT_EQ(p.stop_code([&] {
    check_thin_layers(p.grid(), p.run().pile.layering, p.model(), p.run().labels.incrementLength,
                      p.diag());
  }),
            0);
}

// set_up_layer_boundaries must run before prepare_node_grid, which fills the sections, properties,
// loads, movements and layer nodes in one call. Node 1 gets load 1.0 because only [0, 3] of its
// [-3, 3] tributary length lies on the pile. Layer 2 starts at node 21, x = 120, the node on the
// boundary.
TEST(NodeGrid, PreparingForALoadCaseFillsEveryNodeValue) {
  PileRun p;
  p.model().options.numPileIncrements = 40;
  p.add_section(120.0, 24.0, 1000.0, 3.0e6);
  p.add_section(120.0, 18.0, 500.0, 3.0e6);
  p.add_layer(kSoftClay, 0.0, 120.0);
  p.add_layer(kSandReese, 120.0, 300.0);
  DistributedLoad& load = p.model().distributedLoad;
  load.numPoints = 2;
  load.depth[2] = 240.0;
  load.intensity[1] = load.intensity[2] = 2.0;
  SoilMovementProfile& movement = p.model().soilMovement;
  movement.count = 2;
  movement.depth[2] = 240.0;
  movement.movement[1] = movement.movement[2] = 0.25;
  set_up_layer_boundaries(p.model());
  prepare_node_grid(p.grid(), p.model(), 240.0, p.diag());  // h = 6
  const NodeGrid& g = p.grid();
  EXPECT_EQ(g.numNodes, 41);
  EXPECT_EQ(g.section[22], 2);
  EXPECT_DOUBLE_EQ(g.width[22], 18.0);
  EXPECT_DOUBLE_EQ(g.sectionStiffness[1], 3.0e9);
  EXPECT_DOUBLE_EQ(g.distributedLoad[1], 1.0);  // half the tributary length is loaded
  EXPECT_DOUBLE_EQ(g.distributedLoad[20], 2.0);
  EXPECT_DOUBLE_EQ(g.soilMovement[41], 0.25);
  EXPECT_EQ(g.lastNode[1], 20);
  EXPECT_EQ(g.firstNode[2], 21);
  EXPECT_EQ(g.lastNode[2], 41);
}

}  // namespace
}  // namespace korva
