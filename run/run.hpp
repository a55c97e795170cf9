// The state of one run of the engine. The entry point makes a fresh `Run` for every call and hands
// it by reference to every stage; tests build fresh ones of their own.
//
// Everything a run reads, computes and counts lives in `RunState`, plain data whose all-zero bytes
// are its initial state. A `Run` takes its state from a block of zero pages, so a new run starts
// clean by construction: no field, present or future, can keep a value from a previous run, and no
// megabytes are cleared per call (the pages a run never touches cost nothing). A finished record
// is cleared back to zero bytes page by page and kept for the thread's next run, which so avoids
// a page fault for every page it touches.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "model/analysis_model.hpp"
#include "model/codes.hpp"
#include "pile/pile_state.hpp"
#include "pycurves/py_state.hpp"
#include "report/unit_labels.hpp"
#include "results/result_tables.hpp"
#include "run/lateral_results.hpp"
#include "run/lateral_state.hpp"
#include "run/lrfd_state.hpp"
#include "run/message_state.hpp"
#include "section/bending_stiffness_table.hpp"
#include "section/section_state.hpp"
#include "text/input_text.hpp"
#include "text/text_file.hpp"

namespace korva {

inline constexpr std::string_view kVersionText = "(6.0.26)";
inline constexpr int32_t kInterfaceCode = 6026;

enum WorkingFile : int { kInputFile = 0, kReportFile = 1, kPlotFile = 2, kMessageFile = 3 };

struct WorkingFiles {
  // Input, report, plot and message file names, cut to their field length and trimmed.
  std::array<std::string, 4> names{};
  InputText input;
  TextFile report;
  TextFile plot;
  TextFile message;
};

// The plain-data state of a run. Every member must be trivially copyable and zero by default,
// which the tests check byte for byte on a value-initialised record.
struct RunState {
  SoilTypeNameTable soilTypeNames{};
  AnalysisModel model;
  RunMessages messages;
  BendingStiffnessTable bendingStiffness;
  SectionWork section;  // the structural section being analysed
  LateralState lateral;
  PileState pile;
  PyState py;  // mode of the p-y generators, printed depths, soft clay J
  // True once the model holds internal solution units (inches and pounds, or meters and kN).
  bool convertedToInternalUnits = false;
  // Older-format option integer of plot record Line 1 (0 for current-format input).
  int32_t olderFormatOption = 0;
  // Layout of the input file (`InputFormat`); zero for the keyword format.
  int32_t inputFormat = 0;
  // Line of the input file being read when an input error stopped the reading (0: the run did not
  // stop while its input was read).
  int32_t inputErrorLine = 0;
  LateralResults lateralResults;
  LrfdState lrfd;  // factored loads of the LRFD combinations
};

static_assert(std::is_trivially_copyable_v<RunState> && std::is_aggregate_v<RunState>,
              "the run state must stay plain data, so that zero pages are a fresh record");

// Owner of a `RunState` made of zero pages: fresh ones, or the thread's previous record cleared.
class FreshRunState {
 public:
  FreshRunState();
  FreshRunState(const FreshRunState&) = delete;
  FreshRunState& operator=(const FreshRunState&) = delete;
  RunState& operator*() const { return *state_; }

 private:
  struct Release {
    void operator()(RunState* state) const;
  };
  std::unique_ptr<RunState, Release> state_;
};

struct Run {
  Run() = default;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

 private:
  FreshRunState state_;

 public:
  std::string versionText{kVersionText};
  SoilTypeNameTable& soilTypeNames = (*state_).soilTypeNames;
  AnalysisModel& model = (*state_).model;
  RunMessages& messages = (*state_).messages;
  WorkingFiles files;
  UnitLabels labels;
  BendingStiffnessTable& bendingStiffness = (*state_).bendingStiffness;
  SectionWork& section = (*state_).section;
  LateralState& lateral = (*state_).lateral;
  PileState& pile = (*state_).pile;
  PyState& py = (*state_).py;
  bool& convertedToInternalUnits = (*state_).convertedToInternalUnits;
  int32_t& olderFormatOption = (*state_).olderFormatOption;
  int32_t& inputFormat = (*state_).inputFormat;
  int32_t& inputErrorLine = (*state_).inputErrorLine;
  LateralResults& lateralResults = (*state_).lateralResults;
  LrfdState& lrfd = (*state_).lrfd;
  // The text of the error that ended the run, as the report gives it (its heading, problem and
  // solution, without the termination line); empty while the run has not failed.
  std::string errorText;
  // The text of input line `inputErrorLine` (trailing blanks left out) when an input error
  // stopped the reading.
  std::string inputErrorLineText;
  // True once the report file is open: a run stopped before has written no report.
  bool reportOpened = false;
  // What the report does not say about the error and helps to fix it (a misspelt header).
  std::string errorNote;
  // Set when the run sequence starts: a record serves one run only.
  bool started = false;
  // Called by a host once the input file is read, before the checks of the whole model and the
  // conversion to internal units: the model as the input gave it, in its own units, and the
  // layout of the file (`InputFormat`).
  std::function<void(const AnalysisModel&, int32_t)> onInputRead;
  // Set by a host that gathers the run's results as data: the stages add the moment-curvature
  // curves and properties of the sections as they write them.
  std::vector<results::SectionCurve>* sectionCurves = nullptr;
  std::vector<results::SectionProperties>* sectionProperties = nullptr;
  // The results the stages have computed, from which the report and the plot file are written
  // and which a host gathers when the run ends (the moment-curvature curves only when a host asks
  // for them, above; the printed p-y curves and the node columns of every load case always).
  results::ResultTables tables;
  results::SummaryTables summary;
};

}  // namespace korva
