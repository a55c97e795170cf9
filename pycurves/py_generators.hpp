// The p-y generators: one per soil criterion, selected by the layer's soil type name.
//
// In analysis mode a generator sets, for every node of its layer, the secant soil modulus Es
// (ctx.pile.grid.soilModulus), the soil reaction (soilReaction) and, with soil movements, the
// load of the moving soil (movementLoad), from the deflections in ctx.pile.grid.deflection. In
// print mode it computes the record of every printed curve of its layer (printed_py_curve.hpp),
// which the run keeps and the curve's writer writes to the report and the plot file.
#pragma once

#include "model/analysis_model.hpp"
#include "model/codes.hpp"

namespace korva {

struct PyContext;

// Runs the generator of layer `layer` (1-based). A layer whose type has no generator ("Frz Soil",
// "Undefined") is left as it is. Fatal errors end the run through the usual unwinding.
void generate_py_curves(PyContext& ctx, int layer);

// True when the layer's soil type has a generator (the p-y curves at given depths write two empty
// lines for a layer without one).
bool has_py_generator(const AnalysisModel& model, const SoilTypeNameTable& names, int layer);

}  // namespace korva
