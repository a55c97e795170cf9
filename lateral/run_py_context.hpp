// The p-y generators' context made from a run at the stage that calls them, together with the
// run's diagnostics sink it hands them.
#pragma once

#include "output/run_diagnostics.hpp"
#include "pycurves/py_context.hpp"
#include "run/run.hpp"

namespace korva {

class RunPyContext {
 public:
  explicit RunPyContext(Run& run)
      : diag_(run),
        context_{run.model,
                 run.pile,
                 run.py,
                 run.soilTypeNames,
                 run.labels,
                 run.files.report,
                 {run.files.plot, &run.tables.pyCurves},
                 diag_} {}
  RunPyContext(const RunPyContext&) = delete;
  RunPyContext& operator=(const RunPyContext&) = delete;

  PyContext& operator*() { return context_; }

 private:
  RunDiagnostics diag_;
  PyContext context_;
};

}  // namespace korva
