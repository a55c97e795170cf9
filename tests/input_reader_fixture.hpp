// Small input files for the keyword section readers, and a run record that reads them in memory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "input/input_file.hpp"
#include "output/run_messages.hpp"
#include "run/run.hpp"

namespace korva::testing {

struct OptionChoices {
  std::string units = "USCS";
  bool lrfd = false;
  bool soilMovement = false;
  bool pyModifiers = false;
  bool eiOnly = false;
  bool printPyCurves = false;
  bool interaction = false;
};

inline std::string yes_no(bool b) {
  return b ? "YES" : "NO";
}

// An OPTIONS section (keyword line included) with the given choices.
inline std::string options_section(const OptionChoices& o = {}) {
  const std::string tolerance = o.units == "SI" ? "2.54E-7" : "0.00001";
  std::string text =
      "OPTIONS\nUnits " + o.units + "\nUseLRFD " + yes_no(o.lrfd) +
      "\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement " + yes_no(o.soilMovement) +
      "\nUsePYModifiers " + yes_no(o.pyModifiers) + "\nComputeEIOnly " + yes_no(o.eiOnly) +
      "\nLoading STATIC     0\nMaxIter 100\nMaxDefl 100.0\nTolerance " + tolerance +
      "\nIncrements 100\nPrintSummaryOnly NO\nPrintInc 1\nPrintPYCurves " +
      yes_no(o.printPyCurves) + "\nComputeInteraction " + yes_no(o.interaction) + "\n";
  if (o.interaction) text += "Code AASHTO\n";
  return text;
}

// A run record whose report, plot and message files are kept in memory, reading the lines after
// the header of an input file with the keyword dispatcher.
class ReaderRun {
 public:
  ReaderRun() {
    run_->files.report.open_in_memory();
    run_->files.plot.open_in_memory();
    run_->files.message.open_in_memory();
    run_->soilTypeNames = build_soil_type_name_table();
  }

  // Reads `body` up to "END"; returns 0, or the code of the error that stopped the reading.
  int32_t read(const std::string& body) {
    run_->files.input.load(body);
    try {
      read_input_file(*run_);
    } catch (const RunStopped& stopped) {
      return stopped.code;
    }
    return 0;
  }

  Run& run() { return *run_; }
  AnalysisModel& model() { return run_->model; }
  const PileSection& section(int i) const { return run_->model.sections[static_cast<size_t>(i)]; }
  std::string report() const { return run_->files.report.text(); }
  std::string message() const { return run_->files.message.text(); }

 private:
  std::unique_ptr<Run> run_ = std::make_unique<Run>();
};

}  // namespace korva::testing
