// The loading part of the input listing: group action factors, soil movements, loading type
// (with the cycles check, input error 28), distributed loads, the pile-head loads or the LRFD
// loads, the tip shear curve (input error 50) and the depths of printed p-y curves (input errors
// 29 and 30).
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "input/echo_lines.hpp"
#include "lrfd/lrfd_loads_report.hpp"
#include "output/run_messages.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

std::string column_units(std::string_view first, size_t at1, std::string_view a, size_t at2,
                         std::string_view b) {
  std::string line(first);
  pad_to_column(line, at1);
  line += a;
  if (at2 == 0) return line;
  pad_to_column(line, at2);
  return line + std::string(b);
}

void write_group_factors(Run& run) {
  const GroupActionFactors& g = run.model.groupActionFactors;
  if (g.count <= 0) return;
  TextFile& report = run.files.report;
  echo_banner(report, 3, 19, "p-y Modification Factors for Group Action");
  report.line(fmt::format("Distribution of p-y modifiers with depth defined using {} points",
                          default_integer(g.count)));
  report.line();
  report.line("Point      Depth X         p-mult         y-mult");
  report.line(" No.          " + std::string(run.labels.depth));
  report.line("-----     ----------     ----------     ----------");
  for (int k = 1; k <= std::min(g.count, kMaxGroupRows); ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_field(k, 3) + fixed_field(g.depth[p], 17, 3) +
                fixed_field(g.pMultiplier[p], 15, 4) + fixed_field(g.yMultiplier[p], 15, 4));
  }
}

void write_soil_movements(Run& run) {
  if (!is_set(run.model.options.useSoilMovement)) return;
  const SoilMovementProfile& m = run.model.soilMovement;
  TextFile& report = run.files.report;
  echo_banner(report, 3, 29, "Lateral Soil Movements");
  report.line();
  report.line(fmt::format("Profile of soil movement with depth defined using {} points",
                          default_integer(m.count)));
  report.line();
  report.line("Point       Depth X     Soil Movement");
  report.line(column_units(" No.", 16, run.labels.depth, 31, run.labels.deflection));
  report.line("-----     ----------    -------------");
  for (int k = 1; k <= std::clamp(m.count, 0, kMaxSoilMovementPoints); ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_field(k, 3) + "  " + fixed_field(m.depth[p], 15, 5) +
                fixed_field(m.movement[p], 15, 5));
  }
}

void write_loading_type(Run& run) {
  TextFile& report = run.files.report;
  const AnalysisOptions& o = run.model.options;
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
  if (o.numCycles >= 2.0 && o.numCycles <= 5000.0) return;
  for (TextFile* file : {&run.files.message, &run.files.report}) {
    for (std::string_view line :
         {"", "", "**** Input Data Error No. 28 ****", "",
          "Problem:  Cyclic loading type was specified and the number of cycles of loading",
          "are outside the valid range of 2 to 5,000.", "",
          "Solution:  Either correct the number of cycles of loading to be within 2 to 5,000",
          "or specify static loading."}) {
      file->line(line);
    }
  }
  fail_input(run, 28);
}

void write_distributed_loads(Run& run) {
  const DistributedLoad& d = run.model.distributedLoad;
  if (d.numPoints <= 0) return;
  TextFile& report = run.files.report;
  echo_banner(report, 3, 27, "Distributed Lateral Loading");
  report.line(fmt::format("Distributed lateral load intensity defined using {} points",
                          default_integer(d.numPoints)));
  report.line();
  report.line("Point           Depth X            Dist. Load");
  report.line(column_units(" No.", 20, run.labels.depth, 38, run.labels.forcePerLength));
  report.line("-----          ----------          ----------");
  for (int k = 1; k <= std::min(d.numPoints, kMaxDistributedPoints); ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_field(k, 3) + fixed_field(d.depth[p], 20, 3) +
                fixed_field(d.intensity[p], 20, 3));
  }
}

void write_tip_shear(Run& run) {
  const TipShearCurve& t = run.model.tipShear;
  if (t.count <= 0) return;
  TextFile& report = run.files.report;
  echo_banner(report, 3, 22, "Shear Resistance Curve at Pile Tip ");
  report.line("Point     Displacement     Tip Shear Force");
  report.line(column_units(" No.", 16, run.labels.deflection, 36, run.labels.force));
  report.line("-----     ------------     ---------------");
  const int count = std::clamp(t.count, 0, kMaxTipShearPoints);
  for (int k = 1; k <= count; ++k) {
    const auto p = static_cast<size_t>(k);
    report.line(integer_field(k, 4) + std::string(5, ' ') + fixed_field(t.displacement[p], 10, 3) +
                std::string(10, ' ') + fixed_field(t.shearForce[p], 10, 3));
  }
  for (int k = 1; k <= count; ++k) {
    const auto p = static_cast<size_t>(k);
    const bool bad =
        k == 1 ? t.displacement[p] != 0.0 : !(t.displacement[p] > t.displacement[p - 1]);
    if (!bad) continue;
    for (TextFile* file : {&run.files.message, &run.files.report}) {
      file->line("**** Input Data Error No. 50 ****");
      file->line();
      file->line(
          fmt::format("Problem:   The input data for shear resistance at the pile tip "
                      "appears to be in error at point {}.",
                      default_integer(k)));
      file->line();
      file->line(
          "Solution:  Check that the first point is (0,0) and that the x-values sucessively "
          "increase in deflection and magnitude.");
    }
    fail_input(run, 50);
  }
}

[[noreturn]] void fail_printed_depth(Run& run, int number, int point, double depth) {
  for (TextFile* file : {&run.files.message, &run.files.report}) {
    file->line(fmt::format("**** Input Data Error No. {} ****", number));
    file->line();
    if (number == 30) {
      file->line("Problem:  Printing of a p-y curve was specified below the pile tip.");
      file->line();
      file->line("Solution:  Specify printing depths only for depths above the pile tip.");
      file->line();
      // The depth is shown in the deflection unit its label names (inches, not feet).
      const double shown = run.model.options.unitSystem == kUsCustomary ? depth * 12.0 : depth;
      file->line(fmt::format(
          "Input Point {} at {} {} was not printed because it is below the pile tip.",
          default_integer(point), fixed_field(shown, 7, 2), trim_right(run.labels.deflection)));
    } else {
      file->line("Problem:  A depth above the ground surface was specified for the printing");
      file->line("of a p-y curve.");
      file->line();
      file->line("Solution:  Specify a depth between the ground surface and pile tip.");
      file->line();
    }
  }
  fail_input(run, number);
}

void write_printed_depths(Run& run) {
  AnalysisModel& model = run.model;
  if (model.options.printPyCurvesCount != 1) return;
  TextFile& report = run.files.report;
  echo_banner(report, 3, 19, "Specified Depths for Output of p-y Curves");
  PyOutputDepths& list = model.pyOutputDepths;
  const int input = std::clamp(list.count, 0, kMaxPyOutputDepths);
  list.count = 0;
  model.options.printPyCurvesCount = 0;
  for (int k = 1; k <= input; ++k) {
    const double d = list.depth[static_cast<size_t>(k)];
    if (d > model.pileLength) fail_printed_depth(run, 30, k, d);
    if (d < model.groundSurfaceDepth || d < 0.0) fail_printed_depth(run, 29, k, d);
    list.depth[static_cast<size_t>(++list.count)] = d;
    model.options.printPyCurvesCount = 1;
  }
  report.line(
      fmt::format("Lateral load-transfer (p-y) curves are computed and output at {} depths.",
                  default_integer(list.count)));
  report.line(
      "(Note that these curves are independent from the curves used at nodal point depths)");
  report.blank_lines(2);
  report.line("Depth      Depth Below Pile Head      Depth Below Ground Surface");
  report.line(column_units(" No.", 22, run.labels.depth, 49, run.labels.depth));
  report.line("-----      ---------------------      --------------------------");
  for (int k = 1; k <= list.count; ++k) {
    const double d = list.depth[static_cast<size_t>(k)];
    report.line(integer_field(k, 3) + fixed_field(d, 22, 3) +
                fixed_field(d - model.groundSurfaceDepth, 27, 3));
  }
  report.line();
  report.line("Depth of ground surface below top of pile = " +
              fixed_field(model.groundSurfaceDepth, 10, 2) + " " +
              std::string(trim_right(run.labels.depth)));
  report.line();
}

}  // namespace

void write_load_table(Run& run) {
  TextFile& report = run.files.report;
  const AnalysisModel& model = run.model;
  echo_banner(report, 3, 15, "Pile-head Loading and Pile-head Fixity Conditions");
  report.line("Number of loads specified = " + default_integer(model.numLoads));
  report.line();
  report.line("Load    Load         Condition               Condition            Axial Thrust  ");
  report.line(" No.    Type             1                       2                 Force, " +
              std::string(run.labels.forceShort));
  report.line("-----   ----   --------------------   -----------------------   ----------------");
  const std::string force(trim_right(run.labels.force));
  const std::string moment(trim_right(run.labels.moment));
  const std::string length(trim_right(run.labels.deflection));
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
      default:
        first = "y = ";
        firstUnit = length;
        second = "S = ";
        secondUnit = "radians";
        break;
    }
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

void echo_loading(Run& run) {
  write_group_factors(run);
  write_soil_movements(run);
  write_loading_type(run);
  write_distributed_loads(run);
  if (is_set(run.model.options.useLrfd)) {
    report_lrfd_loads(run);
  } else {
    write_load_table(run);
  }
  write_tip_shear(run);
  write_printed_depths(run);
}

}  // namespace korva
