// The soft clay generator on a small pile built in C++: secant moduli against hand computation,
// multipliers, soil movement, ground slope, the layer resistance sum, strength warnings, default
// strain factors, input error 12, the not-a-number guard, and the printed curve in the report and
// the plot file.
#include "pycurves/soft_clay_generator.hpp"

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

// b = 12 in, c = 5 psi, unit weight 0.02 pci, epsilon50 = 0.01: y50 = 0.3 in, Xr = 131.387 in.
constexpr double kWidth = 12.0;
constexpr double kY50 = 2.5 * 0.01 * kWidth;
// Np = 3 + 0.02 z / 5 + 0.5 z / 12 grows by this per inch of depth.
constexpr double kNpSlope = 0.02 / 5.0 + 0.5 / 12.0;
constexpr double kShallowPu = (3.0 + kNpSlope * 60.0) * 5.0 * kWidth;  // z = 60: Np 5.74
constexpr double kDeepPu = 9.0 * 5.0 * kWidth;                         // z = 300: Np 16.7, capped
const PointValues kClay{.unitWeight = 0.02, .strength = 5.0, .strainFactor = 0.01};

// Tangent of the static curve at 0.00001 y50.
double limiting_modulus(double pu, double y50 = kY50) {
  return pu * 0.01077217236161232 / (2.9999999242136255e-05 * y50);
}

// A 600 in pile of width 12 in 100 increments (nodes every 6 in) in soft clay layers.
class ClayPile : public PyRun {
 public:
  explicit ClayPile(int units = kUsCustomary, PointValues top = kClay, PointValues bottom = kClay,
                    double interface = 0.0, double groundDepth = 0.0)
      : PyRun(units) {
    add_section(600.0, kWidth);
    if (interface > 0.0) {
      add_layer(kSoftClay, groundDepth, interface, top, top);
      add_layer(kSoftClay, interface, 600.0, bottom, bottom);
    } else {
      add_layer(kSoftClay, groundDepth, 600.0, top, bottom);
    }
    build_grid();
  }
  double modulus(int node) { return grid().soilModulus[node]; }
};

TEST(SoftClayGenerator, SecantModuliAgainstHandComputation) {
  struct Case {
    const char* what;
    int node;
    double deflection;
    double modulus;
  };
  const Case cases[] = {
      {"shallow, u = y50: p = pu / 2", 11, kY50, 0.5 * kShallowPu / kY50},
      {"deep, beyond 8 y50: p = pu = 9 c b", 51, 10.0 * kY50, kDeepPu / (10.0 * kY50)},
      {"deep, deflected the other way", 51, -10.0 * kY50, kDeepPu / (10.0 * kY50)},
      {"zero deflection: limiting modulus", 11, 0.0, limiting_modulus(kShallowPu)},
  };
  for (const Case& c : cases) {
    ClayPile pile;
    pile.grid().deflection[c.node] = c.deflection;
    generate_soft_clay(pile.ctx(), 1);
    EXPECT_NEAR(pile.modulus(c.node), c.modulus, 1e-9 * c.modulus) << c.what;
    EXPECT_NEAR(pile.grid().soilReaction[c.node], -c.modulus * c.deflection, 1e-9 * c.modulus)
        << c.what;
    EXPECT_EQ(pile.grid().movementLoad[c.node], 0.0) << c.what;
  }
}

TEST(SoftClayGenerator, MultipliersScaleTheCurveButNotTheLimitingModulus) {
  ClayPile pile;
  pile.set_group_factors(600.0, 0.5, 0.5, 2.0, 2.0);
  pile.grid().deflection[11] = 2.0 * kY50;  // u = y / ymult = y50
  pile.grid().deflection[12] = 0.0;
  generate_soft_clay(pile.ctx(), 1);
  // Es = pmult p / (ymult u) with p = pu / 2.
  EXPECT_NEAR(pile.modulus(11), 0.5 * (0.5 * kShallowPu) / (2.0 * kY50), 1e-9);
  const double pu12 = (3.0 + kNpSlope * 66.0) * 5.0 * kWidth;
  EXPECT_NEAR(pile.modulus(12), limiting_modulus(pu12), 1e-9 * limiting_modulus(pu12));
}

TEST(SoftClayGenerator, SoilMovementLoadsThePile) {
  ClayPile pile;
  pile.grid().soilMovement[11] = 0.1;
  pile.grid().deflection[11] = kY50 + 0.1;  // relative deflection y50
  generate_soft_clay(pile.ctx(), 1);
  const double es = 0.5 * kShallowPu / kY50;
  EXPECT_NEAR(pile.modulus(11), es, 1e-9 * es);
  EXPECT_NEAR(pile.grid().movementLoad[11], es * 0.1, 1e-9 * es);
  EXPECT_NEAR(pile.grid().soilReaction[11], -es * kY50, 1e-9 * es);
}

TEST(SoftClayGenerator, GroundSlopeChangesTheWedgeBySenseOfDeflection) {
  const double tan10 = std::tan(10.0 * std::numbers::pi / 180.0);
  for (const double sense : {1.0, -1.0}) {
    ClayPile pile;
    pile.model().slopeMinusBatter = 10.0 * std::numbers::pi / 180.0;
    pile.grid().deflection[11] = sense * kY50;
    generate_soft_clay(pile.ctx(), 1);
    // Same sense as the slope: Np / (1 + tan 10); opposite: Np / (1 - tan 10).
    const double factor = sense > 0 ? 1.0 / (1.0 + tan10) : 1.0 / (1.0 - tan10);
    const double es = 0.5 * kShallowPu * factor / kY50;
    EXPECT_NEAR(pile.modulus(11), es, 1e-6 * es) << "sense " << sense;
  }
}

// Static resistance of the clay from the head to x: the integral of (3 + kNpSlope x) c b.
double resistance_to(double x) {
  return 5.0 * kWidth * (3.0 * x + kNpSlope * x * x / 2.0);
}

TEST(SoftClayGenerator, LayerResistanceSum) {
  // Layer 1 from 0 to 60 in holds nodes 1 to 10 (0 to 54 in); pu is linear there, so the
  // trapezoids are exact: the integral to 54 in, plus pu(54) times the increment at the last node.
  ClayPile pile(kUsCustomary, kClay, kClay, 60.0);
  korva::Run& run = pile.run();
  run.pile.layering.resistanceSum[1] = 1.0e6;  // a previous pass: cleared at the first node
  generate_soft_clay(pile.ctx(), 1);
  const double pu54 = (3.0 + kNpSlope * 54.0) * 5.0 * kWidth;
  EXPECT_NEAR(run.pile.layering.resistanceSum[1], resistance_to(54.0) + pu54 * 6.0, 1e-8);
  EXPECT_NE(run.pile.layering.marker[1], kNoCurveMarker);
  EXPECT_EQ(run.pile.layering.marker[2], kNoCurveMarker);
}

TEST(SoftClayGenerator, LayerResistanceSumWithGroundAboveThePileHead) {
  // Ground 24 in above the head: the sum is (3 b c + pu) / 2 times the layer's thickness, with the
  // pu of the last node (54 in below the head, 78 in below the ground).
  ClayPile pile(kUsCustomary, kClay, kClay, 60.0, -24.0);
  korva::Run& run = pile.run();
  generate_soft_clay(pile.ctx(), 1);
  const double pu = (3.0 + kNpSlope * 78.0) * 5.0 * kWidth;
  EXPECT_NEAR(run.pile.layering.resistanceSum[1], (3.0 * kWidth * 5.0 + pu) * 0.5 * 84.0, 1e-8);
}

TEST(SoftClayGenerator, StrengthWarningsOffTheInterfaceOnly) {
  struct Case {
    int units;
    double strength;
    int code;
    int count;
  };
  // Layer 2 holds nodes 11 to 101; node 11 lies on the interface with layer 1.
  const Case cases[] = {
      {kUsCustomary, 9.0, 3041, 90}, {kUsCustomary, 8.6, 3041, 0},     {kSi, 60.0, 3042, 90},
      {kSi, 59.8, 3042, 0},          {kGeneralUnits, 1000.0, 3041, 0},
  };
  for (const Case& c : cases) {
    PointValues strong = kClay;
    strong.strength = c.strength;
    ClayPile pile(c.units, strong, strong, 60.0);
    generate_soft_clay(pile.ctx(), 2);
    EXPECT_EQ(pile.run().messages.warnings.countByCode[static_cast<size_t>(c.code)], c.count)
        << c.units << " " << c.strength;
    // Only counted here: the warning summary prints the text.
    EXPECT_TRUE(pile.report_lines().empty());
  }
}

TEST(SoftClayGenerator, DefaultStrainFactorFromTheStrength) {
  struct Case {
    int units;
    double strength;
    const char* line;
  };
  const Case cases[] = {
      {kUsCustomary, 2.0, "Epsilon50 parameter         =      0.02000"},
      {kUsCustomary, 5.0, "Epsilon50 parameter         =      0.01000"},
      {kUsCustomary, 20.0, "Epsilon50 parameter         =      0.00500"},
      {kUsCustomary, 30.0, "Epsilon50 parameter         =      0.00400"},
      {kSi, 20.0, "Epsilon50 parameter         =      0.02000"},
      {kSi, 30.0, "Epsilon50 parameter         =      0.01000"},
      {kSi, 100.0, "Epsilon50 parameter         =      0.00500"},
      {kSi, 200.0, "Epsilon50 parameter         =      0.00400"},
  };
  for (const Case& c : cases) {
    PointValues clay = kClay;
    clay.strength = c.strength;
    clay.strainFactor = 0.0;
    ClayPile pile(c.units, clay, clay);
    pile.print_at(1, {60.0});
    generate_soft_clay(pile.ctx(), 1);
    const std::vector<std::string> report = pile.report_lines();
    ASSERT_GT(report.size(), 14u);
    EXPECT_EQ(report[14], c.line) << c.units << " " << c.strength;
  }
}

TEST(SoftClayGenerator, GeneralUnitsNeedTheStrainFactor) {
  PointValues clay = kClay;
  clay.strainFactor = 0.0;
  ClayPile missing(kGeneralUnits, clay, clay);
  EXPECT_EQ(missing.stop_code([&] { generate_soft_clay(missing.ctx(), 1); }), 99);
  EXPECT_EQ(missing.run().messages.errorNumber, 99);

  ClayPile given(kGeneralUnits);
  EXPECT_EQ(given.stop_code([&] { generate_soft_clay(given.ctx(), 1); }), 0);
}

TEST(SoftClayGenerator, ZeroCohesionIsAnErrorBelowTheLayersFirstNode) {
  PointValues weak = kClay;
  weak.strength = 0.0;
  ClayPile rising(kUsCustomary, weak, kClay);  // c = 0 at the first node only
  EXPECT_EQ(rising.stop_code([&] { generate_soft_clay(rising.ctx(), 1); }), 0);
  EXPECT_EQ(rising.modulus(1), 0.0);

  ClayPile none(kUsCustomary, weak, weak);
  EXPECT_EQ(none.stop_code([&] { generate_soft_clay(none.ctx(), 1); }), 112);
  EXPECT_EQ(none.run().messages.errorKey, "INP00012");
  const std::vector<std::string> text = {
      "**** Input Data Error No. 12 ****",
      "",
      "An error was detected that is related to an incompatibility between the input ",
      "data defining soil layering and soil shear strength values when computing a ",
      "p-y curve using the Matlock soft clay criteria.",
      "",
      "Problem:  A negative or zero value of cohesion was input for a soft clay soil.",
      "",
      "Solution:  Please compare the depth values for soil layering and soil shear ",
      "strength values and revise the input data.",
      "",
  };
  const std::string place =
      "Layer no. =            1, Node no. =            2, Top node in layer =            1, "
      "Elevation =      6.000, c(x) =      0.000";
  std::vector<std::string> message = text;
  message.push_back(place);
  EXPECT_EQ(none.message_lines(), message);
  std::vector<std::string> report = text;
  report.push_back(place + ", Pile length =    600.000");
  report.push_back(", ITOP =            1, IBOT =          101");
  const std::vector<std::string> written = none.report_lines();
  ASSERT_GE(written.size(), report.size());
  EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 13), report);
}

TEST(SoftClayGenerator, ModulusThatIsNotANumberStopsTheRun) {
  ClayPile pile;
  pile.set_group_factors(600.0, 1.0, 1.0, 0.0, 0.0);  // a y-multiplier of 0
  pile.set_deflections(1.0);
  EXPECT_EQ(pile.stop_code([&] { generate_soft_clay(pile.ctx(), 1); }), 99);
  EXPECT_EQ(pile.report_lines(),
            (std::vector<std::string>{
                "The computed value of soil modulus is not-a-number for node            1"}));
}

std::string line8(const std::string& numbers, int k) {
  return numbers + std::string(50, ' ') + "Line 8(" + (k < 10 ? " " : "") + std::to_string(k) +
         "): y, p, for soft clay";
}

TEST(SoftClayGenerator, PrintedStaticCurve) {
  ClayPile pile;
  pile.set_deflections(0.5);
  pile.print_at(1, {60.0});
  generate_py_curves(pile.ctx(), 1);
  EXPECT_EQ(pile.modulus(11), 0.0);  // print mode leaves the solver's values alone
  const std::vector<std::string> expected = {
      "",
      "",
      "p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions",
      "",
      "Soil Layer Number           =            1",
      "Depth below pile head       =       60.000 in",
      "Depth below ground surface  =       60.000 in",
      "Ground Slope Angle          =        0.000 degrees",
      "Pile Batter                 =        0.000 degrees",
      "Effective Slope             =        0.000 degrees",
      "Equivalent Depth            =       60.000 in",
      "Pile Diameter               =       12.000 in",
      "Cohesion, c                 =        5.000 lbs/in**2",
      "Avg Eff Unit Weight         =      0.02000 lbs/in**3",
      "Epsilon50 parameter         =      0.01000",
      "J                           =        0.500",
      "Transition Depth Xr         =      131.387 in",
      "pu_s                        =      344.400 lbs/in",
      "pu_d                        =      540.000 lbs/in",
      "Y50                         =      0.30000 in",
      "p-multiplier                =      1.00000",
      "y-multiplier                =      1.00000",
      "",
      "     y, in              p, lbs/in",
      "----------------    -----------------",
      // p = 0.5 pu (u / y50)^(1/3) with pu = 344.4; p(y50) = pu / 2; pu from 8 y50 on. Zero is
      // written in fixed form with four decimals.
      "         0.0000           0.0000",
      "        0.00240         34.44000",
      "        0.07500        108.47920",
      "        0.15000        136.67523",
      "        0.22500        156.45408",
      "        0.30000        172.20000",
      "        0.37500        185.49683",
      "        0.45000        197.11979",
      "        0.52500        207.51325",
      "        0.60000        216.95841",
      "        0.67500        225.64584",
      "        0.75000        233.71136",
      "        0.82500        241.25559",
      "        0.90000        248.35538",
      "        2.40000        344.40001",
      "        2.46000        344.40000",
      "        2.52000        344.40000",
  };
  EXPECT_EQ(pile.report_lines(), expected);

  const std::vector<std::string> plot = pile.plot_lines();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  6.0000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no.       "
                         "     1");
  EXPECT_EQ(plot[1], line8("  0.0000000E+00  0.0000000E+00", 1));
  EXPECT_EQ(plot[2], line8("  2.4000001E-03  3.4439999E+01", 2));
  EXPECT_EQ(plot[6], line8("  3.0000000E-01  1.7220000E+02", 6));
  EXPECT_EQ(plot[15], line8("  2.4000000E+00  3.4440001E+02", 15));
  EXPECT_EQ(plot[17], line8("  2.5199999E+00  3.4440000E+02", 17));
}

TEST(SoftClayGenerator, PrintedCyclicCurveBelowXr) {
  ClayPile pile;
  korva::Run& run = pile.run();
  run.model.options.cyclicLoading = kTrue;
  run.model.options.numCycles = 100.0;
  pile.set_group_factors(600.0, 0.5, 0.5, 2.0, 2.0);
  pile.print_at(1, {180.0});  // Np 11.22: pu = 540; x_eq = 180 is beyond Xr = 131.387
  generate_soft_clay(pile.ctx(), 1);
  const std::vector<std::string> report = pile.report_lines();
  ASSERT_EQ(report.size(), 44u);
  EXPECT_EQ(report[2],
            "p-y Curve Computed Using the Soft Clay Criteria for Cyclic Loading Conditions");
  EXPECT_EQ(report[20], "p-multiplier                =      0.50000");
  EXPECT_EQ(report[21], "y-multiplier                =      2.00000");
  EXPECT_EQ(report[22], "Number of cycles of loading =         100.");
  EXPECT_EQ(report[23], "Xr                          =      131.387 in");
  // Beyond 3 y50 the curve stays at 0.72112 pu = 389.40737, times the p-multiplier.
  EXPECT_EQ(report[41], "        4.80000        194.70369");
  EXPECT_EQ(report[43], "        5.04000        194.70369");
}

TEST(SoftClayGenerator, SmallDeflectionNote) {
  PyRun pile;
  write_small_deflection_note(pile.run().files.report, 123456.0, "lbs/in**2",
                              ") when computing the p-y curve for soft clay.");
  EXPECT_EQ(pile.report_lines(),
            (std::vector<std::string>{
                "",
                "**** Warning ****",
                "",
                "The pile deflection is less than 0.00001*Y50.",
                "Korva used the limiting value of soil modulus (=   1.2346E+05 lbs/in**2",
                ") when computing the p-y curve for soft clay.",
            }));
}

}  // namespace
}  // namespace korva
