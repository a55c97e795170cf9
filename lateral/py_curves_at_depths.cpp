#include "lateral/py_curves_at_depths.hpp"

#include <algorithm>
#include <string>

#include "diagnostics/diagnostics.hpp"
#include "lateral/run_py_context.hpp"
#include "pile/error_text.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generators.hpp"
#include "report/fields.hpp"
#include "report/plot_fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr double kInchesPerFoot = 12.0;

int requested_count(const AnalysisModel& model) {
  return std::clamp(model.pyOutputDepths.count, 0, kMaxPyOutputDepths);
}

// A depth as the user gave it: feet for US customary input (held in inches once converted).
double input_depth(int32_t unitSystem, bool convertedToInternalUnits, double depth) {
  const bool inInches = unitSystem == kUsCustomary && convertedToInternalUnits;
  return inInches ? depth / kInchesPerFoot : depth;
}

// What the non-fatal error of a depth above the ground reads and where it is written.
struct DepthFiles {
  const AnalysisModel& model;
  const UnitLabels& labels;
  bool convertedToInternalUnits;
  TextFile& report;
  TextFile& message;
  PrintedCurvePlot plot;
};

void write_heading(TextFile& report) {
  const std::string dashes(80, '-');
  report.line(dashes);
  report.line(std::string(20, ' ') + "p-y Curves Reported for Specified Depths");
  report.line(dashes);
}

// Input error 23 (not fatal) for depth number `number`, which lies above the ground surface.
void reject_depth_above_ground(const DepthFiles& out, int number, double depth) {
  const std::string label(trim_right(out.labels.depth));
  const double ground = out.model.groundSurfaceDepth;
  const auto input_depth = [&](double d) {
    return korva::input_depth(out.model.options.unitSystem, out.convertedToInternalUnits, d);
  };
  for (TextFile* file : {&out.report, &out.message}) {
    write_lines(*file, {"**** Input Data Error No. 23 (NON-FATAL) ****", "",
                        "p-y curves cannot be generated at depth number " + default_integer(number),
                        "This location is " + fixed_field(input_depth(depth), 9, 3) + " " + label +
                            " below the pile head and ",
                        "is above the ground surface for this problem.", "",
                        "The ground surface is " + fixed_field(input_depth(ground), 9, 3) + " " +
                            label + " below the top of the pile.",
                        ""});
  }
  write_plot_record(out.plot.file, plot_real(depth) + plot_int(0),
                    "Line 7:  p-y curve depth, no. p-y points");
  out.plot.begin_curve(depth, 0, {});
}

// The requested depths from the head down, numbered as the printed curves.
void order_printed_depths(PrintedDepths& printed, const AnalysisModel& model) {
  const int count = requested_count(model);
  printed.count = count;
  for (int k = 1; k <= count; ++k)
    printed.depth[static_cast<size_t>(k)] = model.pyOutputDepths.depth[static_cast<size_t>(k)];
  // Layers hold contiguous runs of curves, which depths listed out of order would not give.
  std::stable_sort(printed.depth.begin() + 1, printed.depth.begin() + 1 + count);
}

// The layer holding a point at distance s along the pile; on a boundary the layer below, as for
// the analysis nodes. 0 below the soil profile.
int layer_at(const AnalysisModel& model, double s) {
  const int layers = std::clamp(model.numLayers, 0, kMaxLayers);
  int found = 0;
  for (int j = 1; j <= layers; ++j) {
    const SoilLayer& layer = model.layers[static_cast<size_t>(j)];
    if (layer.topDepth <= s && s <= layer.bottomDepth) found = j;
  }
  return found;
}

// The curves of each layer. The depths are in order and the layers follow one another, so every
// layer holds one run of curves; a depth on a boundary goes with the layer below whatever other
// depths are listed.
void assign_printed_depths_to_layers(PrintedDepths& printed, const AnalysisModel& model) {
  printed.firstCurve.fill(0);
  printed.lastCurve.fill(0);
  for (int k = 1; k <= printed.count; ++k) {
    const auto layer = static_cast<size_t>(layer_at(model, printed.depth[static_cast<size_t>(k)]));
    if (layer == 0) continue;
    if (printed.firstCurve[layer] == 0) printed.firstCurve[layer] = k;
    printed.lastCurve[layer] = k;
  }
}

void print_layer_curves(Run& run) {
  const PyModeScope printMode(run.py, PyMode::kPrint);
  RunPyContext context(run);
  LayeringState& layering = run.pile.layering;
  const int layers = std::clamp(run.model.numLayers, 0, kMaxLayers);
  for (int layer = 1; layer <= layers; ++layer) {
    if (run.py.printed.firstCurve[static_cast<size_t>(layer)] < 1) continue;
    layering.rockAboveCount = is_set(layering.belowRock[static_cast<size_t>(layer)]) ? 1 : 0;
    if (!has_py_generator(run.model, run.soilTypeNames, layer)) {
      run.files.report.blank_lines(2);
      continue;
    }
    generate_py_curves(*context, layer);
  }
}

}  // namespace

void check_printed_depths_within_pile(const AnalysisModel& model, std::string_view lengthUnit,
                                      Diagnostics& diagnostics) {
  const int count = requested_count(model);
  const std::string label(trim_right(lengthUnit));
  for (int k = 1; k <= count; ++k) {
    const double depth = model.pyOutputDepths.depth[static_cast<size_t>(k)];
    if (depth <= model.pileLength) continue;
    const std::string where = "Input Point " + default_integer(k) + " at " +
                              fixed_field(depth, 7, 2) + " " + label +
                              " was not printed because it is below the pile tip.";
    const std::string_view lines[] = {
        "**** Input Data Error No. 30 ****",
        "",
        "Problem:  Printing of a p-y curve was specified below the pile tip.",
        "",
        "Solution:  Specify printing depths only for depths above the pile tip.",
        "",
        where};
    for (const std::string_view line : lines) diagnostics.message_line(line);
    for (const std::string_view line : lines) diagnostics.report_line(line);
    diagnostics.fail_input(30);
  }
}

void report_py_curves_at_depths(Run& run) {
  write_heading(run.files.report);
  const int count = requested_count(run.model);
  const double ground = run.model.groundSurfaceDepth;
  for (int k = 1; k <= count; ++k) {
    const double depth = run.model.pyOutputDepths.depth[static_cast<size_t>(k)];
    if (ground > depth) {
      reject_depth_above_ground({run.model,
                                 run.labels,
                                 run.convertedToInternalUnits,
                                 run.files.report,
                                 run.files.message,
                                 {run.files.plot, &run.tables.pyCurves}},
                                k, depth);
      return;
    }
  }
  order_printed_depths(run.py.printed, run.model);
  assign_printed_depths_to_layers(run.py.printed, run.model);
  print_layer_curves(run);
}

}  // namespace korva
