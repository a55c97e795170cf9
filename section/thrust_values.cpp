/*
 * Chooses the axial thrusts for which a section's moment-curvature curves are computed, checks
 * them against the section's nominal axial capacities, and writes the thrust list to the report.
 * select_thrust_values branches on the analysis kind. A stiffness-only run keeps just the input
 * thrusts that lie strictly inside the capacities. A stiffness-then-lateral run first ends on any
 * lateral thrust outside them, then uses every listed thrust. Any other kind uses the list
 * unchanged. work.capacities must be set before the call, and the chosen thrusts go to the 1-based
 * work.thrustsUsed.
 */
#include "section/thrust_values.hpp"

#include <fmt/format.h>

#include "diagnostics/diagnostics.hpp"
#include "report/fields.hpp"
#include "report/plot_fields.hpp"
#include "section/section_units.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

// Runtime errors 24 and 25 (a pile-head thrust) or 26 and 27 (a factored LRFD thrust).
[[noreturn]] void fail_thrust_beyond_capacity(TextFile& report, Diagnostics& diagnostics,
                                              SectionUnits units, int loadCase, double thrust,
                                              double capacity, bool compression, bool lrfd) {
  const std::string force(section_force_label(units));
  // Numbers 24 and 25 are for pile-head thrusts and 26 and 27 for LRFD; tension adds 1. So an LRFD
  // tension failure is 27.
  const int number = (lrfd ? 26 : 24) + (compression ? 0 : 1);
  report.blank_lines(2);
  report.line(fmt::format("**** Runtime Error No. {} ****", number));
  report.line();
  report.line(fmt::format(
      "PROBLEM:  The axial thrust load for {}load case no. {} exceeds the axial structural "
      "capacity in {}.",
      lrfd ? "LRFD " : "", loadCase, compression ? "compression" : "tension"));
  const std::string_view thrustLabel = lrfd ? "          Factored axial thrust load     = "
                                       : compression
                                           ? "          Axial thrust load                  = "
                                           : "          Axial thrust load              = ";
  const std::string_view capacityLabel = compression
                                             ? "          Nominal axial compressive capacity = "
                                             : "          Nominal axial tensile capacity = ";
  report.line(fmt::format("{}{} {}", thrustLabel, fixed_field(thrust, 15, 3), force));
  report.line(fmt::format("{}{} {}", capacityLabel, fixed_field(capacity, 15, 3), force));
  report.line(
      "SOLUTION: Change the properties of the section to increase the axial structural "
      "capacity.");
  // fail_runtime ends the run, so this function never returns.
  diagnostics.fail_runtime(number);
}

void check_thrust(TextFile& report, Diagnostics& diagnostics, const SectionWork& work, int loadCase,
                  double thrust, bool lrfd) {
  const SectionCapacities& cap = work.capacities;
  // Compression is tested first. The tensile capacity acts as a signed lower bound, so a thrust
  // below it fails. A thrust exactly equal to either capacity passes this check.
  if (thrust > cap.nominalAxialCompressive) {
    fail_thrust_beyond_capacity(report, diagnostics, work.units, loadCase, thrust,
                                cap.nominalAxialCompressive, true, lrfd);
  }
  if (thrust < cap.nominalAxialTensile) {
    fail_thrust_beyond_capacity(report, diagnostics, work.units, loadCase, thrust,
                                cap.nominalAxialTensile, false, lrfd);
  }
}

void use_all(const EiThrustList& list, SectionWork& work) {
  // The list is copied unchanged, with no capacity check.
  work.numThrustsUsed = list.count;
  for (int t = 1; t <= list.count; ++t) {
    work.thrustsUsed[static_cast<size_t>(t)] = list.thrust[static_cast<size_t>(t)];
  }
}

void keep_within_capacities(const EiThrustList& list, SectionWork& work, TextFile& report) {
  const SectionCapacities& cap = work.capacities;
  work.numThrustsUsed = 0;
  for (int t = 1; t <= list.count; ++t) {
    const double thrust = list.thrust[static_cast<size_t>(t)];
    // The bounds are strict, so a thrust equal to a capacity is dropped here although check_thrust
    // accepts it. Kept thrusts are packed from index 1 in list order.
    if (thrust > cap.nominalAxialTensile && thrust < cap.nominalAxialCompressive) {
      work.thrustsUsed[static_cast<size_t>(++work.numThrustsUsed)] = thrust;
    }
  }
  // The note appears only when at least one thrust was dropped.
  if (work.numThrustsUsed < list.count) {
    report.line(
        "The following computations were performed only for the axial thrust values in the "
        "valid range.");
    report.line();
  }
}

// Every pile-head thrust, or every factored LRFD thrust, of the lateral analysis must lie within
// the capacities.
void check_lateral_thrusts(const ThrustSources& sources, const SectionWork& work, TextFile& report,
                           Diagnostics& diagnostics) {
  // Lateral thrusts come in model units and are scaled to working units (psi and pounds to ksi and
  // kips in US runs) before the comparison. The load case number reported is the position in the
  // list plus one.
  const double toWorking = model_to_working(work.units);
  const bool lrfd = is_set(sources.options.useLrfd);
  for (size_t i = 0; i < sources.lateralThrusts.size(); ++i) {
    check_thrust(report, diagnostics, work, static_cast<int>(i) + 1,
                 sources.lateralThrusts[i] * toWorking, lrfd);
  }
}

void write_thrust_list(TextFile& report, const SectionWork& work) {
  // One row per used thrust, numbered from 1.
  report.line("   Number     Axial Thrust Force");
  report.line("   ------     ------------------");
  for (int t = 1; t <= work.numThrustsUsed; ++t) {
    report.line(integer_field(t, 7) + std::string(9, ' ') +
                fixed_field(work.thrustsUsed[static_cast<size_t>(t)], 12, 3));
  }
  report.line();
}

}  // namespace

void select_thrust_values(const ThrustSources& sources, SectionWork& work, TextFile& report,
                          TextFile& plot, Diagnostics& diagnostics) {
  const AnalysisOptions& options = sources.options;
  std::string_view line3;
  if (options.analysisKind == kBendingStiffnessOnly) {
    keep_within_capacities(sources.eiThrusts, work, report);
    report.line("Input Axial Thrust Forces:");
    report.line("--------------------------");
    report.line(fmt::format("Number of Axial Thrust Force Values Determined from Input Data = {}",
                            work.numThrustsUsed));
    line3 = "Line 3 : Total number of axial thrusts for EI-only computations";
  } else if (options.analysisKind == kBendingStiffnessThenLateral) {
    check_lateral_thrusts(sources, work, report, diagnostics);
    use_all(sources.eiThrusts, work);
    report.line(
        fmt::format("Number of Axial Thrust Force Values Determined from Pile-head Loadings = {}",
                    work.numThrustsUsed));
    line3 = is_set(options.useLrfd) ? "Line 3 : Total number of axial thrusts for LRFD"
                                    : "Line 3 : Total number of axial thrusts";
  } else {
    use_all(sources.eiThrusts, work);
  }
  report.line();
  // Only the first section writes the thrust count to the plot file, and only in the two analysis
  // kinds that set line3.
  if (work.section == 1 && !line3.empty()) {
    write_plot_record(plot, plot_int(work.numThrustsUsed), line3);
  }
  write_thrust_list(report, work);
}

}  // namespace korva
