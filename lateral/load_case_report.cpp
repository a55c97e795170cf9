/*
 * Writes the results of one load case to the report, message and plot files.
 * `write_load_case_results` runs the steps in a fixed order: the report's heading, head conditions
 * and node table, then the equilibrium check, then the output summary, then the plot records.
 * `record_node_columns` and `summarize_load_case` prepare the inputs those writers read: they turn
 * the 1-based `NodeTable` into 0-based columns and a summary of head values and maxima. The
 * print-summary-only option skips the report table, the verification line and the summary, but not
 * the imbalance warning. Unit systems other than US customary and SI get generic unit letters and
 * no head conditions or summary.
 */
#include "lateral/load_case_report.hpp"

#include <cmath>
#include <string>

#include "output/warning_texts.hpp"
#include "report/fields.hpp"
#include "report/number_format.hpp"
#include "report/plot_fields.hpp"
#include "report/unit_labels.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

// Column to which each head-condition label is padded before its "= ", so the values of all five
// loading types line up.
inline constexpr size_t kValueColumn = 56;
inline constexpr size_t kLine10LabelColumn = 92;

// Draws the case heading between two 80-dash rules. LRFD cases get a different title indent, a
// "Load Case No." line with the combination name trimmed of trailing blanks, and extra blank
// lines.
void write_heading(TextFile& report, const LoadCaseDescription& loadCase) {
  const std::string dashes(80, '-');
  report.blank_lines(2);
  report.line(dashes);
  report.line(std::string(17, ' ') + "Computed Values of Pile Loading and Deflection");
  if (loadCase.lrfd) {
    report.line(std::string(17, ' ') + "for Lateral Loading for LRFD Load Case Number " +
                default_integer(loadCase.caseNumber));
    report.line();
    report.line("Load Case No. " + default_integer(loadCase.caseNumber) + ":  " +
                std::string(trim_right(loadCase.combinationName)));
    report.blank_lines(2);
  } else {
    report.line(std::string(19, ' ') + "for Lateral Loading for Load Case Number " +
                default_integer(loadCase.caseNumber));
  }
  report.line(dashes);
  report.line();
}

// Kinds of head-condition values: each has its field and its unit texts.
enum class HeadValue { kForce, kShearLb, kMoment, kDeflection, kRotation, kStiffness };

// Formats one head-condition value with its unit text. `kForce` and `kShearLb` differ only in the
// US customary unit ("lbs" against "lb"). Rotation is written in exponent form and deflection with
// six decimals; the other kinds get three decimals. The final empty return is reached only for a
// value outside the enumeration.
std::string head_value_text(HeadValue kind, double value, bool si) {
  switch (kind) {
    case HeadValue::kForce:
      return fixed_field(value, 15, 3) + (si ? " kN" : " lbs");
    case HeadValue::kShearLb:
      return fixed_field(value, 15, 3) + (si ? " kN" : " lb");
    case HeadValue::kMoment:
      return fixed_field(value, 15, 3) + (si ? " kN-m" : " in-lbs");
    case HeadValue::kDeflection:
      return fixed_field(value, 15, 6) + (si ? " meters" : " inches");
    case HeadValue::kRotation:
      return exponent_field(value, 15, 3) + " radians";
    case HeadValue::kStiffness:
      return fixed_field(value, 15, 3) + (si ? " kN-m/rad" : " in-lb/rad");
  }
  return {};
}

// Pads the label to `kValueColumn` so that "= " and the value start at the same column on every
// line.
void head_line(TextFile& report, std::string_view label, HeadValue kind, double value, bool si) {
  std::string text(label);
  pad_to_column(text, kValueColumn);
  report.line(text + "= " + head_value_text(kind, value, si));
}

// Writes the loading-type title and three value lines: the two head conditions and the axial load.
// Types 1 and 2 put a blank line after the title; types 3 to 5 do not. An unknown loading type
// writes nothing.
void write_head_conditions(TextFile& report, const LoadCaseDescription& loadCase, bool si) {
  const double v1 = loadCase.head.condition1;
  const double v2 = loadCase.head.condition2;
  const double q = loadCase.axialLoad;
  switch (loadCase.head.loadType) {
    case kShearAndMoment:
      report.line("Pile-head conditions are Shear and Moment (Loading Type 1)");
      report.line();
      head_line(report, "Horizontal shear force at pile head", HeadValue::kForce, v1, si);
      head_line(report, "Applied moment at pile head        ", HeadValue::kMoment, v2, si);
      head_line(report, "Axial thrust load on pile head     ", HeadValue::kForce, q, si);
      report.line();
      break;
    case kShearAndSlope:
      report.line("Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)");
      report.line();
      head_line(report, "Shear force at pile head", HeadValue::kForce, v1, si);
      head_line(report, "Rotation of pile head   ", HeadValue::kRotation, v2, si);
      head_line(report, "Axial load at pile head ", HeadValue::kForce, q, si);
      report.line();
      // A rotation smaller than 1e-10 in magnitude counts as zero here, so the note reports a
      // fixed head.
      report.line(
          std::abs(v2) < 1.0e-10
              ? "(Zero slope for this load indicates fixed-head conditions)"
              : "(Non-zero slope for this load does indicates rotated pile-head condition)");
      report.line();
      break;
    case kShearAndRotationalStiffness:
      report.line("Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)");
      head_line(report, "Shear force at pile head", HeadValue::kShearLb, v1, si);
      head_line(report, "Rotational stiffness    ", HeadValue::kStiffness, v2, si);
      head_line(report, "Axial load at pile head ", HeadValue::kForce, q, si);
      report.line();
      break;
    case kDeflectionAndMoment:
      report.line("Pile-head conditions are Displacement and Moment (Loading Type 4)");
      head_line(report, "Displacement of pile head", HeadValue::kDeflection, v1, si);
      head_line(report, "Moment at pile head      ", HeadValue::kMoment, v2, si);
      head_line(report, "Axial load at pile head  ", HeadValue::kForce, q, si);
      report.line();
      break;
    case kDeflectionAndSlope:
      report.line("Pile-head conditions are Displacement and Pile-head Rotation (Loading Type 5)");
      head_line(report, "Displacement of pile head", HeadValue::kDeflection, v1, si);
      head_line(report, "Rotation of pile head    ", HeadValue::kRotation, v2, si);
      head_line(report, "Axial load on pile head  ", HeadValue::kForce, q, si);
      report.line();
      break;
    default:
      break;
  }
}

// Unit row beneath the two heading rows; any other unit system gets the dimension letters F and L.
// The asterisk on the stress unit points to the nonlinear note.
std::string_view table_units_line(int32_t unitSystem) {
  switch (unitSystem) {
    case kUsCustomary:
      return "   inches    inches     in-lbs      lbs       radians     psi*      lb-in^2    lb/in "
             "     lb/inch    lb/inch ";
    case kSi:
      return "   meters    meters      kN-m       kN        radians     kPa*      kN-m^2     kN/m  "
             "      kN/m      kN/m    ";
    default:
      return "     L         L          F-L        F        radians     F/L^2*     F-L^2      F/L  "
             "       F/L        F/L    ";
  }
}

// Prints every `step`-th node starting from the first. With 11 nodes and step 3, nodes 0, 3, 6 and
// 9 are printed, and the last node is left out.
void write_node_table(TextFile& report, const results::NodeColumns& nodes, int32_t unitSystem,
                      int32_t step) {
  report.line(
      "   Depth    Deflect.    Bending    Shear       Slope      Total    Bending   Soil Res.  "
      "Soil Spr.   Distrib. ");
  report.line(
      "     X         y        Moment     Force         S       Stress   Stiffness      p       "
      "  Es*h    Lat. Load ");
  report.line(table_units_line(unitSystem));
  std::string rule;
  // Ten 10-dash groups joined by single spaces, one above each column.
  for (int k = 0; k < 10; ++k) rule += (k == 0 ? "" : " ") + std::string(10, '-');
  report.line(rule);
  // A printing increment of zero or less would stop the loop from advancing, so it is raised to 1,
  // which prints every node.
  if (step < 1) step = 1;
  // Stepped in a wide integer: a printing increment near the largest integer must not wrap.
  const auto count = static_cast<int64_t>(nodes.size());
  for (int64_t i = 0; i < count; i += step) {
    const auto k = static_cast<size_t>(i);
    format_number(report, nodes.depth[k], 10);
    for (const double v : {nodes.deflection[k], nodes.moment[k], nodes.shear[k], nodes.slope[k],
                           nodes.stress[k], nodes.bendingStiffness[k], nodes.soilReaction[k],
                           nodes.springForce[k], nodes.distributedLoad[k]}) {
      format_number(report, v, 11);
    }
    end_line(report);
  }
}

// Explains the asterisks in the unit row. The note is written only for the
// bending-stiffness-then-lateral analysis kind.
void write_nonlinear_note(TextFile& report) {
  report.line();
  report.line(
      "* This analysis makes computations of pile response using nonlinear moment-curvature "
      "relationships. ");
  report.line(
      "  The above values of total stress are computed for combined axial stress and do not "
      "equal the ");
  report.line("  actual stresses in concrete and steel in the range of nonlinear bending. ");
  report.line();
}

void summary_line(TextFile& report, std::string_view caption, double value, std::string_view unit) {
  report.line(std::string(caption) + number_field(value, 14) + std::string(unit));
}

// Writes the summary block for the report: head deflection and slope, maximum moment and shear
// with their depths, the iteration count and the count of zero-deflection points.
void write_summary_lines(TextFile& report, int32_t caseNumber, const LoadCaseSummary& s, bool si) {
  report.line();
  report.line("Output Summary for Load Case No. " + default_integer(caseNumber) + ":");
  report.line();
  summary_line(report, "Pile-head deflection             = ", s.headDeflection,
               si ? " meters" : " inches");
  summary_line(report, "Computed slope at pile head      = ", s.headSlope, " radians");
  summary_line(report, "Maximum bending moment           = ", s.maxMoment,
               si ? " kN-m" : " inch-lbs");
  summary_line(report, "Maximum shear force              = ", s.maxShear, si ? " kN" : " lbs");
  const std::string_view below = si ? " meters below pile head" : " inches below pile head";
  summary_line(report, "Depth of maximum bending moment  = ", s.maxMomentDepth, below);
  summary_line(report, "Depth of maximum shear force     = ", s.maxShearDepth, below);
  report.line("Number of iterations             = " + integer_cell(s.iterations, 14));
  report.line("Number of zero deflection points = " + integer_cell(s.zeroDeflectionPoints, 14));
  report.line();
}

// Header record of the plot file. It gives the number of load cases, the number of nodes per case
// and the unit-system code.
void write_plot_line9(TextFile& plot, int32_t numCases, int32_t numNodes, int32_t unitSystem) {
  write_plot_record(plot, plot_int(numCases) + plot_int(numNodes) + plot_int(unitSystem),
                    "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI");
}

// The records are formatted straight into the plot file's text.
void write_plot_line10(TextFile& plot, const results::NodeColumns& nodes) {
  // Writes one record per node with six values. Padding is measured from `start`, the length of
  // the text before this record, so the label column is set within this record and not within the
  // text already in the file.
  for (size_t k = 0; k < nodes.size(); ++k) {
    plot.put_with([&](std::string& text) {
      const size_t start = text.size();
      for (const double v : {nodes.depth[k], nodes.deflection[k], nodes.moment[k], nodes.shear[k],
                             nodes.soilReaction[k], nodes.bendingStiffness[k]}) {
        append_plot_real(text, v);
      }
      pad_line_to_column(text, start, kLine10LabelColumn);
      text.append("Line 10(");
      // Node numbers in the label are 1-based, printed in a field of width 3.
      append_integer_field(text, static_cast<int>(k + 1), 3);
      text.append("): nodal depth, y, M, V, p, EI\n");
    });
  }
}

// Joins the deflection and force labels, each trimmed of trailing blanks, with a hyphen to form
// the moment unit.
std::string moment_unit(const UnitLabels& labels) {
  return std::string(trim_right(labels.deflection)) + "-" + std::string(trim_right(labels.force));
}

// Writes the warning text to both the report and the message file, replacing its second line with
// a heading that carries the error code. In the report that replacement happens only for SI. In
// the message file it always happens, with capitals for US customary. The report gets the two
// imbalances as plain numbers; the message file gets exponent form and the node of each.
void write_imbalance_warning(const LoadCaseFiles& files, const EquilibriumImbalance& imbalance) {
  const bool si = files.unitSystem == kSi;
  const auto text = warning_text(kSolutionErrorWarning);
  const std::string unitM = moment_unit(files.labels);
  const std::string unitF(trim_right(files.labels.force));

  TextFile& report = files.report;
  report.line();
  for (size_t k = 0; k < text.size(); ++k) {
    report.line(k == 1 && si ? "**** Warning - Possible Solution Error 5501 ****" : text[k]);
  }
  report.line();
  report.line("Maximum internal moment imbalance for pile        = " +
              number_field(imbalance.moment, 12) + " " + unitM);
  report.line("Maximum internal lateral force imbalance for pile = " +
              number_field(imbalance.force, 12) + " " + unitF);

  TextFile& message = files.message;
  message.line();
  for (size_t k = 0; k < text.size(); ++k) {
    if (k == 1) {
      message.line(si ? "**** Warning - Possible Solution Error 550 ****"
                      : "**** Warning - POSSIBLE SOLUTION ERROR 550 ****");
    } else {
      message.line(text[k]);
    }
  }
  message.line();
  message.line("Maximum internal moment imbalance for pile solution         = " +
               exponent_field(imbalance.moment, 12, 5) + " " + unitM + " at node " +
               default_integer(imbalance.momentNode));
  message.line("Maximum internal lateral force imbalance for pile  solution = " +
               exponent_field(imbalance.force, 12, 5) + " " + unitF + " at node " +
               default_integer(imbalance.forceNode));
  // Code 5501 lies outside the warning tally (codes 1 to 4000): it is written, not counted.
}

}  // namespace

// Only the moment imbalance is compared with the unit system's limit; the force imbalance is
// reported but never tested. A NaN moment fails the `<=` test and so produces the warning.
void write_equilibrium_check(const LoadCaseFiles& files, const EquilibriumImbalance& imbalance,
                             bool printSummaryOnly) {
  const int32_t units = files.unitSystem;
  const double limit = moment_imbalance_limit(units);
  const bool withinLimit = imbalance.moment <= limit;
  // The verification line needs all three conditions: full printing, a moment within the limit,
  // and US customary or SI units. The warning below is written whenever the limit is exceeded,
  // even in summary-only mode.
  if (!printSummaryOnly && withinLimit && (units == kUsCustomary || units == kSi)) {
    files.report.line();
    files.report.line(
        "Output Verification: Computed forces and moments are within specified convergence "
        "limits.");
    files.report.line();
  }
  if (!withinLimit) write_imbalance_warning(files, imbalance);
}

// Converts the 1-based node arrays into 0-based vectors. Index 0 is skipped, so with `numNodes` 3
// the vectors hold elements 1, 2 and 3. The soil modulus comes from a separate array but is cut to
// the same node count.
void record_node_columns(const NodeTable& table, const Indexed<double, kMaxNodes>& soilModulus,
                         results::NodeColumns& nodes) {
  const auto column = [n = table.numNodes](const Indexed<double, kMaxNodes>& values) {
    return std::vector<double>(values.begin() + 1, values.begin() + 1 + n);
  };
  nodes.depth = column(table.depth);
  nodes.deflection = column(table.deflection);
  nodes.moment = column(table.moment);
  nodes.shear = column(table.shear);
  nodes.slope = column(table.slope);
  nodes.stress = column(table.stress);
  nodes.bendingStiffness = column(table.stiffness);
  nodes.soilReaction = column(table.soilReaction);
  nodes.springForce = column(table.springForce);
  nodes.distributedLoad = column(table.distributedLoad);
  nodes.soilModulus = column(soilModulus);
}

// The head values are read from node 1, the first row of the table. With no nodes, only the load,
// head conditions and iteration count are filled in; the response fields keep their defaults.
LoadCaseSummary summarize_load_case(const LoadCaseDescription& loadCase, const NodeTable& table) {
  LoadCaseSummary s;
  s.loadType = loadCase.head.loadType;
  s.condition1 = loadCase.head.condition1;
  s.condition2 = loadCase.head.condition2;
  s.axialLoad = loadCase.axialLoad;
  s.iterations = loadCase.iterations;
  if (table.numNodes < 1) return s;
  s.headDeflection = table.deflection[1];
  s.headSlope = table.slope[1];
  s.headMoment = table.moment[1];
  s.headShear = table.shear[1];
  const ResponseMaxima m = find_maxima(table);
  s.maxMoment = m.moment;
  s.maxMomentDepth = m.momentDepth;
  s.maxShear = m.shear;
  s.maxShearDepth = m.shearDepth;
  s.maxStress = m.stress;
  s.sectionMaxMoment = m.sectionMoment;
  s.sectionMaxShear = m.sectionShear;
  s.zeroDeflectionPoints = count_zero_deflection_points(table.deflection, table.numNodes);
  return s;
}

void write_load_case_table(TextFile& report, const AnalysisOptions& options,
                           const LoadCaseDescription& loadCase, const results::NodeColumns& nodes) {
  // In summary-only mode no table is written. `write_output_summary` follows the same rule, so the
  // report then holds at most the imbalance warning.
  if (is_set(options.printSummaryOnly)) return;
  write_heading(report, loadCase);
  if (options.unitSystem == kUsCustomary || options.unitSystem == kSi)
    write_head_conditions(report, loadCase, options.unitSystem == kSi);
  write_node_table(report, nodes, options.unitSystem, options.printingIncrement);
  if (options.analysisKind == kBendingStiffnessThenLateral) write_nonlinear_note(report);
}

void write_output_summary(TextFile& report, const AnalysisOptions& options, int32_t caseNumber,
                          const LoadCaseSummary& summary) {
  if (is_set(options.printSummaryOnly)) return;
  if (options.unitSystem != kUsCustomary && options.unitSystem != kSi) return;
  write_summary_lines(report, caseNumber, summary, options.unitSystem == kSi);
}

void write_node_records(TextFile& plot, const LoadCaseDescription& loadCase,
                        const results::NodeColumns& nodes, int32_t unitSystem) {
  if (loadCase.caseNumber == 1) {
    write_plot_line9(plot, loadCase.numCases, static_cast<int32_t>(nodes.size()), unitSystem);
  }
  write_plot_line10(plot, nodes);
}

// The order matters for the report: the table, then the verification line or imbalance warning,
// then the summary block. The plot records go last to their own file.
void write_load_case_results(const LoadCaseFiles& files, const LoadCaseDescription& loadCase,
                             const results::NodeColumns& nodes, const LoadCaseSummary& summary,
                             const EquilibriumImbalance& equilibrium) {
  const AnalysisOptions& options = files.options;
  write_load_case_table(files.report, options, loadCase, nodes);
  write_equilibrium_check(files, equilibrium, is_set(options.printSummaryOnly));
  write_output_summary(files.report, options, loadCase.caseNumber, summary);
  write_node_records(files.plot, loadCase, nodes, options.unitSystem);
}

}  // namespace korva
