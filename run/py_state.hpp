// Run-wide state of the p-y generators: the mode they run in, the printed depths they report in
// print mode, and the empirical J of the soft clay criterion.
#pragma once

#include <cstdint>

#include "model/analysis_model.hpp"

namespace korva {

// Analysis mode hands secant moduli to the solver; print mode reports curves at given depths.
enum class PyMode : int32_t { kAnalysis = 0, kPrint = 1 };

// The depths at which curves are printed, numbered by curve (1..count), and the curves that lie
// in each layer. The printing stage fills this before it calls the generators in print mode; the
// node grid keeps the analysis nodes meanwhile, so that a printed curve can read the deflection of
// the converged solution at its depth.
struct PrintedDepths {
  int32_t count = 0;
  Indexed<double, kMaxPyOutputDepths> depth{};  // below the pile head, internal units
  Indexed<int32_t, kMaxLayers> firstCurve{};    // 0 when the layer holds no printed depth
  Indexed<int32_t, kMaxLayers> lastCurve{};
};

struct PyState {
  PyMode mode = PyMode::kAnalysis;
  // Empirical J of the soft clay criterion, set at the start of every run.
  double softClayJ = 0.0;
  PrintedDepths printed;
};

}  // namespace korva
