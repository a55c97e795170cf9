#include "section/section_stiffness.hpp"

#include <fmt/format.h>

#include "engine/plot_file.hpp"
#include "engine/run.hpp"
#include "report/fields.hpp"

namespace korva {

namespace {

constexpr double kKipsPerPound = 1.0 / 1000.0;

// Elastic stiffnesses and moments are tabulated in kip units in US customary runs.
double table_scale(const Run& run) {
  return run.model.options.unitSystem == kUsCustomary ? kKipsPerPound : 1.0;
}

std::string_view thrust_source_note(const Run& run) {
  const AnalysisOptions& options = run.model.options;
  if (is_set(options.computeInteraction)) {
    return "Axial thrust force values were determined from input values";
  }
  if (is_set(options.useLrfd)) {
    return "Axial thrust force values were determined from LRFD load combinations";
  }
  return "Axial thrust force values were determined from pile-head loading conditions";
}

void write_stage_heading(Run& run) {
  TextFile& report = run.files.report;
  report.blank_lines(2);
  report.line(std::string(80, '-'));
  report.line("    Computations of Nominal Moment Capacity and Nonlinear Bending Stiffness");
  report.line(std::string(80, '-'));
  report.line();
  report.line(thrust_source_note(run));
  report.line();
  report.line(
      fmt::format("Number of Pile Sections Analyzed = {}", default_integer(run.model.numSections)));
  report.line();
}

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

// Linear moment-curvature curve of an elastic section: 150 points at curvatures 10 j.
void fill_elastic_curve(MomentCurvatureCurve& curve, double stiffness) {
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

void write_curve_records(Run& run, int section, int thrust, const MomentCurvatureCurve& curve,
                         const CurveLabels& labels) {
  write_plot_record(run.files.plot,
                    plot_int(curve.numPoints) + std::string(10, ' ') + plot_real(curve.thrust) +
                        plot_real(curve.nominalMomentCapacity),
                    labels.line4);
  for (int j = 1; j <= curve.numPoints; ++j) {
    const auto k = static_cast<size_t>(j);
    write_plot_record(
        run.files.plot,
        plot_real(curve.moment[k]) + plot_real(curve.stiffness[k]) + plot_real(curve.curvature[k]),
        fmt::format("{}{}, AxLd#={}, CurvPnt#={}", labels.line5, default_integer(section),
                    default_integer(thrust), default_integer(j)));
  }
}

void compute_linear_section(Run& run, int section) {
  const PileSection& pile = run.model.sections[static_cast<size_t>(section)];
  const bool plastic = pile.sectionType == kElasticPlasticPile;
  const CurveLabels& labels = plastic ? kElasticPlasticLabels : kElasticLabels;
  const double scale = table_scale(run);
  const double stiffness = pile.elastic.elasticModulus * pile.elastic.topInertia * scale;
  const double plasticMoment = pile.elastic.topPlasticMoment * scale;
  BendingStiffnessTable& table = run.bendingStiffness;
  const int numThrusts = run.model.eiThrusts.count;
  table.numThrusts = numThrusts;
  if (section == 1) write_plot_record(run.files.plot, plot_int(numThrusts), labels.line3);
  run.files.report.line(labels.reportLine);
  run.files.report.line();
  for (int t = 1; t <= numThrusts; ++t) {
    MomentCurvatureCurve& curve = table.curve(section, t);
    curve.thrust = run.model.eiThrusts.thrust[static_cast<size_t>(t)];
    if (plastic) {
      fill_elastic_plastic_curve(curve, stiffness, plasticMoment);
    } else {
      fill_elastic_curve(curve, stiffness);
    }
    curve.capacityForLateral = curve.nominalMomentCapacity / scale;
    write_curve_records(run, section, t, curve, labels);
  }
}

// Runtime error 19 is this engine's own: the section's moment-curvature computation is not
// part of this version, so a lateral analysis with nonlinear bending cannot proceed.
[[noreturn]] void fail_section_not_computed(Run& run, int section, int type) {
  for (TextFile* file : {&run.files.report, &run.files.message}) {
    file->blank_lines(2);
    file->line("**** Runtime Error No. 19 ****");
    file->line();
    file->line(
        fmt::format("The bending stiffness of pile section {} (section type {}) cannot be computed",
                    section, type));
    file->line(
        "by this version of Korva. Describe the section as an elastic pile (type 11) or as an");
    file->line("elastic pile with specified moment capacity (type 12).");
    file->line();
  }
  fail_runtime(run, 19);
}

}  // namespace

void compute_section_stiffness(Run& run, int section) {
  const int type = run.model.sections[static_cast<size_t>(section)].sectionType;
  if (type == kElasticPile || type == kElasticPlasticPile) {
    compute_linear_section(run, section);
    return;
  }
  fail_section_not_computed(run, section, type);
}

void compute_all_section_stiffness(Run& run) {
  for (int i = 1; i <= run.model.numSections; ++i) {
    run.files.message.line(
        fmt::format("Computing nonlinear bending stiffness of section {}", default_integer(i)));
    if (i == 1) write_stage_heading(run);
    run.files.report.line(fmt::format("Pile Section No. {}:", default_integer(i)));
    run.files.report.line();
    compute_section_stiffness(run, i);
    run.files.message.line(fmt::format(
        "Completed computing nonlinear bending stiffness of section {}", default_integer(i)));
    run.files.message.line();
  }
}

}  // namespace korva
