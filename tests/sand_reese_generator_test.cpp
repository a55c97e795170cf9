// The Reese sand generator on a small pile built in C++: secant moduli against hand computation
// (shallow wedge and flow-around resistance, the branches of the curve, cyclic rows), ground
// slope, default k, the layer resistance sum, the equivalent depth below a clay layer, the checks
// and errors with their texts, the not-a-number guards, and the printed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
constexpr double kWidth = 12.0;
// Sand of 62.2 pcf (0.036 pci) and 30 degrees: the wedge governs down to about 164 in.
const PointValues kSand{.unitWeight = 0.036, .frictionAngle = 30.0};
const PointValues kClay{.unitWeight = 0.02, .strength = 5.0, .strainFactor = 0.01};

// A 600 in pile of width 12 in, 100 increments (nodes every 6 in), in one sand layer with
// k = 100 pci, or in sand below an upper layer of another criterion.
class SandPile : public PyRun {
 public:
  explicit SandPile(int units = kUsCustomary, PointValues sand = kSand, double k = 100.0,
                    double top = 0.0)
      : PyRun(units) {
    add_section(600.0, kWidth);
    add_layer(kSandReese, top, 600.0, sand, sand);
    set_k(1, k, k);
    build_grid();
  }
  // An upper layer of another criterion, sand below.
  struct Below {
    int type;
    PointValues values;
    double interface;
    double top = 0.0;
  };
  explicit SandPile(const Below& upper) : PyRun(kUsCustomary) {
    add_section(600.0, kWidth);
    add_layer(upper.type, upper.top, upper.interface, upper.values, upper.values);
    add_layer(kSandReese, upper.interface, 600.0, kSand, kSand);
    set_k(2, 100.0, 100.0);
    build_grid();
  }
  void set_k(int layer, double top, double bottom) {
    model().layers[layer].kTop = top;
    model().layers[layer].kBottom = bottom;
  }
  double modulus(int node) { return grid().soilModulus[node]; }
  int warnings(int code) { return run().messages.warnings.countByCode[static_cast<size_t>(code)]; }
};

// Hand computation (x = z): at 24 in Pst = 67.2891 governs (Psd = 298.029), A = 1.48, B = 1.05:
// pu = 99.5879, pm = 70.6536, m = 115.737, n = 3.05233, C = 119.710, yk = 0.0115738; at 300 in
// Psd = 3725.37 governs (Pst = 6539.52), A = 0.88, B = 0.5: pu = 3278.32, pm = 1862.68,
// m = 5662.56, n = 1.64474, C = 4955.79. ym = 0.2 in, yu = 0.45 in.
TEST(ReeseSandGenerator, SecantModuliAgainstHandComputation) {
  struct Case {
    const char* what;
    int node;
    double deflection;
    double modulus;
  };
  const Case cases[] = {
      {"shallow, beyond yu: pu = A Pst", 5, 0.9, 110.65319604638162},
      {"shallow, straight line: pm + m (y - ym)", 5, 0.3, 274.09095723380744},
      {"shallow, parabola: C y^(1/n)", 5, -0.1, 563.0032410889692},
      {"deep, beyond yu: pu = A Psd", 51, 1.0, 3278.324320134167},
      {"deep, straight line", 51, 0.3, 8096.4676391192315},
      {"deep, parabola", 51, 0.05, 16036.765128018182},
      {"zero deflection: the initial slope k x", 5, 0.0, 2400.0},
  };
  for (const Case& c : cases) {
    SandPile pile;
    pile.grid().deflection[c.node] = c.deflection;
    generate_sand(pile.ctx(), 1);
    EXPECT_NEAR(pile.modulus(c.node), c.modulus, 1e-9 * c.modulus) << c.what;
    EXPECT_NEAR(pile.grid().soilReaction[c.node], -c.modulus * c.deflection, 1e-9 * c.modulus)
        << c.what;
  }
}

TEST(ReeseSandGenerator, CyclicLoadingUsesTheCyclicRows) {
  // At 24 in A = 1.03 and B = 0.82: pu = 69.3078, and at 0.3 in the straight line gives 60.8294.
  // At 30 in (x/b = 2.5) A = 0.98: pu = 94.5692, reached beyond yu.
  SandPile pile;
  pile.model().options.cyclicLoading = kTrue;
  pile.model().options.numCycles = 100.0;
  pile.grid().deflection[5] = 0.3;
  pile.grid().deflection[6] = 0.9;
  generate_py_curves(pile.ctx(), 1);
  EXPECT_NEAR(pile.modulus(5), 202.7645051876939, 1e-9);
  EXPECT_NEAR(pile.modulus(6), 105.07693678785263, 1e-9);
}

TEST(ReeseSandGenerator, MultipliersScaleTheCurveButNotTheInitialSlope) {
  SandPile pile;
  pile.set_group_factors(600.0, 0.5, 0.5, 2.0, 2.0);
  pile.grid().deflection[5] = 0.6;  // u = 0.3
  pile.grid().deflection[6] = 0.0;
  generate_sand(pile.ctx(), 1);
  EXPECT_NEAR(pile.modulus(5), 0.5 * 82.22728717014223 / 0.6, 1e-9);
  EXPECT_DOUBLE_EQ(pile.modulus(6), 100.0 * 30.0);
}

TEST(ReeseSandGenerator, GroundSlopeBySenseOfDeflection) {
  // Slope 20 degrees at 24 in: the active coefficient of the slope, 0.414205, and the wedge
  // factor F = 1 + tan 20 tan 60 (deflection with the slope) or 1 - tan 20 tan 60 (against it).
  // With the slope Pst = 34.0737, so pu = 1.48 Pst = 50.4291; against it Pst = 421.797 exceeds
  // Psd = 298.029, so pu = 1.48 Psd = 441.084. At 1 in both are beyond yu.
  struct Case {
    double deflection;
    double pu;
  };
  for (const Case& c : {Case{1.0, 50.42914907900635}, Case{-1.0, 441.0836357998697}}) {
    SandPile pile;
    pile.model().slopeMinusBatter = 20.0 * kDegree;
    pile.set_deflections(c.deflection);
    generate_sand(pile.ctx(), 1);
    EXPECT_NEAR(pile.modulus(5), c.pu, 1e-9 * c.pu) << c.deflection;
  }
}

TEST(ReeseSandGenerator, DefaultKFromTheFrictionAngle) {
  struct Case {
    int units;
    double unitWeight;
    double frictionAngle;
    double k;
  };
  const Case cases[] = {
      {kUsCustomary, 0.036, 35.0, 75.05335405086237},  // 1.2098290e-7 35^5.694468
      {kUsCustomary, 0.036, 41.0, 160.54745483398438},
      {kSi, 13.0, 30.0, 12432.779839131503},  // 4.1417488e-6 30^6.416118
      {kSi, 10.0, 30.0, 8468.939550279862},   // 3.2840464e-5 30^5.694468
  };
  for (const Case& c : cases) {
    SandPile pile(c.units,
                  PointValues{.unitWeight = c.unitWeight, .frictionAngle = c.frictionAngle}, 0.0);
    pile.model().layers[1].kBottom = 50.0;
    generate_sand(pile.ctx(), 1);
    // At zero deflection Es is k x; node 5 lies at 24 length units.
    EXPECT_NEAR(pile.modulus(5), c.k * 24.0, 1e-9 * c.k) << c.units << " " << c.frictionAngle;
    // The layer asks for the default from now on.
    EXPECT_EQ(pile.model().layers[1].kTop, 0.0);
    EXPECT_EQ(pile.model().layers[1].kBottom, 0.0);
  }
}

TEST(ReeseSandGenerator, GeneralUnitsHaveNoDefaultK) {
  SandPile pile(kGeneralUnits, kSand, 0.0, 0.0);
  EXPECT_EQ(pile.stop_code([&] { generate_sand(pile.ctx(), 1); }), 213);
  EXPECT_EQ(pile.run().messages.errorKey, "RUN00013");
  const std::vector<std::string> text = {
      "",
      "",
      "**** Runtime Error No. 13 ****",
      "",
      "Problem:  General units have been selected for use in computations in      ",
      "combination with default values of k for a layer classified as API sand    ",
      "criteria. This combination of data cannot be used because Korva cannot     ",
      "compute default values of subgrade modulus in general units.               ",
      "",
      "Solution:  You must select either US customary for SI units for the        ",
      "units of computation to use a default value for subgrade subgrade modulus  ",
      "for the API sand criteria or enter an appropriate proper value by entering ",
      "a non-zero for k.",
  };
  EXPECT_EQ(pile.message_lines(), text);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_GE(report.size(), text.size());
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 13), text);
}

TEST(ReeseSandGenerator, ZeroFrictionAngleIsInputError8) {
  SandPile pile(kUsCustomary, {.unitWeight = 0.036, .frictionAngle = 0.0});
  EXPECT_EQ(pile.stop_code([&] { generate_sand(pile.ctx(), 1); }), 108);
  EXPECT_EQ(pile.run().messages.errorKey, "INP00008");
  EXPECT_EQ(pile.message_lines(),
            (std::vector<std::string>{
                "**** Input Data Error No. 8 ****",
                "",
                "An error was detected in the input data for friction angle.",
                "Problem:  Zero was input for the friction angle for a sand when computing ",
                "          a p-y curve using the Reese et al. criteria.",
                "",
                "Solution: Check values of soil strength values and revise the input data.",
            }));
}

TEST(ReeseSandGenerator, UnreasonableFrictionAngleWarnsAndGoesOn) {
  const std::vector<std::string> text = {
      "",
      "**** Warning ****",
      "",
      "An unreasonable value for friction angle was input for a Reese sand layer. ",
      "The input value is either smaller than 20 degrees or higher than 48 degrees.",
      "The input data should be checked for correctness.",
      "",
      "The input value for friction angle was used in computations.",
  };
  for (const double angle : {15.0, 49.0}) {
    SandPile pile(kUsCustomary, {.unitWeight = 0.036, .frictionAngle = angle});
    EXPECT_EQ(pile.stop_code([&] { generate_sand(pile.ctx(), 1); }), 0);
    EXPECT_EQ(pile.warnings(302), 101) << angle;  // once per node
    const std::vector<std::string> message = pile.message_lines();
    ASSERT_EQ(message.size(), 101 * text.size());
    EXPECT_EQ(std::vector<std::string>(message.begin(), message.begin() + 8), text);
  }
  for (const double angle : {20.0, 48.0}) {
    SandPile pile(kUsCustomary, {.unitWeight = 0.036, .frictionAngle = angle});
    generate_sand(pile.ctx(), 1);
    EXPECT_EQ(pile.warnings(302), 0) << angle;
  }
}

TEST(ReeseSandGenerator, SlopeSteeperThanTheFrictionAngleInTheFirstLayer) {
  SandPile pile;
  pile.model().slopeMinusBatter = -32.0 * kDegree;
  EXPECT_EQ(pile.stop_code([&] { generate_sand(pile.ctx(), 1); }), 109);
  EXPECT_EQ(pile.run().messages.errorKey, "INP00009");
  const std::vector<std::string> text = {
      "**** Input Data Error No. 9 ****",
      "",
      "An error was found in the input data when computing a p-y curve using ",
      "the Reese sand criteria for layer            1.",
      "",
      "Problem:  The angle of the ground slope can not be greater than the ",
      "internal friction angle of the sand.",
      "",
      "Solution:  Set the value for slope angle to be less than the angle of friction.",
  };
  EXPECT_EQ(pile.message_lines(), text);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_GE(report.size(), text.size());
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 9), text);
}

TEST(ReeseSandGenerator, SteepSlopeBelowTheFirstLayerEndsAtTheModulusCheck) {
  // Below layer 1 the slope is not checked: the active coefficient of the slope is not a number
  // and so is the modulus.
  SandPile pile(SandPile::Below{kSandReese, kSand, 60.0});
  pile.model().slopeMinusBatter = 32.0 * kDegree;
  pile.set_deflections(0.5);
  EXPECT_EQ(pile.stop_code([&] { generate_sand(pile.ctx(), 2); }), 99);
  EXPECT_EQ(pile.report_lines(),
            (std::vector<std::string>{
                "The value of soil modulus computed in Reese Sand is not-a-number for node "
                "          11"}));
}

TEST(ReeseSandGenerator, ModulusThatIsNotANumber) {
  SandPile scaled;
  scaled.set_group_factors(600.0, 1.0, 1.0, 0.0, 0.0);  // a y-multiplier of 0
  scaled.set_deflections(1.0);
  EXPECT_EQ(scaled.stop_code([&] { generate_sand(scaled.ctx(), 1); }), 99);
  EXPECT_EQ(scaled.report_lines(),
            (std::vector<std::string>{
                "The value of soil modulus computed in Reese Sand is not-a-number for node "
                "           1"}));

  // At zero deflection the modulus is the initial slope k x; one that is not a number ends the
  // run with 229 and names no node.
  SandPile broken;
  broken.set_k(1, std::numeric_limits<double>::quiet_NaN(), 100.0);
  EXPECT_EQ(broken.stop_code([&] { generate_sand(broken.ctx(), 1); }), 229);
  EXPECT_EQ(
      broken.report_lines(),
      (std::vector<std::string>{"The computed value of soil modulus is not-a-number for node "}));
}

TEST(ReeseSandGenerator, LayerResistanceSum) {
  // Layer 1 from 0 to 60 in holds nodes 1 to 10 (0 to 54 in): the trapezoids of pu over the
  // nodes, plus pu(54) times the 6 in from the last node to the layer bottom.
  SandPile pile(SandPile::Below{kSandReese, kSand, 60.0});
  korva::Run& run = pile.run();
  pile.set_k(1, 100.0, 100.0);
  run.pile.layering.resistanceSum[1] = 1.0e6;  // a previous pass: cleared at the first node
  generate_sand(pile.ctx(), 1);
  EXPECT_NEAR(run.pile.layering.resistanceSum[1], 7294.289863309196, 1e-8);
  EXPECT_NE(run.pile.layering.marker[1], kNoCurveMarker);

  // Ground 24 in above the head: 0.5 pu (bottom - top) with pu of the last node (z = 78 in).
  SandPile above(SandPile::Below{kSandReese, kSand, 60.0, -24.0});
  above.set_k(1, 100.0, 100.0);
  generate_sand(above.ctx(), 1);
  EXPECT_NEAR(above.run().pile.layering.resistanceSum[1], 18796.569015738, 1e-8);
}

TEST(ReeseSandGenerator, EquivalentDepthBelowSoftClay) {
  // Soft clay (c = 5 psi, 0.02 pci, b = 12 in) to 60 in: its resistance sum is 15682.68. The sand
  // below (average unit weight 0.02 at its top, phi 30) reaches that resistance, integrated in
  // 500 trapezoids of A Pst, at 102.383 in: its top lies at that equivalent depth.
  SandPile pile(SandPile::Below{kSoftClay, kClay, 60.0});
  korva::Run& run = pile.run();
  generate_py_curves(pile.ctx(), 1);
  EXPECT_NEAR(run.pile.layering.resistanceSum[1], 15682.68, 1e-8);
  generate_py_curves(pile.ctx(), 2);
  EXPECT_NEAR(run.pile.layering.equivalentTopDepth[2], 102.38274914206318, 1e-9);
  // At zero deflection Es = k x_eq, at the layer top and 6 in below it.
  EXPECT_NEAR(pile.modulus(11), 100.0 * 102.38274914206318, 1e-6);
  EXPECT_NEAR(pile.modulus(12), 100.0 * 108.38274914206318, 1e-6);
  // Below rock the true depth is used and no equivalent depth is computed.
  SandPile belowRock(SandPile::Below{kSoftClay, kClay, 60.0});
  belowRock.run().pile.layering.rockAboveCount = 1;
  generate_py_curves(belowRock.ctx(), 2);
  EXPECT_EQ(belowRock.run().pile.layering.equivalentTopDepth[2], 0.0);
  EXPECT_NEAR(belowRock.modulus(11), 100.0 * 60.0, 1e-9);
}

std::string line8(const std::string& numbers, int k) {
  return numbers + std::string(50, ' ') + "Line 8(" + (k < 10 ? " " : "") + std::to_string(k) +
         "): y, p, for sand";
}

TEST(ReeseSandGenerator, PrintedStaticCurve) {
  SandPile pile;
  pile.print_at(1, {24.0});
  generate_py_curves(pile.ctx(), 1);
  EXPECT_EQ(pile.modulus(5), 0.0);  // print mode leaves the solver's values alone
  const std::vector<std::string> expected = {
      "",
      "",
      "p-y Curve in Sand Computed Using Reese Criteria for Static Loading Conditions",
      "",
      "Soil Layer Number                                      =            1",
      "Depth below pile head                                  =       24.000 in",
      "Depth below ground surface                             =       24.000 in",
      "Ground Slope Angle                                     =        0.000 degrees",
      "Pile Batter                                            =        0.000 degrees",
      "Effective Slope                                        =        0.000 degrees",
      "Equivalent Depth (see note)                            =       24.000 in",
      "Pile Diameter, b                                       =       12.000 in",
      "Angle of Friction                                      =       30.000 degrees",
      "Avg. Eff. Unit Weight                                  =      0.03600 lbs/in**3",
      "kpy                                                    =      100.000 lbs/in**3",
      "K active                                               =        0.333",
      "K passive                                              =        3.000",
      "K0                                                     =        0.400",
      "Pst                                                    =       67.289 lbs/in",
      "Psd                                                    =      298.029 lbs/in",
      "Ps = Pst (shallow controls)                            =       67.289 lbs/in",
      "A (static)                                             =       1.4800",
      "B (static)                                             =       1.0500",
      "C = pm/(ym^(1/n))                                      =     119.7099",
      "n = pm/(m ym)                                          =       3.0523",
      "m = (pu-pm)/(yu-ym)                                    =     115.7373",
      "yk = [c/(kx)]^(n/(n-1))                                =       0.0116 in",
      "pk                                                     =       27.777 lbs/in",
      "ym = b/60                                              =       0.2000 in",
      "pm = B ps                                              =       70.654 lbs/in",
      "yu = 3b/80                                             =       0.4500 in",
      "pu = A Ps                                              =       99.588 lbs/in",
      "Es,lim                                                 =     2400.000 lbs/in/in",
      "p-multiplier                                           =      1.00000",
      "y-multiplier                                           =      1.00000",
      "",
      "This p-y curve is computed using the equivalent depth.",
      "",
      "         y, in           p, lbs/in",
      "----------------    -----------------",
      // The initial line up to yk (the first two points), the parabola to ym in eleven steps,
      // the straight line to yu (13 b / 480 = 0.325 in between) and pu beyond.
      "         0.0000           0.0000   *",
      "        0.01157         27.77717   *",
      "        0.02870         37.40416",
      "        0.04583         43.60204",
      "        0.06296         48.38235",
      "        0.08009         52.35108",
      "        0.09722         55.78308",
      "        0.11435         58.82912",
      "        0.13148         61.58190",
      "        0.14861         64.10296",
      "        0.16574         66.43548",
      "        0.18287         68.61104",
      "        0.20000         70.65356",
      "        0.32500         85.12072",
      "        0.45000         99.58788",
      "        0.46125         99.58788",
      "        0.47250         99.58788",
      "",
      "* p value(s) computed using p = k * Eff x * y ",
      "",
  };
  EXPECT_EQ(pile.report_lines(), expected);

  const std::vector<std::string> plot = pile.plot_lines();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  2.4000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in sand, no. p-y points on curve no.       "
                         "     1");
  EXPECT_EQ(plot[1], line8("  0.0000000E+00  0.0000000E+00", 1));
  EXPECT_EQ(plot[2], line8("  1.1573823E-02  2.7777174E+01", 2));
  EXPECT_EQ(plot[13], line8("  2.0000000E-01  7.0653561E+01", 13));
  EXPECT_EQ(plot[14], line8("  3.2500000E-01  8.5120719E+01", 14));
  EXPECT_EQ(plot[17], line8("  4.7250000E-01  9.9587876E+01", 17));
}

TEST(ReeseSandGenerator, PrintedCurveNotesDefaultKAndRockAbove) {
  SandPile pile(kUsCustomary, {.unitWeight = 0.036, .frictionAngle = 35.0}, 0.0);
  pile.run().pile.layering.rockAboveCount = 1;
  pile.print_at(1, {300.0});
  generate_sand(pile.ctx(), 1);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_EQ(report.size(), 64u);
  EXPECT_EQ(report[14],
            "kpy                                                    =       75.053 "
            "lbs/in**3");
  EXPECT_EQ(report[36], "This layer is below one or more layers of rock.  In this case, the ");
  EXPECT_EQ(report[37], "layering correction is not used and the true depth below the ground ");
  EXPECT_EQ(report[38], "surface is used when computing the p-y curve.  ");
  EXPECT_EQ(report[39], "");
  EXPECT_EQ(report[60], "* p value(s) computed using p = k * Eff x * y ");
  EXPECT_EQ(report[61], "");
  EXPECT_EQ(report[62], "The above p-y curve was computed using internal default values of k.");
  EXPECT_EQ(report[63], "");
}

}  // namespace
}  // namespace korva
