// Input that the file format can express but the model cannot hold ends the run with an input
// error of its own number before anything is stored past a capacity.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "input/section_rows.hpp"
#include "input_reader_fixture.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::OptionChoices;
using testing::options_section;

// The four concrete lines that follow a section's dimensions in the shaft, circle and strands
// bodies.
const std::string kConcrete =
    "4000\n0.75\nUse default concrete tensile strength\n"
    "Use internal stress-strain curve for concrete\n";

// n sections of seven lines each, each opening with its own number; the count line states n, so 21
// gives a count of 21 followed by 21 entries.
std::string pipe_sections(int n) {
  std::string text = fmt::format("SECTIONS\n{}\n", n);
  for (int i = 1; i <= n; ++i) text += fmt::format("{}\n4\n5\n24\n0.5\n36000\n29E6\n", i);
  return text;
}

// One section, number 1, of type 1 (the third number, as SectionType15 shows), then its two
// dimensions and afterDiameter.
std::string shaft(const std::string& afterDiameter) {
  return "SECTIONS\n1\n1\n1\n60\n36\n" + afterDiameter;
}

// Bars on a circle: positions and perBundle, then db, a fixed 1.0, cover and 0. The bar count is
// positions × perBundle, so circle(101, 3) gives 303, three past 300. Zero positions, a bundle of
// four, zero cover, or db 2.0 with cover 17.0 each fail placement instead.
std::string circle(int positions, int perBundle, double db = 1.0, double cover = 3.0) {
  return kConcrete +
         fmt::format(
             "Rebar Arrangement Not Same As Section Above\nRebar in circle\n60000\n29E6\n"
             "{}\n{}\n{}\n1.0\n{}\n0\n",
             positions, perBundle, db, cover);
}

// One type-5 section with autopositioned strands; strand type, size code and count follow the
// concrete lines. A count of 301 is over the limit, a count of 0 cannot be placed, and type 2 with
// size 5 is not in the table.
std::string strands(int type, int size, int count) {
  return fmt::format(
      "SECTIONS\n1\n1\n5\n40\n18\n{}Autoposition strands\n{}\n{}\n{}\n31000\n0.2\n"
      "2\n0\n",
      kConcrete, type, size, count);
}

// fmt::runtime is needed because format is only known at run time; "{0}" lets a row use k twice.
std::string rows(int n, const std::string& format) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += fmt::format(fmt::runtime(format), k);
  return text;
}

// Layer k is of soil type 1 from k to k.5 with two rows of three properties, so the layers follow
// one another and 41 gives 41 well-formed layers.
std::string clay_layers(int n) {
  return fmt::format("SOIL LAYERS\n{}\n", n) +
         rows(n, "1, {0}, {0}.5\n60, 500, 0.02\n60, 500, 0.02\n");
}

// n load rows, then the count of distributed points and that many rows. A negative count writes
// only its line: the loop in rows never runs for n below 1.
std::string loads(int n, int distributed = 0) {
  return fmt::format("LOADING\n{}\n", n) + rows(n, "{}, 1, 1000, 0, 0, 1\n") +
         fmt::format("{}\n", distributed) + rows(distributed, "{0}, {0}, 1\n");
}

// options defaults to none set, so options_section writes the default options section.
struct CapacityCase {
  const char* name;
  std::string body;  // everything after OPTIONS
  int error;
  std::string problem;  // the problem line of the error text
  OptionChoices options = {};
};

class CapacityErrors : public ::testing::TestWithParam<CapacityCase> {};

// The status is 100 plus the case's error, and the same four lines (blank, heading, blank,
// problem) must appear in both the report and the message file; the key pads the number to five
// digits, so error 7 would read INP00007.
TEST_P(CapacityErrors, EndTheRunWithTheirNumberAndKey) {
  const CapacityCase& c = GetParam();
  testing::EngineRun engine;
  // The body goes between the options section built from c.options and END.
  const auto out = engine.analyse("KORVAP6\n" + options_section(c.options) + c.body + "END\n");
  EXPECT_EQ(out.status, 100 + c.error);
  const std::string heading = fmt::format("**** Input Data Error No. {} ****", c.error);
  const std::vector<std::string> block = {"", heading, "", c.problem};
  EXPECT_TRUE(testing::contains_block(out.reportLines(), block)) << out.report;
  EXPECT_TRUE(testing::contains_block(out.messageLines(), block)) << out.message;
  EXPECT_TRUE(out.report.find(fmt::format(
                  "Korva ended prematurely due to input error number INP{:05d}", c.error)) !=
              std::string::npos);
}

// Each count is one past its limit. Several bodies give only the count line and no entries
// (GROUPEFF, TIP SHEAR, AXIAL THRUST LOADS), so the error must come from the count alone.
INSTANTIATE_TEST_SUITE_P(
    Capacities, CapacityErrors,
    ::testing::Values(
        CapacityCase{"Sections21", pipe_sections(21), kErrorTooManySections,
                     "Problem:  The number of pile sections is 21, more than the limit of 20."},
        CapacityCase{"Layers41", clay_layers(41), kErrorTooManyLayers,
                     "Problem:  The number of soil layers is 41, more than the limit of 40."},
        CapacityCase{"NoncircularBars301",
                     shaft(kConcrete + "Rebar Arrangement Not Same As Section Above\n"
                                       "Rebar in noncircular pattern\n60000\n29E6\n301\n"),
                     kErrorTooManyBars,
                     "Problem:  The number of bars in Section 1 is 301, more than the limit of "
                     "300."},
        CapacityCase{"BundledBars303", shaft(circle(101, 3)), kErrorTooManyBars,
                     "Problem:  The number of bars in Section 1 is 303, more than the limit of "
                     "300."},
        CapacityCase{"Strands301", strands(1, 3, 301), kErrorTooManyBars,
                     "Problem:  The number of strands in Section 1 is 301, more than the limit "
                     "of 300."},
        CapacityCase{"UserPy31", "SOIL LAYERS\n1\n14, 0, 10\n100, 31\n", kErrorTooManyUserPyPoints,
                     "Problem:  The number of points of the user p-y curve at the top of layer 1 "
                     "is 31, more than the limit of 30."},
        CapacityCase{"Loads101", loads(101), kErrorTooManyLoads,
                     "Problem:  The number of pile-head load cases is 101, more than the limit "
                     "of 100."},
        CapacityCase{"Thrusts101", "AXIAL THRUST LOADS\n101\n", kErrorTooManyLoads,
                     "Problem:  The number of axial thrusts is 101, more than the limit of 100."},
        CapacityCase{"Distributed51", loads(1, 51), kErrorTooManyDistributedPoints,
                     "Problem:  The number of distributed load points is 51, more than the limit "
                     "of 50."},
        CapacityCase{"LrfdDistributed51",
                     "LRFD LOADS\n1\n1, 1, 0, 0, 0, 51\n",
                     kErrorTooManyDistributedPoints,
                     "Problem:  The number of distributed load points of LRFD load 1 is 51, more "
                     "than the limit of 50.",
                     {.lrfd = true}},
        CapacityCase{"GroupRows81", "GROUPEFF\n81\n", kErrorTableTooLong,
                     "Problem:  The number of p-y multiplier rows is 81, more than the limit of "
                     "80."},
        CapacityCase{"TipShear51", "TIP SHEAR\n51\n", kErrorTableTooLong,
                     "Problem:  The number of tip shear points is 51, more than the limit of 50."},
        CapacityCase{"PrintedDepths101",
                     "DEPTHS OF PRINTED P-Y CURVES\n101\n",
                     kErrorTableTooLong,
                     "Problem:  The number of depths of printed p-y curves is 101, more than the "
                     "limit of 100.",
                     {.printPyCurves = true}},
        CapacityCase{"ConcreteCurve101",
                     shaft("4000\n0.75\nUse default concrete tensile strength\n"
                           "Input stress-strain curve for concrete\n101\n"),
                     kErrorTableTooLong,
                     "Problem:  The number of concrete stress-strain points of Section 1 is 101, "
                     "more than the limit of 100."},
        CapacityCase{"UserEiThrusts101", "SECTIONS\n1\n1\n13\n30\n24\n101\n", kErrorTableTooLong,
                     "Problem:  The number of axial thrusts of Section 1 is 101, more than the "
                     "limit of 100."},
        CapacityCase{"UserEiPoints151", "SECTIONS\n1\n1\n13\n30\n24\n1\n100\n151\n",
                     kErrorTableTooLong,
                     "Problem:  The number of moment-stiffness points for thrust 1 of Section 1 "
                     "is 151, more than the limit of 150."}),
    [](const auto& info) { return std::string(info.param.name); });

// Negative counts share one error whatever the section. The UserPy case gives a full three-point
// curve at the top of the layer, so its -1 is the count of the curve at the bottom.
INSTANTIATE_TEST_SUITE_P(
    NegativeCounts, CapacityErrors,
    ::testing::Values(
        CapacityCase{"Sections", "SECTIONS\n-1\n", kErrorNegativeCount,
                     "Problem:  The number of pile sections is -1; a number of entries cannot be "
                     "negative."},
        CapacityCase{"Layers", "SOIL LAYERS\n-3\n", kErrorNegativeCount,
                     "Problem:  The number of soil layers is -3; a number of entries cannot be "
                     "negative."},
        CapacityCase{"Loads", "LOADING\n-1\n", kErrorNegativeCount,
                     "Problem:  The number of pile-head load cases is -1; a number of entries "
                     "cannot be negative."},
        CapacityCase{"Distributed", loads(1, -1), kErrorNegativeCount,
                     "Problem:  The number of distributed load points is -1; a number of entries "
                     "cannot be negative."},
        CapacityCase{"Thrusts", "AXIAL THRUST LOADS\n-5\n", kErrorNegativeCount,
                     "Problem:  The number of axial thrusts is -5; a number of entries cannot be "
                     "negative."},
        CapacityCase{"GroupRows", "GROUPEFF\n-1\n", kErrorNegativeCount,
                     "Problem:  The number of p-y multiplier rows is -1; a number of entries "
                     "cannot be negative."},
        CapacityCase{"BarPositions", shaft(circle(-4, 2)), kErrorNegativeCount,
                     "Problem:  The number of bar positions in Section 1 is -4; a number of "
                     "entries cannot be negative."},
        CapacityCase{"UserPy", "SOIL LAYERS\n1\n14, 0, 10\n100, 3\n0, 0\n1, 1\n2, 2\n100, -1\n",
                     kErrorNegativeCount,
                     "Problem:  The number of points of the user p-y curve at the bottom of layer "
                     "1 is -1; a number of entries cannot be negative."}),
    [](const auto& info) { return std::string(info.param.name); });

// Unknown codes at both ends of a range (section type 15 and -1, soil type 18 and 0), and layouts
// that are read but cannot be placed.
INSTANTIATE_TEST_SUITE_P(
    CodesAndLayouts, CapacityErrors,
    ::testing::Values(
        CapacityCase{"SectionType15", "SECTIONS\n1\n1\n15\n", kErrorUnknownCode,
                     "Problem:  The section type of Section 1 is 15, which is not a section type "
                     "of this engine."},
        CapacityCase{"SectionTypeMinus1", "SECTIONS\n1\n1\n-1\n", kErrorUnknownCode,
                     "Problem:  The section type of Section 1 is -1, which is not a section type "
                     "of this engine."},
        CapacityCase{"ElasticShape7", "SECTIONS\n1\n1\n11\n30\n7\n", kErrorUnknownCode,
                     "Problem:  The cross-sectional shape of elastic Section 1 is 7, which is not "
                     "a defined shape."},
        CapacityCase{"StrandSize", strands(2, 5, 8), kErrorUnknownCode,
                     "Problem:  Strand type 2 with size code 5 in Section 1 is not in the strand "
                     "table."},
        CapacityCase{"LoadType6", "LOADING\n1\n1, 6, 0, 0, 0, 1\n", kErrorUnknownCode,
                     "Problem:  The pile-head load type of load case 1 is 6, which is not a "
                     "defined load type."},
        CapacityCase{"LrfdLoadType14",
                     "LRFD LOADS\n1\n1, 14, 0, 0, 0, 0\n",
                     kErrorUnknownCode,
                     "Problem:  The load type of LRFD load 1 is 14, which is not a defined load "
                     "type.",
                     {.lrfd = true}},
        CapacityCase{"SoilType18", "SOIL LAYERS\n1\n18, 0, 10\n", kErrorUnknownSoilType,
                     "Problem:  The soil type of layer 1 is 18, which names no p-y criterion."},
        CapacityCase{"SoilType0", "SOIL LAYERS\n1\n0, 0, 10\n", kErrorUnknownSoilType,
                     "Problem:  The soil type of layer 1 is 0, which names no p-y criterion."},
        CapacityCase{
            "RebarPattern",
            shaft(kConcrete + "Rebar Arrangement Not Same As Section Above\nRebar in a square\n"),
            kErrorRebarPattern, "Problem:  The rebar pattern line of Section 1 is not recognized:"},
        CapacityCase{"ZeroCover", shaft(circle(8, 1, 1.0, 0.0)), kErrorBarCircle,
                     "Problem:  The bars of Section 1 cannot be placed on a circle."},
        CapacityCase{"BundleOfFour", shaft(circle(8, 4)), kErrorBarCircle,
                     "Problem:  The bars of Section 1 cannot be placed on a circle."},
        CapacityCase{"NoPositions", shaft(circle(0, 1)), kErrorBarCircle,
                     "Problem:  The bars of Section 1 cannot be placed on a circle."},
        CapacityCase{"BarsDoNotFit", shaft(circle(8, 1, 2.0, 17.0)), kErrorBarCircle,
                     "Problem:  The bars of Section 1 cannot be placed on a circle."},
        CapacityCase{"NoStrands", strands(1, 3, 0), kErrorBarCircle,
                     "Problem:  The strands of Section 1 cannot be placed on a circle."}),
    [](const auto& info) { return std::string(info.param.name); });

// A count above a capacity is refused before any entry is read: nothing of the section's entries
// reaches the model or the message file.
TEST(CapacityErrors, NothingIsReadPastTheCount) {
  // ReaderRun only reads the input; the count of 21 is refused before the first entry, so the
  // message file never reaches "Reading section properties" and the model keeps numSections at 0.
  testing::ReaderRun r;
  EXPECT_EQ(r.read(options_section() + pipe_sections(21) + "END\n"), 100 + kErrorTooManySections);
  EXPECT_EQ(r.message().find("Reading section properties"), std::string::npos);
  EXPECT_EQ(r.model().numSections, 0);
}

}  // namespace
}  // namespace korva
