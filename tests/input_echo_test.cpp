// The derive and check pass and the listing of the input at the head of the report: the
// listing's first sections line by line, what the pass derives (contiguous layers, a reset
// tolerance) and every check it makes, each with its input error or warning written where the
// listing shows it; the listing itself leaves the model as the pass left it.
#include "input/input_echo.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/model_checks.hpp"
#include "pile_fixture.hpp"
#include "run/run.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::contains_block;
using testing::EngineRun;
using testing::PileRun;

// A 60 ft pile 24 in wide in one soft clay layer down to 70 ft.
void valid_model(PileRun& p) {
  // The options are set on the model directly; sections, layers and the profile arrays are used
  // from index 1 in every test here.
  AnalysisOptions& o = p.model().options;
  o.analysisKind = kBendingStiffnessThenLateral;
  o.maxIterations = 100;
  o.convergenceTolerance = 1.0e-5;
  o.maxAllowableDeflection = 100.0;
  o.printingIncrement = 1;
  // add_section records length 60 and width 24; the type, length and diameter of section 1 are
  // then set by hand.
  p.add_section(60.0, 24.0);
  p.model().sections[1].sectionType = kDrilledShaft;
  p.model().sections[1].length = 60.0;
  p.model().sections[1].diameter = 24.0;
  // The two property sets belong to the top and the bottom of the layer; its bottom at 70 ft lies
  // below the 60 ft tip, which check 18 needs.
  p.add_layer(kSoftClay, 0.0, 70.0, {.unitWeight = 110.0, .strength = 500.0},
              {.unitWeight = 115.0, .strength = 700.0});
}

// The listing takes the pass's result, so derive_and_check runs first. stop_code gives 0 when both
// finish and 100 plus the error number when one stops the run: 150 for error 50.
int32_t echo_code(PileRun& p) {
  return p.stop_code([&] {
    const ModelCheck check = derive_and_check(p.model());
    write_input_echo(p.run(), check);
  });
}

// Completion is marked by the message file's last line.
TEST(InputEcho, ValidModelPasses) {
  PileRun p;
  valid_model(p);
  EXPECT_EQ(echo_code(p), 0);
  EXPECT_EQ(p.message_lines().back(), "Output of input data completed");
}

// Each case changes one thing in a valid model and must stop the run with its own number, key and
// error text.
TEST(InputEcho, EveryCheckEndsTheRunWithItsError) {
  struct Case {
    const char* name;
    std::function<void(PileRun&)> change;
    int number;
    std::vector<std::string> block;  // lines of the error text
  };
  const std::vector<Case> cases = {
      {"zero width",
       [](PileRun& p) { p.model().pileProfile.width[2] = 0.0; },
       27,
       {"**** Input Data Error No. 27 ****", "",
        "Problem:  Zero values for one of the following values were ",
        "entered for one or more values of pile diameter."}},
      {"one profile point",
       [](PileRun& p) { p.model().pileProfile.numPoints = 1; },
       17,
       {"**** Input Data Error No. 17 ****", "",
        "The number of points to define the pile properties ",
        "is 2 to 40, not the input value of          1"}},
      {"pile below the soil",
       [](PileRun& p) { p.model().layers[1].bottomDepth = 50.0; },
       18,
       {"**** Input Data Error No. 18 ****", "",
        "Problem: The depth at the bottom of the lowermost soil layer is   5.0000E+01",
        "         This depth is higher than the tip of the pile at   6.0000E+01."}},
      {"unit weights start below the ground",
       [](PileRun& p) { p.model().soilProfile.uwDepth[1] = 10.0; },
       19,
       {"**** Input Data Error No. 19 ****", "",
        "The depth of the first point of the data for effective unit",
        "is located at      10.0000 below the top of the pile.",
        "The ground surface is located at       0.0000."}},
      {"unit weights start above the ground",
       [](PileRun& p) {
         // Ground at 5 ft with unit weights starting at 2 ft, above it: error 20; the case before
         // it, unit weights from 10 ft with the ground at 0, is the same mismatch the other way
         // and gives 19.
         p.model().groundSurfaceDepth = 5.0;
         p.model().soilProfile.uwDepth[1] = 2.0;
       },
       20,
       {"**** Input Data Error No. 20 ****", "",
        "Problem:  The first depth of the soil profile is located at       2.0000"}},
      {"p-multipliers start above the ground",
       [](PileRun& p) {
         // The chained assignment puts the ground and the first unit-weight depth both at 5 ft, so
         // checks 19 and 20 pass and only the p-multiplier depth of 2 ft, above the ground, is
         // wrong.
         p.model().groundSurfaceDepth = p.model().soilProfile.uwDepth[1] = 5.0;
         p.model().groupActionFactors.count = 1;
         p.model().groupActionFactors.depth[1] = 2.0;
       },
       21,
       {"**** Input Data Error No. 21 ****", "",
        "Problem:  The depth for the first data for p-multipliers is ",
        "          located at   2.0000E+00 below the top of the pile.          The ground surface "
        "is located at   5.0000E+00."}},
      {"one cycle",
       [](PileRun& p) {
         p.model().options.cyclicLoading = kTrue;
         // One cycle lies below the range of 2 to 5,000; only the heading is checked for this
         // case.
         p.model().options.numCycles = 1.0;
       },
       28,
       {"**** Input Data Error No. 28 ****"}},
      {"too many cycles",
       [](PileRun& p) {
         p.model().options.cyclicLoading = kTrue;
         p.model().options.numCycles = 6000.0;
       },
       28,
       {"**** Input Data Error No. 28 ****", "",
        "Problem:  Cyclic loading type was specified and the number of cycles of loading",
        "are outside the valid range of 2 to 5,000."}},
      {"tip shear not increasing",
       [](PileRun& p) {
         TipShearCurve& t = p.model().tipShear;
         t.count = 3;
         // With count 3, points 1 to 3 are (0, 0), (0.5, 10) and (0.5, 12): the displacement stops
         // increasing at point 3, the point the error names.
         t.displacement = {0.0, 0.0, 0.5, 0.5};
         t.shearForce = {0.0, 0.0, 10.0, 12.0};
       },
       50,
       {"**** Input Data Error No. 50 ****", "",
        "Problem:   The input data for shear resistance at the pile tip appears to be in error at "
        "point            3."}},
      {"printed depth below the tip",
       [](PileRun& p) {
         p.model().options.printPyCurvesCount = 1;
         p.model().pyOutputDepths.count = 2;
         p.model().pyOutputDepths.depth[1] = 5.0;
         // 200 ft is below the 60 ft tip; the report gives it as 2400.00 in (200 × 12) and names
         // it input point 2, the 5 ft depth before it being in range.
         p.model().pyOutputDepths.depth[2] = 200.0;
       },
       30,
       {"**** Input Data Error No. 30 ****", "",
        "Problem:  Printing of a p-y curve was specified below the pile tip.", "",
        "Solution:  Specify printing depths only for depths above the pile tip.", "",
        "Input Point            2 at 2400.00 in was not printed because it is below the pile "
        "tip."}},
      {"printed depth above the ground",
       [](PileRun& p) {
         p.model().groundSurfaceDepth = p.model().soilProfile.uwDepth[1] = 5.0;
         p.model().options.printPyCurvesCount = 1;
         p.model().pyOutputDepths.count = 1;
         // Ground at 5 ft with a printed depth at 2 ft, above it: error 29.
         p.model().pyOutputDepths.depth[1] = 2.0;
       },
       29,
       {"**** Input Data Error No. 29 ****", "",
        "Problem:  A depth above the ground surface was specified for the printing",
        "of a p-y curve."}},
  };
  for (const Case& c : cases) {
    PileRun p;
    valid_model(p);
    c.change(p);
    // The stop code is 100 plus the number, and the key pads the number to five digits.
    EXPECT_EQ(echo_code(p), 100 + c.number) << c.name;
    EXPECT_EQ(p.run().messages.errorKey.view(), fmt::format("INP{:05d}", c.number)) << c.name;
    EXPECT_TRUE(contains_block(p.report_lines(), c.block)) << c.name;
  }
}

TEST(InputEcho, LayersBecomeContiguousAndTheToleranceIsReset) {
  PileRun p(kGeneralUnits);
  valid_model(p);
  // The second layer starts at 75 ft, leaving a gap below the first layer's bottom at 70 ft.
  p.add_layer(kSoftClay, 75.0, 90.0, {.unitWeight = 110.0}, {.unitWeight = 115.0});
  // The first layer's top follows the ground down to 2 ft; the second's top moves up to 70 ft, the
  // bottom of the layer above.
  p.model().groundSurfaceDepth = p.model().soilProfile.uwDepth[1] = 2.0;
  // A zero tolerance is replaced by the pass.
  p.model().options.convergenceTolerance = 0.0;
  ASSERT_EQ(echo_code(p), 0);
  EXPECT_DOUBLE_EQ(p.model().layers[1].topDepth, 2.0);
  EXPECT_DOUBLE_EQ(p.model().layers[2].topDepth, 70.0);
  // In general units the reset value is 2.54E-08 m, the 1.0E-06 in used with US units times
  // 0.0254; the expected doubles are these values as held in single precision.
  EXPECT_DOUBLE_EQ(p.model().options.convergenceTolerance, 2.5400000325248584e-08);
  const auto lines = p.report_lines();
  EXPECT_TRUE(contains_block(lines, {"(Specified convergence tolerance of 0 reset by program to"
                                     " 2.5400E-08 meters)"}));
  EXPECT_TRUE(contains_block(
      lines, {"Distance from top of pile to top of layer              =       70.000 L",
              "Distance from top of pile to bottom of layer           =       90.000 L"}));
  // General units: the unit weights cannot be checked.
  EXPECT_TRUE(contains_block(lines, {"", "**** Warning ****", "",
                                     "Values of effective unit weight cannot be checked because ",
                                     "general units have been selected."}));
}

TEST(InputEcho, UsToleranceResetAndUnitWeightBounds) {
  PileRun p;
  valid_model(p);
  // A negative tolerance is reset as zero is, here to 1.0E-06 in under US units.
  p.model().options.convergenceTolerance = -1.0;
  p.model().soilProfile.unitWeight[1] = 20.0;  // the bounds are inclusive
  ASSERT_EQ(echo_code(p), 0);
  EXPECT_DOUBLE_EQ(p.model().options.convergenceTolerance, 9.999999974752427e-07);
  const auto lines = p.report_lines();
  EXPECT_TRUE(contains_block(lines, {"(Specified convergence tolerance of 0 reset by program to"
                                     " 1.0000E-06 inches)"}));
  EXPECT_TRUE(
      contains_block(lines, {"", "**** Warning - Possible Input Data Error ****", "",
                             "Values entered for effective unit weights of soil were outside",
                             "the limits of 0.011574 pci (20 pcf) or 0.0810019 pci (140 pcf)",
                             "This data may be erroneous.  Please check your data.", ""}));
}

TEST(InputEcho, DeepLiquefiedSandWarns) {
  // A liquefied-sand layer ending at 25 ft draws warning 354 once and one ending at 19 ft not at
  // all; the soft clay layer added below carries the soil on down to 70 ft.
  for (const auto& [bottom, warnings] : {std::pair{25.0, 1}, std::pair{19.0, 0}}) {
    PileRun p;
    valid_model(p);
    p.model().layers[1].typeIndex = kLiquefiedSand;
    p.model().layers[1].bottomDepth = bottom;
    p.add_layer(kSoftClay, bottom, 70.0, {.unitWeight = 110.0}, {.unitWeight = 115.0});
    ASSERT_EQ(echo_code(p), 0);
    // countByCode counts the warnings issued for each code.
    EXPECT_EQ(p.run().messages.warnings.countByCode[354], warnings) << bottom;
    EXPECT_EQ(contains_block(p.report_lines(),
                             {"Warning : The depth of this layer is deeper than the recommended "
                              "depth limit ",
                              "for using the p-y criteria for liquefied sand."}),
              warnings == 1);
  }
}

// The pass alone, on a model without a run: what it derives, where each finding belongs, and
// that it stops at the first error as the run does (nothing after it is derived).
TEST(ModelChecks, FindingsInTheOrderOfTheListing) {
  // The pass runs on a heap copy of the model with no run attached; its findings come back in the
  // order the listing prints them: layer, unit weights, tip shear.
  PileRun p;
  valid_model(p);
  auto model = std::make_unique<AnalysisModel>(p.model());
  model->layers[1].typeIndex = kLiquefiedSand;  // 70 ft deep: warning 354
  model->soilProfile.unitWeight[2] = 150.0;     // above 140 pcf
  model->options.printPyCurvesCount = 1;
  model->pyOutputDepths.count = 2;
  model->pyOutputDepths.depth[1] = 10.0;
  model->pyOutputDepths.depth[2] = 20.0;
  model->tipShear.count = 2;
  model->tipShear.displacement[1] = 0.1;  // the first point must be at (0, 0)
  const ModelCheck check = derive_and_check(*model);
  ASSERT_EQ(check.findings.size(), 3U);
  EXPECT_EQ(check.findings[0].place, EchoPlace::kLayer);
  EXPECT_EQ(check.findings[0].layer, 1);
  // A warning finding gives its code as a negative number; the unit-weight finding carries error
  // 0, so it does not stop the run.
  EXPECT_EQ(check.findings[0].warningCode, -354);
  EXPECT_EQ(check.findings[1].place, EchoPlace::kUnitWeights);
  EXPECT_EQ(check.findings[1].error, 0);
  EXPECT_EQ(check.findings[2].place, EchoPlace::kTipShear);
  // Error 50 is the last finding: the pass stops there.
  EXPECT_EQ(check.findings[2].error, 50);
  // The printed depths come after the tip shear: left as read.
  EXPECT_TRUE(check.printedDepthsRequested);
  EXPECT_EQ(model->pyOutputDepths.count, 2);
  EXPECT_EQ(model->options.printPyCurvesCount, 1);
}

// Layer 2 leaves a gap from 70 to 75 ft and the ground sits at 2 ft; none of this is an error, so
// the findings are empty while the derived values change.
TEST(ModelChecks, DerivedValuesAndWhatTheInputGave) {
  PileRun p;
  valid_model(p);
  p.add_layer(kSoftClay, 75.0, 90.0, {.unitWeight = 110.0}, {.unitWeight = 115.0});
  auto model = std::make_unique<AnalysisModel>(p.model());
  model->groundSurfaceDepth = 2.0;
  model->soilProfile.uwDepth[1] = 2.0;
  model->options.convergenceTolerance = -0.5;
  model->options.printPyCurvesCount = 1;
  model->pyOutputDepths.count = 0;
  const ModelCheck check = derive_and_check(*model);
  EXPECT_TRUE(check.findings.empty());
  EXPECT_DOUBLE_EQ(model->layers[1].topDepth, 2.0);
  EXPECT_DOUBLE_EQ(model->layers[2].topDepth, 70.0);
  EXPECT_TRUE(check.toleranceReset);
  // The check keeps the tolerance the input gave, -0.5, beside the reset value now in the model.
  EXPECT_DOUBLE_EQ(check.specifiedTolerance, -0.5);
  EXPECT_DOUBLE_EQ(model->options.convergenceTolerance, 9.999999974752427e-07);
  // Asked for, but no depth given: the request is dropped, the listing still shows it asked.
  EXPECT_TRUE(check.printedDepthsRequested);
  EXPECT_EQ(model->options.printPyCurvesCount, 0);
}

// The listing reads the model and changes none of its bytes.
TEST(InputEcho, ListingLeavesTheModelAsThePassLeftIt) {
  // The pass runs first; the copy taken after it is the state the listing must leave byte for
  // byte.
  PileRun p;
  valid_model(p);
  p.model().options.convergenceTolerance = 0.0;
  p.model().options.printPyCurvesCount = 1;
  p.model().pyOutputDepths.count = 1;
  p.model().pyOutputDepths.depth[1] = 12.0;
  p.model().layers[1].typeIndex = kLiquefiedSand;
  const ModelCheck check = derive_and_check(p.model());
  const auto before = std::make_unique<AnalysisModel>(p.model());
  ASSERT_EQ(p.stop_code([&] { write_input_echo(p.run(), check); }), 0);
  // memcmp compares every byte of the model with the snapshot.
  EXPECT_EQ(std::memcmp(before.get(), &p.model(), sizeof(AnalysisModel)), 0);
  // The liquefied layer's warning 354 is counted once the listing has run.
  EXPECT_EQ(p.run().messages.warnings.countByCode[354], 1);
}

// An error ends the listing where its text stands: nothing of the listing follows it.
TEST(InputEcho, ListingStopsAtTheFirstError) {
  // With a single tip-shear point at a displacement of 0.5, the curve does not start at (0, 0):
  // error 50, stop code 150.
  PileRun p;
  valid_model(p);
  p.model().options.printPyCurvesCount = 1;
  p.model().pyOutputDepths.count = 1;
  p.model().pyOutputDepths.depth[1] = 12.0;
  p.model().tipShear.count = 1;
  p.model().tipShear.displacement[1] = 0.5;
  ASSERT_EQ(echo_code(p), 150);
  const std::string report = p.run().files.report.text();
  // The options show the request as the input made it, though the error comes before its depths.
  EXPECT_NE(report.find("- p-y curves computed and output for user-specified depths"),
            std::string::npos);
  // The tip-shear heading appears, the printed-depths section that would follow it does not, and
  // the message file never records completion.
  EXPECT_NE(report.find("Shear Resistance Curve at Pile Tip"), std::string::npos);
  EXPECT_EQ(report.find("Specified Depths for Output of p-y Curves"), std::string::npos);
  EXPECT_EQ(p.run().files.message.text().find("Output of input data completed"), std::string::npos);
}

// The report of a whole run: banner and files (checked elsewhere), then the listing.
TEST(InputEcho, FirstSectionsOfTheReport) {
  // TITLE is followed by five lines, two of them empty, all copied into the report as given; the
  // input then names every option, one section of type 11, one layer and one load.
  const std::string input =
      "KORVAP6\nTITLE\nEcho test pile\nsecond line\n\n\nfifth line\nOPTIONS\nUnits USCS\n"
      "UseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
      "ComputeEIOnly NO\nLoading STATIC     0\nMaxIter 100\nMaxDefl 100.0\nTolerance 0.00001\n"
      "Increments 100\nPrintSummaryOnly NO\nPrintInc 2\nPrintPYCurves NO\n"
      "ComputeInteraction NO\nSECTIONS\n1\n1\n11\n60.0\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n"
      "36.91\n36.91\n2549.4\n2549.4\nSOIL LAYERS\n1\n1, 0.0, 70.0\n110.0, 500.0, 0.01\n"
      "115.0, 700.0, 0.01\nLOADING\n1\n1, 1, 15000.0, 0.0, 0.0, 1\n0\nEND\n";
  EngineRun engine;
  const auto out = engine.analyse(input);
  ASSERT_EQ(out.status, 0) << out.report;
  const auto lines = out.reportLines();
  // 80 dashes frame each section heading, which is centred by its leading spaces.
  const std::string dashes(80, '-');
  // The values come from the input: Increments 100, MaxIter 100, Tolerance 0.00001 shown as
  // 1.0000E-05, MaxDefl 100.0, PrintInc 2, and the section's 60.0 ft length as the total pile
  // length.
  const std::vector<std::string> expected = {
      "",
      dashes,
      std::string(32, ' ') + "Problem Title",
      dashes,
      "",
      "Echo test pile",
      "second line",
      "",
      "",
      "fifth line",
      "",
      "",
      dashes,
      std::string(31, ' ') + "Program Options",
      dashes,
      "",
      "Engineering units are US Customary Units: pounds, inches, feet",
      "",
      "Basic Program Options:",
      "",
      "This analysis computes pile response to lateral loading and will compute nonlinear ",
      "moment-curvature and nominal moment capacity for selected section types.",
      "",
      "Computation Options:",
      "- Only internally-generated p-y curves used in analysis",
      "- Analysis does not use p-y multipliers (individual pile or shaft action only)",
      "- Analysis assumes no shear resistance at pile tip",
      "- Analysis for fixed-length pile or shaft only",
      "- No computation of foundation stiffness matrix elements",
      "- Output pile response for full length of pile",
      "- Analysis assumes no soil movements acting on pile",
      "- No p-y curves to be computed and output for user-specified depths",
      "",
      "Solution Control Parameters:",
      "- Number of pile increments                            =          100",
      "- Maximum number of iterations allowed                 =          100",
      "- Deflection tolerance for convergence                 =   1.0000E-05 in",
      "- Maximum allowable deflection                         =     100.0000 in",
      "",
      "Pile Response Output Options:",
      "- Values of pile-head deflection, bending moment, shear force, and ",
      "  soil reaction are printed for full length of pile.",
      "- Printing Increment (nodal spacing of output points)  =            2",
      "",
      "",
      dashes,
      std::string(20, ' ') + "Pile Structural Properties and Geometry",
      dashes,
      "",
      "Total Number of Sections                               =          1",
      "",
      "Total Pile Length                                      =      60.00 ft",
      "",
      "Depth of ground surface below top of pile              =       0.00 ft",
      "",
      "Slope angle of ground surface                          =       0.00 deg.",
      "",
  };
  // The listing follows the date line of the header (line 24).
  ASSERT_GE(lines.size(), 24 + expected.size());
  // The 24 lines before the listing are the banner and the file names; the slice starts right
  // after them and must match the expected lines exactly.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 24,
                                     lines.begin() + 24 + static_cast<long>(expected.size())),
            expected);
  // The loading heading may stand anywhere in the report, followed by the count of one load and
  // the table's column heads.
  EXPECT_TRUE(contains_block(
      lines, {std::string(80, '-'),
              std::string(15, ' ') + "Pile-head Loading and Pile-head Fixity Conditions",
              std::string(80, '-'), "", "Number of loads specified =            1", "",
              "Load    Load         Condition               Condition            Axial Thrust  ",
              " No.    Type             1                       2                 Force, lbs",
              "-----   ----   --------------------   -----------------------   ----------------"}));
}

}  // namespace
}  // namespace korva
