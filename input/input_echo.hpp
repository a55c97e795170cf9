// The listing of the whole input at the head of the report. It lists the model as the derive
// and check pass left it (`input/model_checks.hpp`) and writes each of the pass's findings
// where it belongs among the listing's lines; it never changes the model.
#pragma once

#include <functional>

#include "diagnostics/diagnostics.hpp"
#include "input/model_checks.hpp"
#include "model/analysis_model.hpp"
#include "report/unit_labels.hpp"
#include "text/text_file.hpp"

namespace korva {

struct Run;

// What the listing reads and where it writes.
struct InputEcho {
  const AnalysisModel& model;
  const ModelCheck& check;
  const UnitLabels& labels;
  TextFile& report;
  TextFile& message;  // progress lines
  Diagnostics& diagnostics;
  // The listing of the LRFD loads of a run that uses them, written by the LRFD stage.
  const std::function<void()>& writeLrfdLoads;
};

// Writes the listing; a finding that is an error ends the run with it once its text is written.
void write_input_echo(const InputEcho& echo);
// The run's stage entry: the listing of the run's model to its report.
void write_input_echo(Run& run, const ModelCheck& check);

}  // namespace korva
