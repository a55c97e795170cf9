#include "results/result_units.hpp"

namespace korva::results {

namespace {

// The table is looked up by kind: its rows stand in the order of the kinds.
constexpr bool rows_in_kind_order() {
  for (size_t k = 0; k < kUnitKinds.size(); ++k) {
    if (static_cast<size_t>(kUnitKinds[k].kind) != k) return false;
  }
  return true;
}
static_assert(rows_in_kind_order());

}  // namespace

std::string_view unit_name(UnitKind kind, int unitSystem) {
  const UnitKindNames& names = kUnitKinds[static_cast<size_t>(kind)];
  switch (unitSystem) {
    case 1:
      return names.us;
    case 2:
      return names.si;
    default:
      return names.general;
  }
}

std::string_view unit_system_name(int unitSystem) {
  switch (unitSystem) {
    case 1:
      return "US customary";
    case 2:
      return "SI";
    default:
      return "general";
  }
}

}  // namespace korva::results
