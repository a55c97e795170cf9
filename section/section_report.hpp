// The report of a structural section: its dimensions and properties, the concrete and bar
// tables, the moment-curvature tables of every thrust and the summary of nominal moment
// capacities, with the plot records of its curves. Every writer reads what the section
// computations left in the section's working state and its curves; none computes.
#pragma once

#include <string_view>
#include <vector>

#include "results/result_tables.hpp"
#include "section/bending_stiffness_table.hpp"
#include "section/section_state.hpp"

namespace korva {

class Diagnostics;
class TextFile;

// "Dimensions and Properties" block of the section `in`, with its capacities;
// `sectionLengthLabel` is the unit of the section's length along the pile.
void write_dimension_block(TextFile& report, const PileSection& in, const SectionWork& work,
                           std::string_view sectionLengthLabel);
// "Concrete Properties:" block (sections with concrete).
void write_concrete_block(TextFile& report, const PileSection& in, const SectionWork& work);
// Bars as used in the computations (circular and cased sections).
void write_bar_table(TextFile& report, const SectionWork& work);

// Heading and legend of the moment-curvature results.
void write_results_header(TextFile& report, const SectionWork& work);
// "Axial Thrust Force = " line and the column headings of one thrust.
void write_thrust_header(TextFile& report, const SectionWork& work, double thrust);
// One row per computed point of the current thrust.
void write_point_rows(TextFile& report, const SectionWork& work);
// Warning 305: the curve reached the largest number of points.
void write_too_many_points_warning(TextFile& report, Diagnostics& diagnostics);
// Why a curve ended before a curvature at which no neutral axis balances the thrust.
void write_unbalanced_thrust_note(TextFile& report, const SectionWork& work);
// Adds the curve of `section` at thrust number `thrust` to `curves`, when a host collects them.
void add_section_curve(std::vector<results::SectionCurve>* curves, results::SectionCurve::Kind kind,
                       int section, int thrust, const MomentCurvatureCurve& curve);
// Line 4 and Line 5 records of every thrust of the section, and its curves for a host.
void write_curve_plot_records(TextFile& plot, std::vector<results::SectionCurve>* curves,
                              const SectionWork& work, const BendingStiffnessTable& table);
// Summary of nominal moment capacities of the section.
void write_capacity_summary(TextFile& report, const SectionWork& work,
                            const BendingStiffnessTable& table);

// Line 4 and its Line 5 records for one curve, with the given labels.
void write_curve_records(TextFile& plot, int section, int thrust, const MomentCurvatureCurve& curve,
                         std::string_view line4, std::string_view line5);

}  // namespace korva
