// The units of the page and the way it writes numbers, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "viewer/html_page.hpp"
#include "viewer/number_text.hpp"
#include "viewer/page_units.hpp"
#include "viewer_fixture.hpp"

namespace korva::viewer {
namespace {

using Q = PageQuantity;

// One row per check: the unit system number as PageUnits takes it, the quantity, the value as
// stored in the plot file, the expected page value and the expected unit name.
struct ConversionCase {
  int unitSystem;
  Q quantity;
  double fileValue;
  double pageValue;
  const char* unit;
};

TEST(PageUnits, ConvertsFileValuesToTheUnitsEngineersRead) {
  // Worked examples: 720 in / 12 = 60 ft; 1150241 in-lb / 12000 = 95.853417 kip-ft; 20 lb/in × 12
  // / 1000 = 0.24 kips/ft; 1.0e9 in-lb/rad / 12000 = 83333.333 kip-ft/rad; 1e-3 rad/in × 12 =
  // 0.012 rad/ft; 4500 kip-in / 12 = 375 kip-ft. In SI, 0.0316 m × 1000 = 31.6 mm and 5.0e4 kN/m /
  // 1000 = 50 kN/mm.
  const std::vector<ConversionCase> cases = {
      // US customary: the plot file holds pounds and inches, the sections kips and inches.
      {1, Q::kDepth, 720.0, 60.0, "ft"},
      {1, Q::kDeflection, 0.3985, 0.3985, "in"},
      {1, Q::kRotation, -0.0028672, -0.0028672, "rad"},
      {1, Q::kForce, 15000.0, 15.0, "kips"},
      {1, Q::kMoment, 1150241.0, 95.853417, "kip-ft"},
      {1, Q::kSoilReaction, 20.0, 0.24, "kips/ft"},
      {1, Q::kBendingStiffness, 7.39e10, 7.39e7, "kip-in²"},
      {1, Q::kLateralStiffness, 5.0e4, 50.0, "kips/in"},
      {1, Q::kForcePerRotation, 2.0e6, 2000.0, "kips/rad"},
      {1, Q::kMomentPerDeflection, 1.5e6, 125.0, "kip-ft/in"},
      {1, Q::kRotationalStiffness, 1.0e9, 83333.333, "kip-ft/rad"},
      {1, Q::kSectionThrust, 50.0, 50.0, "kips"},
      {1, Q::kSectionMoment, 4500.0, 375.0, "kip-ft"},
      {1, Q::kSectionStiffness, 3.77e8, 3.77e8, "kip-in²"},
      {1, Q::kCurvature, 1.0e-3, 0.012, "rad/ft"},
      // SI: kilonewtons and meters throughout.
      {2, Q::kDepth, 15.0, 15.0, "m"},
      {2, Q::kDeflection, 0.0316, 31.6, "mm"},
      {2, Q::kRotation, 0.002, 0.002, "rad"},
      {2, Q::kForce, 150.0, 150.0, "kN"},
      {2, Q::kMoment, 50.0, 50.0, "kN·m"},
      {2, Q::kSoilReaction, 14.2, 14.2, "kN/m"},
      {2, Q::kBendingStiffness, 1.65e6, 1.65e6, "kN·m²"},
      {2, Q::kLateralStiffness, 5.0e4, 50.0, "kN/mm"},
      {2, Q::kForcePerRotation, 8.0e5, 8.0e5, "kN/rad"},
      {2, Q::kMomentPerDeflection, 3.0e4, 30.0, "kN·m/mm"},
      {2, Q::kRotationalStiffness, 9.0e5, 9.0e5, "kN·m/rad"},
      {2, Q::kSectionThrust, 800.0, 800.0, "kN"},
      {2, Q::kSectionMoment, 3624.8, 3624.8, "kN·m"},
      {2, Q::kSectionStiffness, 1.65e6, 1.65e6, "kN·m²"},
      {2, Q::kCurvature, 0.02, 0.02, "rad/m"},
      // General units: shown as written, named only where the unit is known.
      {3, Q::kDepth, 720.0, 720.0, ""},
      {3, Q::kMoment, 1150241.0, 1150241.0, ""},
      {3, Q::kRotation, 0.01, 0.01, "rad"},
  };
  for (const ConversionCase& c : cases) {
    const PageUnits units(c.unitSystem);
    // The tolerance is relative to the expected value, so each case passes only within one part in
    // ten million.
    EXPECT_NEAR(units.convert(c.quantity, c.fileValue), c.pageValue, 1e-7 * std::fabs(c.pageValue))
        << c.unitSystem << " " << c.unit;
    EXPECT_EQ(units.name(c.quantity), c.unit) << c.unitSystem << " " << c.fileValue;
  }
  // caption adds the unit in parentheses. With general units the name is empty, so the plain
  // caption is returned.
  EXPECT_EQ(PageUnits(1).caption("Bending moment", Q::kMoment), "Bending moment (kip-ft)");
  EXPECT_EQ(PageUnits(3).caption("Bending moment", Q::kMoment), "Bending moment");
  EXPECT_STREQ(PageUnits(2).system(), "SI");
}

TEST(NumberText, FourSignificantDigitsWithoutExponent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Four significant digits with comma thousands. Rounding can add a digit, as 99996 becomes
  // 100,000. -8.74e-6 still prints in full, while 1.2346e-7 switches to ×10 with superscripts. NaN
  // prints as the report's "Not-a-Number".
  const std::vector<std::pair<double, std::string>> cases = {
      {1150241.0, "1,150,000"},
      {-0.0028672467, "-0.002867"},
      {15000.0, "15,000"},
      {0.39852345, "0.3985"},
      {95.853417, "95.85"},
      {99996.0, "100,000"},
      {0.5, "0.5"},
      {-85632.0, "-85,630"},
      {0.0, "0"},
      {-8.74e-6, "-0.00000874"},
      {1.0e12, "1,000,000,000,000"},
      {1.2346e-7, "1.235×10⁻⁷"},
      {nan, "Not-a-Number"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(significant_text(value), text) << value;
  EXPECT_EQ(grouped_fixed(-12500.5, 1), "-12,500.5");
  // A negative value that rounds to zero loses its minus sign, and 999.999 carries into a new
  // thousands group.
  EXPECT_EQ(grouped_fixed(-0.001, 2), "0.00");
  EXPECT_EQ(grouped_fixed(999.999, 2), "1,000.00");
  EXPECT_EQ(grouped_fixed(123456789.0, 0), "123,456,789");
  // plain_number writes no exponent and no grouping, even for 1e-9 or eight-digit values.
  EXPECT_EQ(plain_number(1.0e-9), "0.000000001");
  EXPECT_EQ(plain_number(-12345678.9), "-12345678.9");
  EXPECT_EQ(power_of_ten(-9), "10⁻⁹");
  EXPECT_EQ(power_of_ten(12), "10¹²");
}

// The summary table of the hand-written run: kips, inches and kip-feet, four digits.
TEST(PageTables, SummaryInPageUnits) {
  PlotData plot = parse_plot_text(korva::testing::fixture_plot_text(), "fixture.plt");
  const ReportSummary summary =
      parse_report_summary(korva::testing::fixture_report_text(), "fixture.out");
  // With the report given, the condition columns and axial load come from the report rows, and the
  // response columns are converted to page units.
  std::string html = summary_table_html(plot, summary);
  EXPECT_NE(html.find("<th>Axial load (kips)</th><th>Pile-head deflection (in)</th>"
                      "<th>Maximum moment (kip-ft)</th><th>Maximum shear (kips)</th>"
                      "<th>Pile-head rotation (rad)</th>"),
            std::string::npos)
      << html;
  // 1000 lb, 80,000 in-lb.
  EXPECT_NE(html.find("<tr><td>1</td><td>1</td><td class=\"condition\">V = 1 kips</td>"
                      "<td class=\"condition\">M = 0 kip-ft</td><td>1</td><td>0.5</td>"
                      "<td>6.667</td><td>1</td><td>-0.004</td></tr>"),
            std::string::npos)
      << html;
  // Case 2: y = 0.25 in, the NaN moment condition kept as text, 60000 in-lb / 12000 = 5 kip-ft,
  // and 800 lb = 0.8 kips.
  EXPECT_NE(html.find("<td class=\"condition\">y = 0.25 in</td>"
                      "<td class=\"condition\">M = Not-a-Number kip-ft</td><td>1</td><td>0.25</td>"
                      "<td>5</td><td>0.8</td><td>0</td></tr>"),
            std::string::npos)
      << html;
  // Without the report's table the rows come from plot record Line 13.
  html = summary_table_html(plot, ReportSummary{});
  EXPECT_NE(html.find("<th>Pile-head shear (kips)</th>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><td>1</td><td>1</td><td>0.5</td><td>6.667</td><td>1</td>"
                      "<td>-0.004</td></tr>"),
            std::string::npos)
      << html;
  // SI: meters become millimeters, kilonewtons stay.
  plot.header.unitSystem = 2;
  html = summary_table_html(plot, summary);
  EXPECT_NE(html.find("<td class=\"condition\">V = 1,000 kN</td>"
                      "<td class=\"condition\">M = 0 kN·m</td><td>1,000</td><td>500</td>"
                      "<td>80,000</td><td>1,000</td><td>-0.004</td></tr>"),
            std::string::npos)
      << html;
}

}  // namespace
}  // namespace korva::viewer
