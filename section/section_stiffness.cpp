/*
 * Fills the bending-stiffness table for every pile section, one moment-curvature curve per axial
 * thrust, and writes the report blocks, plot records and optional host records.
 * compute_all_section_stiffness walks sections 1..numSections and dispatches each by type. Elastic
 * and elastic-plastic piles get closed-form curves, and user nonlinear-EI sections take refined
 * input tables. Micropiles stop the run with runtime error 19. All other types are sliced: set-up,
 * slicing, capacities, then compute_moment_curvature. One SectionWork is reused for every sliced
 * section, so each set-up starts by resetting it.
 */
#include "section/section_stiffness.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "diagnostics/diagnostics.hpp"
#include "report/fields.hpp"
#include "report/plot_fields.hpp"
#include "section/capacities.hpp"
#include "section/moment_curvature.hpp"
#include "section/section_record.hpp"
#include "section/section_report.hpp"
#include "section/section_setup.hpp"
#include "section/slicing.hpp"
#include "section/thrust_values.hpp"
#include "section/user_ei_curve.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

constexpr double kKipsPerPound = 1.0 / 1000.0;

// Elastic stiffnesses and moments are tabulated in kip units in US customary runs.
double table_scale(const AnalysisOptions& options) {
  // Example: an input EI of 2.0e9 in a US customary run is tabulated as 2.0e6; SI runs keep values
  // unchanged.
  return options.unitSystem == kUsCustomary ? kKipsPerPound : 1.0;
}

// The order of tests matters: interaction runs and stiffness-only analyses report input thrusts
// even when LRFD is set.
std::string_view thrust_source_note(const AnalysisOptions& options) {
  if (is_set(options.computeInteraction) || options.analysisKind == kBendingStiffnessOnly) {
    return "Axial thrust force values were determined from input values";
  }
  if (is_set(options.useLrfd)) {
    return "Axial thrust force values were determined from LRFD load combinations";
  }
  return "Axial thrust force values were determined from pile-head loading conditions";
}

// Written only once, before section 1; each section then adds its own numbered heading.
void write_stage_heading(TextFile& report, const AnalysisModel& model) {
  report.blank_lines(2);
  report.line(std::string(80, '-'));
  report.line("    Computations of Nominal Moment Capacity and Nonlinear Bending Stiffness");
  report.line(std::string(80, '-'));
  report.line();
  report.line(thrust_source_note(model.options));
  report.line();
  report.line(
      fmt::format("Number of Pile Sections Analyzed = {}", default_integer(model.numSections)));
  report.line();
}

// line3 goes to the plot file once for the run, line4 and line5 label each curve's records, and
// reportLine is printed in the report before the curves.
struct CurveLabels {
  std::string_view line3;
  std::string_view line4;
  std::string_view line5;
  std::string_view reportLine;
};

constexpr CurveLabels kElasticLabels = {
    "Line 3 : Total number of axial thrusts for elastic section",
    "Line 4 : Num. Elas. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for linear EI",
    "Line 5 : Elastic Moment, EI, Curvature for Sect#=",
    "Moment-Curvature properties derived from elastic section properties"};

constexpr CurveLabels kElasticPlasticLabels = {
    "Line 3 : Total number of axial thrusts for elastic-plastic section",
    "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for elastic-plastic EI",
    "Line 5 : Elas-Plas Moment, EI, Curvature for Sect#=",
    "Moment-curvature properties were derived from elastic-plastic section properties"};

// Writes the plot records of a curve given by its points alone, and keeps it for a host.
void keep_curve(const SectionStageFiles& files, results::SectionCurve&& curve,
                const CurveLabels& labels) {
  // The records are written before the move. When no host list is given, the curve is dropped once
  // it has been written.
  write_curve_records(files.plot, curve, labels.line4, labels.line5);
  if (files.curves) files.curves->push_back(std::move(curve));
}

// Linear moment-curvature curve of an elastic section: 150 points at curvatures 10 j.
void fill_elastic_curve(MomentCurvatureCurve& curve, double stiffness) {
  // Capacity is 0 because a linear section has no moment limit. Curvatures run 10, 20, and so on;
  // with EI = 1000, point 3 has curvature 30 and moment 30000.
  curve.numPoints = kMaxCurvaturePoints;
  curve.nominalMomentCapacity = 0.0;
  for (int j = 1; j <= kMaxCurvaturePoints; ++j) {
    const auto k = static_cast<size_t>(j);
    curve.curvature[k] = 10.0 * j;
    curve.stiffness[k] = stiffness;
    curve.moment[k] = stiffness * curve.curvature[k];
  }
}

// Elastic-plastic curve: elastic up to the plastic moment at point 100 (curvature 100 u,
// u = (Mp / EI) / 100), then the plastic moment at curvatures growing by 20 u a point.
void fill_elastic_plastic_curve(MomentCurvatureCurve& curve, double stiffness,
                                double plasticMoment) {
  // Example: Mp = 500 and EI = 1e5 give u = 5e-5. Point 100 has curvature 5e-3 and moment 500;
  // point 101 has curvature 6e-3, moment 500 and EI ≈ 83333. A zero stiffness gives u = 0, so
  // every curvature is 0 and the stiffness guard returns 0 instead of dividing by zero.
  curve.numPoints = kMaxCurvaturePoints;
  curve.nominalMomentCapacity = plasticMoment;
  const double u = stiffness > 0.0 ? plasticMoment / stiffness / 100.0 : 0.0;
  for (int j = 1; j <= kMaxCurvaturePoints; ++j) {
    const auto k = static_cast<size_t>(j);
    if (j <= 100) {
      curve.curvature[k] = j * u;
      curve.moment[k] = stiffness * j * u;
      curve.stiffness[k] = stiffness;
    } else {
      curve.curvature[k] = 100.0 * u + (j - 100) * 20.0 * u;
      curve.moment[k] = plasticMoment;
      curve.stiffness[k] = curve.curvature[k] > 0.0 ? plasticMoment / curve.curvature[k] : 0.0;
    }
  }
}

void compute_linear_section(const AnalysisModel& model, int section, BendingStiffnessTable& table,
                            const SectionStageFiles& files) {
  const PileSection& pile = model.sections[static_cast<size_t>(section)];
  const bool plastic = pile.sectionType == kElasticPlasticPile;
  const CurveLabels& labels = plastic ? kElasticPlasticLabels : kElasticLabels;
  const double scale = table_scale(model.options);
  const double stiffness = pile.elastic.elasticModulus * pile.elastic.topInertia * scale;
  const double plasticMoment = pile.elastic.topPlasticMoment * scale;
  const int numThrusts = model.eiThrusts.count;
  table.numThrusts = numThrusts;
  if (section == 1) write_plot_record(files.plot, plot_int(numThrusts), labels.line3);
  files.report.line(labels.reportLine);
  files.report.line();
  for (int t = 1; t <= numThrusts; ++t) {
    MomentCurvatureCurve& curve = table.curve(section, t);
    curve.thrust = model.eiThrusts.thrust[static_cast<size_t>(t)];
    if (plastic) {
      fill_elastic_plastic_curve(curve, stiffness, plasticMoment);
    } else {
      fill_elastic_curve(curve, stiffness);
    }
    // Dividing by the scale returns the capacity to the model's units; elastic curves give 0.
    curve.capacityForLateral = curve.nominalMomentCapacity / scale;
    keep_curve(files,
               curve_record(plastic ? results::SectionCurve::Kind::kElasticPlastic
                                    : results::SectionCurve::Kind::kElastic,
                            section, t, curve),
               labels);
  }
}

constexpr CurveLabels kUserLabels = {
    "Line 3 : Total number of axial thrusts for elastic section",
    "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap.",
    "Line 5 : Moment, EI, Curvature for Sect#=",
    "Moment-Curvature properties derived from input values for nonlinear M-EI properties"};

// Moment-stiffness tables given in the input (moments and stiffnesses in the model's units): the
// curve of each thrust of the run is the refined table of the nearest input thrust.
void compute_user_ei_section(const AnalysisModel& model, int section, BendingStiffnessTable& table,
                             const SectionStageFiles& files) {
  const PileSection& pile = model.sections[static_cast<size_t>(section)];
  const double scale = table_scale(model.options);
  const int numThrusts = model.eiThrusts.count;
  table.numThrusts = numThrusts;
  if (section == 1) write_plot_record(files.plot, plot_int(numThrusts), kUserLabels.line3);
  files.report.line(kUserLabels.reportLine);
  files.report.line();
  for (int t = 1; t <= numThrusts; ++t) {
    MomentCurvatureCurve& curve = table.curve(section, t);
    // The reset leaves an empty curve, with zero points, for a section that has no input thrust
    // tables, instead of leaving the previous contents.
    curve = {};
    curve.thrust = model.eiThrusts.thrust[static_cast<size_t>(t)];
    if (pile.userEi.numThrusts >= 1) {
      // The nearest input thrust is searched in the model's units, so the tabulated thrust is
      // divided back by the scale.
      const int k = nearest_user_thrust(pile.userEi, curve.thrust / scale);
      refine_user_ei_curve(pile.userEi, k, scale, curve);
    }
    curve.capacityForLateral = curve.nominalMomentCapacity / scale;
    keep_curve(files, curve_record(results::SectionCurve::Kind::kNonlinear, section, t, curve),
               kUserLabels);
  }
}

// Sections cut into slices: set-up, report block, capacities and the moment-curvature curves.
void compute_structural_section(const SectionStageInput& input, int section, SectionWork& work,
                                BendingStiffnessTable& table, const SectionStageFiles& files,
                                Diagnostics& diagnostics) {
  // The order is required: set-up fills the geometry used by slicing, and slicing fills the areas
  // that the capacities read. Properties are taken after the capacities, and the dimension,
  // concrete and bar blocks precede the curve results in the report.
  const AnalysisModel& model = input.model;
  const PileSection& pile = model.sections[static_cast<size_t>(section)];
  set_up_section(pile, section, SectionUnits{model.options.unitSystem}, work);
  table.numThrusts = model.eiThrusts.count;
  slice_section(work, SliceCut{}, files.report, diagnostics);
  compute_section_capacities(work);
  const results::SectionProperties props = section_properties(pile, work);
  write_dimension_block(files.report, pile, work.units, props, input.sectionLengthLabel);
  write_concrete_block(files.report, work.units, props);
  write_bar_table(files.report, work.units, props);
  compute_moment_curvature(input, work, props, table, files, diagnostics);
  if (files.properties) files.properties->push_back(props);
}

// Runtime error 19 is this engine's own: the bending stiffness of a micropile section is not
// defined, so an analysis that needs it stops instead of inventing one.
[[noreturn]] void fail_micropile(const SectionStageFiles& files, Diagnostics& diagnostics,
                                 int section) {
  // The same text goes to the report and the message file before fail_runtime, which, by the
  // noreturn attribute, does not return here.
  for (TextFile* file : {&files.report, &files.message}) {
    file->blank_lines(2);
    file->line("**** Runtime Error No. 19 ****");
    file->line();
    file->line(fmt::format(
        "Pile section {} is a micropile (section type 14), whose bending stiffness is not",
        section));
    file->line("computed by this version of Korva. Describe the section by its structural type or");
    file->line("as an elastic pile (type 11) or an elastic pile with moment capacity (type 12).");
    file->line();
  }
  diagnostics.fail_runtime(19);
}

}  // namespace

// select_thrust_values sets numThrustsUsed and thrustsUsed. The strand prestrain is read once
// before the loop and passed to every thrust. Each computed curve goes into the table at (section,
// t), and its report record is made from the point detail. The point-limit and no-equilibrium
// endings each add their own report text.
void compute_moment_curvature(const SectionStageInput& input, SectionWork& work,
                              const results::SectionProperties& props, BendingStiffnessTable& table,
                              const SectionStageFiles& files, Diagnostics& diagnostics) {
  const AnalysisModel& model = input.model;
  select_thrust_values({model.options, model.eiThrusts, input.lateralThrusts}, work, files.report,
                       files.plot, diagnostics);
  write_results_header(files.report, props);
  const double strandPrestrain = work.materials.initialSteelStrain;
  std::vector<results::SectionCurve> curves;
  // max with 0 keeps a negative thrust count from turning into a huge unsigned reservation.
  curves.reserve(static_cast<size_t>(std::max(work.numThrustsUsed, 0)));
  for (int t = 1; t <= work.numThrustsUsed; ++t) {
    results::SectionCurve& curve =
        curves.emplace_back(thrust_curve_record(work, t, work.thrustsUsed[static_cast<size_t>(t)]));
    write_thrust_header(files.report, work.units, curve);
    const ThrustCurve computed =
        compute_curve_of_thrust(work, curve.thrust, strandPrestrain, diagnostics);
    table.curve(work.section, t) = computed.curve;
    record_curve_points(curve, work, computed.curve, computed.end);
    write_point_rows(files.report, curve);
    if (curve.end == results::SectionCurve::End::kPointLimit) {
      write_too_many_points_warning(files.report, diagnostics);
    }
    if (curve.end == results::SectionCurve::End::kNoEquilibrium) {
      write_unbalanced_thrust_note(files.report, work.units, curve);
    }
  }
  // Clears the table slots past the thrusts used, so curves from an earlier section never remain
  // in this section's rows.
  for (int t = work.numThrustsUsed + 1; t <= kMaxEiThrusts; ++t) table.curve(work.section, t) = {};
  // Plot records and the capacity summary come after the loop because each spans all of the
  // section's curves.
  write_curve_plot_records(files.plot, curves);
  write_capacity_summary(files.report, work.units, props, curves);
  // The curves are moved only after both writers have read them.
  if (files.curves) std::move(curves.begin(), curves.end(), std::back_inserter(*files.curves));
}

void compute_section_stiffness(const SectionStageInput& input, int section, SectionWork& work,
                               BendingStiffnessTable& table, const SectionStageFiles& files,
                               Diagnostics& diagnostics) {
  // Elastic, elastic-plastic, user-EI and micropile types are handled separately; every other type
  // is treated as a sliced structural section.
  const int type = input.model.sections[static_cast<size_t>(section)].sectionType;
  if (type == kElasticPile || type == kElasticPlasticPile) {
    compute_linear_section(input.model, section, table, files);
  } else if (type == kUserNonlinearEi) {
    compute_user_ei_section(input.model, section, table, files);
  } else if (type == kMicropile) {
    fail_micropile(files, diagnostics, section);
  } else {
    compute_structural_section(input, section, work, table, files, diagnostics);
  }
}

void compute_all_section_stiffness(const SectionStageInput& input, SectionWork& work,
                                   BendingStiffnessTable& table, const SectionStageFiles& files,
                                   Diagnostics& diagnostics) {
  // Sections are numbered from 1, and each one is bracketed in the message file by start and
  // completion lines.
  for (int i = 1; i <= input.model.numSections; ++i) {
    files.message.line(
        fmt::format("Computing nonlinear bending stiffness of section {}", default_integer(i)));
    if (i == 1) write_stage_heading(files.report, input.model);
    files.report.line(fmt::format("Pile Section No. {}:", default_integer(i)));
    files.report.line();
    compute_section_stiffness(input, i, work, table, files, diagnostics);
    files.message.line(fmt::format("Completed computing nonlinear bending stiffness of section {}",
                                   default_integer(i)));
    files.message.line();
  }
}

}  // namespace korva
