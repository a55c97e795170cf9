#include "lateral/py_curves_at_depths.hpp"

#include <algorithm>
#include <string>

#include "lateral/run_py_context.hpp"
#include "output/plot_file.hpp"
#include "output/run_messages.hpp"
#include "pile/error_text.hpp"
#include "pycurves/py_framework.hpp"
#include "pycurves/py_generators.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

constexpr double kInchesPerFoot = 12.0;

int requested_count(const Run& run) {
  return std::clamp(run.model.pyOutputDepths.count, 0, kMaxPyOutputDepths);
}

// A depth as the user gave it: feet for US customary input (held in inches once converted).
double input_depth(const Run& run, double depth) {
  const bool inInches =
      run.model.options.unitSystem == kUsCustomary && run.convertedToInternalUnits;
  return inInches ? depth / kInchesPerFoot : depth;
}

void write_heading(TextFile& report) {
  const std::string dashes(80, '-');
  report.line(dashes);
  report.line(std::string(20, ' ') + "p-y Curves Reported for Specified Depths");
  report.line(dashes);
}

// Input error 23 (not fatal) for depth number `number`, which lies above the ground surface.
void reject_depth_above_ground(Run& run, int number, double depth) {
  const std::string label(trim_right(run.labels.depth));
  const double ground = run.model.groundSurfaceDepth;
  for (TextFile* file : {&run.files.report, &run.files.message}) {
    write_lines(*file, {"**** Input Data Error No. 23 (NON-FATAL) ****", "",
                        "p-y curves cannot be generated at depth number " + default_integer(number),
                        "This location is " + fixed_field(input_depth(run, depth), 9, 3) + " " +
                            label + " below the pile head and ",
                        "is above the ground surface for this problem.", "",
                        "The ground surface is " + fixed_field(input_depth(run, ground), 9, 3) +
                            " " + label + " below the top of the pile.",
                        ""});
  }
  write_plot_record(run.files.plot, plot_real(depth) + plot_int(0),
                    "Line 7:  p-y curve depth, no. p-y points");
}

// The requested depths from the head down, numbered as the printed curves.
void order_printed_depths(Run& run) {
  PrintedDepths& printed = run.py.printed;
  const int count = requested_count(run);
  printed.count = count;
  for (int k = 1; k <= count; ++k)
    printed.depth[static_cast<size_t>(k)] = run.model.pyOutputDepths.depth[static_cast<size_t>(k)];
  // Layers hold contiguous runs of curves, which depths listed out of order would not give.
  std::stable_sort(printed.depth.begin() + 1, printed.depth.begin() + 1 + count);
}

// The layer holding a point at distance s along the pile; on a boundary the layer below, as for
// the analysis nodes. 0 below the soil profile.
int layer_at(const Run& run, double s) {
  const int layers = std::clamp(run.model.numLayers, 0, kMaxLayers);
  int found = 0;
  for (int j = 1; j <= layers; ++j) {
    const SoilLayer& layer = run.model.layers[static_cast<size_t>(j)];
    if (layer.topDepth <= s && s <= layer.bottomDepth) found = j;
  }
  return found;
}

// The curves of each layer. The depths are in order and the layers follow one another, so every
// layer holds one run of curves; a depth on a boundary goes with the layer below whatever other
// depths are listed.
void assign_printed_depths_to_layers(Run& run) {
  PrintedDepths& printed = run.py.printed;
  printed.firstCurve.fill(0);
  printed.lastCurve.fill(0);
  for (int k = 1; k <= printed.count; ++k) {
    const auto layer = static_cast<size_t>(layer_at(run, printed.depth[static_cast<size_t>(k)]));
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

void check_printed_depths_within_pile(Run& run) {
  const int count = requested_count(run);
  const std::string label(trim_right(run.labels.deflection));
  for (int k = 1; k <= count; ++k) {
    const double depth = run.model.pyOutputDepths.depth[static_cast<size_t>(k)];
    if (depth <= run.model.pileLength) continue;
    const std::string where = "Input Point " + default_integer(k) + " at " +
                              fixed_field(depth, 7, 2) + " " + label +
                              " was not printed because it is below the pile tip.";
    for (TextFile* file : {&run.files.message, &run.files.report}) {
      write_lines(*file, {"**** Input Data Error No. 30 ****", "",
                          "Problem:  Printing of a p-y curve was specified below the pile tip.", "",
                          "Solution:  Specify printing depths only for depths above the pile tip.",
                          "", where});
    }
    fail_input(run, 30);
  }
}

void report_py_curves_at_depths(Run& run) {
  write_heading(run.files.report);
  const int count = requested_count(run);
  const double ground = run.model.groundSurfaceDepth;
  for (int k = 1; k <= count; ++k) {
    const double depth = run.model.pyOutputDepths.depth[static_cast<size_t>(k)];
    if (ground > depth) {
      reject_depth_above_ground(run, k, depth);
      return;
    }
  }
  order_printed_depths(run);
  assign_printed_depths_to_layers(run);
  print_layer_curves(run);
}

}  // namespace korva
