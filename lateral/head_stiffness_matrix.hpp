// Secant stiffness terms of the pile head for the structural model of the superstructure:
// K22 (head shear per unit head deflection) and K32 (head moment per unit head deflection) from
// ten solutions with a fixed head under growing shears; K23 (head shear per unit head rotation)
// and K33 (head moment per unit head rotation) from ten solutions with the head held at zero
// deflection under growing moments. All twenty use the axial load of the first load case; their
// own results are not reported, only the stiffness tables and plot records Line 14.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "results/result_tables.hpp"
#include "run/lateral_results.hpp"
#include "run/lateral_state.hpp"

namespace korva {

struct Run;
class TextFile;

// The reference loads of the stiffness solutions: the first load case's head conditions as it
// was analysed, whatever its load type, with a shear of 10 lbs and a moment of 100 in-lbs (or
// their SI equivalents) where they vanish.
struct ReferenceLoads {
  double shear = 0.0;
  double moment = 0.0;
  double axialLoad = 0.0;
};
ReferenceLoads reference_loads(const LoadCaseSummary& first, int32_t unitSystem);

// The head of a solved pile.
struct HeadResponse {
  double deflection = 0.0;
  double slope = 0.0;
  double moment = 0.0;
  double shear = 0.0;
};

// Solves stiffness case `caseNumber` (1 to 20) for the head conditions and axial load.
using SolveHeadCase =
    std::function<HeadResponse(int caseNumber, const HeadConditions& head, double axialLoad)>;

// The stiffness terms at ten levels of the reference loads: a shear with the head fixed against
// rotation (K22, K32), then a moment with the head held against deflection (K23, K33).
HeadStiffness head_stiffness(const ReferenceLoads& reference, const SolveHeadCase& solve);

// The rows of the stiffness terms, one per load level.
std::vector<results::StiffnessRow> stiffness_rows(const HeadStiffness& stiffness);

// The report's tables of the stiffness terms and plot records Line 14.
void write_head_stiffness(const std::vector<results::StiffnessRow>& rows, bool si, TextFile& report,
                          TextFile& plot);

// Runs the twenty solutions of the run's pile after the summary of the load cases, keeps the
// terms and their rows in the run's results and writes the rows.
void compute_head_stiffness(Run& run);

}  // namespace korva
