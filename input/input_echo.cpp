#include "input/input_echo.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "input/echo_lines.hpp"
#include "output/run_messages.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Convergence tolerances that replace a non-positive input value (single-precision constants).
constexpr double kDefaultToleranceInches = static_cast<double>(1.0e-6F);
constexpr double kDefaultToleranceMeters = static_cast<double>(2.54e-8F);

// The listing shows the layers as they are analysed: each layer starts where the one above ends,
// and the first at the ground surface.
void make_layers_contiguous(AnalysisModel& model) {
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  for (int i = 2; i <= layers; ++i) {
    model.layers[static_cast<size_t>(i)].topDepth =
        model.layers[static_cast<size_t>(i - 1)].bottomDepth;
  }
  model.layers[1].topDepth = model.groundSurfaceDepth;
}

void write_title(Run& run) {
  TextFile& report = run.files.report;
  echo_banner(report, 1, 32, "Problem Title");
  for (int i = 1; i <= 5; ++i) report.line(run.model.titleLines[static_cast<size_t>(i)].view());
  report.line();
}

void write_units(Run& run) {
  TextFile& report = run.files.report;
  echo_banner(report, 1, 31, "Program Options");
  switch (run.model.options.unitSystem) {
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

void write_basic_options(Run& run) {
  TextFile& report = run.files.report;
  report.line("Basic Program Options:");
  report.line();
  switch (run.model.options.analysisKind) {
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

void choose(TextFile& report, bool condition, std::initializer_list<std::string_view> ifTrue,
            std::initializer_list<std::string_view> ifFalse) {
  for (std::string_view line : condition ? ifTrue : ifFalse) report.line(line);
}

void write_computation_options(Run& run) {
  TextFile& report = run.files.report;
  const AnalysisModel& model = run.model;
  const AnalysisOptions& o = model.options;
  report.line("Computation Options:");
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
  choose(report, o.printPyCurvesCount == 1,
         {"- p-y curves computed and output for user-specified depths"},
         {"- No p-y curves to be computed and output for user-specified depths"});
  report.line();
}

void write_solution_controls(Run& run) {
  TextFile& report = run.files.report;
  AnalysisOptions& o = run.model.options;
  const std::string_view deflection = trim_right(run.labels.deflection);
  report.line("Solution Control Parameters:");
  echo_value(report, "- Number of pile increments", default_integer(o.numPileIncrements));
  echo_value(report, "- Maximum number of iterations allowed", default_integer(o.maxIterations));
  echo_value(report, "- Deflection tolerance for convergence",
             exponent_field(o.convergenceTolerance, 12, 4), deflection);
  echo_value(report, "- Maximum allowable deflection", fixed_field(o.maxAllowableDeflection, 12, 4),
             deflection);
  report.line();
  if (o.convergenceTolerance > 0.0) return;
  const bool us = o.unitSystem == kUsCustomary;
  o.convergenceTolerance = us ? kDefaultToleranceInches : kDefaultToleranceMeters;
  report.line("(Specified convergence tolerance of 0 reset by program to" +
              exponent_field(o.convergenceTolerance, 11, 4) + (us ? " inches)" : " meters)"));
  report.line();
}

void write_output_options(Run& run) {
  TextFile& report = run.files.report;
  const AnalysisOptions& o = run.model.options;
  report.line("Pile Response Output Options:");
  if (is_set(o.printSummaryOnly)) {
    report.line("- Only summary tables of pile-head deflection, maximum bending moment,");
    report.line("  and maximum shear force are to be written to output report file.");
    report.blank_lines(2);
  } else {
    report.line("- Values of pile-head deflection, bending moment, shear force, and ");
    report.line("  soil reaction are printed for full length of pile.");
  }
  echo_value(report, "- Printing Increment (nodal spacing of output points)",
             default_integer(o.printingIncrement));
  report.blank_lines(2);
}

void write_echo_error(Run& run, int number, std::initializer_list<std::string> lines,
                      int leadingBlanks = 0) {
  for (TextFile* file : {&run.files.message, &run.files.report}) {
    file->blank_lines(leadingBlanks);
    file->line(fmt::format("**** Input Data Error No. {} ****", number));
    file->line();
    for (const std::string& line : lines) file->line(line);
  }
  fail_input(run, number);
}

// The pile in its soil: profile points, soil profile against the pile, unit weights and group
// factors against the ground surface. A bending stiffness analysis alone has no pile in soil
// (the older formats give it neither profile nor layers), so these checks do not apply to it.
void check_pile_in_soil(Run& run) {
  const AnalysisModel& model = run.model;
  if (model.options.analysisKind == kBendingStiffnessOnly) return;
  const int points = model.pileProfile.numPoints;
  if (points < 2 || points > 40) {
    write_echo_error(run, 17,
                     {"The number of points to define the pile properties ",
                      "is 2 to 40, not the input value of " + integer_field(points, 10), ""},
                     2);
  }
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  const double bottom = layers > 0 ? model.layers[static_cast<size_t>(layers)].bottomDepth : 0.0;
  if (model.pileLength > bottom) {
    write_echo_error(
        run, 18,
        {"Problem: The depth at the bottom of the lowermost soil layer is " +
             exponent_field(bottom, 12, 4),
         "         This depth is higher than the tip of the pile at " +
             exponent_field(model.pileLength, 12, 4) + ".",
         "Solution: Increase the depth of the soil profile or shorten the pile length."});
  }
  const double firstWeight = model.soilProfile.uwDepth[1];
  const double ground = model.groundSurfaceDepth;
  if (firstWeight > ground) {
    write_echo_error(
        run, 19,
        {"The depth of the first point of the data for effective unit",
         "is located at " + fixed_field(firstWeight, 12, 4) + " below the top of the pile.",
         "The ground surface is located at " + fixed_field(ground, 12, 4) + ".",
         "The first point for the effective unit weight should be located",
         "at the same elevation as the ground surface."});
  }
  if (firstWeight != ground) {
    write_echo_error(
        run, 20,
        {"Problem:  The first depth of the soil profile is located at " +
             fixed_field(firstWeight, 12, 4),
         "          below the top of the pile.",
         "          The ground surface is elevation is " + fixed_field(ground, 12, 4) + ".",
         "Solution: Correct the input data so that the first depth of ",
         "the soil profile data is be located at the same elevation as the ground surface."});
  }
  const GroupActionFactors& group = model.groupActionFactors;
  if (group.count > 0 && ground > group.depth[1]) {
    write_echo_error(
        run, 21,
        {"Problem:  The depth for the first data for p-multipliers is ",
         "          located at " + exponent_field(group.depth[1], 12, 4) +
             " below the top of the pile.          The ground surface is located at " +
             exponent_field(ground, 12, 4) + ".",
         "Solution:  Correct the input data so that the first depth for",
         "the p-multiplier data is the same as the elevation as the ", "ground surface."});
  }
}

void final_checks(Run& run) {
  const AnalysisModel& model = run.model;
  check_pile_in_soil(run);
  run.files.message.line("Output of input data completed");
  if (is_set(model.options.cyclicLoading) && model.options.numCycles < 2.0) {
    write_echo_error(run, 22,
                     {"Loading was specified as cyclic, but the number of cycles of ",
                      "loading was specified as " + exponent_field(model.options.numCycles, 12, 4) +
                          " (must be 2 or greater)."});
  }
}

}  // namespace

void write_input_echo(Run& run) {
  make_layers_contiguous(run.model);
  run.files.message.line("Output of input data begun");
  write_title(run);
  write_units(run);
  write_basic_options(run);
  write_computation_options(run);
  write_solution_controls(run);
  write_output_options(run);
  echo_pile(run);
  echo_soil(run);
  echo_loading(run);
  final_checks(run);
}

}  // namespace korva
