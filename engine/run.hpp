// The state of one run of the engine. The entry point owns one `Run` and hands it by reference
// to every stage; tests build a fresh one of their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/run_messages.hpp"
#include "engine/text_file.hpp"
#include "input/input_text.hpp"
#include "lateral/lateral_results.hpp"
#include "lateral/load_case.hpp"
#include "model/analysis_model.hpp"
#include "model/codes.hpp"
#include "pile/pile_state.hpp"
#include "pycurves/py_state.hpp"
#include "report/unit_labels.hpp"
#include "section/bending_stiffness_table.hpp"
#include "section/section_state.hpp"

namespace korva {

inline constexpr std::string_view kVersionText = "(6.0.26)";
inline constexpr int32_t kInterfaceCode = 6026;

enum WorkingFile : int { kInputFile = 0, kReportFile = 1, kPlotFile = 2, kMessageFile = 3 };

struct WorkingFiles {
  std::array<std::string, 4> names{};  // input, report, plot, message
  InputText input;
  TextFile report;
  TextFile plot;
  TextFile message;
};

struct Run {
  std::string versionText{kVersionText};
  SoilTypeNameTable soilTypeNames{};
  AnalysisModel model;
  RunMessages messages;
  WorkingFiles files;
  UnitLabels labels;
  BendingStiffnessTable bendingStiffness;
  SectionWork section;  // the structural section being analysed
  LateralState lateral;
  PileState pile;
  PyState py;  // mode of the p-y generators, printed depths, soft clay J
  // True once the model holds internal solution units (inches and pounds, or meters and kN).
  bool convertedToInternalUnits = false;
  // Older-format option integer of plot record Line 1 (0 for current-format input).
  int32_t olderFormatOption = 0;
  LateralResults lateralResults;
};

}  // namespace korva
