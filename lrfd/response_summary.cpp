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
constexpr std::array<std::string_view, 6> kSecondSymbol = {
    "", "  M =", "  S =", "  R =", "  M =", "  S ="};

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

std::string summary_row(int caseNumber, const LoadCaseSummary& s) {
  const auto type = static_cast<size_t>(s.loadType >= 1 && s.loadType <= 5 ? s.loadType : 0);
  std::string row = integer_field(caseNumber, 3) + " ";
  row += std::string(kFirstSymbol[type]) + number_field(s.condition1, 11);
  row += std::string(kSecondSymbol[type]) + number_field(s.condition2, 11);
  row += number_field(s.axialLoad, 15) + number_field(s.headDeflection, 15) +
         number_field(s.maxMoment, 15);
  row += "    " + number_field(s.maxShear, 11) + fixed_field(s.headSlope, 15, 8);
  return row;
}

void write_line13(TextFile& plot, int32_t unitSystem, const LoadCaseSummary& s) {
  const std::string_view label =
      unitSystem == kUsCustomary
          ? "Line 13: TopV(lbs), TopY(in), Mmax(in-lbs), Vmax(lbs), Rotation(rad)"
          : "Line 13: TopV(kN) TopY(m), Mmax(kN-m), Vmax(kN), Rotation(rad)";
  write_plot_record(plot,
                    plot_real(s.headShear) + plot_real(s.headDeflection) + plot_real(s.maxMoment) +
                        plot_real(s.maxShear) + plot_real(s.headSlope),
                    label);
}

}  // namespace

void write_response_summary(const AnalysisOptions& options, const LateralResults& results,
                            int numCases, TextFile& report, TextFile& plot) {
  write_heading(report, options);
  for (int c = 1; c <= numCases; ++c) {
    report.line(summary_row(c, results.cases[static_cast<size_t>(c)]));
  }
  for (int c = 1; c <= numCases; ++c)
    write_line13(plot, options.unitSystem, results.cases[static_cast<size_t>(c)]);
}

}  // namespace korva
