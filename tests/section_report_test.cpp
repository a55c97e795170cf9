// Report lines of a section: the capacity summary from curves filled by hand, and the head of
// the dimension block of a drilled shaft, written from the report's own texts.
#include "section/section_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_fixture.hpp"
#include "section/section_record.hpp"
#include "section_fixture.hpp"

namespace korva {
namespace {

// resize pads a shorter label, or cuts a longer one, to 55 characters. The "= " therefore always
// begins at column 56.
std::string at56(std::string label, const std::string& value) {
  label.resize(55, ' ');
  return label + "= " + value;
}

TEST(SectionReport, CapacitySummaryOfAConcreteSection) {
  auto run = testing::section_run();
  results::SectionProperties props;
  props.section = 1;
  props.sectionType = kDrilledShaft;
  // Only thrust number, thrust and capacity are filled, so the first curve's thrust prints as its
  // default 0.000. Both rows show a 0.003 strain that neither curve sets.
  std::vector<results::SectionCurve> curves(2);
  curves[0].thrustNumber = 1;
  curves[0].nominalCapacity = 1234.5;
  curves[1].thrustNumber = 2;
  curves[1].thrust = 100.0;
  curves[1].nominalCapacity = 15000.25;
  // The default run is US customary, which gives the kips and in-kip headings.
  write_capacity_summary(run->files.report, testing::units_of(*run), props, curves);
  const std::vector<std::string> expected = {
      "",
      "",
      std::string(80, '-'),
      "   Summary of Results for Nominal (Unfactored) Moment Capacity for Section 1",
      std::string(80, '-'),
      "",
      "Moment values interpolated at maximum compressive strain = 0.003",
      "or maximum developed moment if pile fails at smaller strains.",
      "",
      " Load           Axial Thrust        Nominal Mom. Cap.      Max. Comp.",
      "  No.              kips              in-kip              Strain",
      " ----         ----------------     ------------------     ------------",
      "   1                 0.000              1234.500           0.00300000",
      "   2               100.000             15000.250           0.00300000",
      "",
      "Note note that the values of moment capacity in the table above are not ",
  };
  const auto lines = testing::split_lines(run->files.report.text());
  // Only a prefix is checked: lines after the last expected one are ignored.
  ASSERT_GE(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

TEST(SectionReport, HeadOfTheDrilledShaftBlock) {
  auto run = testing::section_run();
  testing::drilled_shaft(*run, 36.0, 4000.0, 60000.0, 12, 1.128, 1.0, 3.0);
  // The block is written from the prepared section's units and the record built from it. The
  // record's stresses print in ksi although the fixture gave psi.
  SectionWork& work = testing::prepared_section(*run);
  write_dimension_block(run->files.report, run->model.sections[1], work.units,
                        section_properties(run->model.sections[1], work), run->labels.depth);
  // The gross area is pi / 4 * 36^2 = 1017.876 sq in. The ratio 100 * 12 / 1017.876 = 1.179 prints
  // as 1.18 percent.
  const std::vector<std::string> expected = {
      "Dimensions and Properties of Drilled Shaft:",
      "-------------------------------------------",
      "",
      at56("Length of Section", "    60.00000000 ft"),
      at56("Shaft Diameter ", "    36.00000000 in"),
      at56("Concrete Cover Thickness", "     3.00000000 in"),
      at56("Number of Reinforcing Bars", "             12 bars"),
      at56("Yield Stress of Reinforcing Bars", "    60.00000000 ksi"),
      at56("Modulus of Elasticity of Reinforcing Bars", "         29000. ksi"),
      at56("Gross Area of Shaft", "  1017.87601976 sq. in."),
      at56("Total Area of Reinforcing Steel", "    12.00000000 sq. in."),
      at56("Area Ratio of Steel Reinforcement ", "           1.18 percent"),
  };
  const auto lines = testing::split_lines(run->files.report.text());
  ASSERT_GE(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

}  // namespace
}  // namespace korva
