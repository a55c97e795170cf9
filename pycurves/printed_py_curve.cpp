#include "pycurves/printed_py_curve.hpp"

#include <algorithm>
#include <iterator>
#include <numbers>
#include <string>

#include "model/codes.hpp"
#include "pycurves/py_context.hpp"
#include "pycurves/py_curve.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generator_support.hpp"
#include "pycurves/soft_clay.hpp"
#include "report/fields.hpp"
#include "report/unit_labels.hpp"
#include "text/text_file.hpp"

namespace korva {

using results::PrintedPyCurve;
using results::PyNote;
using results::PyNoteAt;
using results::PyParameter;

// ---- Building the record ----------------------------------------------------------------------

PrintedPyCurve printed_py_record(const PyPoint& point, int soilType, std::string_view criterion,
                                 bool cyclic) {
  // The record's number is not set here; report_printed_curve gives it one when the record is kept
  // in the run's list.
  PrintedPyCurve record;
  record.depth = point.depth;
  record.criterion = criterion;
  record.soilType = soilType;
  record.layer = point.layer;
  record.curveNumber = point.node;
  record.cyclic = cyclic;
  return record;
}

namespace {

void add_parameter(PrintedPyCurve& record, std::string_view name, double value,
                   std::string_view unit, PyParameter::Field field, int decimals) {
  // emplace_back keeps the parameters in call order, and write_parameters writes them in that same
  // order, so the add_ calls of a generator fix the order of the report lines.
  PyParameter& added = record.parameters.emplace_back();
  added.name = name;
  added.value = value;
  added.unit = unit;
  added.field = field;
  added.decimals = decimals;
}

}  // namespace

void add_py_value(PrintedPyCurve& record, std::string_view name, double value, int decimals,
                  std::string_view unit) {
  add_parameter(record, name, value, unit, PyParameter::Field::kFixed, decimals);
}

void add_py_integer(PrintedPyCurve& record, std::string_view name, long long value) {
  // The value is held as a double like every parameter and cast back to long long in
  // write_parameter. No unit is stored, so the line shows none.
  add_parameter(record, name, static_cast<double>(value), {}, PyParameter::Field::kInteger, 0);
}

void add_py_exponent(PrintedPyCurve& record, std::string_view name, double value, int decimals,
                     std::string_view unit) {
  add_parameter(record, name, value, unit, PyParameter::Field::kExponent, decimals);
}

void add_py_field_test(PrintedPyCurve& record, std::string_view name, int test) {
  // The test number is held as a double; write_parameter turns 1 to 4 into the test's name and
  // writes no line at all for any other value.
  add_parameter(record, name, test, {}, PyParameter::Field::kFieldTest, 0);
}

void add_py_slope_angles(PrintedPyCurve& record, const AnalysisModel& model) {
  // The model holds the angles in radians; for example, 0.5 rad is written as about 28.648
  // degrees.
  constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
  add_py_value(record, "Ground Slope Angle", model.groundSlopeAngle * kDegreesPerRadian, 3,
               "degrees");
  add_py_value(record, "Pile Batter", model.pileBatterAngle * kDegreesPerRadian, 3, "degrees");
  add_py_value(record, "Effective Slope", model.slopeMinusBatter * kDegreesPerRadian, 3, "degrees");
}

void set_py_points(PrintedPyCurve& record, const PyCurve& curve) {
  // Clamping keeps the copy length between 0 and kPyCurvePoints, so a negative count copies
  // nothing.
  const int count = std::clamp(curve.count, 0, kPyCurvePoints);
  // The curve's arrays are read from index 1, so entry 0 is skipped; with a count of 3 the record
  // gets elements 1, 2 and 3 as its 0-based elements 0 to 2.
  record.y.assign(curve.y.begin() + 1, curve.y.begin() + 1 + count);
  record.p.assign(curve.p.begin() + 1, curve.p.begin() + 1 + count);
  record.marked.assign(curve.marked.begin() + 1, curve.marked.begin() + 1 + count);
}

void add_py_note(PrintedPyCurve& record, PyNote note, int afterRow, double value,
                 std::string_view unit) {
  // Notes are kept in the order added. write_points matches them to rows by afterRow, while
  // has_note looks only at their kind.
  record.notes.push_back({note, afterRow, value, std::string(unit)});
}

// ---- Writing it -------------------------------------------------------------------------------

void write_small_deflection_note(TextFile& report, double limitingModulus, std::string_view unit,
                                 std::string_view closing) {
  // All the warning lines but the last are written as they stand. The last gets the limiting
  // modulus appended in a 12-character exponent field with 4 digits, then a blank and the unit.
  const size_t last = std::size(kSmallDeflectionWarningLines) - 1;
  for (size_t i = 0; i < last; ++i) report.line(kSmallDeflectionWarningLines[i]);
  report.line(std::string(kSmallDeflectionWarningLines[last]) +
              exponent_field(limitingModulus, 12, 4) + " " + std::string(unit));
  // The closing line comes last and names the criterion, as chosen by the caller.
  report.line(closing);
}

namespace {

int point_count(const PrintedPyCurve& curve) {
  // Taking the shorter of y and p keeps every row index in write_points inside both vectors when
  // their sizes differ.
  return static_cast<int>(std::min(curve.y.size(), curve.p.size()));
}

bool is_marked(const PrintedPyCurve& curve, int k) {
  // k is the 1-based row number. A row past the end of marked counts as unmarked, so a record with
  // fewer marks than points still writes.
  const auto index = static_cast<size_t>(k - 1);
  return index < curve.marked.size() && curve.marked[index];
}

// The fields of the parameter lines: the labels' width, and the width of an integer's field.
struct ParameterLayout {
  size_t labelWidth = kPyLabelWidth;
  int integerWidth = kPyFieldWidth;
};
// The plain layout uses the default label and integer widths, while the tabbed one widens the
// labels to kTabbedLabelWidth and writes integers in 10 characters.
constexpr ParameterLayout kPlainParameters{};
constexpr ParameterLayout kTabbedParameters{kTabbedLabelWidth, 10};

// The entries are indexed by field test number minus one, so test 1 names the first entry and test
// 4 the last.
constexpr std::string_view kFieldTests[] = {"Standard Penetration Test", "Cone Penetration Test",
                                            "Dilatometer Test", "Pressuremeter Test"};

void write_parameter(TextFile& report, const PyParameter& parameter,
                     const ParameterLayout& layout) {
  const size_t width = layout.labelWidth;
  // Each case writes at most one line and returns, so the parameters are written one line apiece
  // in record order.
  switch (parameter.field) {
    case PyParameter::Field::kInteger:
      report.line(padded(parameter.name, width) + "= " +
                  integer_field(static_cast<long long>(parameter.value), layout.integerWidth));
      return;
    case PyParameter::Field::kExponent:
      write_py_exponent_parameter(report, parameter.name, parameter.value, parameter.decimals,
                                  parameter.unit, width);
      return;
    case PyParameter::Field::kFieldTest: {
      const double test = parameter.value;
      // The range check is made on the double before the cast, so a value such as 0 or 5 writes no
      // line instead of indexing outside kFieldTests; a value of 2.0 writes the cone test's name.
      if (test >= 1.0 && test <= static_cast<double>(std::size(kFieldTests))) {
        report.line(padded(parameter.name, width) + "= " +
                    std::string(kFieldTests[static_cast<size_t>(test) - 1]));
      }
      return;
    }
    case PyParameter::Field::kFixed:
      write_py_parameter(report, parameter.name, parameter.value, parameter.decimals,
                         parameter.unit, width);
      return;
  }
}

void write_parameters(TextFile& report, const PrintedPyCurve& curve,
                      const ParameterLayout& layout) {
  for (const PyParameter& parameter : curve.parameters) write_parameter(report, parameter, layout);
}

// How the table's rows are written: y and p in 12-character number fields (with the mark of a
// marked point), as F15.4 and F17.3, or as F15.4, five blanks and F15.4.
enum class RowStyle { kNumbers, kFixed, kSpacedFixed };

// The notes of the rows, written after the row they follow.
using RowNotes = void (*)(TextFile& report, const PrintedPyCurve& curve, const PyNoteAt& note);

// Plot record Line 7, then for every point the table row, its Line 8 and the notes after it.
void write_points(TextFile& report, TextFile& plot, const PrintedPyCurve& curve,
                  const PyPlotTexts& texts, RowStyle style, RowNotes notes = nullptr) {
  // count is the shorter of y and p, so each index read below exists in both vectors.
  const int count = point_count(curve);
  write_py_line7(plot, curve.depth, count, curve.curveNumber, texts);
  for (int k = 1; k <= count; ++k) {
    const auto index = static_cast<size_t>(k - 1);
    const double y = curve.y[index];
    const double p = curve.p[index];
    if (style == RowStyle::kFixed) {
      // The fixed style writes y in 15 characters with 4 decimals and p in 17 characters with 3;
      // for example, y = 0.5 and p = 120 appear as 0.5000 and 120.000.
      report.line(fixed_field(y, 15, 4) + fixed_field(p, 17, 3));
    } else if (style == RowStyle::kSpacedFixed) {
      report.line(fixed_field(y, 15, 4) + "     " + fixed_field(p, 15, 4));
    } else {
      // Only the numbers style shows marks; the two fixed styles write marked points like any
      // other.
      write_py_table_row(report, y, p, is_marked(curve, k));
    }
    write_py_line8(plot, y, p, k, texts);
    // Without a notes function no notes are written, even when the record holds some.
    if (notes == nullptr) continue;
    // Each note whose afterRow equals k is written after row k, in the order added. A note with
    // afterRow outside 1 to count is never written.
    for (const PyNoteAt& note : curve.notes) {
      if (note.afterRow == k) notes(report, curve, note);
    }
  }
}

// ---- Soft clay and soft clay with J ------------------------------------------------------------

void write_soft_clay_note(TextFile& report, const PrintedPyCurve& curve, const PyNoteAt& note) {
  // Only the small-deflection note is written under a soft clay row; notes of any other kind are
  // skipped.
  if (note.note != PyNote::kSmallDeflection) return;
  write_small_deflection_note(
      report, note.value, note.unit,
      curve.soilType == kSoftClayJ ? kSmallDeflectionClosingWithJ : kSmallDeflectionClosing);
}

void write_soft_clay(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                     TextFile& plot) {
  const bool withJ = curve.soilType == kSoftClayJ;
  const std::string_view criteria = withJ ? "Soft Clay Criteria with J" : "Soft Clay Criteria";
  write_py_title(report, "p-y Curve Computed Using the " + std::string(criteria) + " for " +
                             (curve.cyclic ? "Cyclic" : "Static") + " Loading Conditions");
  write_parameters(report, curve, kPlainParameters);
  write_py_table_header(report, labels);
  PyPlotTexts texts{.line7 = withJ ? "soft clay with J" : "soft clay", .line8 = "soft clay"};
  if (withJ) texts.line7Wording = ", no. points on p-y curve no. ";
  write_points(report, plot, curve, texts, RowStyle::kNumbers, write_soft_clay_note);
}

// ---- Loess, Piedmont residual soil and elastic subgrade -----------------------------------------

void write_field_correlated(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                            TextFile& plot) {
  PyPlotTexts texts{.line8PointWidth = kDefaultIntegerWidth};
  std::string_view title;
  switch (curve.soilType) {
    case kLoess:
      title = "p-y Curve for Loess";
      texts.line7 = "loess";
      texts.line8 = "Loess";
      break;
    case kPiedmont:
      title = "p-y Curve for Piedmont Residual Soil Criteria";
      texts.line7 = texts.line8 = "Piedmont residual soil";
      break;
    // Any soil type other than loess and Piedmont is written as elastic subgrade; layout_of sends
    // only these three types here.
    default:
      title = "p-y Curve for Elastic Subgrade";
      texts.line7 = "elastic subgrade soil";
      texts.line8 = "elastic subgrade";
      break;
  }
  write_py_title(report, title);
  write_parameters(report, curve, kTabbedParameters);
  report.line();
  write_short_table_header(report, labels);
  write_points(report, plot, curve, texts, RowStyle::kNumbers);
}

// ---- Criteria with a table header of their own -------------------------------------------------

// "        y, " L, `gap` blanks, "p," and F/L (after a blank when `spaced`), and the hyphen line.
void write_column_header(TextFile& report, std::string_view length, std::string_view force, int gap,
                         bool spaced = true) {
  // With gap 12 and spaced true, the first line is eight blanks, "y, ", the length unit, 12
  // blanks, "p, " and the force unit. With spaced false, the blank after "p," is dropped.
  report.line("        y, " + std::string(length) + std::string(static_cast<size_t>(gap), ' ') +
              (spaced ? "p, " : "p,") + std::string(force));
  report.line("----------------    -----------------");
}
void write_column_header(TextFile& report, const UnitLabels& labels, int gap, bool spaced = true) {
  const PyUnitTexts units = py_unit_texts(labels);
  write_column_header(report, units.length, units.forcePerLength, gap, spaced);
}

// `indent` blanks, "y, " L, then from column `pColumn` "p, " F/L.
std::string aligned_header(const UnitLabels& labels, size_t indent, size_t pColumn) {
  const PyUnitTexts units = py_unit_texts(labels);
  std::string header = std::string(indent, ' ') + "y, " + units.length;
  // The p label is placed from column pColumn, so headers built with different indents still start
  // p where the caller wants it.
  pad_to_column(header, pColumn);
  return header + "p, " + units.forcePerLength;
}

bool has_note(const PrintedPyCurve& curve, PyNote note) {
  return std::any_of(curve.notes.begin(), curve.notes.end(),
                     [note](const PyNoteAt& at) { return at.note == note; });
}

// The note under the parameters of the sand criteria, then an empty line.
void write_depth_note(TextFile& report, const PrintedPyCurve& curve) {
  // The below-rock note replaces the equivalent-depth note. has_note checks only the kind, not the
  // row a note was added after.
  if (has_note(curve, PyNote::kBelowRock)) {
    report.line("This layer is below one or more layers of rock.  In this case, the ");
    report.line("layering correction is not used and the true depth below the ground ");
    report.line("surface is used when computing the p-y curve.  ");
  } else {
    report.line("This p-y curve is computed using the equivalent depth.");
  }
  report.line();
}

void write_massive_rock(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                        TextFile& plot) {
  write_py_title(report,
                 "p-y Curve Computed Using the Criteria for Massive Rock by Liang, et al., 2009");
  // Massive rock uses 30-character labels and 10-character integers, a layout of its own.
  write_parameters(report, curve, {30, 10});
  report.line(aligned_header(labels, 5, 25));
  report.line("----------------    -----------------");
  write_points(report, plot, curve, {.line7 = "massive rock", .line8 = "Massive Rock"},
               RowStyle::kNumbers);
}

void write_liquefied_sand(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                          TextFile& plot) {
  report.blank_lines(2);
  report.line("p-y Curve Computed Using Liquefied Sand Criteria");
  report.blank_lines(2);
  write_parameters(report, curve, kTabbedParameters);
  report.line();
  // The note appears only when the generator added it; its row number plays no part here.
  if (has_note(curve, PyNote::kDeeperThanRecommended)) {
    report.line("NOTE: This p-y curve is deeper than the depth of 6.0 meters recommended by");
    report.line("Rollins, et al. (2005)");
    report.line();
  }
  write_column_header(report, labels, 12);
  write_points(report, plot, curve,
               {.line7 = "liquefied sand", .line8 = "liquefied sand", .line8Blanks = 20},
               RowStyle::kNumbers);
  report.line();
}

void write_cemented_silt(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                         TextFile& plot) {
  write_py_title(report, curve.cyclic
                             ? "p-y Curve Computed Using the Cyclic Criteria for Cemented Silt"
                             : "p-y Curve Computed Using the Static Criteria for Cemented Silt");
  write_parameters(report, curve, kPlainParameters);
  report.line();
  write_column_header(report, labels, 13);
  write_points(report, plot, curve, {.line7 = "cemented silt", .line8 = "cemented c-phi"},
               RowStyle::kNumbers);
}

void write_stiff_clay_with_water(const PrintedPyCurve& curve, const UnitLabels& labels,
                                 TextFile& report, TextFile& plot) {
  write_py_title(report, curve.cyclic ? "p-y Curve Computed Using Cyclic Criteria for Stiff "
                                        "Clay with Free Water"
                                      : "p-y Curve Computed Using Static Criteria for Stiff "
                                        "Clay with Free Water");
  write_parameters(report, curve, kPlainParameters);
  report.line();
  // The false flag drops the blank after "p," in this header.
  write_column_header(report, labels, 13, false);
  const PyPlotTexts texts{
      .line7 = "stiff clay with free water",
      .line8 = curve.cyclic ? "cyclic stiff clay w/water" : "static stiff clay with free water"};
  // Cyclic curves print fixed rows without marks, while static curves print number fields that can
  // show marks.
  write_points(report, plot, curve, texts, curve.cyclic ? RowStyle::kFixed : RowStyle::kNumbers);
}

void write_api_sand(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                    TextFile& plot) {
  write_py_title(report, curve.cyclic
                             ? "p-y Curve Computed Using API Sand Criteria for Cyclic Loading"
                             : "p-y Curve Computed Using API Sand Criteria for Static Loading");
  write_parameters(report, curve, kPlainParameters);
  report.line();
  write_depth_note(report, curve);
  write_column_header(report, labels, 13);
  write_points(report, plot, curve, {.line7 = "API sand", .line8 = "API sand"}, RowStyle::kFixed);
  if (has_note(curve, PyNote::kDefaultK)) {
    report.line();
    report.line("The above p-y curve was computed using the internal default value of k.");
    report.line();
  }
}

void write_stiff_clay_without_water(const PrintedPyCurve& curve, const UnitLabels& labels,
                                    TextFile& report, TextFile& plot) {
  // The k variant shares this function but adds a subtitle line and its own plot texts.
  const bool withK = curve.soilType == kStiffClayWithoutWaterK;
  const std::string_view title =
      curve.cyclic ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water"
                   : "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water";
  if (withK) {
    report.blank_lines(2);
    report.line(title);
    report.line("With Option of Defining Initial k");
    report.line();
    write_parameters(report, curve, kPlainParameters);
    // Only the cyclic k variant puts a blank line between its parameters and the column header.
    if (curve.cyclic) report.line();
    write_column_header(report, labels, 12);
  } else {
    write_py_title(report, title);
    write_parameters(report, curve, {kTabbedLabelWidth, kPyFieldWidth});
    report.blank_lines(2);
    // Lengths with two characters of the length unit.
    const PyUnitTexts units = py_unit_texts(labels);
    // substr(0, 2) keeps at most the first two characters, so a one-character unit is kept whole.
    write_column_header(report, units.length.substr(0, 2), units.forcePerLength, 12);
  }
  const PyPlotTexts texts{
      .line7 = withK ? "stiff clay w/o free water with k" : "stiff clay w/o free water",
      .line8 = withK ? "stiff clay with k" : "stiff clay w/o water"};
  write_points(report, plot, curve, texts, RowStyle::kNumbers);
}

void write_reese_sand(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                      TextFile& plot) {
  write_py_title(report, curve.cyclic ? "p-y Curve in Sand Computed Using Reese Criteria for "
                                        "Cyclic Loading Conditions"
                                      : "p-y Curve in Sand Computed Using Reese Criteria for "
                                        "Static Loading Conditions");
  write_parameters(report, curve, {kTabbedLabelWidth, kPyFieldWidth});
  report.line();
  write_depth_note(report, curve);
  report.line(aligned_header(labels, 9, 26));
  report.line("----------------    -----------------");
  write_points(report, plot, curve, {.line7 = "sand", .line8 = "sand"}, RowStyle::kNumbers);
  // The asterisk line is written once after the table when any initial-line note exists, whatever
  // row it follows.
  if (has_note(curve, PyNote::kInitialLinePoints)) {
    report.line();
    report.line("* p value(s) computed using p = k * Eff x * y ");
  }
  report.line();
  // The default-k line follows the blank line that comes after the table, so it is set off from
  // the rows.
  if (has_note(curve, PyNote::kDefaultK)) {
    report.line("The above p-y curve was computed using internal default values of k.");
    report.line();
  }
}

void write_weak_rock(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                     TextFile& plot) {
  write_py_title(report, "p-y Curve Computed Using Weak Rock Criteria");
  write_parameters(report, curve, {33, kPyFieldWidth});
  write_column_header(report, labels, 12);
  write_points(report, plot, curve, {.line7 = "weak rock", .line8 = "weak rock"},
               RowStyle::kNumbers);
}

void write_vuggy_limestone(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                           TextFile& plot) {
  write_py_title(report, "p-y Curve for Vuggy Limestone (Strong Rock) Criteria");
  write_parameters(report, curve, {30, kPyFieldWidth});
  write_short_table_header(report, labels);
  write_points(report, plot, curve, {.line7 = "vuggy limestone", .line8 = "vuggy limestone rock"},
               RowStyle::kNumbers);
}

void write_user_py(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                   TextFile& plot) {
  write_py_title(report, "p-y Curve Computed by Interpolation Between User-input Curves");
  write_parameters(report, curve, kPlainParameters);
  report.line();
  report.line(aligned_header(labels, 6, 25));
  // The second run of hyphens here is 16 characters, one fewer than in the other layouts.
  report.line("----------------    ----------------");
  write_points(
      report, plot, curve,
      {.line7 = "user-input p-y curve", .line8 = "user-input p-y curve", .line8Blanks = 20},
      RowStyle::kSpacedFixed);
}

using LayoutWriter = void (*)(const PrintedPyCurve&, const UnitLabels&, TextFile&, TextFile&);

// Soil types without a layout give nullptr, and write_printed_py_curve then writes nothing for
// them.
LayoutWriter layout_of(int soilType) {
  switch (soilType) {
    case kSoftClay:
    case kSoftClayJ:
      return write_soft_clay;
    case kLoess:
    case kPiedmont:
    case kElasticSubgrade:
      return write_field_correlated;
    case kMassiveRock:
      return write_massive_rock;
    case kLiquefiedSand:
      return write_liquefied_sand;
    case kCementedSilt:
      return write_cemented_silt;
    case kStiffClayWithWater:
      return write_stiff_clay_with_water;
    case kApiSand:
      return write_api_sand;
    case kStiffClayWithoutWater:
    case kStiffClayWithoutWaterK:
      return write_stiff_clay_without_water;
    case kSandReese:
      return write_reese_sand;
    case kWeakRock:
      return write_weak_rock;
    case kVuggyLimestone:
      return write_vuggy_limestone;
    case kUserPy:
      return write_user_py;
    default:
      return nullptr;
  }
}

}  // namespace

void write_printed_py_curve(const PrintedPyCurve& curve, const UnitLabels& labels, TextFile& report,
                            TextFile& plot) {
  // The chosen layout gets both files, so the report block and the plot records of one curve are
  // written together.
  if (const LayoutWriter write = layout_of(curve.soilType)) write(curve, labels, report, plot);
}

void report_printed_curve(PyContext& ctx, PrintedPyCurve record) {
  // With no list of kept curves, the record is written directly and its number is left as it was
  // built.
  std::vector<PrintedPyCurve>* kept = ctx.plot.curves;
  if (kept == nullptr) {
    write_printed_py_curve(record, ctx.labels, ctx.report, ctx.plot.file);
    return;
  }
  // A record without points gets number 0 but is still kept. Otherwise it takes the next position:
  // with 3 records already kept, the new one becomes number 4.
  record.number = record.y.empty() ? 0 : static_cast<int>(kept->size()) + 1;
  // The record is moved into the list first and written from the kept copy, so what the writer
  // shows is exactly what the run keeps.
  kept->push_back(std::move(record));
  write_printed_py_curve(kept->back(), ctx.labels, ctx.report, ctx.plot.file);
}

}  // namespace korva
