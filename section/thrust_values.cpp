#include "section/thrust_values.hpp"

#include <fmt/format.h>

#include "engine/plot_file.hpp"
#include "engine/run.hpp"
#include "report/fields.hpp"
#include "section/section_units.hpp"

namespace korva {

namespace {

[[noreturn]] void fail_thrust_beyond_capacity(Run& run, int loadCase, double thrust,
                                              double capacity, bool compression) {
  TextFile& report = run.files.report;
  const std::string force(section_force_label(run));
  report.blank_lines(2);
  report.line(compression ? "**** Runtime Error No. 24 ****" : "**** Runtime Error No. 25 ****");
  report.line();
  report.line(fmt::format(
      "PROBLEM:  The axial thrust load for load case no. {} exceeds the axial structural "
      "capacity in {}.",
      loadCase, compression ? "compression" : "tension"));
  if (compression) {
    report.line(fmt::format("          Axial thrust load                  = {} {}",
                            fixed_field(thrust, 15, 3), force));
    report.line(fmt::format("          Nominal axial compressive capacity = {} {}",
                            fixed_field(capacity, 15, 3), force));
  } else {
    report.line(fmt::format("          Axial thrust load              = {} {}",
                            fixed_field(thrust, 15, 3), force));
    report.line(fmt::format("          Nominal axial tensile capacity = {} {}",
                            fixed_field(capacity, 15, 3), force));
  }
  report.line(
      "SOLUTION: Change the properties of the section to increase the axial structural "
      "capacity.");
  fail_runtime(run, compression ? 24 : 25);
}

void use_all(Run& run, SectionWork& work) {
  const EiThrustList& list = run.model.eiThrusts;
  work.numThrustsUsed = list.count;
  for (int t = 1; t <= list.count; ++t) {
    work.thrustsUsed[static_cast<size_t>(t)] = list.thrust[static_cast<size_t>(t)];
  }
}

void keep_within_capacities(Run& run, SectionWork& work) {
  const EiThrustList& list = run.model.eiThrusts;
  const SectionCapacities& cap = work.capacities;
  work.numThrustsUsed = 0;
  for (int t = 1; t <= list.count; ++t) {
    const double thrust = list.thrust[static_cast<size_t>(t)];
    if (thrust > cap.nominalAxialTensile && thrust < cap.nominalAxialCompressive) {
      work.thrustsUsed[static_cast<size_t>(++work.numThrustsUsed)] = thrust;
    }
  }
  if (work.numThrustsUsed < list.count) {
    run.files.report.line(
        "The following computations were performed only for the axial thrust values in the "
        "valid range.");
    run.files.report.line();
  }
}

// Every pile-head thrust of the lateral analysis must lie within the capacities.
void check_pile_head_thrusts(Run& run, const SectionWork& work) {
  const SectionCapacities& cap = work.capacities;
  const double toWorking = model_to_working(run);
  for (int k = 1; k <= run.model.numLoads; ++k) {
    const double thrust = run.model.loads[static_cast<size_t>(k)].axialThrust * toWorking;
    if (thrust > cap.nominalAxialCompressive) {
      fail_thrust_beyond_capacity(run, k, thrust, cap.nominalAxialCompressive, true);
    }
    if (thrust < cap.nominalAxialTensile) {
      fail_thrust_beyond_capacity(run, k, thrust, cap.nominalAxialTensile, false);
    }
  }
}

void write_thrust_list(Run& run, const SectionWork& work) {
  TextFile& report = run.files.report;
  report.line("   Number     Axial Thrust Force");
  report.line("   ------     ------------------");
  for (int t = 1; t <= work.numThrustsUsed; ++t) {
    report.line(integer_field(t, 7) + std::string(9, ' ') +
                fixed_field(work.thrustsUsed[static_cast<size_t>(t)], 12, 3));
  }
  report.line();
}

}  // namespace

void select_thrust_values(Run& run, SectionWork& work) {
  const AnalysisOptions& options = run.model.options;
  TextFile& report = run.files.report;
  std::string_view line3;
  if (options.analysisKind == kBendingStiffnessOnly) {
    keep_within_capacities(run, work);
    report.line("Input Axial Thrust Forces:");
    report.line("--------------------------");
    report.line(fmt::format("Number of Axial Thrust Force Values Determined from Input Data = {}",
                            work.numThrustsUsed));
    line3 = "Line 3 : Total number of axial thrusts for EI-only computations";
  } else if (options.analysisKind == kBendingStiffnessThenLateral) {
    // Factored LRFD thrusts are checked with the LRFD combinations; pile-head thrusts here.
    if (!is_set(options.useLrfd)) check_pile_head_thrusts(run, work);
    use_all(run, work);
    report.line(
        fmt::format("Number of Axial Thrust Force Values Determined from Pile-head Loadings = {}",
                    work.numThrustsUsed));
    line3 = is_set(options.useLrfd) ? "Line 3 : Total number of axial thrusts for LRFD"
                                    : "Line 3 : Total number of axial thrusts";
  } else {
    use_all(run, work);
  }
  report.line();
  if (work.section == 1 && !line3.empty()) {
    write_plot_record(run.files.plot, plot_int(work.numThrustsUsed), line3);
  }
  write_thrust_list(run, work);
}

}  // namespace korva
