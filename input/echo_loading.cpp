// The loading part of the input listing: group action factors, soil movements, loading type
// (with the findings about cycles), distributed loads, the pile-head loads or the LRFD loads,
// the tip shear curve and the depths of printed p-y curves, each with its findings.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "input/echo_lines.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"

namespace korva {

namespace {

// Builds a units header line: `first`, then `a` after padding to column at1, then `b` after
// padding to column at2. An at2 of 0 ends the line after `a` and ignores `b`.
std::string column_units(std::string_view first, size_t at1, std::string_view a, size_t at2,
                         std::string_view b) {
  std::string line(first);
  pad_to_column(line, at1);
  line += a;
  if (at2 == 0) return line;
  pad_to_column(line, at2);
  return line + std::string(b);
}

// Lists the depth-wise p and y multipliers used for group action.
void write_group_factors(const InputEcho& echo) {
  const GroupActionFactors& g = echo.model.groupActionFactors;
  // With no group-factor points the whole section, banner included, is left out of the listing.
  if (g.count <= 0) return;
  TextFile& report = echo.report;
  echo_banner(report, 3, 19, "p-y Modification Factors for Group Action");
  report.line(fmt::format("Distribution of p-y modifiers with depth defined using {} points",
                          default_integer(g.count)));
  report.line();
  report.line("Point      Depth X         p-mult         y-mult");
  report.line(" No.          " + std::string(echo.labels.depth));
  report.line("-----     ----------     ----------     ----------");
  // Rows are 1-based. The header reports g.count, but at most kMaxGroupRows rows are printed.
  for (int k = 1; k <= std::min(g.count, kMaxGroupRows); ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_field(k, 3) + fixed_field(g.depth[p], 17, 3) +
                fixed_field(g.pMultiplier[p], 15, 4) + fixed_field(g.yMultiplier[p], 15, 4));
  }
}

void write_soil_movements(const InputEcho& echo) {
  // The section appears whenever the soil-movement option is set, even when the profile holds no
  // points; only the table then stays empty.
  if (!is_set(echo.model.options.useSoilMovement)) return;
  const SoilMovementProfile& m = echo.model.soilMovement;
  TextFile& report = echo.report;
  echo_banner(report, 3, 29, "Lateral Soil Movements");
  report.line();
  report.line(fmt::format("Profile of soil movement with depth defined using {} points",
                          default_integer(m.count)));
  report.line();
  report.line("Point       Depth X     Soil Movement");
  report.line(column_units(" No.", 16, echo.labels.depth, 31, echo.labels.deflection));
  report.line("-----     ----------    -------------");
  // At most kMaxSoilMovementPoints rows are printed, whatever count the header states.
  for (int k = 1; k <= std::clamp(m.count, 0, kMaxSoilMovementPoints); ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_field(k, 3) + "  " + fixed_field(m.depth[p], 15, 5) +
                fixed_field(m.movement[p], 15, 5));
  }
}

void write_loading_type(const InputEcho& echo) {
  TextFile& report = echo.report;
  const AnalysisOptions& o = echo.model.options;
  // Static loading returns early, so findings for the loading-type place are raised only for
  // cyclic runs. The two banners also use different indents (33 and 34).
  if (!is_set(o.cyclicLoading)) {
    echo_banner(report, 3, 33, "Loading Type");
    report.line("Static loading criteria were used when computing p-y curves for all analyses.");
    return;
  }
  echo_banner(report, 3, 34, "Loading Type");
  report.line("Cyclic loading criteria were used for computation of p-y curves for all analyses.");
  report.line();
  report.line("Number of cycles of loading = " +
              default_integer(static_cast<long long>(o.numCycles)));
  // Findings follow the cycle count, so any message about cycles lands under this banner.
  raise_findings(echo.check, EchoPlace::kLoadingType, echo.diagnostics);
}

void write_distributed_loads(const InputEcho& echo) {
  const DistributedLoad& d = echo.model.distributedLoad;
  // As with the group factors, a zero or negative point count drops the whole section.
  if (d.numPoints <= 0) return;
  TextFile& report = echo.report;
  echo_banner(report, 3, 27, "Distributed Lateral Loading");
  report.line(fmt::format("Distributed lateral load intensity defined using {} points",
                          default_integer(d.numPoints)));
  report.line();
  report.line("Point           Depth X            Dist. Load");
  report.line(column_units(" No.", 20, echo.labels.depth, 38, echo.labels.forcePerLength));
  report.line("-----          ----------          ----------");
  for (int k = 1; k <= std::min(d.numPoints, kMaxDistributedPoints); ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_field(k, 3) + fixed_field(d.depth[p], 20, 3) +
                fixed_field(d.intensity[p], 20, 3));
  }
}

// The tip shear curve is optional, and the section is skipped entirely when it has no points.
void write_tip_shear(const InputEcho& echo) {
  const TipShearCurve& t = echo.model.tipShear;
  if (t.count <= 0) return;
  TextFile& report = echo.report;
  echo_banner(report, 3, 22, "Shear Resistance Curve at Pile Tip ");
  report.line("Point     Displacement     Tip Shear Force");
  report.line(column_units(" No.", 16, echo.labels.deflection, 36, echo.labels.force));
  report.line("-----     ------------     ---------------");
  // The count is bounded to the table size before the loop; a count of 0 or less has already
  // returned above.
  const int count = std::clamp(t.count, 0, kMaxTipShearPoints);
  for (int k = 1; k <= count; ++k) {
    const auto p = static_cast<size_t>(k);
    // Each row holds the point number in 4 columns, 5 blanks, the displacement in 10 columns with
    // 3 decimals, 10 blanks, then the shear force in the same format.
    report.line(integer_field(k, 4) + std::string(5, ' ') + fixed_field(t.displacement[p], 10, 3) +
                std::string(10, ' ') + fixed_field(t.shearForce[p], 10, 3));
  }
  raise_findings(echo.check, EchoPlace::kTipShear, echo.diagnostics);
}

void write_printed_depths(const InputEcho& echo) {
  const AnalysisModel& model = echo.model;
  // This section is driven by the check's request flag, not by the depth count. Its findings come
  // directly under the banner, before the table they concern.
  if (!echo.check.printedDepthsRequested) return;
  TextFile& report = echo.report;
  echo_banner(report, 3, 19, "Specified Depths for Output of p-y Curves");
  raise_findings(echo.check, EchoPlace::kPrintedDepths, echo.diagnostics);
  const PyOutputDepths& list = model.pyOutputDepths;
  report.line(
      fmt::format("Lateral load-transfer (p-y) curves are computed and output at {} depths.",
                  default_integer(list.count)));
  report.line(
      "(Note that these curves are independent from the curves used at nodal point depths)");
  report.blank_lines(2);
  report.line("Depth      Depth Below Pile Head      Depth Below Ground Surface");
  report.line(column_units(" No.", 22, echo.labels.depth, 49, echo.labels.depth));
  report.line("-----      ---------------------      --------------------------");
  for (int k = 1; k <= list.count; ++k) {
    const double d = list.depth[static_cast<size_t>(k)];
    // Each depth is shown below the pile head as stored, and below ground by subtracting
    // groundSurfaceDepth: a depth of 12.0 with the ground 2.0 below the head prints 10.0.
    report.line(integer_field(k, 3) + fixed_field(d, 22, 3) +
                fixed_field(d - model.groundSurfaceDepth, 27, 3));
  }
  report.line();
  report.line("Depth of ground surface below top of pile = " +
              fixed_field(model.groundSurfaceDepth, 10, 2) + " " +
              std::string(trim_right(echo.labels.depth)));
  report.line();
}

}  // namespace

// Writes one row per pile-head load, choosing the two condition labels and their units from the
// load type; the legend below explains the letters.
void write_load_table(const InputEcho& echo) {
  TextFile& report = echo.report;
  const AnalysisModel& model = echo.model;
  echo_banner(report, 3, 15, "Pile-head Loading and Pile-head Fixity Conditions");
  report.line("Number of loads specified = " + default_integer(model.numLoads));
  report.line();
  report.line("Load    Load         Condition               Condition            Axial Thrust  ");
  report.line(" No.    Type             1                       2                 Force, " +
              std::string(echo.labels.forceShort));
  report.line("-----   ----   --------------------   -----------------------   ----------------");
  // Unit labels are trimmed of trailing blanks so they can follow a value with a single space.
  const std::string force(trim_right(echo.labels.force));
  const std::string moment(trim_right(echo.labels.moment));
  const std::string length(trim_right(echo.labels.deflection));
  // Loads are stored 1-based, and the listing stops at kMaxLoads even if numLoads is larger.
  for (int k = 1; k <= std::clamp(model.numLoads, 0, kMaxLoads); ++k) {
    const PileHeadLoad& load = model.loads[static_cast<size_t>(k)];
    std::string first, second, firstUnit, secondUnit;
    switch (load.loadType) {
      case 1:
        first = "V = ";
        firstUnit = force;
        second = "M = ";
        secondUnit = moment;
        break;
      case 2:
        first = "V = ";
        firstUnit = force;
        second = "S = ";
        secondUnit = "radians";
        break;
      case 3:
        first = "V = ";
        firstUnit = force;
        second = "R = ";
        secondUnit = moment + "/rad";
        break;
      case 4:
        first = "y = ";
        firstUnit = length;
        second = "M = ";
        secondUnit = moment;
        break;
      // Type 5 and any value outside 1 to 4 take this branch, so they print as deflection and
      // slope.
      default:
        first = "y = ";
        firstUnit = length;
        second = "S = ";
        secondUnit = "radians";
        break;
    }
    // The type is written unpadded with std::to_string, so the columns line up only while it stays
    // a single digit.
    report.line(integer_field(k, 4) + std::string(5, ' ') + std::to_string(load.loadType) +
                std::string(5, ' ') + first + number_field(load.condition1, 12) + " " + firstUnit +
                "   " + second + number_field(load.condition2, 12) + " " + secondUnit +
                number_field(load.axialThrust, 15));
  }
  report.line();
  report.line("V = perpendicular shear force applied to pile head");
  report.line("M = bending moment applied to pile head");
  report.line("y = lateral deflection relative to pile axis");
  report.line("S = pile slope relative to original pile batter angle");
  report.line("R = rotational stiffness applie to pile head");
  report.line("Axial thrust is assumed to be acting axially for all pile batter angles.");
}

// Writes the loading sections in listing order. Each writer decides for itself whether it appears,
// except the loads, which are always written in one form or the other.
void echo_loading(const InputEcho& echo) {
  write_group_factors(echo);
  write_soil_movements(echo);
  write_loading_type(echo);
  write_distributed_loads(echo);
  // With LRFD, the loads are listed by echo's own writer instead of the pile-head load table.
  if (is_set(echo.model.options.useLrfd)) {
    echo.writeLrfdLoads();
  } else {
    write_load_table(echo);
  }
  write_tip_shear(echo);
  write_printed_depths(echo);
}

}  // namespace korva
