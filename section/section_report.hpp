// The report of a structural section: its dimensions and properties, the concrete and bar
// tables, the moment-curvature tables of every thrust and the summary of nominal moment
// capacities, with the plot records of its curves. The writers read the section's records
// (section/section_record.hpp) and the model's input for the section; none computes.
#pragma once

#include <span>
#include <string_view>

#include "model/analysis_model.hpp"
#include "results/result_tables.hpp"
#include "section/section_units.hpp"

namespace korva {

class Diagnostics;
class TextFile;

// "Dimensions and Properties" block of the section `in` with its properties `props` and its
// capacities; `sectionLengthLabel` is the unit of the section's length along the pile.
void write_dimension_block(TextFile& report, const PileSection& in, SectionUnits units,
                           const results::SectionProperties& props,
                           std::string_view sectionLengthLabel);
// "Concrete Properties:" block (sections with concrete).
void write_concrete_block(TextFile& report, SectionUnits units,
                          const results::SectionProperties& props);
// Bars as used in the computations (circular and cased sections).
void write_bar_table(TextFile& report, SectionUnits units, const results::SectionProperties& props);

// Heading and legend of the moment-curvature results.
void write_results_header(TextFile& report, const results::SectionProperties& props);
// "Axial Thrust Force = " line and the column headings of one thrust's curve.
void write_thrust_header(TextFile& report, SectionUnits units, const results::SectionCurve& curve);
// One row per point of the curve.
void write_point_rows(TextFile& report, const results::SectionCurve& curve);
// Warning 305: the curve reached the largest number of points.
void write_too_many_points_warning(TextFile& report, Diagnostics& diagnostics);
// Why a curve ended before a curvature at which no neutral axis balances the thrust.
void write_unbalanced_thrust_note(TextFile& report, SectionUnits units,
                                  const results::SectionCurve& curve);
// Line 4 and Line 5 records of every curve of a sliced section.
void write_curve_plot_records(TextFile& plot, std::span<const results::SectionCurve> curves);
// Summary of nominal moment capacities of the section, one row per curve.
void write_capacity_summary(TextFile& report, SectionUnits units,
                            const results::SectionProperties& props,
                            std::span<const results::SectionCurve> curves);

// Line 4 and its Line 5 records for one curve, with the given labels.
void write_curve_records(TextFile& plot, const results::SectionCurve& curve, std::string_view line4,
                         std::string_view line5);

}  // namespace korva
