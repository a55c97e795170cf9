// The skeleton the p-y generators share: the node walk in both modes, the soil response and its
// not-a-number guard, the layer resistance bookkeeping, the layering depth, the report and plot
// pieces of a printed curve and its writer, and the dispatch by soil type name.
#include "pycurves/py_framework.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/run_sequence.hpp"
#include "output/run_messages.hpp"
#include "pile/soil_properties.hpp"
#include "pycurves/printed_py_curve.hpp"
#include "pycurves/py_generators.hpp"
#include "tests/py_generator_fixture.hpp"

namespace korva {
namespace {

using testing::PointValues;
using testing::PyRun;

// Drives the shared p-y skeleton through PyRun fixtures that build a pile, its sections, its
// layers and a node grid, then call the framework functions directly. The node walk is checked in
// two modes: in analysis mode it visits a layer's grid nodes, and in print mode, set by print_at,
// it visits only the printed depths. set_soil_response and the layer resistance functions write
// into the shared NodeGrid and LayeringState, and print mode must leave the resistance sums
// untouched. layering_depth depends on resistanceSum of the layer above, so that sum must be set
// before the first node of a lower layer is asked for its depth. The last groups cover the report
// and plot text of a printed curve and the choice of generator by soil type.
constexpr double kDegree = std::numbers::pi / 180.0;
// Soft clay properties reused for both the top and bottom of every test layer, so strength does
// not vary within a layer unless a fixture overrides it.
const PointValues kClay{.unitWeight = 0.02, .strength = 5.0, .strainFactor = 0.01};

// Collects every point the walk produces for one layer, in visiting order, so tests can index them
// by node offset.
std::vector<PyPoint> points_of(PyContext& ctx, int layer) {
  std::vector<PyPoint> points;
  for_each_py_point(ctx, layer, [&](const PyPoint& p) { points.push_back(p); });
  return points;
}

// Battered pile of two sections (widths 12 and 18), ground 10 in below the head, two clay layers
// with the boundary at a vertical depth of 100 in, multipliers varying down to 600 in.
class BatteredPile : public PyRun {
 public:
  // The grid places nodes 6 in apart along the pile, so node n sits at distance 6 (n - 1) and node
  // 101 is the tip at 600 in; vertical depth is distance times cos 15.
  BatteredPile() {
    model().pileBatterAngle = 15.0 * kDegree;
    add_section(300.0, 12.0);
    add_section(300.0, 18.0);
    add_layer(kSoftClay, 10.0, 100.0, kClay, kClay);
    add_layer(kSoftClay, 100.0, 1000.0, kClay, kClay);
    // Over the 600 in given here, the p-multiplier runs linearly from 0.5 to 0.7 and the
    // y-multiplier from 1 to 2, as the expected values below show.
    set_group_factors(600.0, 0.5, 0.7, 1.0, 2.0);
    build_grid();
  }
};

TEST(PyFrameworkWalk, AnalysisPointsAreTheLayersNodes) {
  BatteredPile pile;
  NodeGrid& grid = pile.grid();
  // Vertical node spacing 6 cos 15 = 5.796 in: node 19 is the first at or below 100 in.
  ASSERT_EQ(grid.firstNode[2], 19);
  grid.deflection[19] = 0.25;
  grid.soilMovement[19] = 0.05;
  const std::vector<PyPoint> points = points_of(pile.ctx(), 2);
  // Nodes 19 through 101 inclusive: 101 - 19 + 1 = 83 points.
  ASSERT_EQ(points.size(), 83u);

  const PyPoint& top = points.front();
  EXPECT_EQ(top.layer, 2);
  EXPECT_EQ(top.node, 19);
  EXPECT_TRUE(top.first);
  EXPECT_FALSE(top.last);
  EXPECT_DOUBLE_EQ(top.distance, 108.0);
  EXPECT_DOUBLE_EQ(top.depth, 108.0 * std::cos(15.0 * kDegree));
  // The true depth is measured below the ground surface, which lies 10 in below the head.
  EXPECT_DOUBLE_EQ(top.trueDepth, 108.0 * std::cos(15.0 * kDegree) - 10.0);
  EXPECT_EQ(top.deflection, 0.25);
  EXPECT_EQ(top.soilMovement, 0.05);
  EXPECT_EQ(top.width, 12.0);
  // Multipliers are read along the pile: 108 of 600 in.
  EXPECT_DOUBLE_EQ(top.pMultiplier, 0.5 + 0.2 * 108.0 / 600.0);
  EXPECT_DOUBLE_EQ(top.yMultiplier, 1.0 + 108.0 / 600.0);

  // Node 51 is at 300 in, the shared end of the two sections, and still takes the upper width;
  // node 52 at 306 in takes 18.
  EXPECT_EQ(points[51 - 19].width, 12.0);  // s = 300: the section ending there
  EXPECT_EQ(points[52 - 19].width, 18.0);
  EXPECT_EQ(points.back().node, 101);
  EXPECT_TRUE(points.back().last);
  EXPECT_FALSE(points.back().first);
  EXPECT_DOUBLE_EQ(points.back().distance, 600.0);
}

TEST(PyFrameworkWalk, PrintPointsAreThePrintedDepths) {
  BatteredPile pile;
  NodeGrid& grid = pile.grid();
  // Every node gets a deflection and a soil movement so the test can show which values print mode
  // reads and which it ignores.
  for (int i = 1; i <= grid.numNodes; ++i) {
    grid.deflection[i] = 0.01 * i;  // linear along the pile: y = 0.01 (s / 6 + 1)
    grid.soilMovement[i] = 1.0;
  }
  // Print mode ignores the batter: 123 is used unchanged as the vertical depth instead of 123 cos
  // 15.
  pile.print_at(2, {120.0, 123.0});
  EXPECT_TRUE(is_print_mode(pile.run().py));
  const std::vector<PyPoint> points = points_of(pile.ctx(), 2);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].node, 1);
  EXPECT_TRUE(points[0].first);
  EXPECT_EQ(points[1].node, 2);
  EXPECT_TRUE(points[1].last);
  // The printed depth serves as both the distance and the vertical depth.
  EXPECT_EQ(points[1].distance, 123.0);
  EXPECT_EQ(points[1].depth, 123.0);
  EXPECT_EQ(points[1].trueDepth, 113.0);
  // Deflection of the latest solution at the printed depth, between nodes 21 and 22.
  EXPECT_NEAR(points[1].deflection, 0.215, 1e-12);
  // In print mode the soil movement is zero even though every node was given 1.0 above.
  EXPECT_EQ(points[1].soilMovement, 0.0);
  EXPECT_EQ(points[1].width, 12.0);
  EXPECT_DOUBLE_EQ(points[1].yMultiplier, 1.0 + 123.0 / 600.0);
  // A layer without printed depths has no points in print mode, whatever its nodes.
  EXPECT_TRUE(points_of(pile.ctx(), 1).empty());
}

// The scope must restore analysis mode while the RunStopped exception unwinds through it;
// otherwise later layers would walk printed depths.
TEST(PyFrameworkWalk, ModeScopeRestoresTheModeAlsoWhenTheRunStops) {
  PyRun pile;
  try {
    PyModeScope scope(pile.run().py, PyMode::kPrint);
    EXPECT_TRUE(is_print_mode(pile.run().py));
    throw RunStopped{99};
  } catch (const RunStopped&) {
  }
  EXPECT_FALSE(is_print_mode(pile.run().py));
}

// Each field is changed from its starting value so that initialise_run is seen to put J back to
// 0.5, leave print mode and clear the printed-curve count.
TEST(PyFrameworkWalk, RunStartResetsTheGeneratorState) {
  PyRun pile;
  korva::Run& run = pile.run();
  run.py.softClayJ = 0.25;
  run.py.mode = PyMode::kPrint;
  run.py.printed.count = 3;
  initialise_run(run);
  EXPECT_EQ(run.py.softClayJ, 0.5);
  EXPECT_FALSE(is_print_mode(run.py));
  EXPECT_EQ(run.py.printed.count, 0);
}

TEST(PyFrameworkResponse, StoresModulusReactionAndMovementLoad) {
  BatteredPile pile;
  PyPoint point = py_point(pile.ctx(), 2, 19);
  point.deflection = 0.4;
  point.soilMovement = 0.1;
  set_soil_response(pile.ctx(), point, 250.0);
  const NodeGrid& grid = pile.grid();
  EXPECT_EQ(grid.soilModulus[19], 250.0);
  // Reaction = -modulus (deflection - movement) = -250 x (0.4 - 0.1) = -75.
  EXPECT_NEAR(grid.soilReaction[19], -75.0, 1e-12);  // opposes the pile's motion through the soil
  // Movement load = modulus x movement = 250 x 0.1 = 25.
  EXPECT_NEAR(grid.movementLoad[19], 25.0, 1e-12);
}

TEST(PyFrameworkResponse, ModulusThatIsNotANumberStopsTheRunWith99) {
  // Both forms of the message are checked: with the node number right-aligned after the text, and
  // with the text alone.
  for (const bool withNode : {true, false}) {
    BatteredPile pile;
    const PyPoint point = py_point(pile.ctx(), 2, 19);
    EXPECT_EQ(pile.stop_code([&] { set_soil_response(pile.ctx(), point, std::nan(""), withNode); }),
              99);
    EXPECT_EQ(pile.run().messages.errorNumber, 99);
    const std::string text = "The computed value of soil modulus is not-a-number for node ";
    EXPECT_EQ(pile.report_lines().front(), withNode ? text + "          19" : text);
    // The grid keeps its earlier modulus when the value is not a number, so no NaN reaches the
    // solver.
    EXPECT_EQ(pile.grid().soilModulus[19], 0.0);
  }
}

TEST(PyFrameworkResponse, ResistanceSumIsKeptInAnalysisModeOnly) {
  BatteredPile pile;
  korva::Run& run = pile.run();
  LayeringState& layering = run.pile.layering;
  layering.resistanceSum[2] = 7.0;
  // Only the layer's first node resets the sum, so calling begin on node 20 must not clear the 7.0
  // set above.
  begin_layer_resistance(pile.ctx(), py_point(pile.ctx(), 2, 20));  // not the first node: kept
  EXPECT_EQ(layering.resistanceSum[2], 7.0);
  begin_layer_resistance(pile.ctx(), py_point(pile.ctx(), 2, 19));
  EXPECT_EQ(layering.resistanceSum[2], 0.0);
  add_layer_resistance(pile.ctx(), 2, 4.5);
  add_layer_resistance(pile.ctx(), 2, 1.5);
  EXPECT_EQ(layering.resistanceSum[2], 6.0);

  // After the switch to print mode, begin, add and set must all leave the analysis sum of 6.0 as
  // it was.
  pile.print_at(2, {120.0});
  begin_layer_resistance(pile.ctx(), py_point(pile.ctx(), 2, 1));
  add_layer_resistance(pile.ctx(), 2, 100.0);
  set_layer_resistance(pile.ctx(), 2, 100.0);
  EXPECT_EQ(layering.resistanceSum[2], 6.0);
}

// Layer 1 of clay c = 5 from 0 to 60 in, layer 2 of c = 10 below; the first node of layer 2 lies
// on the interface, where the strength is the mean 7.5.
class LayeredClay : public PyRun {
 public:
  LayeredClay() {
    add_section(600.0, 12.0);
    add_layer(kSoftClay, 0.0, 60.0, kClay, kClay);
    PointValues stronger = kClay;
    stronger.strength = 10.0;
    add_layer(kSoftClay, 60.0, 600.0, stronger, stronger);
    build_grid();
    // The node soil state is filled by hand, as a generator would leave it at the interface node,
    // so layering_depth can read width, strength, unit weight and depth without running a
    // criterion.
    NodeSoilState& soil = run().pile.soil;
    soil.pileWidth = 12.0;
    soil.strength = 7.5;
    soil.averageUnitWeight = 0.02;
    soil.trueDepth = 60.0;
    // The resistance carried by layer 1 above the interface, which the equivalent depth of layer 2
    // must match.
    run().pile.layering.resistanceSum[1] = 15000.0;
  }
};

// Depth of soft clay (b 12, c 7.5, unit weight 0.02, J 0.5) holding a static resistance of 15000
// above Xr: q x^2 + 3 b c x = F.
double soft_clay_depth_of_15000() {
  // With J = 0.5, q is J c / 2 + unit weight x b / 2 = 1.875 + 0.12 = 1.995.
  const double q = 0.25 * 7.5 + 0.5 * 12.0 * 0.02;
  const double bc3 = 3.0 * 12.0 * 7.5;
  // Positive root of the quadratic: (sqrt(270^2 + 4 x 15000 x 1.995) - 270) / (2 x 1.995), about
  // 42.3 in.
  return (std::sqrt(bc3 * bc3 + 4.0 * 15000.0 * q) - bc3) * 0.5 / q;
}

TEST(PyFrameworkLayering, FirstNodeOfALowerLayerComputesItsEquivalentTop) {
  LayeredClay pile;
  korva::Run& run = pile.run();
  // Node 11 lies at 60 in, on the interface, and is assigned to the lower layer.
  ASSERT_EQ(pile.grid().firstNode[2], 11);
  const double top = soft_clay_depth_of_15000();
  EXPECT_NEAR(layering_depth(pile.ctx(), py_point(pile.ctx(), 2, 11)), top, 1e-9);
  EXPECT_NEAR(run.pile.layering.equivalentTopDepth[2], top, 1e-9);
  // Later nodes use the stored top and do not recompute it.
  run.pile.layering.resistanceSum[1] = 1.0;
  EXPECT_NEAR(layering_depth(pile.ctx(), py_point(pile.ctx(), 2, 12)), 6.0 + top, 1e-9);
  // Layer 1 uses the depth below the ground surface.
  EXPECT_EQ(layering_depth(pile.ctx(), py_point(pile.ctx(), 1, 5)), 24.0);
}

TEST(PyFrameworkLayering, BelowRockTheTrueDepthIsUsed) {
  LayeredClay pile;
  korva::Run& run = pile.run();
  run.pile.layering.rockAboveCount = 1;
  // With rock above, no equivalent depth is solved: the true depth of 60 is returned and the
  // stored top stays 0.
  EXPECT_EQ(layering_depth(pile.ctx(), py_point(pile.ctx(), 2, 11)), 60.0);
  EXPECT_EQ(run.pile.layering.equivalentTopDepth[2], 0.0);
}

TEST(PyFrameworkLayering, PrintModeUsesTheStoredEquivalentTop) {
  LayeredClay pile;
  korva::Run& run = pile.run();
  run.pile.layering.equivalentTopDepth[2] = 5.0;
  pile.print_at(2, {60.0, 90.0});
  EXPECT_EQ(layering_depth(pile.ctx(), py_point(pile.ctx(), 2, 1)), 5.0);
  // The printed depth 90 lies 30 in below the interface, so the result is 5 + 30 = 35.
  EXPECT_EQ(layering_depth(pile.ctx(), py_point(pile.ctx(), 2, 2)), 35.0);
  EXPECT_EQ(run.pile.layering.equivalentTopDepth[2], 5.0);
}

TEST(PyFrameworkReport, UnitTextsOfEachUnitSystem) {
  struct Case {
    int units;
    // Order of the texts matches the fields compared below.
    std::vector<std::string> texts;  // L, F/L, F/L**2, F/L**3, F/L/L
  };
  const Case cases[] = {
      {kUsCustomary, {"in", "lbs/in", "lbs/in**2", "lbs/in**3", "lbs/in/in"}},
      {kSi, {"m", "kN/m", "kN/m**2", "kN/m**3", "kN/m/m"}},
      {kGeneralUnits, {"L", "F/L", "F/L**2", "F/L**3", "F/L/L"}},
  };
  for (const Case& c : cases) {
    const PyUnitTexts u = py_unit_texts(select_unit_labels(c.units));
    EXPECT_EQ((std::vector<std::string>{u.length, u.forcePerLength, u.forcePerArea,
                                        u.forcePerVolume, u.forcePerLengthPerLength}),
              c.texts)
        << "unit system " << c.units;
  }
}

TEST(PyFrameworkReport, ParameterLines) {
  EXPECT_EQ(py_parameter_line("Pile Diameter", 12.0, 3, "in"),
            "Pile Diameter               =       12.000 in");
  EXPECT_EQ(py_parameter_line("Y50", 0.3, 5, "m"), "Y50                         =      0.30000 m");
  // With zero decimals the value keeps its trailing point, as in 100.
  EXPECT_EQ(py_parameter_line("Number of cycles of loading", 100.0, 0),
            "Number of cycles of loading =         100.");
  EXPECT_EQ(py_parameter_line("p-multiplier", 1.0, 5),
            "p-multiplier                =      1.00000");
  // The fifth argument narrows the label field, moving the equals sign left.
  EXPECT_EQ(py_parameter_line("Friction Angle", 35.0, 3, "degrees", 20),
            "Friction Angle      =       35.000 degrees");
}

// A soft clay record with two points, the second marked and followed by the small-deflection
// note, written as its report block and plot records.
TEST(PyFrameworkReport, PrintedCurveWrittenFromItsRecord) {
  PyRun pile(kSi);
  korva::Run& run = pile.run();
  run.model.groundSlopeAngle = 10.0 * kDegree;
  run.model.pileBatterAngle = 5.0 * kDegree;
  // The effective slope is stored directly here rather than derived from the two angles.
  run.model.slopeMinusBatter = 5.0 * kDegree;
  results::PrintedPyCurve record;
  record.soilType = kSoftClay;
  record.depth = 1.5;
  record.curveNumber = 4;
  add_py_integer(record, "Soil Layer Number", 3);
  add_py_slope_angles(record, run.model);
  add_py_value(record, "Y50", 0.3, 5, "m");
  record.y = {0.0, 0.0024};
  record.p = {0.0, 34.44};
  // Only the second point is marked, which adds the trailing asterisk to its report row.
  record.marked = {false, true};
  // The note names point 2 and gives the limiting modulus, printed in E format with the unit text
  // passed in.
  add_py_note(record, results::PyNote::kSmallDeflection, 2, 123456.0, "kN/m**2");
  write_printed_py_curve(record, run.labels, run.files.report, run.files.plot);
  EXPECT_EQ(pile.report_lines(),
            (std::vector<std::string>{
                "",
                "",
                "p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions",
                "",
                "Soil Layer Number           =            3",
                "Ground Slope Angle          =       10.000 degrees",
                "Pile Batter                 =        5.000 degrees",
                "Effective Slope             =        5.000 degrees",
                "Y50                         =      0.30000 m",
                "",
                "     y, m               p, kN/m",
                "----------------    -----------------",
                "         0.0000           0.0000",
                "        0.00240         34.44000   *",
                "",
                "**** Warning ****",
                "",
                "The pile deflection is less than 0.00001*Y50.",
                "Korva used the limiting value of soil modulus (=   1.2346E+05 kN/m**2",
                ") when computing the p-y curve for soft clay.",
            }));
  const std::string blanks60(60, ' ');
  const std::string blanks50(50, ' ');
  EXPECT_EQ(
      pile.plot_lines(),
      (std::vector<std::string>{
          "  1.5000000E+00    2" + blanks60 +
              "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no.            4",
          "  0.0000000E+00  0.0000000E+00" + blanks50 + "Line 8( 1): y, p, for soft clay",
          "  2.4000000E-03  3.4440000E+01" + blanks50 + "Line 8( 2): y, p, for soft clay",
      }));
}

TEST(PyFrameworkReport, PlotRecordVariants) {
  PyRun pile;
  korva::Run& run = pile.run();
  write_py_line7(run.files.plot, 60.0, 17, 12,
                 PyPlotTexts{.line7 = "soft clay with J",
                             .line8 = "soft clay",
                             .line7Wording = ", no. points on p-y curve no. "});
  write_py_line8(
      run.files.plot, 1.0, -2.0, 7,
      PyPlotTexts{.line7 = "", .line8 = "Loess", .line8Blanks = 20, .line8PointWidth = 12});
  results::PrintedPyCurve userCurve;
  userCurve.soilType = kUserPy;
  userCurve.depth = 3.0;
  userCurve.curveNumber = 2;
  userCurve.y = {0.0};
  userCurve.p = {0.0};
  write_printed_py_curve(userCurve, run.labels, run.files.report, run.files.plot);
  const std::vector<std::string> plot = pile.plot_lines();
  ASSERT_EQ(plot.size(), 4u);
  EXPECT_EQ(plot[0], "  6.0000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in soft clay with J, no. points on p-y curve "
                         "no.           12");
  EXPECT_EQ(plot[1], "  1.0000000E+00 -2.0000000E+00" + std::string(20, ' ') +
                         "Line 8(           7): y, p, for Loess");
  // The first 80 characters hold the depth and count fields with blanks; only the text after them
  // is checked.
  EXPECT_EQ(plot[2].substr(80),
            "Line 7:  p-y curve depth in user-input p-y curve, no. p-y points on curve no.        "
            "    2");
}

TEST(PyFrameworkDispatch, LayersAreSelectedBySoilTypeName) {
  PyRun pile;
  pile.add_section(600.0, 12.0);
  pile.add_layer(kSoftClay, 0.0, 120.0, kClay, kClay);
  pile.add_layer(kFrozenSoil, 120.0, 240.0, kClay, kClay);
  // Type 18 stands for a soil type code the dispatcher has no generator for.
  pile.add_layer(18, 240.0, 600.0, kClay, kClay);  // "Undefined"
  pile.build_grid();
  pile.set_deflections(0.3);
  pile.grid().soilModulus.fill(50000.0);
  // Layers 0 and 4 lie outside the three built; calling with them must not change any checked
  // node.
  for (int layer = 0; layer <= 4; ++layer) generate_py_curves(pile.ctx(), layer);
  EXPECT_NE(pile.grid().soilModulus[1], 50000.0);
  // Node 20 is at 114 in, inside the soft clay layer; node 21 at 120 in belongs to the frozen soil
  // layer and keeps the filled modulus.
  EXPECT_NE(pile.grid().soilModulus[20], 50000.0);
  for (const int node : {21, 40, 41, 101}) EXPECT_EQ(pile.grid().soilModulus[node], 50000.0);
}

TEST(PyFrameworkDispatch, RockCriteriaForTheLayersBelow) {
  // Every type code from 0 to kSoilTypeCount is checked, so is_rock_criterion must be true for
  // exactly the six listed and false for all others.
  for (int type = 0; type <= kSoilTypeCount; ++type) {
    const bool rock = type == kWeakRock || type == kVuggyLimestone || type == kMassiveRock ||
                      type == kLoess || type == kPiedmont || type == kElasticSubgrade;
    EXPECT_EQ(is_rock_criterion(type), rock) << soil_type_code(type);
  }
}

}  // namespace
}  // namespace korva
