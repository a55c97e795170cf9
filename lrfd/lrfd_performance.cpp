/*
 * Builds and prints the LRFD check table, with one row for each combination and pile section,
 * comparing the largest moment the section develops in that combination with its factored moment
 * capacity. compute_lrfd_performance must run first. It stores the rows and the verdict sentence
 * in SummaryTables and records one warning for each failed row, and write_lrfd_performance then
 * only formats what was stored. Capacities come from the bending stiffness table at the thrust
 * entry located for the combination's factored axial load.
 */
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

// Applied to the axial load before the thrust lookup in US customary units, so a load of 250000
// lbs is looked up as 250; SI loads pass unchanged.
constexpr double kKipsPerPound = 1.0 / 1000.0;
// Recorded negated, once per failing row.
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
  // With no thrust entries there is no curve to read, and the nominal capacity is zero.
  if (data.model.eiThrusts.count < 1) return 0.0;
  const int thrust = locate_thrust(data.model.eiThrusts, axialLoad * toTable);
  return data.bendingStiffness.curve(section, thrust).capacityForLateral;
}

results::LrfdRow performance_row(const LrfdPerformanceData& data, int c, int s) {
  const auto ck = static_cast<size_t>(c);
  const LrfdCombination& combination = data.model.lrfdCombinations[ck];
  const LoadCaseSummary& results = data.results.cases[ck];
  results::LrfdRow row;
  row.combination = c;
  row.section = s;
  row.resistanceFactor = combination.resistanceFactorFlexure;
  row.momentDeveloped = results.sectionMaxMoment[static_cast<size_t>(s)];
  // An elastic section has no moment capacity: the check does not apply.
  if (data.model.sections[static_cast<size_t>(s)].sectionType != kElasticPile) {
    // The capacity is the flexure factor times the nominal capacity. For example, a factor of 0.9
    // and a nominal capacity of 1000 give 900, and a developed moment of 800 gives a fraction of
    // 0.889 and a pass; a fraction of exactly 1.0 fails because the test is strict.
    const double capacity =
        row.resistanceFactor * nominal_capacity(data, s, data.lrfd.factored[ck].axial);
    row.factoredCapacity = capacity;
    row.fractionMobilized = row.momentDeveloped / capacity;
    row.outcome = *row.fractionMobilized < 1.0 ? results::LrfdRow::Outcome::kPass
                                               : results::LrfdRow::Outcome::kFail;
  }
  row.maxShear = results.sectionMaxShear[static_cast<size_t>(s)];
  row.headDeflection = results.headDeflection;
  row.headRotation = results.headSlope;
  row.name = trim_right(combination.name.view());
  return row;
}

std::string performance_row_text(const results::LrfdRow& row) {
  std::string text = integer_field(row.combination, 3) + " " + integer_field(row.section, 7) +
                     "   " + number_field(row.resistanceFactor, 10) + std::string(6, ' ');
  // Rows of elastic sections carry no capacity; they print "Infinite", with N/A in the fraction
  // and outcome columns.
  if (!row.factoredCapacity) {
    text += " Infinite    " + number_field(row.momentDeveloped, 10) + "   " + "    N/A   " + "   " +
            "    N/A      ";
  } else {
    const bool failed = row.outcome == results::LrfdRow::Outcome::kFail;
    text += number_field(*row.factoredCapacity, 10) + "   " +
            number_field(row.momentDeveloped, 10) + "   " +
            fixed_field(*row.fractionMobilized, 10, 4) + "   " +
            (failed ? "  > FAIL <   " : "    Pass     ");
  }
  text += number_field(row.maxShear, 10) + "   " + number_field(row.headDeflection, 10) + "   " +
          number_field(row.headRotation, 10) + "   " + row.name;
  return text;
}

}  // namespace

std::vector<results::LrfdRow> lrfd_performance_rows(const LrfdPerformanceData& data) {
  std::vector<results::LrfdRow> rows;
  // Sections are clamped to 0..kMaxSections, while combinations follow the stored count, so a
  // negative count yields no rows and the reserve size never goes negative.
  const int sections = std::clamp(data.model.numSections, 0, kMaxSections);
  rows.reserve(static_cast<size_t>(std::max(data.model.numLrfdCombinations, 0) * sections));
  for (int c = 1; c <= data.model.numLrfdCombinations; ++c) {
    for (int s = 1; s <= sections; ++s) rows.push_back(performance_row(data, c, s));
  }
  return rows;
}

std::string lrfd_verdict(const std::vector<results::LrfdRow>& rows) {
  // Counts rows, not combinations, so one combination failing in two sections counts as two.
  const auto failures = std::count_if(rows.begin(), rows.end(), [](const results::LrfdRow& row) {
    return row.outcome == results::LrfdRow::Outcome::kFail;
  });
  if (failures == 0) return "All LRFD load combinations have passed for all pile sections.";
  return default_integer(static_cast<int>(failures)) + " LRFD load combinations have failed.";
}

void compute_lrfd_performance(const LrfdPerformanceData& data, results::SummaryTables& summary,
                              Diagnostics& diagnostics) {
  summary.lrfdRows = lrfd_performance_rows(data);
  summary.lrfdVerdict = lrfd_verdict(summary.lrfdRows);
  // One warning per failed row, so the number of warnings matches the count in the verdict.
  for (const results::LrfdRow& row : summary.lrfdRows) {
    if (row.outcome == results::LrfdRow::Outcome::kFail) {
      diagnostics.record_warning(-kLrfdOverloadWarning);
    }
  }
}

void write_lrfd_performance(const results::SummaryTables& summary, TextFile& report) {
  write_heading(report);
  for (const results::LrfdRow& row : summary.lrfdRows) report.line(performance_row_text(row));
  report.line();
  report.line(summary.lrfdVerdict);
}

}  // namespace korva
