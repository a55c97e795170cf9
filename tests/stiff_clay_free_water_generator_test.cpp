// The generator of stiff clay with free water ("StfClyBW") on a small pile built in C++: secant
// moduli of the static and cyclic families against hand computation, the average strength (from
// the ground surface in layer 1, over the layer's nodes below it), default and interpolated k,
// default strain factor, the layer resistance sum, the strength warnings, input error 14, and the
// printed curves.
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

// c = 10 psi (1,440 psf), 0.02 pci, epsilon-50 = 0.005, b = 12 in: y50 = 0.06 in.
const PointValues kClay{.unitWeight = 0.02, .strength = 10.0, .strainFactor = 0.005};

// A 600 in pile of width 12 in, 100 increments (nodes every 6 in), in stiff clay with
// k = 500 pci; with an interface the clay is split into two layers there.
class StiffClayPile : public PyRun {
 public:
  explicit StiffClayPile(int units = kUsCustomary, PointValues top = kClay,
                         PointValues bottom = kClay, double interface = 0.0, double ground = 0.0)
      : PyRun(units) {
    add_section(600.0, 12.0);
    if (interface > 0.0) {
      add_layer(kStiffClayWithWater, ground, interface, top, top);
      add_layer(kStiffClayWithWater, interface, 600.0, top, bottom);
      set_k(2, 500.0, 500.0);
    } else {
      add_layer(kStiffClayWithWater, ground, 600.0, top, bottom);
    }
    set_k(1, 500.0, 500.0);
    build_grid();
  }
  void set_k(int layer, double top, double bottom) {
    model().layers[layer].kTop = top;
    model().layers[layer].kBottom = bottom;
  }
  double modulus(int node) { return grid().soilModulus[node]; }
  std::string report_line(size_t i) {
    const std::vector<std::string> lines = report_lines();
    return i < lines.size() ? lines[i] : std::string("(no line)");
  }
};

// Hand computation at 24 in (x/b = 2): As = 0.567000, Ac = 0.3, pct = 2 ca b + (g' b + 2.83 ca) x
// = 924.960 (below pcd = 11 c b = 1320), kx = 12000; a = As y50 = 0.0340200. At 300 in pc = pcd
// and As = 0.6.
TEST(StiffClayWithWaterGenerator, SecantModuliAgainstHandComputation) {
  struct Case {
    const char* what;
    bool cyclic;
    int node;
    double deflection;
    double modulus;
  };
  const Case cases[] = {
      {"static, initial line below the square root", false, 5, 0.02, 12000.0},
      {"static, second branch", false, 5, 0.1, 4806.240627065942},
      {"static, falling branch", false, 5, -0.5, 375.56479727289025},
      {"static, residual", false, 5, 1.5, 53.01595887901635},
      {"static, deep", false, 51, 0.05, 11603.98498579429},
      {"static, deep residual", false, 51, 1.5, 77.1613031356322},
      {"zero deflection: the initial slope k x", false, 5, 0.0, 12000.0},
      {"cyclic, peak branch", true, 5, 0.03, 7428.289935942544},
      {"cyclic, falling branch", true, 5, 0.1, 2383.5568140695045},
      {"cyclic, residual", true, 5, 0.5, 80.8059485564923},
  };
  for (const Case& c : cases) {
    StiffClayPile pile;
    pile.model().options.cyclicLoading = as_flag(c.cyclic);
    pile.grid().deflection[c.node] = c.deflection;
    generate_py_curves(pile.ctx(), 1);
    EXPECT_NEAR(pile.modulus(c.node), c.modulus, 1e-9 * c.modulus) << c.what;
  }
}

TEST(StiffClayWithWaterGenerator, MultipliersDoNotScaleTheInitialSlope) {
  StiffClayPile pile;
  pile.set_group_factors(600.0, 0.5, 0.5, 2.0, 2.0);
  pile.grid().deflection[5] = 0.2;  // u = 0.1
  generate_stiff_clay_with_water(pile.ctx(), 1);
  EXPECT_NEAR(pile.modulus(5), 0.5 * 480.62406270659426 / 0.2, 1e-9);
  EXPECT_DOUBLE_EQ(pile.modulus(6), 500.0 * 30.0);
}

TEST(StiffClayWithWaterGenerator, AverageStrength) {
  // Layer 1 with c from 10 at the surface to 20 at 600 in: the average from the ground surface
  // at 300 in is 12.5.
  StiffClayPile first(kUsCustomary, kClay, {.unitWeight = 0.02, .strength = 20.0});
  first.print_at(1, {300.0});
  generate_stiff_clay_with_water(first.ctx(), 1);
  EXPECT_EQ(first.report_line(9), "c (at curve depth)          =       15.000 lbs/in**2");
  EXPECT_EQ(first.report_line(10), "Avergage c                  =       12.500 lbs/in**2");

  // Layer 2 from 60 in, c from 10 to 20 at 600 in: the average runs over the layer's own points
  // from its top, (10 + c) / 2 for this linear strength.
  StiffClayPile second(kUsCustomary, kClay, {.unitWeight = 0.02, .strength = 20.0}, 60.0);
  second.print_at(2, {60.0, 120.0, 180.0});
  generate_stiff_clay_with_water(second.ctx(), 2);
  const std::vector<std::string> report = second.report_lines();
  std::vector<std::string> averages;
  for (const std::string& line : report) {
    if (line.starts_with("Avergage c")) averages.push_back(line);
  }
  EXPECT_EQ(averages, (std::vector<std::string>{
                          "Avergage c                  =       10.000 lbs/in**2",
                          "Avergage c                  =       10.556 lbs/in**2",
                          "Avergage c                  =       11.111 lbs/in**2",
                      }));
}

TEST(StiffClayWithWaterGenerator, DefaultsAndInterpolationOfK) {
  struct Case {
    const char* what;
    int units;
    bool cyclic;
    double strength;
    double kTop, kBottom;
    const char* kLine;
    const char* epsilonLine;
  };
  const Case cases[] = {
      {"US static, c 10 psi", kUsCustomary, false, 10.0, 0.0, 0.0,
       "k                           =      500.000 lbs/in**3",
       "Epsilon50                   =      0.00700"},
      {"US cyclic, c 10 psi", kUsCustomary, true, 10.0, 0.0, 0.0,
       "k                           =      200.000 lbs/in**3",
       "Epsilon50                   =      0.00700"},
      {"US static, c 30 psi", kUsCustomary, false, 30.0, -1.0, 0.0,
       "k                           =     2000.000 lbs/in**3",
       "Epsilon50                   =      0.00400"},
      {"SI static, c 100 kPa", kSi, false, 100.0, 0.0, 0.0,
       "k                           =   271447.188 kN/m**3",
       "Epsilon50                   =      0.00500"},
      {"bottom k of 0 takes the top k", kUsCustomary, false, 10.0, 300.0, 0.0,
       "k                           =      300.000 lbs/in**3",
       "Epsilon50                   =      0.00700"},
      {"interpolated from 100 to 700", kUsCustomary, false, 10.0, 100.0, 700.0,
       "k                           =      400.000 lbs/in**3",
       "Epsilon50                   =      0.00700"},
  };
  for (const Case& c : cases) {
    const PointValues clay{.unitWeight = 0.02, .strength = c.strength};
    StiffClayPile pile(c.units, clay, clay);
    pile.model().options.cyclicLoading = as_flag(c.cyclic);
    pile.set_k(1, c.kTop, c.kBottom);
    pile.print_at(1, {300.0});
    generate_stiff_clay_with_water(pile.ctx(), 1);
    EXPECT_EQ(pile.report_line(12), c.kLine) << c.what;
    EXPECT_EQ(pile.report_line(13), c.epsilonLine) << c.what;
  }
  StiffClayPile pile;
  pile.set_k(1, 300.0, 0.0);
  generate_stiff_clay_with_water(pile.ctx(), 1);
  EXPECT_EQ(pile.model().layers[1].kBottom, 300.0);  // the model keeps the copied value
  EXPECT_DOUBLE_EQ(pile.modulus(51), 300.0 * 300.0);
}

TEST(StiffClayWithWaterGenerator, StrengthWarningsOffTheInterfaceOnly) {
  struct Case {
    int units;
    double strength;
    int code;
  };
  // Layer 2 holds nodes 11 to 101; node 11 lies on the interface with layer 1.
  const Case cases[] = {
      {kUsCustomary, 3.0, 3051}, {kUsCustomary, 56.0, 3052}, {kSi, 20.0, 3053}, {kSi, 400.0, 3054}};
  for (const Case& c : cases) {
    const PointValues clay{.unitWeight = 0.02, .strength = c.strength, .strainFactor = 0.005};
    StiffClayPile pile(c.units, clay, clay, 60.0);
    generate_stiff_clay_with_water(pile.ctx(), 2);
    const auto& counts = pile.run().messages.warnings.countByCode;
    EXPECT_EQ(counts[static_cast<size_t>(c.code)], 90) << c.code;
    EXPECT_TRUE(pile.report_lines().empty());
  }
  for (const double strength : {3.5, 55.5}) {
    const PointValues clay{.unitWeight = 0.02, .strength = strength, .strainFactor = 0.005};
    StiffClayPile pile(kUsCustomary, clay, clay);
    generate_stiff_clay_with_water(pile.ctx(), 1);
    EXPECT_EQ(pile.run().messages.warnings.anyWarning, 0) << strength;
  }
}

TEST(StiffClayWithWaterGenerator, ZeroCohesionBelowTheFirstNodeIsInputError14) {
  const PointValues none{.unitWeight = 0.02, .strength = 0.0, .strainFactor = 0.005};
  StiffClayPile rising(kUsCustomary, none, kClay);
  EXPECT_EQ(rising.stop_code([&] { generate_stiff_clay_with_water(rising.ctx(), 1); }), 0);

  StiffClayPile pile(kUsCustomary, none, none);
  EXPECT_EQ(pile.stop_code([&] { generate_stiff_clay_with_water(pile.ctx(), 1); }), 114);
  EXPECT_EQ(pile.run().messages.errorKey, "INP00014");
  const std::vector<std::string> text = {
      "**** Input Data Error No. 14 ****",
      "",
      "An error was detected in the input data used to compute p-y curves in ",
      "stiff clay with free water.",
      "",
      "Problem:  Zero was input for the cohesion of a stiff clay. ",
      "",
      "Solution:  Check and compare the values of shear strength and revise the ",
      "input so that the strength values are correct for the soil types specified.",
      "",
  };
  EXPECT_EQ(pile.message_lines(), text);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_GE(report.size(), text.size());
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 10), text);
}

TEST(StiffClayWithWaterGenerator, LayerResistanceSum) {
  // Layer 1 from 0 to 60 in, nodes 1 to 10: trapezoids of the residual resistance v pc, plus its
  // value at 54 in times the 6 in to the layer bottom.
  StiffClayPile pile(kUsCustomary, kClay, kClay, 60.0);
  generate_stiff_clay_with_water(pile.ctx(), 1);
  EXPECT_NEAR(pile.run().pile.layering.resistanceSum[1], 4922.228330060932, 1e-8);

  // Ground 24 in above the head: 0.5 (2 ca b + pc) (bottom - top) = 0.5 (240 + 1320) 84.
  StiffClayPile above(kUsCustomary, kClay, kClay, 60.0, -24.0);
  generate_stiff_clay_with_water(above.ctx(), 1);
  EXPECT_NEAR(above.run().pile.layering.resistanceSum[1], 65520.0, 1e-8);
}

TEST(StiffClayWithWaterGenerator, EquivalentDepthBelowSand) {
  // Reese sand (phi 30, 0.036 pci, k 100) to 60 in: resistance sum 7294.29. The clay below takes
  // its top strength at the interface (c = ca = 10) and the sand's average unit weight: its
  // residual resistance integrated in 50 steps to xt = 37.589 in sums to 2394.41 only, so
  // x_eq = xt + (7294.29 - 2394.41) / (11 c v b) = 79.9232 in.
  PyRun pile;
  pile.add_section(600.0, 12.0);
  pile.add_layer(kSandReese, 0.0, 60.0, {.unitWeight = 0.036, .frictionAngle = 30.0},
                 {.unitWeight = 0.036, .frictionAngle = 30.0});
  pile.add_layer(kStiffClayWithWater, 60.0, 600.0, kClay, kClay);
  pile.model().layers[1].kTop = pile.model().layers[1].kBottom = 100.0;
  pile.model().layers[2].kTop = pile.model().layers[2].kBottom = 500.0;
  pile.build_grid();
  korva::Run& run = pile.run();
  generate_py_curves(pile.ctx(), 1);
  EXPECT_NEAR(run.pile.layering.resistanceSum[1], 7294.289863309196, 1e-8);
  generate_py_curves(pile.ctx(), 2);
  EXPECT_NEAR(run.pile.layering.equivalentTopDepth[2], 79.92324011418677, 1e-9);
  EXPECT_NEAR(pile.grid().soilModulus[11], 500.0 * 79.92324011418677, 1e-6);  // k x_eq
}

std::string line8(const std::string& numbers, int k, const std::string& text) {
  return numbers + std::string(50, ' ') + "Line 8(" + (k < 10 ? " " : "") + std::to_string(k) +
         "): y, p, for " + text;
}

TEST(StiffClayWithWaterGenerator, PrintedStaticCurve) {
  StiffClayPile pile;
  pile.print_at(1, {24.0});
  generate_py_curves(pile.ctx(), 1);
  const std::vector<std::string> expected = {
      "",
      "",
      "p-y Curve Computed Using Static Criteria for Stiff Clay with Free Water",
      "",
      "Soil Layer Number           =            1",
      "Depth below pile head       =       24.000 in",
      "Depth below ground surface  =       24.000 in",
      "Equivalent Depth            =       24.000 in",
      "Diameter                    =       12.000 in",
      "c (at curve depth)          =       10.000 lbs/in**2",
      "Avergage c                  =       10.000 lbs/in**2",
      "Average Eff. Unit Weight    =      0.02000 lbs/in**3",
      "k                           =      500.000 lbs/in**3",
      "Epsilon50                   =      0.00500",
      "y50                         =        0.060 in",
      "As                          =        0.567",
      "Ac (not used)               =      0.30000",
      "pct                         =      924.960 lbs/in",
      "pcd                         =     1320.000 lbs/in",
      "pc                          =      924.960 lbs/in",
      "pu                          =       79.524 lbs/in",
      "p-multiplier                =      1.00000",
      "y-multiplier                =      1.00000",
      "",
      "        y, in             p,lbs/in",
      "----------------    -----------------",
      // Steps of As y50 / 2 to 6 As y50, then 10, 14, 18 and 19 As y50; the second point lies on
      // the initial line k x y, the last two on the residual v pc.
      "         0.0000           0.0000",
      "        0.01701        204.11986",
      "        0.03402        348.24455",
      "        0.05103        405.12135",
      "        0.06804        441.61937",
      "        0.08505        466.17297",
      "        0.10206        482.18067",
      "        0.11907        491.58300",
      "        0.13608        495.63200",
      "        0.15309        495.19804",
      "        0.17010        490.91848",
      "        0.18711        483.27848",
      "        0.20412        472.65857",
      "        0.34020        341.74992",
      "        0.47628        210.63693",
      "        0.61236         79.52394",
      "        0.64638         79.52394",
  };
  EXPECT_EQ(pile.report_lines(), expected);

  const std::string text = "static stiff clay with free water";
  const std::vector<std::string> plot = pile.plot_lines();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  2.4000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in stiff clay with free water, no. p-y points "
                         "on curve no.            1");
  EXPECT_EQ(plot[1], line8("  0.0000000E+00  0.0000000E+00", 1, text));
  EXPECT_EQ(plot[2], line8("  1.7009989E-02  2.0411986E+02", 2, text));
  EXPECT_EQ(plot[17], line8("  6.4637956E-01  7.9523938E+01", 17, text));
}

TEST(StiffClayWithWaterGenerator, PrintedCyclicCurve) {
  StiffClayPile pile;
  pile.model().options.cyclicLoading = kTrue;
  pile.model().options.numCycles = 50.0;
  pile.print_at(1, {24.0});
  generate_stiff_clay_with_water(pile.ctx(), 1);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_EQ(report.size(), 44u);
  EXPECT_EQ(report[2], "p-y Curve Computed Using Cyclic Criteria for Stiff Clay with Free Water");
  EXPECT_EQ(report[16], "Ac                          =      0.30000");
  EXPECT_EQ(report[20], "pu                          =       40.403 lbs/in");
  EXPECT_EQ(report[23], "Number of Cycles of Loading =          50.");
  EXPECT_EQ(report[24], "");
  // Steps of yp / 20 (yp = 4.1 As y50) to 0.6 yp, then 1.0, 1.4, 1.8 and 1.9 yp, as F15.4 and
  // F17.3.
  EXPECT_EQ(report[27], "         0.0000            0.000");
  EXPECT_EQ(report[28], "         0.0070           70.777");
  EXPECT_EQ(report[36], "         0.0628          277.488");
  EXPECT_EQ(report[43], "         0.2650           40.403");
  const std::vector<std::string> plot = pile.plot_lines();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[2], line8("  6.9740951E-03  7.0777330E+01", 2, "cyclic stiff clay w/water"));
}

}  // namespace
}  // namespace korva
