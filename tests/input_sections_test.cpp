// SECTIONS: rows by section type, unit conversion, bars on a circle, strands and the pile profile.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "input/bar_layout.hpp"
#include "input/section_rows.hpp"
#include "input_reader_fixture.hpp"
#include "run_fixture.hpp"

namespace korva {
namespace {

using testing::OptionChoices;
using testing::options_section;
using testing::ReaderRun;

// Concrete rows shared by several sections. They are two numbers, the second being what the SI
// test reads into concrete.maxAggregateSize, then the default tensile-strength line and the
// internal stress-strain line. The TensileOption and CurveOption error cases show that the reader
// refuses a text that is close to these lines but not the same.
const std::string kConcrete =
    "4000.0\n0.75\nUse default concrete tensile strength\n"
    "Use internal stress-strain curve for concrete\n";

// Builds the rebar rows of a circular cage that does not continue from the section above: the two
// fixed numbers, then the positions, bars per bundle, bar diameter, a bar area of 1.0, cover and
// cage offset. The reader makes positions times perBundle bars, so 5 positions with 2 per bundle
// give the 10 bars of the SI test, and the offset is added to every bar's y coordinate.
std::string circle_rebar(int positions, int perBundle, double db, double cover,
                         double offset = 0.0) {
  return fmt::format(
      "Rebar Arrangement Not Same As Section Above\nRebar in circle\n60000.0\n29000000.0\n{}\n{}\n"
      "{}\n1.0\n{}\n{}\n",
      positions, perBundle, db, cover, offset);
}

// One SECTIONS keyword section holding the given section texts (number and type rows included).
std::string sections(std::initializer_list<std::string> bodies, const OptionChoices& o = {}) {
  // The count row comes from the number of bodies, so each body must start with its own section
  // number and type rows; the options section goes in front and carries the units that the SI
  // tests choose.
  std::string text = options_section(o) + "SECTIONS\n" + std::to_string(bodies.size()) + "\n";
  for (const auto& body : bodies) text += body;
  return text + "END\n";
}

TEST(SectionsInput, RectangularSectionReadsDepthBeforeWidth) {
  ReaderRun r;
  // After the number 1 and type 0 come the length 40.0, the depth 18.0 and then the width 12.0;
  // the section starts at depth 0, so the length alone sets bottomDepth.
  ASSERT_EQ(r.read(sections({"1\n0\n40.0\n18.0\n12.0\n" + kConcrete + "No rebar\n"})), 0);
  const PileSection& s = r.section(1);
  EXPECT_EQ(s.sectionType, kRectangularConcrete);
  EXPECT_DOUBLE_EQ(s.width, 12.0);
  EXPECT_DOUBLE_EQ(s.depth, 18.0);
  // The rectangle's diameter field takes the depth, 18.0, not the width.
  EXPECT_DOUBLE_EQ(s.diameter, 18.0);
  EXPECT_DOUBLE_EQ(s.topDepth, 0.0);
  EXPECT_DOUBLE_EQ(s.bottomDepth, 40.0);
  EXPECT_EQ(s.rebar.numBars, 0);
  const PileProfile& p = r.model().pileProfile;
  // A section adds two profile points, one at its top and one at its bottom, each with the section
  // width.
  EXPECT_EQ(p.numPoints, 2);
  EXPECT_DOUBLE_EQ(p.width[1], 12.0);
  EXPECT_DOUBLE_EQ(p.width[2], 12.0);
  EXPECT_DOUBLE_EQ(p.depth[2], 40.0);
}

TEST(SectionsInput, PipeProfileAreaInertiaAndPileLength) {
  ReaderRun r;
  // Type 4 rows are the length 30.0, outside diameter 24.0, wall 0.5 and two more numbers, the
  // last becoming the profile modulus; both sections use these rows and are stacked one under the
  // other.
  const std::string pipe = "4\n30.0\n24.0\n0.5\n36000.0\n29000000.0\n";
  ASSERT_EQ(r.read(sections({"1\n" + pipe, "2\n" + pipe})), 0);
  // 576 and 529 are the squares of the 24.0 outside diameter and the 23.0 inside diameter left by
  // two 0.5 walls; the inertia on the next line uses their fourth powers, 331776 and 279841.
  const double area = 0.7853981633974483 * (576.0 - 529.0);
  const double inertia = 0.04908738521234052 * (331776.0 - 279841.0);
  const PileProfile& p = r.model().pileProfile;
  EXPECT_EQ(p.numPoints, 4);
  for (size_t k = 1; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(p.area[k], area) << k;
    EXPECT_DOUBLE_EQ(p.inertia[k], inertia) << k;
    EXPECT_DOUBLE_EQ(p.modulus[k], 29000000.0) << k;
    EXPECT_DOUBLE_EQ(p.width[k], 24.0) << k;
  }
  EXPECT_DOUBLE_EQ(r.model().pileLength, 60.0);
  // The joint at 30.0 is listed twice, as the bottom of section 1 (point 2) and the top of section
  // 2 (point 3), and the two lengths add up to the pileLength of 60.0.
  EXPECT_DOUBLE_EQ(p.depth[1], 0.0);
  EXPECT_DOUBLE_EQ(p.depth[2], 30.0);
  EXPECT_DOUBLE_EQ(p.depth[3], 30.0);
  EXPECT_DOUBLE_EQ(p.depth[4], 60.0);
  EXPECT_DOUBLE_EQ(r.section(2).casingWallThickness, 0.5);
  // The message file must match exactly, with section numbers padded with spaces as the reader
  // writes them.
  EXPECT_EQ(r.message(),
            "Reading analysis options\n"
            "Reading section properties for Section            1\n"
            "Reading section properties for Section            2\n");
}

// Types -3 and 3 read the same rows: length, a casing block, a core block starting with its
// outside diameter 30.0 and ending with its modulus, then concrete and no rebar. Both become
// kDrilledShaftWithCasingAndCore, and only coreConcreteFilled keeps the sign: false for -3, true
// for 3.
TEST(SectionsInput, VoidCoreTypeIsStoredAsCasedShaftWithoutConcreteCore) {
  const std::string rows =
      "80.0\n48.0\n0.75\n36000.0\n29000000.0\n30.0\n0.5\n50000.0\n29000000.0\n" + kConcrete +
      "No rebar\n";
  for (const auto& [type, filled] : {std::pair{-3, kFalse}, std::pair{3, kTrue}}) {
    ReaderRun r;
    ASSERT_EQ(r.read(sections({fmt::format("1\n{}\n", type) + rows})), 0) << r.report();
    EXPECT_EQ(r.section(1).sectionType, kDrilledShaftWithCasingAndCore);
    EXPECT_EQ(r.section(1).coreConcreteFilled, filled);
    EXPECT_DOUBLE_EQ(r.section(1).coreOutsideDiameter, 30.0);
    EXPECT_DOUBLE_EQ(r.section(1).coreModulus, 29000000.0);
  }
}

// With D 36, cover 3 and db 1 the bar centres lie on radius 36/2 - 3 - 1/2 = 14.5. The eight
// positions are 45 degrees apart, counterclockwise from the positive x axis, so bar 3 sits at 90
// degrees and bar 5 at 180. Arrays start at index 1, and entries past the last bar stay zero.
TEST(BarsOnCircle, SingleBarsStartOnTheXAxis) {
  BarCoordinates x{}, y{};
  double db = 1.0;
  place_bars_on_circle(x, y, 36.0, 3.0, db, 8, 1);
  EXPECT_DOUBLE_EQ(x[1], 14.5);
  EXPECT_DOUBLE_EQ(y[1], 0.0);
  EXPECT_NEAR(x[3], 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(y[3], 14.5);
  EXPECT_NEAR(x[5], -14.5, 1e-12);
  for (size_t k = 1; k <= 8; ++k) EXPECT_DOUBLE_EQ(std::hypot(x[k], y[k]), 14.5) << k;
  EXPECT_DOUBLE_EQ(x[9], 0.0);
}

// alpha is an arc of half a bar diameter on radius r, so the two bars of a bundle sit at -alpha
// and +alpha about the position's radial line, with the first bar on the clockwise side.
TEST(BarsOnCircle, BundlesStraddleTheRadialLine) {
  const double r = 14.5, db = 1.0, alpha = 0.5 * db / r;
  BarCoordinates x{}, y{};
  double d = db;
  place_bars_on_circle(x, y, 36.0, 3.0, d, 4, 2);
  EXPECT_DOUBLE_EQ(x[1], r * std::cos(-alpha));
  EXPECT_DOUBLE_EQ(y[1], r * std::sin(-alpha));
  EXPECT_DOUBLE_EQ(x[2], r * std::cos(alpha));
  EXPECT_DOUBLE_EQ(y[2], r * std::sin(alpha));
  // Position 2 of 4 is on the y axis.
  EXPECT_DOUBLE_EQ(y[3], r * std::cos(alpha));
  // The second bar of position 2 is at 90 degrees plus alpha, so its x is minus r times
  // sin(alpha).
  EXPECT_DOUBLE_EQ(x[4], -r * std::sin(alpha));
  // Four positions of two give eight written bars, and index 9 stays zero.
  EXPECT_NE(x[8], 0.0);
  EXPECT_DOUBLE_EQ(x[9], 0.0);

  // In a bundle of three, the first two bars keep their -alpha and +alpha angles and the third
  // sits on the radial line, pulled inward from r by db times a fixed factor. Position 1's third
  // bar is index 3 on the x axis, and position 2's is index 6 on the y axis. This call reuses x
  // and y from the two-bar layout.
  place_bars_on_circle(x, y, 36.0, 3.0, d, 4, 3);
  const double r3 = r - db * 0.8660254037844386;
  EXPECT_DOUBLE_EQ(x[3], r3);
  EXPECT_DOUBLE_EQ(y[3], 0.0);
  EXPECT_DOUBLE_EQ(y[6], r3);
  // Index 4 is the first bar of position 2, at 90 degrees minus alpha.
  EXPECT_DOUBLE_EQ(x[4], r * std::cos(std::acos(-1.0) / 2 - alpha));
  EXPECT_DOUBLE_EQ(x[13], 0.0);
}

// x is filled with 7 first to show that the call clears the whole array up to index 300, not just
// the bars it writes. A single bar at one position goes to the centre, two bars straddle the
// centre on the x axis at plus and minus db/2, and three bars fall back on the circle layout of
// radius 14.5.
TEST(BarsOnCircle, OnePosition) {
  BarCoordinates x{}, y{};
  x.fill(7.0);
  double db = 1.0;
  place_bars_on_circle(x, y, 36.0, 3.0, db, 1, 1);
  EXPECT_DOUBLE_EQ(x[1], 0.0);
  EXPECT_DOUBLE_EQ(y[1], 0.0);
  EXPECT_DOUBLE_EQ(x[300], 0.0);
  place_bars_on_circle(x, y, 36.0, 3.0, db, 1, 2);
  EXPECT_DOUBLE_EQ(x[1], -0.5);
  EXPECT_DOUBLE_EQ(x[2], 0.5);
  EXPECT_DOUBLE_EQ(y[2], 0.0);
  place_bars_on_circle(x, y, 36.0, 3.0, db, 1, 3);
  EXPECT_DOUBLE_EQ(x[3], 14.5 - 0.8660254037844386);
  EXPECT_DOUBLE_EQ(y[1], -14.5 * std::sin(0.5 / 14.5));
}

// db is passed by reference: a 150 bar in a 400 circle is set to 0 and written back, so the radius
// is 400/2 - 3 - 0 = 197.
TEST(BarsOnCircle, OversizedBarDiameterIsTakenAsZero) {
  BarCoordinates x{}, y{};
  double db = 150.0;
  place_bars_on_circle(x, y, 400.0, 3.0, db, 2, 1);
  EXPECT_DOUBLE_EQ(db, 0.0);
  EXPECT_DOUBLE_EQ(x[1], 197.0);
}

// A layout is refused for 0 or more than 300 positions, for bundles outside 1 to 3 bars, for zero
// diameter or zero cover, for a bar wider than the section or a negative bar, and for a radius
// that comes to zero, as in 10/2 - 4.5 - 1/2 = 0.
TEST(BarsOnCircle, LayoutProblems) {
  EXPECT_FALSE(circle_layout_problem(36.0, 3.0, 1.0, 8, 1));
  EXPECT_TRUE(circle_layout_problem(36.0, 3.0, 1.0, 0, 1));
  EXPECT_TRUE(circle_layout_problem(36.0, 3.0, 1.0, 301, 1));
  EXPECT_TRUE(circle_layout_problem(36.0, 3.0, 1.0, 8, 0));
  EXPECT_TRUE(circle_layout_problem(36.0, 3.0, 1.0, 8, 4));
  EXPECT_TRUE(circle_layout_problem(0.0, 3.0, 1.0, 8, 1));
  EXPECT_TRUE(circle_layout_problem(36.0, 0.0, 1.0, 8, 1));
  EXPECT_TRUE(circle_layout_problem(36.0, 3.0, 37.0, 8, 1));
  EXPECT_TRUE(circle_layout_problem(36.0, 3.0, -1.0, 8, 1));
  EXPECT_TRUE(circle_layout_problem(10.0, 4.5, 1.0, 8, 1));  // radius 0
}

// Same circle as the first bar test but with offset 2.0: bar 1 moves from (14.5, 0) to (14.5, 2.0)
// and bar 3 from y 14.5 to 16.5, so the offset shifts the cage along y only.
TEST(SectionsInput, CircularRebarWithCageOffsetAndSiConversion) {
  ReaderRun us;
  ASSERT_EQ(
      us.read(sections({"1\n1\n60.0\n36.0\n" + kConcrete + circle_rebar(8, 1, 1.0, 3.0, 2.0)})), 0);
  const RebarLayout& bars = us.section(1).rebar;
  EXPECT_EQ(bars.circular, kTrue);
  EXPECT_EQ(bars.numBars, 8);
  EXPECT_DOUBLE_EQ(bars.barX[1], 14.5);
  EXPECT_DOUBLE_EQ(bars.barY[1], 2.0);
  EXPECT_DOUBLE_EQ(bars.barY[3], 16.5);
  EXPECT_DOUBLE_EQ(bars.barAreaJ[8], 1.0);
  EXPECT_DOUBLE_EQ(bars.barY[9], 0.0);

  ReaderRun si;
  // In SI the millimetre rows become metres: diameter 900 to 0.9, aggregate 19 to 0.019, bar 25 to
  // 0.025, cover 75 to 0.075 and offset 50 to 0.05, while the bar area of 1.0 becomes 1.0e-6.
  const std::string rows =
      "1\n1\n18.0\n900.0\n28000.0\n19.0\nUse default concrete tensile strength\n"
      "Use internal stress-strain curve for concrete\n" +
      circle_rebar(5, 2, 25.0, 75.0, 50.0);
  ASSERT_EQ(si.read(sections({rows}, {.units = "SI"})), 0);
  const PileSection& s = si.section(1);
  EXPECT_DOUBLE_EQ(s.diameter, 0.9);
  EXPECT_DOUBLE_EQ(s.concrete.maxAggregateSize, 0.019);
  EXPECT_EQ(s.rebar.numBars, 10);
  EXPECT_DOUBLE_EQ(s.rebar.barDiam[10], 0.025);
  EXPECT_DOUBLE_EQ(s.rebar.barAreaJ[10], 1.0e-6);
  EXPECT_DOUBLE_EQ(s.rebar.cover, 0.075);
  // Recomputing the layout from the converted values and adding the 0.05 offset gives every stored
  // y, so the bars are placed from values already in metres.
  BarCoordinates x{}, y{};
  double db = 0.025;
  place_bars_on_circle(x, y, 0.9, 0.075, db, 5, 2);
  for (size_t k = 1; k <= 10; ++k) EXPECT_DOUBLE_EQ(s.rebar.barY[k], y[k] + 0.05) << k;
}

TEST(SectionsInput, NoncircularRebarRows) {
  ReaderRun r;
  // Each noncircular row holds the bar index, its size code, a third number, its area, and its x
  // and y. "Same As Section Above" is still recorded as true for section 1, and the rows are read
  // anyway.
  const std::string rebar =
      "Rebar Arrangement Same As Section Above\nRebar in noncircular pattern\n60000.0\n"
      "29000000.0\n2\n1, 8, 1.0, 0.79, -6.0, 6.0\n2, 9, 1.128, 1.0, 6.0, -6.0\n";
  ASSERT_EQ(r.read(sections({"1\n0\n40.0\n18.0\n12.0\n" + kConcrete + rebar})), 0);
  const RebarLayout& bars = r.section(1).rebar;
  EXPECT_EQ(bars.sameAsSectionAbove, kTrue);
  EXPECT_EQ(bars.circular, kFalse);
  EXPECT_EQ(bars.numBars, 2);
  EXPECT_EQ(bars.barSizeCode[2], 9);
  EXPECT_DOUBLE_EQ(bars.barAreaJ[1], 0.79);
  EXPECT_DOUBLE_EQ(bars.barX[2], 6.0);
  EXPECT_DOUBLE_EQ(bars.barY[2], -6.0);
}

// assign_strand_properties fills bar index 1 of section 1 from the strand table, for the given
// type and size, in the model's unit system.
TEST(StrandTable, SizesUnitsAndModulus) {
  ReaderRun si;
  si.model().options.unitSystem = kSi;
  assign_strand_properties(si.run().model, 1, 1, kPci270, 3);
  // The table's conversion factor and its sizes are floats, so the expectations widen the same
  // floats to compare bit for bit.
  const double m = static_cast<double>(0.0254F);
  const PileSection& s = si.section(1);
  EXPECT_DOUBLE_EQ(s.rebar.barDiam[1], 0.5 * m);
  EXPECT_DOUBLE_EQ(s.rebar.barAreaJ[1], static_cast<double>(0.153F) * m * m);
  EXPECT_DOUBLE_EQ(s.strands.ultimateStrength, 270000.0);
  EXPECT_DOUBLE_EQ(s.strands.steelModulus, 193053200.0);

  ReaderRun us;
  us.model().options.unitSystem = kUsCustomary;
  assign_strand_properties(us.run().model, 1, 2, kPci250, 6);
  // EXPECT_EQ is exact here because the stored diameter is the float 0.6 widened to double, which
  // is not the double 0.6.
  EXPECT_EQ(us.section(1).rebar.barDiam[2], 0.6000000238418579);
  EXPECT_DOUBLE_EQ(us.section(1).strands.steelModulus, 28000.0);
  // Deformed bars, size 0 here, carry their own ultimate strength and modulus and a float area.
  assign_strand_properties(us.run().model, 1, 3, kDeformedBars, 0);
  EXPECT_DOUBLE_EQ(us.section(1).strands.ultimateStrength, 157000.0);
  EXPECT_DOUBLE_EQ(us.section(1).strands.steelModulus, 29000.0);
  EXPECT_DOUBLE_EQ(us.section(1).rebar.barAreaJ[3], static_cast<double>(0.28F));
  // General units take the SI modulus.
  EXPECT_DOUBLE_EQ(strand_modulus(kSmooth145, kGeneralUnits), 199947760.0);
  // strand_size accepts only the sizes listed for a type: size 5 is refused for kPci300, type 6
  // with size 0 is refused, and size 7 is accepted for kPci270.
  EXPECT_FALSE(strand_size(kPci300, 5));
  EXPECT_FALSE(strand_size(6, 0));
  EXPECT_TRUE(strand_size(kPci270, 7));
}

TEST(SectionsInput, AutoPositionedStrandsOnCircle) {
  ReaderRun r;
  // Strand rows are a first code, size 3, 8 strands, two numbers, the cover of 50 mm and a closing
  // 0. Size 3 reads as 0.5 times the table factor, the diameter the table gives kPci270 size 3,
  // and the size code is kept on every strand down to index 8.
  const std::string strands = "Autoposition strands\n1\n3\n8\n200000.0\n0.15\n50.0\n0\n";
  // Type 5 rows are the length 15 and the diameter 600 mm, stored as 0.6, followed by the concrete
  // rows.
  ASSERT_EQ(r.read(sections({"1\n5\n15.0\n600.0\n" + std::string("40000.0\n19.0\n") +
                             "Use default concrete tensile strength\n"
                             "Use internal stress-strain curve for concrete\n" +
                             strands},
                            {.units = "SI"})),
            0)
      << r.report();
  const PileSection& s = r.section(1);
  const double m = static_cast<double>(0.0254F);
  EXPECT_EQ(s.strands.autoPositioned, kTrue);
  EXPECT_EQ(s.strands.numStrands, 8);
  EXPECT_DOUBLE_EQ(s.strands.cover, 0.05);
  EXPECT_DOUBLE_EQ(s.strands.strandDiameter, 0.5 * m);
  EXPECT_EQ(s.rebar.barSizeCode[8], 3);
  EXPECT_DOUBLE_EQ(s.rebar.barDiam[8], 0.5 * m);
  // Radius of the strand centres: (D - ds) / 2 - cover.
  EXPECT_DOUBLE_EQ(s.rebar.barX[1], (0.6 - 0.5 * m) / 2 - 0.05);
  // find is used because the message file also holds the options and section lines.
  EXPECT_TRUE(r.message().find("Reading prestressing strand data for Section            1\n") !=
              std::string::npos);
}

TEST(SectionsInput, ManuallyPositionedStrands) {
  ReaderRun r;
  // Section type 7 reads its length 40.0, another dimension 14.0 and the corner chamfer 1.0. After
  // the strand choice come 0, the count 2 and two numbers; each strand row is its index, a type, a
  // size, and its x and y.
  const std::string strands =
      "Manually-positioned strands\n0\n2\n31000.0\n0.2\n1, 1, 4, -3.0, 3.0\n2, 1, 6, 3.0, -3.0\n";
  ASSERT_EQ(r.read(sections({"1\n7\n40.0\n14.0\n1.0\n" + kConcrete + strands})), 0) << r.report();
  const PileSection& s = r.section(1);
  EXPECT_EQ(s.strands.autoPositioned, kFalse);
  EXPECT_EQ(s.strands.strandType, kPci270);  // the type of the strand rows wins
  EXPECT_DOUBLE_EQ(s.cornerChamfer, 1.0);
  // Strand 1 is size 4 and strand 2 is size 6, so each row's diameter and area come from the table
  // for its own size.
  EXPECT_DOUBLE_EQ(s.rebar.barDiam[1], 0.5);
  EXPECT_DOUBLE_EQ(s.rebar.barAreaJ[2], static_cast<double>(0.217F));
  EXPECT_DOUBLE_EQ(s.rebar.barX[2], 3.0);
  EXPECT_DOUBLE_EQ(s.strands.ultimateStrength, 270000.0);
}

TEST(SectionsInput, ElasticPlasticHPileInSi) {
  ReaderRun r;
  // Type 12 rows are the length 20, shape 4, the modulus, a plastic moment of 900, then widths and
  // thicknesses in mm, the area in mm² and the inertia in mm⁴. Lengths become metres (310 to 0.31,
  // 15 to 0.015), 12000 mm² becomes 0.012 and 2e8 mm⁴ becomes 2e-4. The modulus and the moment
  // keep their numbers, and the one moment serves both top and bottom.
  const std::string rows =
      "12\n20.0\n4\n200000000.0\n900.0\n310.0\n300.0\n15.0\n10.0\n12000.0\n2.0E8\n";
  ASSERT_EQ(r.read(sections({"1\n" + rows}, {.units = "SI"})), 0) << r.report();
  const PileSection& s = r.section(1);
  const ElasticSectionProperties& e = s.elastic;
  EXPECT_DOUBLE_EQ(e.topPlasticMoment, 900.0);
  EXPECT_DOUBLE_EQ(e.bottomPlasticMoment, 900.0);
  EXPECT_DOUBLE_EQ(e.topWidth, 0.31);
  EXPECT_DOUBLE_EQ(e.bottomDimension, 0.3);
  EXPECT_DOUBLE_EQ(e.flangeThickness, 0.015);
  EXPECT_DOUBLE_EQ(e.webThickness, 0.01);
  EXPECT_DOUBLE_EQ(e.bottomArea, 0.012);
  EXPECT_DOUBLE_EQ(e.bottomInertia, 2.0e-4);
  EXPECT_DOUBLE_EQ(s.topDepth, 0.0);
  EXPECT_DOUBLE_EQ(s.bottomDepth, 20.0);
  const PileProfile& p = r.model().pileProfile;
  EXPECT_DOUBLE_EQ(p.width[2], 0.31);  // strong H-pile: flange width
  EXPECT_DOUBLE_EQ(p.inertia[2], 2.0e-4);
  EXPECT_DOUBLE_EQ(p.area[1], 0.012);
  EXPECT_DOUBLE_EQ(p.modulus[1], 200000000.0);
  // An elastic-plastic section writes an extra message line after its section line.
  EXPECT_EQ(r.message(),
            "Reading analysis options\n"
            "Reading section properties for Section            1\n"
            "Reading elastic-plastic section properties for Section            1\n");
}

TEST(SectionsInput, ElasticShapesGiveTheirProfileWidths) {
  struct Case {
    std::string rows;
    double topWidth, bottomWidth, structuralTop;
  };
  // Each case's rows start with the modulus. Shape 1 takes 12 and 14 as its top and bottom widths,
  // and shape 3 takes 24 and 20. Shape 5 uses its second dimension, 10.0, at both ends. Shape 6
  // gives its last row, 24, at both ends and a structural width of 12, its first dimension.
  const Case cases[] = {
      {"1\n3.0E6\n12.0\n14.0\n18.0\n20.0\n216\n280\n5832\n9333\n", 12.0, 14.0, 0.0},
      {"3\n29.0E6\n24.0\n20.0\n0.5\n0.4\n36.9\n24.6\n2549\n1190\n", 24.0, 20.0, 0.0},
      {"5\n29.0E6\n10.2\n10.0\n0.6\n0.4\n15.5\n97\n", 10.0, 10.0, 0.0},
      {"6\n1.6E6\n12.0\n10.0\n113\n78.5\n1018\n491\n24.0\n", 24.0, 24.0, 12.0},
  };
  for (const Case& c : cases) {
    ReaderRun r;
    // Every case is a single type 11 section of length 30.0 with its shape's rows appended.
    ASSERT_EQ(r.read(sections({"1\n11\n30.0\n" + c.rows})), 0) << c.rows << r.report();
    const PileProfile& p = r.model().pileProfile;
    EXPECT_DOUBLE_EQ(p.width[1], c.topWidth) << c.rows;
    EXPECT_DOUBLE_EQ(p.width[2], c.bottomWidth) << c.rows;
    EXPECT_DOUBLE_EQ(p.structuralWidth[1], c.structuralTop) << c.rows;
    EXPECT_DOUBLE_EQ(r.section(1).topDepth, 0.0);  // stored for types 0 and 12 only
  }
}

TEST(SectionsInput, UserEiTableAndMicropile) {
  ReaderRun r;
  // Type 13 rows are the length 30, then 24, then the thrust count 2. For each thrust come its
  // value, its point count and that many moment and bending stiffness pairs: thrust 100 has two
  // pairs and thrust 200 has one. The tables are indexed [thrust][point] from 1.
  const std::string userEi =
      "1\n13\n30.0\n24.0\n2\n100.0\n2\n1.0E6\n5.0E10\n2.0E6\n4.0E10\n"
      "200.0\n1\n3.0E6\n3.0E10\n";
  // Section 2 is a type 14 micropile whose only row is its length, 12.0.
  ASSERT_EQ(r.read(sections({userEi, "2\n14\n12.0\n"})), 0) << r.report();
  const UserEiTable& t = r.section(1).userEi;
  EXPECT_EQ(t.numThrusts, 2);
  EXPECT_EQ(t.numPoints[1], 2);
  EXPECT_DOUBLE_EQ(t.moment[1][2], 2.0e6);
  EXPECT_DOUBLE_EQ(t.bendingStiffness[1][2], 4.0e10);
  EXPECT_DOUBLE_EQ(t.thrust[2], 200.0);
  EXPECT_DOUBLE_EQ(t.bendingStiffness[2][1], 3.0e10);
  EXPECT_EQ(r.section(2).sectionType, kMicropile);
  EXPECT_DOUBLE_EQ(r.section(2).length, 12.0);
  // A micropile adds nothing to the pile; its profile points sit at the tip with no width.
  EXPECT_DOUBLE_EQ(r.model().pileLength, 30.0);
  EXPECT_EQ(r.model().pileProfile.numPoints, 4);
  EXPECT_DOUBLE_EQ(r.model().pileProfile.depth[4], 30.0);
  EXPECT_DOUBLE_EQ(r.model().pileProfile.width[4], 0.0);
}

TEST(SectionsInput, ConcreteOptions) {
  ReaderRun r;
  // Overriding the tensile strength reads one more row, 450.0. An input curve reads its point
  // count and then rows of index, strain and stress.
  const std::string concrete =
      "5000.0\n1.0\nOverride concrete tensile strength\n450.0\n"
      "Input stress-strain curve for concrete\n2\n1, 0.001, 3000.0\n2, 0.003, 5000.0\n";
  ASSERT_EQ(r.read(sections({"1\n1\n60.0\n36.0\n" + concrete + "No rebar\n"})), 0);
  const ConcreteProperties& c = r.section(1).concrete;
  EXPECT_EQ(c.useDefaultTensileStrength, kFalse);
  EXPECT_DOUBLE_EQ(c.tensileStrength, 450.0);
  EXPECT_EQ(c.userStressStrain, kTrue);
  EXPECT_EQ(c.numCurvePoints, 2);
  EXPECT_DOUBLE_EQ(c.curveStress[2], 5000.0);
}

// Errors of this reader that keep the texts of their own (key INP00095).
struct SectionErrorCase {
  // Each case is one SECTIONS section, count row included, whose error ends the run with INP00095.
  // name becomes the test name through the instantiation's name generator.
  const char* name;
  std::string sections;
  std::vector<std::string> expected;  // consecutive report lines
};

class SectionErrors : public ::testing::TestWithParam<SectionErrorCase> {};

// The full engine runs a KORVAP6 file with default options. Status 195 is 100 plus the error
// number 95, and the expected lines must appear one after another in the report.
TEST_P(SectionErrors, WriteTheirTextAndStopWith195) {
  testing::EngineRun engine;
  const auto out = engine.analyse("KORVAP6\n" + options_section() + GetParam().sections + "END\n");
  EXPECT_EQ(out.status, 195);
  EXPECT_TRUE(testing::contains_block(out.reportLines(), GetParam().expected)) << out.report;
  EXPECT_TRUE(out.report.find("Korva ended prematurely due to input error number INP00095") !=
              std::string::npos);
}

// OutOfOrder announces 2 sections and numbers the second 3. TensileOption leaves "concrete" out of
// the option text. CurveSequence numbers its second curve row 3. RebarContinuation skips the
// continuation line. StrandOrder numbers its second strand 3. StrandChoice names an unknown strand
// choice.
INSTANTIATE_TEST_SUITE_P(
    Texts, SectionErrors,
    ::testing::Values(
        SectionErrorCase{"OutOfOrder",
                         "SECTIONS\n2\n1\n4\n30\n24\n0.5\n36000\n29E6\n3\n4\n30\n24\n0.5\n36000\n",
                         {"SECTION DATA OUT-OF-ORDER", "",
                          "Expecting section number            2, but section number            3 "
                          "was found"}},
        SectionErrorCase{"TensileOption",
                         "SECTIONS\n1\n1\n1\n60\n36\n4000\n0.75\nUse default tensile strength\n",
                         {"",
                          "INPUT ERROR - Unrecognized command for concrete tensile strength "
                          "option"}},
        SectionErrorCase{
            "CurveSequence",
            "SECTIONS\n1\n1\n1\n60\n36\n4000\n0.75\n"
            "Use default concrete tensile strength\n"
            "Input stress-strain curve for concrete\n3\n1, 0, 0\n3, 0.002, 4000\n",
            {"",
             "INPUT ERROR - Sequence error encountered when reading concrete "
             "stress-strain curve",
             "", "Expecting line no.            2 but line no.            3 was read", "", ""}},
        SectionErrorCase{
            "CurveOption",
            "SECTIONS\n1\n1\n1\n60\n36\n4000\n0.75\n"
            "Use default concrete tensile strength\nInternal curve\n",
            {"", "INPUT ERROR - Unrecognized input for concrete stress-strain option"}},
        SectionErrorCase{"RebarContinuation",
                         "SECTIONS\n1\n1\n1\n60\n36\n" + kConcrete + "Rebar in circle\n",
                         {"",
                          "INPUT ERROR - Unrecognized command for rebar continuation from "
                          "section above option"}},
        SectionErrorCase{"StrandOrder",
                         "SECTIONS\n1\n1\n5\n40\n18\n" + kConcrete +
                             "Manually-positioned strands\n1\n2\n31000\n0.2\n1, 1, 3, 0, 5\n"
                             "3, 1, 3, 0, -5\n",
                         {"INPUT ERROR - Input out-of-order for strand no.            2",
                          "Expecting strand number 2 but strand number 3 was read"}},
        SectionErrorCase{"StrandChoice",
                         "SECTIONS\n1\n1\n5\n40\n18\n" + kConcrete + "Strands on a circle\n",
                         {"INPUT ERROR - Unrecognized input for strand no.            1"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva
