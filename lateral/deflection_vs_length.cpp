#include "lateral/deflection_vs_length.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "lateral/load_case.hpp"
#include "output/plot_file.hpp"
#include "pile/error_text.hpp"
#include "pycurves/py_curve.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Each trial is 5 % of the input length shorter than the one before (single-precision factor).
inline constexpr double kLengthStep = widened(0.05f);

// Trial 0 is the input length itself. With an input length of 20, trial 3 gives about (1 −
// 0.15)·20 = 17; the step is a widened single-precision value, so the lengths are not exact
// multiples.
double trial_length(double inputLength, int trial) {
  return (1.0 - kLengthStep * trial) * inputLength;
}

// "Shear      = " and the like: caption, value field, blank and unit.
std::string condition_line(std::string_view caption, const std::string& field,
                           std::string_view unit) {
  // Trailing blanks are trimmed from the unit, so a line reads caption, field, one blank and unit.
  return std::string(caption) + field + " " + std::string(trim_right(unit));
}

std::string force_field(double value) {
  // The force is written with no decimals in 14 columns, and a point is appended after it.
  return fixed_field(value, 14, 0) + ".";
}

void write_head_conditions(TextFile& report, const UnitLabels& units, const PileHeadLoad& load) {
  // All six lines are built because condition1 and condition2 mean different quantities for each
  // load type; only the lines that match the load type are written.
  const std::string shear =
      condition_line("Shear      = ", force_field(load.condition1), units.force);
  const std::string moment =
      condition_line("Moment     = ", force_field(load.condition2), units.moment);
  const std::string deflection =
      condition_line("Deflection = ", fixed_field(load.condition1, 15, 5), units.deflection);
  const std::string slope =
      condition_line("Slope      = ", fixed_field(load.condition2, 15, 5), "radians");
  const std::string restraint =
      condition_line("Rot. Rest. = ", exponent_field(load.condition2, 15, 7),
                     std::string(trim_right(units.moment)) + "/Radian");
  const std::string axial =
      condition_line("Axial Load = ", force_field(load.axialThrust), units.force);
  switch (load.loadType) {
    case kShearAndMoment:
      write_lines(report,
                  {"Boundary Condition Type 1, Shear and Moment", "", shear, moment, axial});
      break;
    case kShearAndSlope:
      write_lines(report, {"Boundary Condition Type 2, Shear and Slope", "", shear, slope, axial});
      break;
    case kShearAndRotationalStiffness:
      write_lines(report, {"Boundary Condition Type 3, Shear and Rotational Restraint", "", shear,
                           restraint, axial});
      break;
    case kDeflectionAndMoment:
      write_lines(report, {"Boundary Condition Type 4, Deflection and Moment", "", deflection,
                           moment, axial});
      break;
    case kDeflectionAndSlope:
      write_lines(report, {"Boundary Condition Type 5, Deflection and Slope", "", deflection, slope,
                           axial});
      break;
    // Any other load type writes no head conditions, and the table still follows.
    default:
      break;
  }
}

void write_table(TextFile& report, int32_t unitSystem,
                 const std::vector<results::LengthPoint>& points) {
  report.blank_lines(2);
  // With no converged trial, a message replaces the table and its heading.
  if (points.empty()) {
    write_lines(report, {"No computations for top deflection vs. pile length were successful "
                         "for this load case.",
                         "", "Results of last two iterations:", ""});
    return;
  }
  write_lines(report,
              {"   Pile       Pile Head       Maximum      Maximum",
               "  Length      Deflection      Moment        Shear ",
               unitSystem == kUsCustomary ? "  inches        inches        ln-lbs          lbs "
                                          : "  meters        meters         kN-m           kN  ",
               "-----------  ------------  ------------  ------------"});
  for (const results::LengthPoint& p : points) {
    // The length takes 10 columns and each of the three other values takes 14, matching the widths
    // of the heading.
    format_number(report, p.length, 10);
    for (const double v : {p.headDeflection, p.maxMoment, p.maxShear}) format_number(report, v, 14);
    end_line(report);
  }
}

void write_report(const LengthCurveFiles& files, const std::vector<results::LengthPoint>& points) {
  TextFile& report = files.report;
  const std::string dashes(80, '-');
  report.blank_lines(2);
  report.line(dashes);
  report.line(std::string(12, ' ') + "Pile-head Deflection vs. Pile Length for Load Case " +
              default_integer(files.caseNumber));
  report.line(dashes);
  report.line();
  write_head_conditions(report, files.labels, files.load);
  write_table(report, files.unitSystem, points);
}

void write_plot_records(TextFile& plot, int caseNumber,
                        const std::vector<results::LengthPoint>& points) {
  write_plot_record(plot, plot_int(static_cast<long long>(points.size())),
                    "Line 11: Num. points on Ytop vs. pile length curve for load case " +
                        default_integer(caseNumber));
  for (const results::LengthPoint& p : points) {
    write_plot_record(plot,
                      plot_real(p.length) + plot_real(p.headDeflection) + plot_real(p.maxMoment) +
                          plot_real(p.maxShear),
                      "Line 12: pile length, Ytop, Mmax, Vmax");
  }
}

// Analyses the run's pile at `length` for the load case; the point of the curve when the trial
// converged within the deflection limit.
std::optional<LengthTrial> solve_trial(Run& run, int caseNumber, double length) {
  const PileHeadLoad& load = run.model.loads[static_cast<size_t>(caseNumber)];
  CaseSetUp setUp;
  setUp.caseNumber = caseNumber;
  setUp.load = {{load.loadType, load.condition1, load.condition2}, load.axialThrust};
  setUp.pileLength = length;
  setUp.startsLoadCase = false;
  set_up_case(run, setUp);
  const CaseSolution solution = solve_case(run, caseNumber, SolutionMode::kTrial);
  const AnalysisOptions& options = run.model.options;
  // The test is written as a negation so that a NaN deflection or change is rejected, because
  // every comparison with NaN is false.
  if (!(std::fabs(solution.headDeflection) <= options.maxAllowableDeflection &&
        solution.dYmax < options.convergenceTolerance)) {
    return std::nullopt;
  }
  // The results table is filled only for an accepted trial, and the maxima are taken from it.
  fill_results_table(run);
  const ResponseMaxima maxima = find_maxima(run.lateral.table);
  return LengthTrial{length, solution.headDeflection, maxima.moment, maxima.shear};
}

}  // namespace

DeflectionVsLength deflection_vs_length(double inputLength, double groundSurfaceDepth,
                                        const SolveLengthTrial& solve) {
  DeflectionVsLength curve;
  // The shortest trial still reaches 5 % of the input length below the ground surface.
  const double shortest = kLengthStep * inputLength + groundSurfaceDepth;
  // For example, an input length of 20 with the ground surface at 2 gives shortest = 3, so trials
  // run 20, 19, 18 and so on until the length falls below 3, or until kMaxLengthTrials trials have
  // run.
  for (int trial = 0; trial < kMaxLengthTrials; ++trial) {
    const double length = trial_length(inputLength, trial);
    if (shortest > length) break;
    if (const std::optional<LengthTrial> point = solve(length)) {
      // The pre-increment stores points from index 1, with no gaps for rejected trials, so count
      // equals the number of kept points.
      curve.trials[static_cast<size_t>(++curve.count)] = *point;
    }
  }
  return curve;
}

std::vector<results::LengthPoint> length_points(const DeflectionVsLength& curve) {
  std::vector<results::LengthPoint> points;
  // Capping count at kMaxLengthTrials keeps the loop inside the trials array whatever count holds.
  for (int k = 1; k <= std::min(curve.count, kMaxLengthTrials); ++k) {
    const LengthTrial& t = curve.trials[static_cast<size_t>(k)];
    points.push_back({t.pileLength, t.headDeflection, t.maxMoment, t.maxShear});
  }
  return points;
}

void write_deflection_vs_length(const LengthCurveFiles& files,
                                const std::vector<results::LengthPoint>& points) {
  write_report(files, points);
  write_plot_records(files.plot, files.caseNumber, points);
}

void analyse_deflection_vs_length(Run& run, int caseNumber) {
  // A case number outside 1..kMaxLoadCaseResults is skipped: nothing is computed, stored or
  // written.
  if (caseNumber < 1 || caseNumber > kMaxLoadCaseResults) return;
  DeflectionVsLength& curve = run.lateralResults.lengthCurves[static_cast<size_t>(caseNumber)];
  curve = deflection_vs_length(run.model.pileLength, run.model.groundSurfaceDepth,
                               [&](double length) { return solve_trial(run, caseNumber, length); });
  // The report and plot are the run's own files, held by reference, so the curve is written after
  // the case output already in them.
  const LengthCurveFiles files{caseNumber,
                               run.model.loads[static_cast<size_t>(caseNumber)],
                               run.model.options.unitSystem,
                               run.labels,
                               run.files.report,
                               run.files.plot};
  write_deflection_vs_length(files, length_points(curve));
}

}  // namespace korva
