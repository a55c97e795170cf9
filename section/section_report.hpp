// The report of a structural section: its dimensions and properties, the concrete and bar
// tables, the moment-curvature tables of every thrust and the summary of nominal moment
// capacities, with the plot records of its curves.
#pragma once

#include <string_view>

#include "run/bending_stiffness_table.hpp"
#include "run/section_state.hpp"

namespace korva {

struct Run;

// "Dimensions and Properties" block of the section, with its capacities.
void write_dimension_block(Run& run, const SectionWork& work);
// "Concrete Properties:" block (sections with concrete).
void write_concrete_block(Run& run, const SectionWork& work);
// Bars as used in the computations (circular and cased sections).
void write_bar_table(Run& run, const SectionWork& work);

// Heading and legend of the moment-curvature results.
void write_results_header(Run& run, const SectionWork& work);
// "Axial Thrust Force = " line and the column headings of one thrust.
void write_thrust_header(Run& run, const SectionWork& work, double thrust);
// One row per computed point of the current thrust.
void write_point_rows(Run& run, const SectionWork& work);
// Warning 305: the curve reached the largest number of points.
void write_too_many_points_warning(Run& run);
// Why a curve ended before a curvature at which no neutral axis balances the thrust.
void write_unbalanced_thrust_note(Run& run, const SectionWork& work);
// Line 4 and Line 5 records of every thrust of the section.
void write_curve_plot_records(Run& run, const SectionWork& work);
// Summary of nominal moment capacities of the section.
void write_capacity_summary(Run& run, const SectionWork& work);

// Line 4 and its Line 5 records for one curve, with the given labels.
void write_curve_records(Run& run, int section, int thrust, const MomentCurvatureCurve& curve,
                         std::string_view line4, std::string_view line5);

}  // namespace korva
