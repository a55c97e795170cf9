// Pile-head deflection versus embedded length: the load case is analysed again on piles 5 %, 10 %,
// ... shorter than the input length (the number of increments kept), to show the designer how the
// head deflection and the largest moment and shear grow as the pile is shortened. The report
// table and plot records Line 11 and Line 12 follow the load case's own results, which are not
// changed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/analysis_model.hpp"
#include "results/result_tables.hpp"
#include "run/lateral_results.hpp"

namespace korva {

struct Run;
class TextFile;
struct UnitLabels;

// Solves the load case for the pile cut to `length`; the point of the curve when the trial
// converged within the deflection limit, nothing otherwise.
using SolveLengthTrial = std::function<std::optional<LengthTrial>(double length)>;

// The head deflection and maxima of the load case for piles 5 % of the input length shorter at
// each trial, down to 5 % of the input length below the ground surface; the trials that did not
// converge are left out.
DeflectionVsLength deflection_vs_length(double inputLength, double groundSurfaceDepth,
                                        const SolveLengthTrial& solve);

// Where and in which units the curve of a load case is written.
struct LengthCurveFiles {
  int caseNumber;
  const PileHeadLoad& load;
  int32_t unitSystem;
  const UnitLabels& labels;
  TextFile& report;
  TextFile& plot;
};

// The points of the curve, from the longest pile down.
std::vector<results::LengthPoint> length_points(const DeflectionVsLength& curve);

// The report's table of the points under the load case's head conditions, and plot records
// Line 11 and Line 12.
void write_deflection_vs_length(const LengthCurveFiles& files,
                                const std::vector<results::LengthPoint>& points);

// Runs the trials of the run's load case `caseNumber` (pile-head load cases), keeps the curve in
// the run's results and writes it.
void analyse_deflection_vs_length(Run& run, int caseNumber);

}  // namespace korva
