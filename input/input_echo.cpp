/*
 * Writes the input listing to the report as a fixed sequence of blocks: title, units, basic
 * options, computation options, solution controls and output options, then the pile, soil and
 * loading listings. Each block reads the model, the check results and the labels from the
 * InputEcho it receives, and writes only through its report and message files. Findings of the
 * check pass are raised at two points, first after the loading listing and then after the closing
 * progress line. Error text therefore appears either before or after that line.
 */
#include "input/input_echo.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "input/echo_lines.hpp"
#include "input/model_checks.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

// All five title lines are written even when empty, followed by one blank line, so the block
// always has the same height.
void write_title(const InputEcho& echo) {
  TextFile& report = echo.report;
  echo_banner(report, 1, 32, "Problem Title");
  for (int i = 1; i <= 5; ++i) report.line(echo.model.titleLines[static_cast<size_t>(i)].view());
  report.line();
}

void write_units(const InputEcho& echo) {
  TextFile& report = echo.report;
  echo_banner(report, 1, 31, "Program Options");
  // Any unit code other than US customary or SI is listed as generic units.
  switch (echo.model.options.unitSystem) {
    case kUsCustomary:
      report.line("Engineering units are US Customary Units: pounds, inches, feet");
      break;
    case kSi:
      report.line("Engineering units are SI Units: kilonewtons, meters, millimeters");
      break;
    default:
      report.line("Engineering units are Generic Units: force, length");
      break;
  }
  report.line();
}

void write_basic_options(const InputEcho& echo) {
  TextFile& report = echo.report;
  report.line("Basic Program Options:");
  report.line();
  // For any other kind this block writes only its heading and blank line.
  switch (echo.model.options.analysisKind) {
    case kBendingStiffnessOnly:
      report.line(
          "This analysis computes nominal moment capacity and nonlinear bending stiffness only");
      report.line();
      break;
    case kBendingStiffnessThenLateral:
      report.line(
          "This analysis computes pile response to lateral loading and will compute nonlinear ");
      report.line("moment-curvature and nominal moment capacity for selected section types.");
      report.line();
      break;
    case 5:
      report.line(
          "This analysis computes pile response using user-specified nonlinear bending stiffness");
      report.line();
      break;
    default:
      break;
  }
}

// Writes every line of one list or the other, so each option below produces one or two lines.
void choose(TextFile& report, bool condition, std::initializer_list<std::string_view> ifTrue,
            std::initializer_list<std::string_view> ifFalse) {
  for (std::string_view line : condition ? ifTrue : ifFalse) report.line(line);
}

void write_computation_options(const InputEcho& echo) {
  TextFile& report = echo.report;
  const AnalysisModel& model = echo.model;
  const AnalysisOptions& o = model.options;
  report.line("Computation Options:");
  // User p-y curves, group factors and tip shear count as used when their count is above zero; the
  // flags in the options are tested with is_set.
  choose(report, model.numUserPyCurves > 0, {"- User-specified p-y curves used in analysis"},
         {"- Only internally-generated p-y curves used in analysis"});
  choose(report, model.groupActionFactors.count > 0,
         {"- Analysis uses p-y multiplers for group action"},
         {"- Analysis does not use p-y multipliers (individual pile or shaft action only)"});
  choose(report, model.tipShear.count > 0,
         {"- Analysis uses tip shear resistance for short pile or shaft"},
         {"- Analysis assumes no shear resistance at pile tip"});
  choose(report, is_set(o.computeDeflectionVsLength),
         {"- Analysis includes automatic computation of pile-top deflection vs.",
          "  pile embedment length"},
         {"- Analysis for fixed-length pile or shaft only"});
  choose(report, is_set(o.computeStiffnessMatrix),
         {"- Analysis includes computation of foundation stiffness matrix elements"},
         {"- No computation of foundation stiffness matrix elements"});
  choose(report, is_set(o.printSummaryOnly),
         {"- Output summary table of values for pile-head deflection, maximum",
          "  bending moment, and shear force only"},
         {"- Output pile response for full length of pile"});
  choose(report, is_set(o.useSoilMovement),
         {"- Analysis includes effects of soil movement on pile response"},
         {"- Analysis assumes no soil movements acting on pile"});
  // This choice comes from the check pass rather than from the options.
  choose(report, echo.check.printedDepthsRequested,
         {"- p-y curves computed and output for user-specified depths"},
         {"- No p-y curves to be computed and output for user-specified depths"});
  report.line();
}

void write_solution_controls(const InputEcho& echo) {
  TextFile& report = echo.report;
  const AnalysisOptions& o = echo.model.options;
  // The label has its trailing blanks trimmed so that it can follow the number.
  const std::string_view deflection = trim_right(echo.labels.deflection);
  report.line("Solution Control Parameters:");
  echo_value(report, "- Number of pile increments", default_integer(o.numPileIncrements));
  echo_value(report, "- Maximum number of iterations allowed", default_integer(o.maxIterations));
  // The listed tolerance is the one given in the input; when the check pass replaced a zero, the
  // note below gives the value actually used.
  echo_value(report, "- Deflection tolerance for convergence",
             exponent_field(echo.check.specifiedTolerance, 12, 4), deflection);
  echo_value(report, "- Maximum allowable deflection", fixed_field(o.maxAllowableDeflection, 12, 4),
             deflection);
  report.line();
  if (!echo.check.toleranceReset) return;
  const bool us = o.unitSystem == kUsCustomary;
  // Any system other than US customary prints meters here.
  report.line("(Specified convergence tolerance of 0 reset by program to" +
              exponent_field(o.convergenceTolerance, 11, 4) + (us ? " inches)" : " meters)"));
  report.line();
}

void write_output_options(const InputEcho& echo) {
  TextFile& report = echo.report;
  const AnalysisOptions& o = echo.model.options;
  report.line("Pile Response Output Options:");
  if (is_set(o.printSummaryOnly)) {
    report.line("- Only summary tables of pile-head deflection, maximum bending moment,");
    report.line("  and maximum shear force are to be written to output report file.");
    // In the summary case these two blank lines come before the printing increment, and two more
    // follow it.
    report.blank_lines(2);
  } else {
    report.line("- Values of pile-head deflection, bending moment, shear force, and ");
    report.line("  soil reaction are printed for full length of pile.");
  }
  echo_value(report, "- Printing Increment (nodal spacing of output points)",
             default_integer(o.printingIncrement));
  report.blank_lines(2);
}

}  // namespace

// Findings placed at kListingEnd are raised before the closing progress line, and those at
// kListingDone after it.
void write_input_echo(const InputEcho& echo) {
  echo.message.line("Output of input data begun");
  write_title(echo);
  write_units(echo);
  write_basic_options(echo);
  write_computation_options(echo);
  write_solution_controls(echo);
  write_output_options(echo);
  echo_pile(echo);
  echo_soil(echo);
  echo_loading(echo);
  raise_findings(echo.check, EchoPlace::kListingEnd, echo.diagnostics);
  echo.message.line("Output of input data completed");
  raise_findings(echo.check, EchoPlace::kListingDone, echo.diagnostics);
}

}  // namespace korva
