// A p-y curve printed at a requested depth as plain data, and its writer.
//
// In print mode a generator computes the record of the curve at a depth: the curve's points, the
// values the report states with their units, the notes that apply and the points it marks. The
// writer then writes the curve's report block and plot records from that record alone, in the
// layout of the layer's criterion. The run keeps every record it printed, so that its results hold
// the same numbers its report and plot file show.
#pragma once

#include <string_view>

#include "model/analysis_model.hpp"
#include "results/result_tables.hpp"

namespace korva {

class TextFile;
struct PyContext;
struct PyCurve;
struct PyPoint;
struct UnitLabels;

// ---- Building the record ----------------------------------------------------------------------

// A record for the curve at `point` (its depth, layer and curve number) of a layer of `soilType`,
// whose plot records name `criterion`; `cyclic` as the report's wording of the loading.
results::PrintedPyCurve printed_py_record(const PyPoint& point, int soilType,
                                          std::string_view criterion, bool cyclic);

// Values in the order the report states them: a fixed-point value with `decimals` digits after
// the point (none keeps the point, "100."), an integer, or an exponent field.
void add_py_value(results::PrintedPyCurve& record, std::string_view name, double value,
                  int decimals, std::string_view unit = {});
void add_py_integer(results::PrintedPyCurve& record, std::string_view name, long long value);
void add_py_exponent(results::PrintedPyCurve& record, std::string_view name, double value,
                     int decimals, std::string_view unit = {});
// A field test type (FieldTestType), which the line names.
void add_py_field_test(results::PrintedPyCurve& record, std::string_view name, int test);
// "Ground Slope Angle", "Pile Batter" and "Effective Slope" in degrees.
void add_py_slope_angles(results::PrintedPyCurve& record, const AnalysisModel& model);

// The curve's points and the points it marks.
void set_py_points(results::PrintedPyCurve& record, const PyCurve& curve);

void add_py_note(results::PrintedPyCurve& record, results::PyNote note, int afterRow,
                 double value = 0.0, std::string_view unit = {});

// ---- Writing it -------------------------------------------------------------------------------

// The report block and the plot records (Line 7, then Line 8 for every point) of a printed curve,
// in the layout of its soil type's criterion; nothing for a soil type without one.
void write_printed_py_curve(const results::PrintedPyCurve& curve, const UnitLabels& labels,
                            TextFile& report, TextFile& plot);

// The note under a printed row whose deflection is below 0.00001 y50: the warning lines, the
// limiting modulus (E12.4) with its unit, and the closing line naming the criterion.
void write_small_deflection_note(TextFile& report, double limitingModulus, std::string_view unit,
                                 std::string_view closing);

// Keeps the record among the run's printed curves and writes it.
void report_printed_curve(PyContext& ctx, results::PrintedPyCurve record);

}  // namespace korva
