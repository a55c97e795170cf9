// The API sand generator on a small pile built in C++: secant moduli of the hyperbolic-tangent
// curve against hand computation, ground slope with the wedge factor carried from node to node,
// default k, the layer resistance sum, the friction angle warning and errors with their texts,
// and the printed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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

constexpr double kDegree = std::numbers::pi / 180.0;
const PointValues kSand{.unitWeight = 0.036, .frictionAngle = 30.0};

// A 600 in pile of width 12 in, 100 increments (nodes every 6 in), in API sand with k = 100 pci;
// with an interface the sand is split into two layers there.
class ApiSandPile : public PyRun {
 public:
  explicit ApiSandPile(int units = kUsCustomary, PointValues top = kSand,
                       PointValues bottom = kSand, double k = 100.0, double interface = 0.0)
      : PyRun(units) {
    add_section(600.0, 12.0);
    if (interface > 0.0) {
      add_layer(kApiSand, 0.0, interface, top, top);
      add_layer(kApiSand, interface, 600.0, bottom, bottom);
      set_k(2, k);
    } else {
      add_layer(kApiSand, 0.0, 600.0, top, bottom);
    }
    set_k(1, k);
    build_grid();
  }
  void set_k(int layer, double k) {
    model().layers[layer].kTop = k;
    model().layers[layer].kBottom = k;
  }
  double modulus(int node) { return grid().soilModulus[node]; }
};

// Hand computation, phi = 30 degrees: C1 = 1.91170, C2 = 2.66667, C3 = 28.7451. At 24 in
// Pus = (C1 x + C2 b) x g' = 67.2891 governs (Pud = C3 b z g' = 298.029) and A = 3 - 0.8 x / b
// = 1.4; at 300 in Pud = 3725.37 governs and A = 0.9. kx = 100 x.
TEST(ApiSandGenerator, SecantModuliAgainstHandComputation) {
  struct Case {
    const char* what;
    int node;
    double deflection;
    double modulus;
  };
  const Case cases[] = {
      {"shallow, near the initial slope", 5, 0.01, 2349.3896846033504},
      {"shallow", 5, 0.1, 930.5765879043876},
      {"shallow, near A pu", 5, -1.0, 94.20474638113568},
      {"deep", 51, 0.1, 23930.49418568163},
      {"deep, near A pu", 51, 1.0, 3352.831488829414},
      {"zero deflection: the initial slope k x", 5, 0.0, 2400.0},
      {"at the ground surface the curve is zero", 1, 0.1, 0.0},
  };
  for (const Case& c : cases) {
    ApiSandPile pile;
    pile.grid().deflection[c.node] = c.deflection;
    generate_py_curves(pile.ctx(), 1);
    EXPECT_NEAR(pile.modulus(c.node), c.modulus, 1e-9 * c.modulus) << c.what;
  }
}

TEST(ApiSandGenerator, CyclicLoadingAndMultipliers) {
  // Cyclic loading: A = 0.9 at every depth.
  ApiSandPile cyclic;
  cyclic.model().options.cyclicLoading = kTrue;
  cyclic.grid().deflection[5] = 0.1;
  generate_api_sand(cyclic.ctx(), 1);
  EXPECT_NEAR(cyclic.modulus(5), 605.1645713164688, 1e-9);

  // Es = pmult p(u) / (ymult u) with u = y / ymult; k x alone at zero deflection.
  ApiSandPile scaled;
  scaled.set_group_factors(600.0, 0.5, 0.5, 2.0, 2.0);
  scaled.grid().deflection[5] = 0.2;
  generate_api_sand(scaled.ctx(), 1);
  EXPECT_NEAR(scaled.modulus(5), 0.5 * 930.5765879043876 * 0.1 / 0.2, 1e-9);
  EXPECT_DOUBLE_EQ(scaled.modulus(6), 100.0 * 30.0);
}

TEST(ApiSandGenerator, SlopeFactorIsCarriedFromNodeToNode) {
  // Slope -20 degrees. Node 5 deflects the same way as the slope: F = 1 + tan 20 tan 60. Node 6
  // has no deflection of its own (its relative deflection of 0.5 in comes from soil movement),
  // so it keeps the F of node 5: Pst = 48.6206 at 30 in, A = 1.0. A factor started afresh (0)
  // would give the flow-around resistance, 372.537, instead.
  ApiSandPile pile;
  pile.model().slopeMinusBatter = -20.0 * kDegree;
  pile.grid().deflection[5] = -1.0;
  pile.grid().deflection[6] = 0.0;
  pile.grid().soilMovement[6] = 0.5;
  generate_api_sand(pile.ctx(), 1);
  EXPECT_NEAR(pile.modulus(6), 97.24116934685227, 1e-9);
}

TEST(ApiSandGenerator, DefaultK) {
  // SI, unit weight 10 kN/m3, phi 30: k = 3.2840464e-5 30^5.694468 at every node; node 5 lies at
  // 24 m.
  ApiSandPile pile(kSi, {.unitWeight = 10.0, .frictionAngle = 30.0},
                   {.unitWeight = 10.0, .frictionAngle = 30.0}, 0.0);
  pile.model().layers[1].kBottom = 5000.0;
  generate_api_sand(pile.ctx(), 1);
  EXPECT_NEAR(pile.modulus(5), 8468.939550279862 * 24.0, 1e-6);
  EXPECT_EQ(pile.model().layers[1].kBottom, 0.0);

  ApiSandPile general(kGeneralUnits, kSand, kSand, 0.0);
  EXPECT_EQ(general.stop_code([&] { generate_api_sand(general.ctx(), 1); }), 213);
  EXPECT_EQ(general.run().messages.errorKey, "RUN00013");
  const std::vector<std::string> message = general.message_lines();
  ASSERT_EQ(message.size(), 13u);
  EXPECT_EQ(message[2], "**** Runtime Error No. 13 ****");
}

TEST(ApiSandGenerator, LayerResistanceSum) {
  // Layer 1 from 0 to 60 in, nodes 1 to 10: the trapezoids of p(3 b / 80) over the nodes (0 at
  // the ground surface), plus the value at 54 in times the 6 in to the layer bottom.
  ApiSandPile pile(kUsCustomary, kSand, kSand, 100.0, 60.0);
  generate_api_sand(pile.ctx(), 1);
  EXPECT_NEAR(pile.run().pile.layering.resistanceSum[1], 6975.452721083537, 1e-8);
}

TEST(ApiSandGenerator, FrictionAngleOutsideTheRangeIsCountedOnly) {
  for (const double angle : {15.0, 50.0}) {
    ApiSandPile pile(kUsCustomary, {.unitWeight = 0.036, .frictionAngle = angle},
                     {.unitWeight = 0.036, .frictionAngle = angle});
    EXPECT_EQ(pile.stop_code([&] { generate_api_sand(pile.ctx(), 1); }), 0);
    EXPECT_EQ(pile.run().messages.warnings.countByCode[303], 101) << angle;
    EXPECT_TRUE(pile.message_lines().empty());
    EXPECT_TRUE(pile.report_lines().empty());
  }
}

TEST(ApiSandGenerator, ZeroFrictionAngleBelowTheFirstNode) {
  const PointValues none{.unitWeight = 0.036, .frictionAngle = 0.0};
  ApiSandPile rising(kUsCustomary, none, kSand);  // phi = 0 at the first node only
  EXPECT_EQ(rising.stop_code([&] { generate_api_sand(rising.ctx(), 1); }), 0);

  ApiSandPile pile(kUsCustomary, kSand, none, 100.0, 60.0);
  EXPECT_EQ(pile.stop_code([&] { generate_api_sand(pile.ctx(), 2); }), 101);
  EXPECT_EQ(pile.run().messages.errorKey, "INP00001");
  const std::vector<std::string> text = {
      "**** Input Data Error No. 1 ****",
      "",
      "An error was detected in the input data when computing a p-y.",
      "curve using the API sand criteria for layer            2.",
      "",
      "Problem:  A zero was input for the friction angle for sand.",
      "",
      "Solution:  Check the friction angle values and revise the ",
      "data to correct this problem.",
      "",
  };
  EXPECT_EQ(pile.message_lines(), text);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_GE(report.size(), text.size());
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 10), text);
}

TEST(ApiSandGenerator, SlopeSteeperThanTheFrictionAngleInTheFirstLayer) {
  ApiSandPile pile;
  pile.model().slopeMinusBatter = 31.0 * kDegree;
  EXPECT_EQ(pile.stop_code([&] { generate_api_sand(pile.ctx(), 1); }), 102);
  EXPECT_EQ(pile.run().messages.errorKey, "INP00002");
  const std::vector<std::string> text = {
      "**** Input Data Error No. 2 ****",
      "",
      "An error was detected in the input data when computing a p-y.",
      "curve using the API criteria for sand for layer            1.",
      "",
      "Problem:  The angle of the ground slope can not be greater ",
      "than the internal friction angle of the sand.",
      "",
      "Solution:  Set the value for slope angle to be less than ",
      "the angle of friction.",
  };
  EXPECT_EQ(pile.message_lines(), text);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_GE(report.size(), text.size());
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 10), text);

  ApiSandPile level;  // the same sand on level ground
  EXPECT_EQ(level.stop_code([&] { generate_api_sand(level.ctx(), 1); }), 0);
}

TEST(ApiSandGenerator, EquivalentDepthBelowSoftClay) {
  // Soft clay (c = 5 psi, 0.02 pci) to 60 in: resistance sum 15682.68. The API sand below
  // (phi 30, average unit weight 0.02 at its top) uses the sand scheme of the layering
  // correction: x_eq = 102.383 in, and Es = k x_eq at zero deflection.
  PyRun pile;
  pile.add_section(600.0, 12.0);
  const PointValues clay{.unitWeight = 0.02, .strength = 5.0, .strainFactor = 0.01};
  pile.add_layer(kSoftClay, 0.0, 60.0, clay, clay);
  pile.add_layer(kApiSand, 60.0, 600.0, kSand, kSand);
  pile.model().layers[2].kTop = pile.model().layers[2].kBottom = 100.0;
  pile.build_grid();
  korva::Run& run = pile.run();
  generate_py_curves(pile.ctx(), 1);
  generate_py_curves(pile.ctx(), 2);
  EXPECT_NEAR(run.pile.layering.equivalentTopDepth[2], 102.38274914206318, 1e-9);
  EXPECT_NEAR(pile.grid().soilModulus[11], 100.0 * 102.38274914206318, 1e-6);
}

std::string line8(const std::string& numbers, int k) {
  return numbers + std::string(50, ' ') + "Line 8(" + (k < 10 ? " " : "") + std::to_string(k) +
         "): y, p, for API sand";
}

TEST(ApiSandGenerator, PrintedStaticCurve) {
  ApiSandPile pile;
  pile.print_at(1, {24.0});
  generate_py_curves(pile.ctx(), 1);
  const std::vector<std::string> expected = {
      "",
      "",
      "p-y Curve Computed Using API Sand Criteria for Static Loading",
      "",
      "Soil Layer Number           =            1",
      "Depth below pile head       =       24.000 in",
      "Depth below ground surface  =       24.000 in",
      "Ground Slope Angle          =        0.000 degrees",
      "Pile Batter                 =        0.000 degrees",
      "Effective Slope             =        0.000 degrees",
      "Equivalent Depth (see note) =       24.000 in",
      "Diameter                    =       12.000 in",
      "Friction Angle phi          =       30.000 deg.",
      "Avg. Eff. Unit Wt.          =      0.03600 lbs/in**3",
      "A                           =      1.40000",
      "k                           =      100.000 lbs/in**3",
      "C1                          =      1.91170",
      "C2                          =      2.66667",
      "C3                          =     28.74513",
      "Pus                         =       67.289 lbs/in",
      "Pud                         =      298.029 lbs/in",
      "Pu                          =       67.289 lbs/in",
      "p-multiplier                =      1.00000",
      "y-multiplier                =      1.00000",
      "",
      "This p-y curve is computed using the equivalent depth.",
      "",
      "        y, in             p, lbs/in",
      "----------------    -----------------",
      // Sixteen equal steps to pi A pu / kx, where p = A pu tanh(pi) = 0.99627 A pu.
      "         0.0000            0.000",
      "         0.0077           18.263",
      "         0.0154           35.203",
      "         0.0231           49.854",
      "         0.0308           61.779",
      "         0.0385           71.014",
      "         0.0462           77.893",
      "         0.0539           82.872",
      "         0.0617           86.400",
      "         0.0694           88.863",
      "         0.0771           90.564",
      "         0.0848           91.731",
      "         0.0925           92.527",
      "         0.1002           93.069",
      "         0.1079           93.436",
      "         0.1156           93.685",
      "         0.1233           93.854",
  };
  EXPECT_EQ(pile.report_lines(), expected);

  const std::vector<std::string> plot = pile.plot_lines();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  2.4000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in API sand, no. p-y points on curve no.   "
                         "         1");
  EXPECT_EQ(plot[1], line8("  0.0000000E+00  0.0000000E+00", 1));
  EXPECT_EQ(plot[2], line8("  7.7071078E-03  1.8262962E+01", 2));
  EXPECT_EQ(plot[17], line8("  1.2331372E-01  9.3853558E+01", 17));
}

TEST(ApiSandGenerator, PrintedCurveWithDefaultKAndCyclicTitle) {
  ApiSandPile pile(kUsCustomary, {.unitWeight = 0.036, .frictionAngle = 41.0},
                   {.unitWeight = 0.036, .frictionAngle = 41.0}, 0.0);
  pile.model().options.cyclicLoading = kTrue;
  pile.print_at(1, {24.0});
  generate_api_sand(pile.ctx(), 1);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_EQ(report.size(), 49u);
  EXPECT_EQ(report[2], "p-y Curve Computed Using API Sand Criteria for Cyclic Loading");
  EXPECT_EQ(report[14], "A                           =      0.90000");
  EXPECT_EQ(report[15], "k                           =      160.547 lbs/in**3");
  EXPECT_EQ(report[46], "");
  EXPECT_EQ(report[47], "The above p-y curve was computed using the internal default value of k.");
  EXPECT_EQ(report[48], "");
}

}  // namespace
}  // namespace korva
