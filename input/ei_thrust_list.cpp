// The list of distinct axial thrusts for which the nonlinear bending stiffness is computed,
// derived from the whole input once it has been read.
#include <span>

#include "input/input_file.hpp"
#include "input/section_rows.hpp"
#include "model/analysis_model.hpp"
#include "model/sort_ascending.hpp"

namespace korva {

void build_ei_thrust_list(AnalysisModel& model) {
  if (is_set(model.options.computeInteraction) || model.numSections < 1) return;
  // With LRFD the factored thrusts of the combinations form the list, once the combinations
  // have been factored (with the listing of the LRFD loads).
  if (is_set(model.options.useLrfd)) return;
  EiThrustList& list = model.eiThrusts;
  Indexed<double, kMaxEiThrusts>& values = list.thrust;
  values.fill(0.0);
  const int count = model.numLoads;
  for (int k = 1; k <= count; ++k) {
    const auto s = static_cast<size_t>(k);
    double thrust = model.loads[s].axialThrust;
    if (model.options.unitSystem == kUsCustomary) thrust /= 1000.0;  // pounds to kips
    values[s] = thrust;
  }
  make_distinct_ascending(list, count);
}

void make_distinct_ascending(EiThrustList& list, int count) {
  Indexed<double, kMaxEiThrusts>& values = list.thrust;
  sort_ascending(std::span<double>(&values[1], static_cast<size_t>(count)));
  // Keep each value once; sorted, a repeated value always follows the value kept last.
  int kept = count > 0 ? 1 : 0;
  for (int k = 2; k <= count; ++k) {
    if (values[static_cast<size_t>(k)] != values[static_cast<size_t>(kept)]) {
      values[static_cast<size_t>(++kept)] = values[static_cast<size_t>(k)];
    }
  }
  for (int k = kept + 1; k <= count; ++k) values[static_cast<size_t>(k)] = 0.0;
  list.count = kept;
}

}  // namespace korva
