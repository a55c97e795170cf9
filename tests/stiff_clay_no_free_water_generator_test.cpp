// The generators of stiff clay without free water ("StfClyAW" and "StfClyAK") on a small pile
// built in C++: secant moduli of the quarter-power curve against hand computation (static, cyclic
// with the number of cycles, the initial line of "StfClyAK"), the limiting modulus, default k and
// strain factor, the equivalent depth below soft clay, the layer resistance sum, the strength
// warnings, input error 13, and the printed curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_list.hpp"
#include "pycurves/py_generators.hpp"
#include "tests/py_generator_fixture.hpp"

namespace korva {
namespace {

using testing::PointValues;
using testing::PyRun;

// c = 10 psi, 0.02 pci, epsilon-50 = 0.005, b = 12 in: y50 = 2.5 epsilon-50 b = 0.15 in and
// pu = min(3 c b + (g' b + 0.5 c) x, 9 c b) = min(360 + 5.24 x, 1080).
const PointValues kClay{.unitWeight = 0.02, .strength = 10.0, .strainFactor = 0.005};

// A 600 in pile of width 12 in, 100 increments (nodes every 6 in), in stiff clay of `type`
// (k = 500 pci for "StfClyAK"), or below an upper layer of `upperType` to 60 in.
class StiffClayPile : public PyRun {
 public:
  // Layer indices start at 1. With an upper layer, the stiff clay becomes layer 2 and both layers
  // get k = 500 pci; otherwise the single layer 1 gets it. The grid is built last, after the
  // layers and their k values are in the model.
  explicit StiffClayPile(int type, int units = kUsCustomary, PointValues top = kClay,
                         PointValues bottom = kClay, int upperType = 0, double ground = 0.0)
      : PyRun(units) {
    add_section(600.0, 12.0);
    int layer = 1;
    if (upperType != 0) {
      // The upper layer runs from the ground to 60 in with equal top and bottom values, so node 11
      // (60 in, nodes every 6 in from node 1 at 0) lies on the interface.
      add_layer(upperType, ground, 60.0, upper(upperType), upper(upperType));
      set_k(1, 500.0, 500.0);
      add_layer(type, 60.0, 600.0, top, bottom);
      layer = 2;
    } else {
      add_layer(type, ground, 600.0, top, bottom);
    }
    set_k(layer, 500.0, 500.0);
    build_grid();
  }
  void set_k(int layer, double top, double bottom) {
    model().layers[layer].kTop = top;
    model().layers[layer].kBottom = bottom;
  }
  double modulus(int node) { return grid().soilModulus[node]; }
  // Returns a placeholder instead of indexing past the end, so a short report makes EXPECT_EQ show
  // the missing row rather than crash the test.
  std::string report_line(size_t i) {
    const std::vector<std::string> lines = report_lines();
    return i < lines.size() ? lines[i] : std::string("(no line)");
  }

 private:
  // Soft clay of 5 psi above, or the same stiff clay.
  static PointValues upper(int type) {
    // The soft clay has half the strength and twice the strain factor of kClay; any other type
    // reuses kClay.
    if (type == kSoftClay) return {.unitWeight = 0.02, .strength = 5.0, .strainFactor = 0.01};
    return kClay;
  }
};

// Hand computation: at 24 in pu = 485.76, at 300 in pu = 1080; the limiting modulus of
// "StfClyAW" is the secant of the static curve at 0.00002 b = 0.00024 in.
TEST(StiffClayWithoutWaterGenerator, SecantModuliAgainstHandComputation) {
  struct Case {
    const char* what;
    int type;
    double cycles;
    int node;
    double deflection;
    double modulus;
  };
  // Node 5 lies at 24 in and node 51 at 300 in. At y50 = 0.15 in, p = 0.5 × 485.76 = 242.88 and p
  // / y = 1619.2. A deflection of -1 in is taken by its magnitude: 242.88 × (1 / 0.15)^0.25 =
  // 390.27. Below 0.00024 in, the secant at 0.00024 in holds: 242.88 × 0.0016^0.25 = 48.576, over
  // 0.00024 gives 202400.
  const Case cases[] = {
      {"0.5 pu (y / y50)^0.25", kStiffClayWithoutWater, 0.0, 5, 0.001, 69401.51315652442},
      {"at y50: pu / 2", kStiffClayWithoutWater, 0.0, 5, 0.15, 1619.2},
      {"below 16 y50", kStiffClayWithoutWater, 0.0, 5, -1.0, 390.273388786554},
      {"beyond 16 y50: pu", kStiffClayWithoutWater, 0.0, 5, 3.0, 161.92},
      {"deep: pu = 9 c b", kStiffClayWithoutWater, 0.0, 51, 1.0, 867.7026924602238},
      {"limiting modulus below 0.00002 b", kStiffClayWithoutWater, 0.0, 5, 0.0001,
       202399.99999999997},
      {"cyclic, N = 10: stretched by 1 + 0.6 log10 N", kStiffClayWithoutWater, 10.0, 5, 0.15,
       1439.69500500423},
      {"cyclic, N = 10: below 25.6 y50", kStiffClayWithoutWater, 10.0, 5, 3.0, 152.2292126410392},
      {"cyclic, N = 10: pu beyond 25.6 y50", kStiffClayWithoutWater, 10.0, 5, 4.0, 121.44},
      {"with k: the initial line k x y", kStiffClayWithoutWaterK, 0.0, 5, 0.01, 12000.0},
      {"with k: the curve below the line", kStiffClayWithoutWaterK, 0.0, 5, 0.15, 1619.2},
      {"with k: zero deflection gives k x", kStiffClayWithoutWaterK, 0.0, 5, 0.0, 12000.0},
  };
  for (const Case& c : cases) {
    // A fresh pile per case keeps one case's cyclic options and seeded deflection out of the next.
    StiffClayPile pile(c.type);
    // The loading flag follows the cycle count, so a count of 0 is static loading.
    pile.model().options.cyclicLoading = as_flag(c.cycles > 0.0);
    pile.model().options.numCycles = c.cycles;
    // The modulus of a node is the secant of its curve at the deflection seeded here before
    // generation.
    pile.grid().deflection[c.node] = c.deflection;
    generate_py_curves(pile.ctx(), 1);
    // The tolerance is relative: 1e-9 of the expected modulus.
    EXPECT_NEAR(pile.modulus(c.node), c.modulus, 1e-9 * c.modulus) << c.what;
  }
}

TEST(StiffClayWithoutWaterGenerator, SmallDeflectionModuliIgnoreTheMultipliers) {
  for (const int type : {kStiffClayWithoutWater, kStiffClayWithoutWaterK}) {
    StiffClayPile pile(type);
    // The multipliers set here act on node 5's curve at 0.3 in: half of pu, 242.88, is scaled by
    // 0.5, and 121.44 / 0.3 gives 404.8.
    pile.set_group_factors(600.0, 0.5, 0.5, 2.0, 2.0);
    pile.grid().deflection[5] = 0.3;  // u = y50
    generate_py_curves(pile.ctx(), 1);
    EXPECT_NEAR(pile.modulus(5), 0.5 * (0.5 * 485.76) / 0.3, 1e-9) << type;
    // Node 6 (30 in) at zero deflection: the limiting modulus, or k x.
    const double pu6 = 360.0 + 5.24 * 30.0;
    // The zero-deflection modulus of node 6 carries no multiplier. For StfClyAW it is the limiting
    // secant, which grows linearly with pu: 202400 × 517.2 / 485.76, about 215500. For StfClyAK it
    // is k x = 500 × 30 = 15000.
    const double small =
        type == kStiffClayWithoutWater ? 202399.99999999997 * pu6 / 485.76 : 500.0 * 30.0;
    EXPECT_NEAR(pile.modulus(6), small, 1e-9 * small) << type;
  }
}

TEST(StiffClayWithoutWaterGenerator, DefaultsOfKAndStrainFactor) {
  struct Case {
    const char* what;
    int units;
    double strength;
    double kTop;
    const char* kLine;
    const char* epsilonLine;
  };
  // Rows 12 and 13 of the printed curve are the k and epsilon-50 rows, as laid out in
  // PrintedStaticCurveWithK. A zero top k prints a value that depends on strength (1000 pci at 20
  // psi, 250 at 5 psi), while a top k of 0.0001 is kept and prints as 0.
  const Case cases[] = {
      {"c 20 psi, top k 0", kUsCustomary, 20.0, 0.0,
       "k                           =        1000. lbs/in**3",
       "Epsilon-50                  =      0.00500"},
      {"c 5 psi", kUsCustomary, 5.0, 0.0, "k                           =         250. lbs/in**3",
       "Epsilon-50                  =      0.01100"},
      {"a top k of 0.0001 is kept", kUsCustomary, 20.0, 0.0001,
       "k                           =           0. lbs/in**3",
       "Epsilon-50                  =      0.00500"},
      {"SI, c 100 kPa", kSi, 100.0, 0.0, "k                           =      271447. kN/m**3",
       "Epsilon-50                  =      0.00500"},
  };
  for (const Case& c : cases) {
    // The strain factor is left unset, so the printed epsilon-50 is the one the generator takes
    // instead: 0.005 at 20 psi and 100 kPa, 0.011 at 5 psi.
    const PointValues clay{.unitWeight = 0.02, .strength = c.strength};
    StiffClayPile pile(kStiffClayWithoutWaterK, c.units, clay, clay);
    pile.set_k(1, c.kTop, 0.0);
    // Printing a curve at 300 in (node 51) produces the report whose rows are compared.
    pile.print_at(1, {300.0});
    generate_py_curves(pile.ctx(), 1);
    EXPECT_EQ(pile.report_line(12), c.kLine) << c.what;
    EXPECT_EQ(pile.report_line(13), c.epsilonLine) << c.what;
  }
  // General units have no default strain factor.
  const PointValues clay{.unitWeight = 0.02, .strength = 10.0};
  StiffClayPile general(kStiffClayWithoutWater, kGeneralUnits, clay, clay);
  // stop_code runs the generation and returns the code it stops with. In general units that is 99,
  // which is also stored as the run's error number.
  EXPECT_EQ(general.stop_code([&] { generate_py_curves(general.ctx(), 1); }), 99);
  EXPECT_EQ(general.run().messages.errorNumber, 99);
}

TEST(StiffClayWithoutWaterGenerator, EquivalentDepthBelowSoftClay) {
  // Soft clay (c = 5 psi) to 60 in: resistance sum 15682.68. At the interface c = (5 + 10) / 2
  // = 7.5, which is also the average strength of the layering correction: Xr = 135.338 and the
  // resistance to Xr exceeds the sum, so x_eq solves the quadratic: 43.8661 in.
  StiffClayPile pile(kStiffClayWithoutWater, kUsCustomary, kClay, kClay, kSoftClay);
  korva::Run& run = pile.run();
  generate_py_curves(pile.ctx(), 1);
  // Layer 1 is generated first, so the soft clay's resistance sum is in place when layer 2
  // computes its equivalent depth against it.
  generate_py_curves(pile.ctx(), 2);
  EXPECT_NEAR(run.pile.layering.equivalentTopDepth[2], 43.86606565417466, 1e-9);
  // Limiting moduli at zero deflection: pu at the equivalent depths 43.87 in (c 7.5 and, also
  // averaged at the interface, epsilon-50 = 0.0075) and 49.87 in.
  EXPECT_NEAR(pile.modulus(11), 167552.51066203127, 1e-6);
  EXPECT_NEAR(pile.modulus(12), 258874.24334494802, 1e-6);
}

TEST(StiffClayWithoutWaterGenerator, LayerResistanceSum) {
  // Layer 1 to 60 in: the integral of 360 + 5.24 x to 54 in plus pu(54) times 6 in.
  StiffClayPile pile(kStiffClayWithoutWater, kUsCustomary, kClay, kClay, kStiffClayWithoutWater);
  generate_py_curves(pile.ctx(), 1);
  // The integral 360 × 54 + 2.62 × 54² = 27079.92, plus 642.96 × 6 = 3857.76, gives 30937.68.
  EXPECT_NEAR(pile.run().pile.layering.resistanceSum[1], 30937.68, 1e-8);

  // Ground 24 in above the head: 0.5 (3 ca b + pu) (bottom - top), pu of the last node (z = 78).
  StiffClayPile above(kStiffClayWithoutWaterK, kUsCustomary, kClay, kClay, kStiffClayWithoutWaterK,
                      -24.0);
  generate_py_curves(above.ctx(), 1);
  EXPECT_NEAR(above.run().pile.layering.resistanceSum[1], 47406.24, 1e-8);
}

TEST(StiffClayWithoutWaterGenerator, StrengthWarningsOffTheInterfaceOnly) {
  struct Case {
    int type;
    int units;
    double strength;
    int code;
  };
  // Layer 2 holds nodes 11 to 101; node 11 lies on the interface with layer 1.
  const Case cases[] = {
      {kStiffClayWithoutWater, kUsCustomary, 3.3, 3061},
      {kStiffClayWithoutWater, kUsCustomary, 56.0, 3062},
      {kStiffClayWithoutWater, kSi, 23.0, 3063},
      {kStiffClayWithoutWater, kSi, 390.0, 3064},
      {kStiffClayWithoutWaterK, kUsCustomary, 3.3, 3261},
      {kStiffClayWithoutWaterK, kUsCustomary, 56.0, 3262},
      {kStiffClayWithoutWaterK, kSi, 23.0, 3263},
      {kStiffClayWithoutWaterK, kSi, 390.0, 3264},
  };
  // Layer 2 spans 91 nodes, but only the 90 from node 12 down count the warning. Warnings add
  // nothing to the report, which stays empty.
  for (const Case& c : cases) {
    const PointValues clay{.unitWeight = 0.02, .strength = c.strength, .strainFactor = 0.005};
    // Passing the case's type as the upper type builds two equal layers, so an interface node
    // exists.
    StiffClayPile pile(c.type, c.units, clay, clay, c.type);
    generate_py_curves(pile.ctx(), 2);
    const auto& counts = pile.run().messages.warnings.countByCode;
    EXPECT_EQ(counts[static_cast<size_t>(c.code)], 90) << c.code;
    EXPECT_TRUE(pile.report_lines().empty());
  }
  // 600 psf (4.17 psi) records nothing.
  const PointValues clay{.unitWeight = 0.02, .strength = 600.0 / 144.0, .strainFactor = 0.005};
  // A single layer at 600 / 144 = 4.17 psi sets no warning flag at all.
  StiffClayPile pile(kStiffClayWithoutWater, kUsCustomary, clay, clay);
  generate_py_curves(pile.ctx(), 1);
  EXPECT_EQ(pile.run().messages.warnings.anyWarning, 0);
}

TEST(StiffClayWithoutWaterGenerator, ZeroCohesionBelowTheFirstNodeIsInputError13) {
  const PointValues none{.unitWeight = 0.02, .strength = 0.0, .strainFactor = 0.005};
  // Zero cohesion only at the top, rising to 10 psi at the bottom, does not stop the run, so
  // stop_code returns 0.
  StiffClayPile rising(kStiffClayWithoutWater, kUsCustomary, none, kClay);
  EXPECT_EQ(rising.stop_code([&] { generate_py_curves(rising.ctx(), 1); }), 0);

  const std::vector<std::string> head = {
      "**** Input Data Error No. 13 ****",
      "",
      "An error was detected in the input data.",
      "Problem:  Zero was input for cohesion of stiff clay without free water.",
      "",
  };
  for (const int type : {kStiffClayWithoutWater, kStiffClayWithoutWaterK}) {
    // With zero cohesion at top and bottom, both types stop with code 113 and key INP00013.
    StiffClayPile pile(type, kUsCustomary, none, none);
    EXPECT_EQ(pile.stop_code([&] { generate_py_curves(pile.ctx(), 1); }), 113);
    EXPECT_EQ(pile.run().messages.errorKey, "INP00013");
    std::vector<std::string> text = head;
    // The two types wrap the solution differently: StfClyAW prints it on one line, StfClyAK over
    // two.
    if (type == kStiffClayWithoutWater) {
      text.push_back(
          "Solution:  Please check the values of soil shear strength and revise the input data.");
    } else {
      text.push_back("Solution:  Please check the values of soil shear strength and revise ");
      text.push_back("the input data.");
    }
    text.push_back("");
    EXPECT_EQ(pile.message_lines(), text) << type;
    const std::vector<std::string> report = pile.report_lines();
    // The report opens with the same message lines, so it must be at least as long before its head
    // is compared.
    ASSERT_GE(report.size(), text.size());
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + text.size()), text);
  }
}

std::string line8(const std::string& numbers, int k, const std::string& text) {
  return numbers + std::string(50, ' ') + "Line 8(" + (k < 10 ? " " : "") + std::to_string(k) +
         "): y, p, for " + text;
}

// Samples f 16 y50 (f from 0 to 1), then midway to the last, 16.8 y50; p = 0.5 pu (u/y50)^0.25
// to 16 y50 (2.4 in) and pu = 485.76 beyond.
TEST(StiffClayWithoutWaterGenerator, PrintedStaticCurve) {
  StiffClayPile pile(kStiffClayWithoutWater);
  pile.print_at(1, {24.0});
  generate_py_curves(pile.ctx(), 1);
  // Node 5 at 24 in: Pct = 360 + 5.24 × 24 = 485.76 is below Pcd = 9 c b = 1080, so Pu = Pct. Each
  // row is 0.5 Pu (y / 0.15)^0.25 up to 2.4 in.
  const std::vector<std::string> expected = {
      "",
      "",
      "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water",
      "",
      "Soil Layer Number                                      =            1",
      "Depth below pile head                                  =       24.000 in",
      "Depth below ground surface                             =       24.000 in",
      "Ground Slope Angle                                     =        0.000 degrees",
      "Pile Batter Angle                                      =        0.000 degrees",
      "Effective Slope                                        =        0.000 degrees",
      "Equivalent Depth                                       =       24.000 in",
      "Diameter                                               =       12.000 in",
      "Undrained cohesion, c                                  =     10.00000 lbs/in**2",
      "Average Eff. Unit Weight                               =      0.02000 lbs/in**3",
      "Epsilon-50                                             =      0.00500",
      "Pct                                                    =      485.760 lbs/in",
      "Pcd                                                    =     1080.000 lbs/in",
      "Pu                                                     =      485.760 lbs/in",
      "y50                                                    =      0.15000 in",
      "p-multiplier                                           =      1.00000",
      "y-multiplier                                           =      1.00000",
      "",
      "",
      "        y, in            p, lbs/in",
      "----------------    -----------------",
      "         0.0000           0.0000",
      "      0.0000240         27.31629",
      "      0.0001200         40.84738",
      "      0.0002400         48.57600",
      "        0.00120         72.63806",
      "        0.00240         86.38170",
      "        0.01200        129.17077",
      "        0.02400        153.61080",
      "        0.06000        193.15536",
      "        0.12000        229.70172",
      "        0.18000        254.20675",
      "        0.24000        273.16292",
      "        0.60000        343.48419",
      "        1.20000        408.47384",
      "        2.40000        485.76000",
      "        2.46000        485.76000",
      "        2.52000        485.76000",
  };
  EXPECT_EQ(pile.report_lines(), expected);

  const std::string text = "stiff clay w/o water";
  const std::vector<std::string> plot = pile.plot_lines();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  2.4000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in stiff clay w/o free water, no. p-y points on "
                         "curve no.            1");
  EXPECT_EQ(plot[2], line8("  2.3999999E-05  2.7316292E+01", 2, text));
  EXPECT_EQ(plot[15], line8("  2.4000000E+00  4.8576000E+02", 15, text));
  EXPECT_EQ(plot[17], line8("  2.5200000E+00  4.8576000E+02", 17, text));
}

TEST(StiffClayWithoutWaterGenerator, PrintedStaticCurveWithK) {
  StiffClayPile pile(kStiffClayWithoutWaterK);
  pile.print_at(1, {24.0});
  generate_py_curves(pile.ctx(), 1);
  // The StfClyAK report has a narrower label column and an extra k row. It has no slope, batter or
  // number rows, and no blank rows before the table.
  const std::vector<std::string> expected = {
      "",
      "",
      "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water",
      "With Option of Defining Initial k",
      "",
      "Soil Layer Number           =            1",
      "Depth below pile head       =       24.000 in",
      "Depth below ground surface  =       24.000 in",
      "Equivalent Depth            =       24.000 in",
      "Diameter                    =       12.000 in",
      "Undrained cohesion, c       =     10.00000 lbs/in**2",
      "Average Eff. Unit Weight    =      0.02000 lbs/in**3",
      "k                           =         500. lbs/in**3",
      "Epsilon-50                  =      0.00500",
      "Pct                         =      485.760 lbs/in",
      "Pcd                         =     1080.000 lbs/in",
      "Pu                          =      485.760 lbs/in",
      "y50                         =      0.15000 in",
      "p-multiplier                =      1.00000",
      "y-multiplier                =      1.00000",
      "        y, in            p, lbs/in",
      "----------------    -----------------",
      // The initial line k x y = 12000 y bounds the first five points.
      "         0.0000           0.0000",
      "      0.0000240          0.28800",
      "      0.0001200          1.44000",
      "      0.0002400          2.88000",
      "        0.00120         14.40000",
      "        0.00240         28.80000",
      "        0.01200        129.17077",
      "        0.02400        153.61080",
      "        0.06000        193.15536",
      "        0.12000        229.70172",
      "        0.18000        254.20675",
      "        0.24000        273.16292",
      "        0.60000        343.48419",
      "        1.20000        408.47384",
      "        2.40000        485.76000",
      "        2.46000        485.76000",
      "        2.52000        485.76000",
  };
  EXPECT_EQ(pile.report_lines(), expected);

  const std::string text = "stiff clay with k";
  const std::vector<std::string> plot = pile.plot_lines();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  2.4000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in stiff clay w/o free water with k, no. p-y "
                         "points on curve no.            1");
  // The second point is 12000 × 0.000024 = 0.288 from the initial line.
  EXPECT_EQ(plot[2], line8("  2.3999999E-05  2.8799999E-01", 2, text));
  EXPECT_EQ(plot[17], line8("  2.5200000E+00  4.8576000E+02", 17, text));
}

TEST(StiffClayWithoutWaterGenerator, PrintedCyclicCurves) {
  // N = 10: the last sample is 1.25 (16 + 9.6) y50 = 32 y50 = 4.8 in, beyond 25.6 y50 (pu).
  for (const int type : {kStiffClayWithoutWater, kStiffClayWithoutWaterK}) {
    StiffClayPile pile(type);
    pile.model().options.cyclicLoading = kTrue;
    pile.model().options.numCycles = 10.0;
    pile.print_at(1, {24.0});
    generate_py_curves(pile.ctx(), 1);
    const std::vector<std::string> report = pile.report_lines();
    // The StfClyAW report is two lines longer, and its number-of-cycles row sits one line lower.
    ASSERT_EQ(report.size(), type == kStiffClayWithoutWater ? 43u : 41u) << type;
    EXPECT_EQ(report[2],
              "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water");
    if (type == kStiffClayWithoutWater) {
      EXPECT_EQ(report[21],
                "Number of cycles of loading                            =          10.");
      EXPECT_EQ(report[22], "");
    } else {
      EXPECT_EQ(report[20], "Number of Cycles of Loading =          10.");
      EXPECT_EQ(report[21], "");
    }
    // The last row is 4.8 in, past 25.6 y50 = 3.84 in, so p = pu.
    EXPECT_EQ(report.back(), "        4.80000        485.76000") << type;
  }
}

}  // namespace
}  // namespace korva
