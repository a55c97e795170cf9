// LRFD runs: factored loads and their batter transformation, the sorted distinct thrusts, the
// listing of the LRFD loads, the combinations analysed as load cases, the performance table
// with warning 400, and the factored thrusts checked against the section's axial capacities.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lrfd/factored_loads.hpp"
#include "run/run.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::contains_block;
using testing::EngineRun;

// Converts degrees to radians. The batter angle in the model is set in radians, and the expected
// shear and axial values are rebuilt with the same factor.
constexpr double kDegree = 3.141592653589793 / 180.0;

// Builds the OPTIONS block with LRFD switched on and only the summary printed. The text passed as
// eiOnly is placed straight after ComputeEIOnly, so it must be a value the reader accepts, such as
// the default "NO".
std::string options(const std::string& eiOnly = "NO") {
  return "OPTIONS\nUnits USCS\nUseLRFD YES\nComputeKmatrix NO\nUseTipShear NO\n"
         "UseSoilMovement NO\nUsePYModifiers NO\nComputeEIOnly " +
         eiOnly +
         "\nLoading STATIC     0\nMaxIter 200\nMaxDefl 50.0\nTolerance 0.00001\n"
         "Increments 100\nPrintSummaryOnly YES\nPrintInc 10\nPrintPYCurves NO\n"
         "ComputeInteraction NO\n";
}

// Elastic-plastic pipe pile (plastic moment 2e6 in-lb), 60 ft, in one layer without p-y curves
// (the initial soil modulus 50000 psi stays).
constexpr const char* kPlasticPile =
    "SECTIONS\n1\n1\n12\n60.0\n3\n29000000.0\n2000000.0\n2000000.0\n24.0\n24.0\n0.5\n0.5\n"
    "36.91\n36.91\n2549.4\n2549.4\nSOIL LAYERS\n1\n17, 0.0, 70.0\n";

// Dead (P 10000), live (H 10000, P 2000) and wind (H 5000 and 20 lb/in on the upper 10 ft).
constexpr const char* kGroups =
    "LRFD LOADS\n3\n1, 1, 0.0, 0.0, 10000.0, 0\n2, 2, 10000.0, 0.0, 2000.0, 0\n"
    "3, 5, 5000.0, 0.0, 0.0, 2\n1, 0.0, 20.0\n2, 10.0, 20.0\n";

// Builds one row of the LRFD factor table followed by the combination name on its own line. The
// row holds the number, then thirteen factors (slot 1 dead, slot 2 live, slot 5 wind, all others
// zero), then phi and a fixed 0.9. std::to_string prints six decimals, so a phi of 0.05 appears as
// "0.050000". AllPassingEndsWithoutWarning relies on that exact text when it replaces the value.
std::string combination(int number, double dl, double ll, double w, double phi,
                        const std::string& name) {
  std::string row = std::to_string(number) + ", " + std::to_string(dl) + ", " + std::to_string(ll) +
                    ", 0.0, 0.0, " + std::to_string(w);
  // Adds the eight zero factors for slots 6 to 13. Without them the row would have too few fields
  // before phi. The factor table in the listing test prints these slots as "--".
  for (int k = 6; k <= 13; ++k) row += ", 0.0";
  return row + ", " + std::to_string(phi) + ", 0.9\n" + name + "\n";
}

// Combination 2 asks too much of the section (phi = 0.05); 3 has no dead load; 4 repeats the
// factored thrust of 2.
std::string lrfd_file() {
  // Sets batter and slope to zero, so shear equals horizontal force and axial equals vertical
  // force. Factored vertical loads: combination 1 gives 1.25*10000 + 1.75*2000 = 16000,
  // combination 2 gives 10000 + 2000 = 12000, combination 3 gives 2000, and combination 4 gives
  // 1.2*10000 = 12000. Factored horizontal loads are 17500, 10000, 15000 and 2500.
  return "KORVAP6\nTITLE\nLRFD pile\n\n\n\n\n" + options() + kPlasticPile +
         "PILE BATTER AND SLOPE\n0.0\n0.0\n" + kGroups + "LRFD FACTORS AND CASES\n4\n" +
         combination(1, 1.25, 1.75, 0.0, 0.9, "Strength I") +
         combination(2, 1.0, 1.0, 0.0, 0.05, "Low resistance") +
         combination(3, 0.0, 1.0, 1.0, 0.9, "No dead load") +
         combination(4, 1.2, 0.0, 0.5, 0.9, "Same thrust as 2") + "END\n";
}

// Fills the model directly instead of parsing an input text. Two dead loads with factor 1 add up
// to H 100, P 1000 and M 10. The batter angle then rotates H and P into shear and axial force,
// while the factored H, P and M stay the same.
TEST(FactoredLoads, BatterTransformationByHand) {
  auto run = std::make_unique<korva::Run>();
  AnalysisModel& model = run->model;
  model.numLrfdLoads = 2;
  model.lrfdLoads[1] = {.loadType = 1, .horizontalForce = 40.0, .moment = 7.0, .axialForce = 600.0};
  model.lrfdLoads[2] = {.loadType = 1, .horizontalForce = 60.0, .moment = 3.0, .axialForce = 400.0};
  model.numLrfdCombinations = 1;
  model.lrfdCombinations[1].loadFactor[1] = 1.0;
  // At 0 degrees the rotation is the identity: shear is 100 and axial is 1000. The loop calls
  // compute_factored_loads again on the same Run, so each pass overwrites factored[1].
  for (const double degrees : {0.0, 10.0}) {
    model.pileBatterAngle = degrees * kDegree;
    compute_factored_loads(model, run->lrfd);
    const FactoredHeadLoads& f = run->lrfd.factored[1];
    EXPECT_DOUBLE_EQ(f.horizontal, 100.0);
    EXPECT_DOUBLE_EQ(f.vertical, 1000.0);
    EXPECT_DOUBLE_EQ(f.moment, 10.0);
    const double b = degrees * kDegree;
    EXPECT_NEAR(f.shear, 100.0 * std::cos(b) + 1000.0 * std::sin(b), 1e-9) << degrees;
    EXPECT_NEAR(f.axial, -100.0 * std::sin(b) + 1000.0 * std::cos(b), 1e-9) << degrees;
    // Both loads have load type 1, and that type has a nonzero factor, so the combination counts
    // two loads.
    EXPECT_EQ(run->lrfd.groupCount[1], 2);
  }
  // These values come from the last pass of the loop, at 10 degrees. Shear is 100 cos 10° + 1000
  // sin 10° = 98.4808 + 173.6482 = 272.1290. Axial is -17.3648 + 984.8078 = 967.4430.
  EXPECT_NEAR(run->lrfd.factored[1].shear, 272.1290, 1e-4);
  EXPECT_NEAR(run->lrfd.factored[1].axial, 967.4430, 1e-4);
}

// Checks the report's echo of the input. The status is not checked here, because combination 2
// fails later in the same run.
TEST(FactoredLoads, ListingOfGroupsFactorsAndThrusts) {
  EngineRun engine;
  const auto out = engine.analyse(lrfd_file());
  const auto lines = out.reportLines();
  const std::string zero24 = std::string(20, ' ') + "0.00";
  EXPECT_TRUE(contains_block(
      lines, {std::string(79, '-'), "                  Unfactored Loading Groups for LRFD Analysis",
              std::string(79, '-'), "", "Number of Loading Groups =            3", "",
              "      Load                    Load                Horiz. Force               Moment "
              "               Axial Force           Number of ",
              "      Group                   Type                     lbs                  "
              "inch-lbs                   lbs             Distrib. Lds. ",
              "-----------------      ------------------      ------------------      "
              "------------------      ------------------      -------------",
              "        1               Dead Load   (DL)" + zero24 + zero24 +
                  "                10000.00             0",
              "        2               Live Load   (LL)                10000.00" + zero24 +
                  "                 2000.00             0",
              "        3               Wind Load    (W)                 5000.00" + zero24 + zero24 +
                  "             2"}));
  // The two distributed-load points of the wind group are echoed in feet and lb/inch, in the order
  // they were given.
  EXPECT_TRUE(contains_block(
      lines, {"Number of Distributed Loading Points Input for Load Group            3 = "
              "           2",
              "", "Point           Depth          Distributed Load",
              "                  ft               lb/inch   ",
              "-----     ----------------     ----------------",
              "   1                 0.00                20.00",
              "   2                10.00                20.00"}));
  // Factor table: zero factors print as "--".
  const std::string none = "    -- ";
  // Combination 3 has only live and wind factors. So its row shows 1.00 in slots 2 and 5, "--" in
  // the other eleven slots, then both resistance factors.
  EXPECT_TRUE(contains_block(
      lines, {"  3 " + none + "   1.00" + none + none + "   1.00" + none + none + none + none +
              none + none + none + none + "   0.90   0.90   No dead load"}));
  // A combination without dead load starts its "Factored Load = " line with " +".
  EXPECT_TRUE(
      contains_block(lines, {"Factored Load =  + 1.00*LL + 1.00*W ",
                             "Factored Horizontal Force =                 15000.00 lbs",
                             "Factored Vertical Force   =                  2000.00 lbs",
                             "Factored Moment           =                     0.00 in-lbs"}));
  // When a combination has a dead load, the formula begins with its term and no leading "+".
  EXPECT_TRUE(contains_block(lines, {"Factored Load =  1.25*DL + 1.75*LL"}));
  // Combinations 2 and 4 share the thrust 12000: three distinct values.
  EXPECT_TRUE(contains_block(
      lines, {"Number of Unique Axial Thrust Values =            3", "",
              "Number   Factored Axial Thrust", "------   ---------------------",
              "   1        2000.000", "   2       12000.000", "   3       16000.000"}));
  // Row of the factored-load table for combination 2: horizontal 10000, moment 0, vertical 12000,
  // then the name.
  EXPECT_TRUE(contains_block(
      lines, {"        2" + std::string(18, ' ') + "10000.00" + std::string(15, ' ') + "0.00" +
              std::string(11, ' ') + "12000.00   Low resistance"}));
  // The distinct factored thrusts are sorted in ascending order and stored in kips, so the largest
  // thrust, 16000 lb, is the third entry as 16.0.
  EXPECT_EQ(engine.run().model.eiThrusts.count, 3);
  EXPECT_DOUBLE_EQ(engine.run().model.eiThrusts.thrust[3], 16.0);  // kips
}

// A status of -400 means the run finished with warning 400 as its result, not with an error.
TEST(LrfdRun, CombinationsAreAnalysedAndJudged) {
  EngineRun engine;
  const auto out = engine.analyse(lrfd_file());
  // Only combination 2 fails; the warning is the only one of the last case.
  EXPECT_EQ(out.status, -400) << out.report;
  const auto lines = out.reportLines();
  // Combination 1 without distributed load: a free head on a constant soil modulus.
  const double k = 50000.0;
  // Lambda for a beam on a constant foundation modulus of 50000 psi. Combination 1 has no wind
  // factor, so it carries no distributed load and the closed form applies.
  const double lambda = std::pow(k / (4.0 * 29.0e6 * 2549.4), 0.25);
  const LoadCaseSummary& c1 = engine.run().lateralResults.cases[1];
  // condition1 holds the factored head shear, 1.75*10000 = 17500. axialLoad holds the factored
  // thrust, 16000.
  EXPECT_DOUBLE_EQ(c1.condition1, 17500.0);
  EXPECT_DOUBLE_EQ(c1.axialLoad, 16000.0);
  // Uses the free-head deflection 2 V lambda / k, checked to within 1%.
  EXPECT_NEAR(c1.headDeflection, 2.0 * 17500.0 * lambda / k, 0.01 * c1.headDeflection);
  // The wind combination carries its factored distributed load: 5000 + 20 lb/in over 120 in.
  const LoadCaseSummary& c3 = engine.run().lateralResults.cases[3];
  // The concentrated wind load alone gives 5000. A maximum shear above 6000 shows that the 20
  // lb/in over the top 120 in (2400 lb) was applied.
  EXPECT_GT(std::fabs(c3.maxShear), 5000.0 + 1000.0);
  // Checks the sums table of the wind distributed load literally, including its depth column in
  // feet.
  EXPECT_TRUE(contains_block(lines, {"Sums of Distributed Lateral Load Per Unit Length due to "
                                     "Wind Loads",
                                     "", "   Depth     Distributed Load", "    ft            lb/in",
                                     "----------   ----------------", "      0.00        10.00",
                                     "      0.60        20.00"}));
  // Counts Pass and FAIL rows by their marker text. Every FAIL row found must belong to
  // combination 2 with phi 0.05.
  int pass = 0, fail = 0;
  for (const auto& line : lines) {
    if (line.find("    Pass     ") != std::string::npos) ++pass;
    if (line.find("  > FAIL <   ") != std::string::npos) {
      ++fail;
      // The row starts with the combination number, then the section number, then phi printed with
      // five decimals.
      EXPECT_TRUE(line.starts_with("  2       1      0.05000         100000.")) << line;
      EXPECT_TRUE(line.ends_with("Low resistance")) << line;
    }
  }
  // Three passes and one fail cover all four combinations.
  EXPECT_EQ(pass, 3);
  EXPECT_EQ(fail, 1);
  EXPECT_TRUE(contains_block(lines, {"", "           1 LRFD load combinations have failed."}));
  EXPECT_NE(out.plot.find("Line 11: Num. points on Ytop vs. Length curve for LRFD load case "
                          "           4"),
            std::string::npos);
}

// With phi raised to 0.9, combination 2 no longer fails. The run then ends with status 0 and the
// all-passed sentence.
TEST(LrfdRun, AllPassingEndsWithoutWarning) {
  std::string text = lrfd_file();
  // The search text depends on std::to_string writing 0.05 as "0.050000".
  const std::string low = "0.050000, 0.9\nLow resistance";
  text.replace(text.find(low), low.size(), "0.900000, 0.9\nLow resistance");
  EngineRun engine;
  const auto out = engine.analyse(text);
  EXPECT_EQ(out.status, 0) << out.report;
  EXPECT_TRUE(contains_block(
      out.reportLines(), {"", "All LRFD load combinations have passed for all pile sections."}));
}

// A drilled shaft 36 in across with 12 #9 bars: about 4100 kips in compression and 720 kips in
// tension.
std::string shaft_file(double deadLoadThrust) {
  // Builds a drilled shaft with one dead-load group. Combination 1 uses factor 1.0 and combination
  // 2 uses 1.25, both with phi 0.75. The factored thrust of case 2 is therefore 1.25 times the
  // given thrust.
  return "KORVAP6\nTITLE\nLRFD shaft\n\n\n\n\n" + options() +
         "SECTIONS\n1\n1\n1\n60.0\n36.0\n4000.0\n0.75\nUse default concrete tensile strength\n"
         "Use internal stress-strain curve for concrete\nRebar Arrangement Not Same As Section "
         "Above\nRebar in circle\n60000.0\n29000000.0\n12\n1\n1.128\n1.0\n3.0\n0.0\n"
         "SOIL LAYERS\n1\n1, 0.0, 80.0\n55.0, 400.0, 0.02\n58.0, 600.0, 0.01\n"
         "LRFD LOADS\n1\n1, 1, 1000.0, 0.0, " +
         std::to_string(deadLoadThrust) + ", 0\nLRFD FACTORS AND CASES\n2\n" +
         combination(1, 1.0, 0.0, 0.0, 0.75, "Service") +
         combination(2, 1.25, 0.0, 0.0, 0.75, "Strength") + "END\n";
}

// For 3.6e6 lb, case 2 carries 4500 kips, above the roughly 4100 kips compressive capacity, while
// case 1 at 3600 kips stays below it. For -6e5 lb, case 2 carries -750 kips, beyond the -720 kips
// tensile capacity, while case 1 at -600 kips does not.
TEST(LrfdRun, FactoredThrustBeyondAxialCapacity) {
  struct Case {
    double thrust;
    int32_t status;
    std::vector<std::string> block;
  };
  const Case cases[] = {
      {3.6e6,
       226,
       {"**** Runtime Error No. 26 ****", "",
        "PROBLEM:  The axial thrust load for LRFD load case no. 2 exceeds the axial structural "
        "capacity in compression.",
        "          Factored axial thrust load     =        4500.000 kips"}},
      {-6.0e5,
       227,
       {"**** Runtime Error No. 27 ****", "",
        "PROBLEM:  The axial thrust load for LRFD load case no. 2 exceeds the axial structural "
        "capacity in tension.",
        "          Factored axial thrust load     =        -750.000 kips"}},
  };
  for (const Case& c : cases) {
    EngineRun engine;
    const auto out = engine.analyse(shaft_file(c.thrust));
    // The expected status is 200 plus the runtime error number, here 226 or 227.
    EXPECT_EQ(out.status, c.status);
    EXPECT_TRUE(contains_block(out.reportLines(), c.block)) << out.report;
    // The error stops the run before any lateral results are written to the report.
    EXPECT_EQ(out.report.find("Computed Values of Pile Loading"), std::string::npos);
  }
}

}  // namespace
}  // namespace korva
