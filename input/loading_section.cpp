// LOADING and AXIAL THRUST LOADS: the pile-head load cases with the distributed lateral load, or
// the axial thrusts of a bending-stiffness-only analysis.
#include <fmt/format.h>

#include <span>

#include "input/input_context.hpp"
#include "input/input_file.hpp"
#include "input/reading_rules.hpp"
#include "input/section_reading.hpp"
#include "input/section_rows.hpp"

namespace korva {

namespace {

// Reads one load-case row: a row number that is read and not checked, the load type, the two
// pile-head conditions, the axial thrust and a length code. The load type must lie from
// kShearAndMoment to kDeflectionAndSlope; any other value ends reading through fail_unknown_code.
void read_pile_head_load(InputContext& in, int i, PileHeadLoad& load) {
  int32_t rowNumber = 0;
  int32_t lengthCode = 0;
  read_values(in, {ListItem::integer(rowNumber), ListItem::integer(load.loadType),
                   ListItem::real(load.condition1), ListItem::real(load.condition2),
                   ListItem::real(load.axialThrust), ListItem::integer(lengthCode)});
  // Only a length code of exactly 1 turns deflection versus length off; 0, 2 or any other value
  // turns it on.
  load.computeDeflectionVsLength = as_flag(lengthCode != 1);
  if (load.loadType >= kShearAndMoment && load.loadType <= kDeflectionAndSlope) return;
  fail_unknown_code(in,
                    fmt::format("The pile-head load type of load case {} is {}, which is not a "
                                "defined load type.",
                                i, load.loadType),
                    "Use a load type of 1 to 5.");
}

void read_distributed_load(InputContext& in) {
  DistributedLoad& distributed = in.model.distributedLoad;
  const int32_t count = read_count(
      in, {"distributed load points", kMaxDistributedPoints, kErrorTooManyDistributedPoints});
  distributed.numPoints = count;
  if (count < 1) {
    // With no points, only entries 1 and 2 of depth and intensity are zeroed; later entries keep
    // what they held.
    for (const size_t k : {1U, 2U}) distributed.depth[k] = distributed.intensity[k] = 0.0;
    return;
  }
  for (int k = 1; k <= count; ++k) {
    int32_t rowNumber = 0;
    read_values(in, {ListItem::integer(rowNumber),
                     ListItem::real(distributed.depth[static_cast<size_t>(k)]),
                     ListItem::real(distributed.intensity[static_cast<size_t>(k)])});
  }
}

}  // namespace

// The section is read in this order: the count row, one row per load case, then the distributed
// load's count and its points.
void read_loading_section(InputContext& in) {
  in.message.line("Reading pile head loading data");
  AnalysisModel& model = in.model;
  model.numLoads = read_count(in, {"pile-head load cases", kMaxLoads, kErrorTooManyLoads});
  for (int i = 1; i <= model.numLoads; ++i) {
    read_pile_head_load(in, i, model.loads[static_cast<size_t>(i)]);
  }
  read_distributed_load(in);
}

void read_axial_thrust_section(InputContext& in) {
  AnalysisModel& model = in.model;
  // Cleared before the count is read, so entries past the new count never keep thrusts from an
  // earlier read.
  model.eiThrusts.thrust.fill(0.0);
  const int32_t count = read_count(in, {"axial thrusts", kMaxLoads, kErrorTooManyLoads});
  if (count < 1) {
    set_axial_thrusts(model, {});
    return;
  }
  // The message is written only when thrusts follow.
  in.message.line("Reading axial thrust force data for EI-only computations");
  Indexed<double, kMaxLoads> thrusts{};
  for (int d = 1; d <= count; ++d) {
    int32_t rowNumber = 0;
    read_values(in,
                {ListItem::integer(rowNumber), ListItem::real(thrusts[static_cast<size_t>(d)])});
  }
  // The buffer is 1-based, so the span starts at entry 1: a count of 3 passes thrusts[1] to
  // thrusts[3].
  set_axial_thrusts(model, std::span<double>(&thrusts[1], static_cast<size_t>(count)));
}

}  // namespace korva
