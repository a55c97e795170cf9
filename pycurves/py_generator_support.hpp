// Pieces the sand and stiff clay generators share on top of the p-y framework: the initial modulus
// of a layer with its rules for missing values, the default sand modulus with its error, the width
// of the parameter labels that tab to column 56 and the short table header of printed curves.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/diagnostics.hpp"
#include "model/analysis_model.hpp"
#include "text/text_file.hpp"

namespace korva {

class Diagnostics;
struct PyContext;
struct UnitLabels;
struct PyPoint;
struct SandWedge;

// Initial modulus k of a sand layer at vertical depth x. A top k <= 0 asks for the internal
// default: the layer's top and bottom k are then set to 0 in the model, so that every later node
// and pass asks for it too.
struct SandLayerK {
  double value = 0.0;
  bool useDefault = false;
};
SandLayerK sand_layer_k(PyContext& ctx, int layer, double x);

// default_sand_k of the run's unit system; with general units there is none: Runtime Error 13
// (report and message file) ends the run.
double default_sand_k_or_stop(PyContext& ctx, double frictionAngle, double unitWeight);

// Initial modulus k of a stiff clay layer at vertical depth x: a bottom k <= 0 takes the top k
// (in the model as well), then k is interpolated between the layer's top and bottom.
double stiff_clay_layer_k(PyContext& ctx, int layer, double x);

// Whether the ground surface lies above the pile head and `layer` is the first: the layer's
// resistance sum is then taken over its whole thickness from a single node value.
bool resistance_over_whole_layer(const PyContext& ctx, int layer);
// Thickness of layer 1 (bottom - top).
double first_layer_thickness(const PyContext& ctx);
// Distance from a node to the bottom of its layer (the layer's bottom depth less the node's
// distance along the pile), over which the last node's resistance is carried.
double distance_to_layer_bottom(const PyContext& ctx, const PyPoint& point);

// Labels of the parameter lines that tab to column 56, so that "= " stands there.
inline constexpr size_t kTabbedLabelWidth = 55;

// Writes an input error text of a criterion to the message file and then the report file, and
// ends the run with input error `number`.
[[noreturn]] void fail_criterion_input(Diagnostics& diag, std::span<const std::string_view> lines,
                                       int number);
[[noreturn]] void fail_criterion_input(Diagnostics& diag, const std::vector<std::string>& lines,
                                       int number);

// The node's wedge quantities that the layering correction of the sand criteria reads.
void store_sand_soil_state(PyContext& ctx, double width, double unitWeight, double trueDepth,
                           const SandWedge& wedge);

// Value of a profile column at vertical depth x, linear between the layer's top and bottom
// points (the top value for a layer of no thickness).
double layer_column_at(const PyContext& ctx, const Indexed<double, kMaxProfilePoints>& column,
                       int layer, double x);

// The table header of the loess, Piedmont and elastic subgrade curves: "y, " L, "p, " F/L from
// column 22, and the short hyphen line.
void write_short_table_header(TextFile& report, const UnitLabels& labels);

// Writes every line of `lines` (strings or string views) to `file`.
template <typename Lines>
void write_lines(TextFile& file, const Lines& lines) {
  for (const auto& line : lines) file.line(line);
}
// Writes every line of `lines` to the message file, through the sink.
template <typename Lines>
void write_message_lines(Diagnostics& diag, const Lines& lines) {
  for (const auto& line : lines) diag.message_line(line);
}

}  // namespace korva
