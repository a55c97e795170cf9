// What the p-y generators read and write of a run, handed in by the stage that runs them: the
// model, the pile state (node grid, soil state of the node being evaluated, layering
// bookkeeping), the generators' own state, the unit labels and soil type names, the report and
// plot files of the printed curves and the diagnostics sink.
//
// The generators' leaves take the narrow parts they use (a file, the grid, the model); the
// context only carries the parts from the stage's entry to them.
#pragma once

#include "diagnostics/diagnostics.hpp"
#include "model/analysis_model.hpp"
#include "model/codes.hpp"
#include "pile/pile_state.hpp"
#include "pycurves/py_plot.hpp"
#include "pycurves/py_state.hpp"
#include "report/unit_labels.hpp"
#include "text/text_file.hpp"

namespace korva {

struct PyContext {
  // Read; the sand and stiff clay generators settle a layer's missing k values in it.
  AnalysisModel& model;
  PileState& pile;
  PyState& py;
  const SoilTypeNameTable& soilTypeNames;
  const UnitLabels& labels;
  TextFile& report;
  PrintedCurvePlot plot;
  Diagnostics& diag;

  // Vertical depth of the pile tip, where a profile interface keeps the upper layer's values.
  double tip_depth() const { return pile.grid.tipDepth; }
};

}  // namespace korva
