// A section's results as plain data: its properties and the moment-curvature curves of its
// thrusts, taken from the section's working state once computed. The report and the plot file
// are written from these records (section/section_report.hpp).
#pragma once

#include "model/analysis_model.hpp"
#include "results/result_tables.hpp"
#include "section/bending_stiffness_table.hpp"
#include "section/moment_curvature.hpp"
#include "section/section_state.hpp"

namespace korva {

// The properties of the sliced section `in`, set up, cut and with its capacities in `work`.
results::SectionProperties section_properties(const PileSection& in, const SectionWork& work);

// The prestress of a prestressed pile and the capacity estimates drawn from it.
results::SectionPrestress prestress_record(const PrestressState& p);

// The curve of thrust number `thrustNumber` of the section in `work` before its points are
// computed: what the report's heading of the thrust needs.
results::SectionCurve thrust_curve_record(const SectionWork& work, int thrustNumber, double thrust);
// Adds the points of work.points, the nominal capacity of `curve` and why the curve ended.
void record_curve_points(results::SectionCurve& record, const SectionWork& work,
                         const MomentCurvatureCurve& curve, CurveEnd end);

// The record of an elastic, elastic-plastic or input curve: its points and capacity alone.
results::SectionCurve curve_record(results::SectionCurve::Kind kind, int section, int thrust,
                                   const MomentCurvatureCurve& curve);

}  // namespace korva
