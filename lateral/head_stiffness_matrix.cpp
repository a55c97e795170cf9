#include "lateral/head_stiffness_matrix.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "lateral/load_case.hpp"
#include "output/plot_file.hpp"
#include "output/run_messages.hpp"
#include "pile/error_text.hpp"
#include "pycurves/py_curve.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Reference loads below this magnitude are replaced by the defaults.
inline constexpr double kNegligibleReference = 1.0e-7;
// Default reference shear of 10 pounds and moment of 100 inch-pounds, in internal units.
inline constexpr double kDefaultShearPounds = 10.0;
// Used for US customary runs; SI runs take the kilonewton values below.
inline constexpr double kDefaultMomentInchPounds = 100.0;
inline constexpr double kDefaultShearKilonewtons = 0.04448220200065078;
inline constexpr double kDefaultMomentKilonewtonMeters = 0.011298480443656445;

// Fraction of the reference load applied at level k: 0.1, then log10 k (1 at level 10).
double level_factor(int level) {
  // Level 1 uses the float constant 0.1 widened to double; levels 2 and up use log10 k, so level 2
  // gives about 0.301, level 5 about 0.699 and level 10 exactly 1.
  return level == 1 ? widened(0.1f) : std::log10(static_cast<double>(level));
}

}  // namespace

// condition1 and condition2 are taken as shear and moment whatever the first case's load type was;
// for example, a first case with shear 5000 and a condition2 of zero yields shear 5000 and the
// default moment.
ReferenceLoads reference_loads(const LoadCaseSummary& first, int32_t unitSystem) {
  const bool si = unitSystem == kSi;
  ReferenceLoads r{first.condition1, first.condition2, first.axialLoad};
  // Only the magnitude is tested, so a negative reference load keeps its sign; only near-zero
  // values are replaced.
  if (std::fabs(r.shear) < kNegligibleReference)
    r.shear = si ? kDefaultShearKilonewtons : kDefaultShearPounds;
  if (std::fabs(r.moment) < kNegligibleReference)
    r.moment = si ? kDefaultMomentKilonewtonMeters : kDefaultMomentInchPounds;
  return r;
}

namespace {

// Clears the quiet mode of the results when the stiffness solutions end, also on a fatal error.
class QuietResults {
 public:
  // Quiet mode is turned on for the object's lifetime; the destructor clears it even when a
  // solution throws RunStopped.
  explicit QuietResults(LateralResults& results) : results_(results) { results_.quietMode = true; }
  ~QuietResults() { results_.quietMode = false; }
  // Copying is deleted so that exactly one object clears the flag.
  QuietResults(const QuietResults&) = delete;
  QuietResults& operator=(const QuietResults&) = delete;

 private:
  LateralResults& results_;
};

// Solves stiffness case `caseNumber` (1 to 20) of the run for the head conditions and returns the
// head node's response.
HeadResponse solve_head_case(Run& run, int caseNumber, const HeadConditions& head,
                             double axialLoad) {
  CaseSetUp setUp;
  setUp.caseNumber = caseNumber;
  setUp.load = {head, axialLoad};
  setUp.pileLength = run.model.pileLength;
  // Rebuilds the grid at the model's full pile length and resets the equations before the
  // solution.
  set_up_case(run, setUp);
  solve_case(run, caseNumber, SolutionMode::kLoadCase);
  // A load type 4 solution that did not converge has been reported; the run ends after it.
  if (run.messages.errorNumber > 0) throw RunStopped{run.messages.errorNumber};
  // The table must be filled before it is read: solve_case leaves only deflections, and the table
  // derives slope, moment and shear from them.
  fill_results_table(run);
  const NodeTable& table = run.lateral.table;
  // Index 1 is the head node.
  return {table.deflection[1], table.slope[1], table.moment[1], table.shear[1]};
}

void write_heading(TextFile& report) {
  const std::string dashes(80, '-');
  report.blank_lines(2);
  write_lines(report, {dashes, std::string(18, ' ') + "Computed Pile-head Stiffness Matrix Values",
                       std::string(20, ' ') + "K22, K23, K32, K33 for Pile  Head", dashes, ""});
}

void write_line14(TextFile& plot, const std::vector<results::StiffnessRow>& rows) {
  for (const results::StiffnessRow& s : rows) {
    std::string fields;
    for (const double v :
         {s.shear, s.moment, s.k22, s.k23, s.k32, s.k33, s.headDeflection, s.headRotation}) {
      fields += plot_real(v);
    }
    write_plot_record(plot, fields, "  Line 14: V, M, K22, K23, K32, K33, ytop, theta",
                      fields.size() + 1);
  }
}

// The first field is 14 characters wide and the rest 16, matching the widths of the dashed rule
// columns in write_tables.
void write_row(TextFile& report, double first, std::initializer_list<double> rest) {
  format_number(report, first, 14);
  for (const double v : rest) format_number(report, v, 16);
  end_line(report);
}

// The first table pairs each shear level's deflection with K22 and K32, the second each moment
// level's rotation with K23 and K33; loads and responses are printed as absolute values.
void write_tables(TextFile& report, const std::vector<results::StiffnessRow>& rows, bool si) {
  const std::string_view dashes =
      "  ------------  --------------  --------------  --------------  --------------";
  write_lines(
      report,
      {"", "    Pile-Top       Pile-Top        Pile-Top                                   ",
       "   Deflection   Shear Reaction   Moment React.       K22              K32     ",
       si ? "     meters           kN             kN-m            kN/m            kN-m/m   "
          : "     inches          lbs            in-lbs          lb/in.         in-lb/in.  ",
       std::string(dashes)});
  for (const results::StiffnessRow& s : rows) {
    write_row(report, std::fabs(s.headDeflection),
              {std::fabs(s.shear), std::fabs(s.momentReaction), s.k22, s.k32});
  }
  write_lines(report,
              {"", "    Pile-Top       Pile-Top        Pile-Top                                  ",
               "    Rotation     Shear React.    Moment React.       K23              K33    ",
               si ? "     radians          kN             kN-m           kN/rad          kN-m/rad  "
                  : "     radians          lbs            in-lbs         lb/rad         in-lb/rad ",
               std::string(dashes)});
  for (const results::StiffnessRow& s : rows) {
    write_row(report, std::fabs(s.headRotation),
              {std::fabs(s.shearReaction), std::fabs(s.moment), s.k23, s.k33});
  }
  write_lines(
      report,
      {"", "  K22 = abs(Shear Reaction/Top y)", "  K23 = abs(Shear Reaction/Top Rotation)",
       "  K32 = abs(Moment Reaction/Top y)", "  K33 = abs(Moment Reaction/Top Rotation)", "", ""});
}

}  // namespace

HeadStiffness head_stiffness(const ReferenceLoads& reference, const SolveHeadCase& solve) {
  HeadStiffness stiffness;
  // Cases 1 to kStiffnessLevels: the head takes the level's shear with a zero slope condition, so
  // K22 and K32 come from the head deflection. For example, a level shear of 1 lb and a head
  // deflection of 0.001 in give K22 = 1000 lb/in.
  for (int k = 1; k <= kStiffnessLevels; ++k) {
    StiffnessLevel& level = stiffness.levels[static_cast<size_t>(k)];
    level.shear = level_factor(k) * reference.shear;
    const HeadResponse head = solve(k, {kShearAndSlope, level.shear, 0.0}, reference.axialLoad);
    level.deflection = head.deflection;
    level.momentReaction = head.moment;
    level.k22 = std::fabs(level.shear / head.deflection);
    level.k32 = std::fabs(head.moment / head.deflection);
  }
  // Cases kStiffnessLevels + 1 onward: the head takes the level's moment at zero deflection, so
  // K23 and K33 come from the head slope.
  for (int k = 1; k <= kStiffnessLevels; ++k) {
    StiffnessLevel& level = stiffness.levels[static_cast<size_t>(k)];
    level.moment = level_factor(k) * reference.moment;
    const HeadResponse head =
        solve(kStiffnessLevels + k, {kDeflectionAndMoment, 0.0, level.moment}, reference.axialLoad);
    level.rotation = head.slope;
    level.shearReaction = head.shear;
    level.k23 = std::fabs(head.shear / head.slope);
    level.k33 = std::fabs(level.moment / head.slope);
    // The count is raised only after a level's moment solution, so it is the number of levels with
    // both halves solved.
    stiffness.count = k;
  }
  return stiffness;
}

std::vector<results::StiffnessRow> stiffness_rows(const HeadStiffness& stiffness) {
  std::vector<results::StiffnessRow> rows;
  // The count is clamped to kStiffnessLevels; levels are indexed from 1.
  for (int k = 1; k <= std::min(stiffness.count, kStiffnessLevels); ++k) {
    const StiffnessLevel& s = stiffness.levels[static_cast<size_t>(k)];
    rows.push_back({s.shear, s.moment, s.k22, s.k23, s.k32, s.k33, s.deflection, s.rotation,
                    s.momentReaction, s.shearReaction});
  }
  return rows;
}

void write_head_stiffness(const std::vector<results::StiffnessRow>& rows, bool si, TextFile& report,
                          TextFile& plot) {
  write_heading(report);
  write_line14(plot, rows);
  write_tables(report, rows, si);
}

void compute_head_stiffness(Run& run) {
  run.files.message.line("Computing pile-head stiffness matrix components.");
  run.files.message.line();
  HeadStiffness& stiffness = run.lateralResults.headStiffness;
  // The reset means that if a solution stops the run, the stored terms are empty rather than left
  // over from an earlier computation.
  stiffness = HeadStiffness{};
  {
    // The scope ends quiet mode before the rows are built and written.
    const QuietResults quiet(run.lateralResults);
    stiffness =
        head_stiffness(reference_loads(run.lateralResults.cases[1], run.model.options.unitSystem),
                       [&](int caseNumber, const HeadConditions& head, double axialLoad) {
                         return solve_head_case(run, caseNumber, head, axialLoad);
                       });
  }
  run.tables.stiffness = stiffness_rows(stiffness);
  write_head_stiffness(run.tables.stiffness, run.model.options.unitSystem == kSi, run.files.report,
                       run.files.plot);
}

}  // namespace korva
