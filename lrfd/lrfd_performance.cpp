#include "lrfd/lrfd_performance.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "diagnostics/diagnostics.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "section/bending_stiffness_table.hpp"

namespace korva {

namespace {

constexpr double kKipsPerPound = 1.0 / 1000.0;
constexpr int kLrfdOverloadWarning = 400;

void write_heading(TextFile& report) {
  report.blank_lines(2);
  report.line(std::string(80, '-'));
  report.line(std::string(19, ' ') + "LRFD Performance by Load Case Combination");
  report.line(std::string(80, '-'));
  report.blank_lines(2);
  report.line(
      "Load             Resistance    Factored      Maximum      Moment      Pass/Fail     Maximum "
      "                          ");
  report.line(
      "Case   Section     Factor       Moment        Moment     Fraction     for LRFD    Shear "
      "For.    Pile-Top     Pile-Top ");
  report.line(
      " No.     No.     for Moment    Capacity     Developed    Mobilized     Moment      "
      "Developed   Deflection    Rotation ");
  report.line(
      "                              of Section   in Section   in Section   of Section   in "
      "Section    Developed    Developed   Name of Load Case Combination");
  report.line(
      "----   -------   ----------   ----------   ----------   ----------   ----------   "
      "----------   ----------   ----------   -----------------------------------------");
}

// Nominal moment capacity of a section at the combination's factored thrust, in the moment unit
// of the lateral analysis.
double nominal_capacity(const LrfdPerformanceData& data, int section, double axialLoad) {
  const double toTable = data.model.options.unitSystem == kUsCustomary ? kKipsPerPound : 1.0;
  if (data.model.eiThrusts.count < 1) return 0.0;
  const int thrust = locate_thrust(data.model.eiThrusts, axialLoad * toTable);
  return data.bendingStiffness.curve(section, thrust).capacityForLateral;
}

struct PerformanceRow {
  std::string text;
  bool failed = false;
};

PerformanceRow performance_row(const LrfdPerformanceData& data, int c, int s) {
  const auto ck = static_cast<size_t>(c);
  const LrfdCombination& combination = data.model.lrfdCombinations[ck];
  const LoadCaseSummary& results = data.results.cases[ck];
  const double phi = combination.resistanceFactorFlexure;
  const double moment = results.sectionMaxMoment[static_cast<size_t>(s)];
  const bool elastic = data.model.sections[static_cast<size_t>(s)].sectionType == kElasticPile;
  PerformanceRow row;
  row.text = integer_field(c, 3) + " " + integer_field(s, 7) + "   " + number_field(phi, 10) +
             std::string(6, ' ');
  if (elastic) {
    row.text +=
        " Infinite    " + number_field(moment, 10) + "   " + "    N/A   " + "   " + "    N/A      ";
  } else {
    const double capacity = phi * nominal_capacity(data, s, data.lrfd.factored[ck].axial);
    const double fraction = moment / capacity;
    row.failed = !(fraction < 1.0);
    row.text += number_field(capacity, 10) + "   " + number_field(moment, 10) + "   " +
                fixed_field(fraction, 10, 4) + "   " +
                (row.failed ? "  > FAIL <   " : "    Pass     ");
  }
  row.text += number_field(results.sectionMaxShear[static_cast<size_t>(s)], 10) + "   " +
              number_field(results.headDeflection, 10) + "   " +
              number_field(results.headSlope, 10) + "   " +
              std::string(trim_right(combination.name.view()));
  return row;
}

}  // namespace

void write_lrfd_performance(const LrfdPerformanceData& data, TextFile& report,
                            Diagnostics& diagnostics) {
  write_heading(report);
  int failures = 0;
  const int sections = std::clamp(data.model.numSections, 0, kMaxSections);
  for (int c = 1; c <= data.model.numLrfdCombinations; ++c) {
    for (int s = 1; s <= sections; ++s) {
      const PerformanceRow row = performance_row(data, c, s);
      report.line(row.text);
      if (!row.failed) continue;
      ++failures;
      diagnostics.record_warning(-kLrfdOverloadWarning);
    }
  }
  report.line();
  if (failures == 0) {
    report.line("All LRFD load combinations have passed for all pile sections.");
  } else {
    report.line(default_integer(failures) + " LRFD load combinations have failed.");
  }
}

}  // namespace korva
