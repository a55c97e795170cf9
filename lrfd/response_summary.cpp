#include "lrfd/response_summary.hpp"

#include <array>
#include <string>
#include <string_view>

#include "lrfd/factored_loads.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "report/plot_fields.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

// Printed under the non-LRFD heading, one line per load type 1..5, with the units of the US
// customary system; the next array holds the SI versions.
constexpr std::array<std::string_view, 5> kUsDefinitions = {
    "Load Type 1: Load 1 = Shear, lbs, and Load 2 = Moment, in-lbs",
    "Load Type 2: Load 1 = Shear, lbs, and Load 2 = Slope, radians",
    "Load Type 3: Load 1 = Shear, lbs, and Load 2 = Rotational Stiffness, in-lbs/radian",
    "Load Type 4: Load 1 = Top Deflection, inches, and Load 2 = Moment, in-lbs",
    "Load Type 5: Load 1 = Top Deflection, inches, and Load 2 = Slope, radians"};

constexpr std::array<std::string_view, 5> kSiDefinitions = {
    "Load Type 1: Load 1 = Shear, kN, and Load 2 = Moment, kN-m ",
    "Load Type 2: Load 1 = Shear, kN, and Load 2 = Slope, radians",
    "Load Type 3: Load 1 = Shear, kN, and Load 2 = Rotational Stiffness, kN-m/radian",
    "Load Type 4: Load 1 = Top Deflection, m, and Load 2 = Moment, kN-m",
    "Load Type 5: Load 1 = Top Deflection, m, and Load 2 = Slope, radians"};

// Row text before each condition, by load type 1..5.
constexpr std::array<std::string_view, 6> kFirstSymbol = {
    "", "    1   V =", "    2   V =", "    3   V =", "    4   y =", "    5   y ="};
// Indexed like kFirstSymbol; entry 0 serves any load type outside 1..5 and leaves that condition
// without a label.
constexpr std::array<std::string_view, 6> kSecondSymbol = {
    "", "  M =", "  S =", "  R =", "  M =", "  S ="};

// The same nine columns as the dash line of the non-LRFD heading.
constexpr std::string_view kDashes =
    "----  ----  --------------  --------------  -------------  -------------  -------------  "
    "-------------  -------------";

// With LRFD every case is a combination of load type 1: shear and moment at the head.
void write_lrfd_heading(TextFile& report, bool si) {
  report.line(
      "Load  Load      Pile-head     Pile-head         Axial        Pile-head       Maximum        "
      "Maximum       Pile-Head  ");
  if (si) {
    report.line(
        "Case  Type       Shear          Moment           Load        Deflection       Moment      "
        "   Shear        Rotation   ");
    report.line(
        " No.   No.    kilonewtons        kN-m             kN           meters          kN-m       "
        "    kN           radians   ");
  } else {
    report.line(
        "Case  Type        Shear         Moment           Load        Deflection       Moment      "
        "   Shear        Rotation    ");
    report.line(
        " No.   No.         lbs          in-lbs           lbs          inches          in-lbs      "
        "    lbs          radians   ");
  }
  report.line(kDashes);
}

void write_heading(TextFile& report, const AnalysisOptions& options) {
  // Any unit system other than US customary gets the SI wording here.
  const bool si = options.unitSystem != kUsCustomary;
  report.blank_lines(3);
  report.line(std::string(80, '-'));
  report.line(std::string(27, ' ') + "Summary of Pile Response(s)");
  report.line(std::string(80, '-'));
  report.blank_lines(2);
  if (is_set(options.useLrfd)) {
    write_lrfd_heading(report, si);
    return;
  }
  report.line("Definitions of Pile-head Loading Conditions:");
  report.line();
  for (std::string_view line : si ? kSiDefinitions : kUsDefinitions) report.line(line);
  report.blank_lines(2);
  report.line("               Pile-head      Pile-head ");
  report.line(
      "Load  Load    Condition 1    Condition 2        Axial        Pile-head       Maximum        "
      "Maximum       Pile-head  ");
  if (si) {
    report.line(
        "Case  Type    V(kN) or       kN-m, rad.,       Loading      Deflection       Moment       "
        " "
        "  Shear        Rotation   ");
    report.line(
        " No.   No.    y(meters)      or kN-m/rad.        kN           meters          kN-m        "
        " "
        "   kN           radians   ");
  } else {
    report.line(
        "Case  Type    V(lbs) or     in-lb, rad.,       Loading      Deflection       Moment       "
        " "
        "  Shear        Rotation   ");
    report.line(
        " No.   No.    y(inches)     or in-lb/rad.        lbs          inches         in-lbs       "
        " "
        "   lbs          radians   ");
  }
  report.line(
      "----  ----  --------------  --------------  -------------  -------------  -------------  "
      "-------------  -------------");
}

std::string summary_row_text(const results::SummaryRow& row) {
  // A load type outside 1..5 selects entry 0, so its values print without symbols and the lookup
  // stays within the arrays.
  const auto type = static_cast<size_t>(row.loadType >= 1 && row.loadType <= 5 ? row.loadType : 0);
  std::string text = integer_field(row.loadCase, 3) + " ";
  text += std::string(kFirstSymbol[type]) + number_field(row.condition1, 11);
  text += std::string(kSecondSymbol[type]) + number_field(row.condition2, 11);
  text += number_field(row.axialLoad, 15) + number_field(row.headDeflection, 15) +
          number_field(row.maxMoment, 15);
  // Only the rotation uses a fixed eight-decimal field; the other values go through number_field.
  text += "    " + number_field(row.maxShear, 11) + fixed_field(row.headRotation, 15, 8);
  return text;
}

// Five values in the order shear, deflection, maximum moment, maximum shear and rotation, with a
// label naming the units of the unit system.
void write_line13(TextFile& plot, int32_t unitSystem, const results::HeadResponse& head) {
  const std::string_view label =
      unitSystem == kUsCustomary
          ? "Line 13: TopV(lbs), TopY(in), Mmax(in-lbs), Vmax(lbs), Rotation(rad)"
          : "Line 13: TopV(kN) TopY(m), Mmax(kN-m), Vmax(kN), Rotation(rad)";
  write_plot_record(plot,
                    plot_real(head.shear) + plot_real(head.deflection) + plot_real(head.maxMoment) +
                        plot_real(head.maxShear) + plot_real(head.rotation),
                    label);
}

results::SummaryRow summary_row(int caseNumber, const LoadCaseSummary& s) {
  // The letters for conditions 1 and 2 by load type, "V" or "y" and then "M", "S" or "R", chosen
  // by the same index rule as the printed symbols.
  static constexpr const char* kFirst[] = {"", "V", "V", "V", "y", "y"};
  static constexpr const char* kSecond[] = {"", "M", "S", "R", "M", "S"};
  const int type = s.loadType >= 1 && s.loadType <= 5 ? s.loadType : 0;
  // The initializer is positional, so this order must follow the declaration order of SummaryRow's
  // fields.
  return {caseNumber,  s.loadType,       kFirst[type], kSecond[type], s.condition1, s.condition2,
          s.axialLoad, s.headDeflection, s.maxMoment,  s.maxShear,    s.headSlope};
}

}  // namespace

void add_response_summary(const LateralResults& results, int numCases,
                          std::vector<results::SummaryRow>& rows,
                          std::vector<results::HeadResponse>& heads) {
  // Cases are read from index 1, and both vectors are appended to without being cleared, so a
  // second call adds duplicate entries.
  for (int c = 1; c <= numCases; ++c) {
    const LoadCaseSummary& s = results.cases[static_cast<size_t>(c)];
    rows.push_back(summary_row(c, s));
    heads.push_back({s.headShear, s.headDeflection, s.maxMoment, s.maxShear, s.headSlope});
  }
}

void write_response_summary(const AnalysisOptions& options,
                            const std::vector<results::SummaryRow>& rows,
                            const std::vector<results::HeadResponse>& heads, TextFile& report,
                            TextFile& plot) {
  write_heading(report, options);
  for (const results::SummaryRow& row : rows) report.line(summary_row_text(row));
  // The plot records follow all the table rows, one per head response in stored order.
  for (const results::HeadResponse& head : heads) write_line13(plot, options.unitSystem, head);
}

}  // namespace korva
