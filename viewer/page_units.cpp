/*
 * Converts plot-file and report values into the units the page shows. A table gives, for each
 * quantity, a unit name and a multiplying factor in each of three systems. PageUnits maps the
 * run's unit-system number to a column once. name, convert and caption then find the quantity's
 * row and read that column. A quantity missing from the table is shown as written with no unit
 * name, and so is every quantity except rotation in the general system.
 */
#include "viewer/page_units.hpp"

#include <array>

namespace korva::viewer {

namespace {

// For example, a moment of 120000 in-lb in the file, times 1/12000, shows as 10 kip-ft.
struct PageUnit {
  const char* name;
  double perFileUnit;  // page value = plot-file value x perFileUnit
};

struct PageUnitRow {
  PageQuantity quantity;
  std::array<PageUnit, 3> units;  // US customary, SI, general
};

// Factor 1 with an empty name: the value is shown as the file holds it, and with_unit adds no unit
// to its caption.
constexpr PageUnit kAsWritten{"", 1.0};

// What the plot file and the report hold (US customary | SI) is named in each row's comment.
constexpr PageUnitRow kPageUnits[] = {
    // in | m
    {PageQuantity::kDepth, {{{"ft", 1.0 / 12.0}, {"m", 1.0}, kAsWritten}}},
    // in | m
    {PageQuantity::kDeflection, {{{"in", 1.0}, {"mm", 1000.0}, kAsWritten}}},
    // rad | rad
    {PageQuantity::kRotation, {{{"rad", 1.0}, {"rad", 1.0}, {"rad", 1.0}}}},
    // lb | kN
    {PageQuantity::kForce, {{{"kips", 1.0e-3}, {"kN", 1.0}, kAsWritten}}},
    // in-lb | kN-m
    {PageQuantity::kMoment, {{{"kip-ft", 1.0 / 12000.0}, {"kN·m", 1.0}, kAsWritten}}},
    // lb/in | kN/m
    {PageQuantity::kSoilReaction, {{{"kips/ft", 12.0e-3}, {"kN/m", 1.0}, kAsWritten}}},
    // lb-in^2 | kN-m^2
    {PageQuantity::kBendingStiffness, {{{"kip-in²", 1.0e-3}, {"kN·m²", 1.0}, kAsWritten}}},
    // lb/in | kN/m
    {PageQuantity::kLateralStiffness, {{{"kips/in", 1.0e-3}, {"kN/mm", 1.0e-3}, kAsWritten}}},
    // lb/rad | kN/rad
    {PageQuantity::kForcePerRotation, {{{"kips/rad", 1.0e-3}, {"kN/rad", 1.0}, kAsWritten}}},
    // in-lb/in | kN-m/m
    {PageQuantity::kMomentPerDeflection,
     {{{"kip-ft/in", 1.0 / 12000.0}, {"kN·m/mm", 1.0e-3}, kAsWritten}}},
    // in-lb/rad | kN-m/rad
    {PageQuantity::kRotationalStiffness,
     {{{"kip-ft/rad", 1.0 / 12000.0}, {"kN·m/rad", 1.0}, kAsWritten}}},
    // kip | kN
    {PageQuantity::kSectionThrust, {{{"kips", 1.0}, {"kN", 1.0}, kAsWritten}}},
    // in-kip | kN-m
    {PageQuantity::kSectionMoment, {{{"kip-ft", 1.0 / 12.0}, {"kN·m", 1.0}, kAsWritten}}},
    // kip-in^2 | kN-m^2
    {PageQuantity::kSectionStiffness, {{{"kip-in²", 1.0}, {"kN·m²", 1.0}, kAsWritten}}},
    // rad/in | rad/m
    {PageQuantity::kCurvature, {{{"rad/ft", 12.0}, {"rad/m", 1.0}, kAsWritten}}},
};

// A linear search over the table. A quantity with no row falls back to kAsWritten rather than
// failing.
const PageUnit& unit_of(PageQuantity quantity, int system) {
  for (const PageUnitRow& row : kPageUnits) {
    if (row.quantity == quantity) return row.units[static_cast<size_t>(system)];
  }
  return kAsWritten;
}

}  // namespace

// Unit system 1 maps to column 0 (US customary) and 2 to column 1 (SI). Any other value maps to
// column 2 (general), so system_ always stays in 0..2 for the table and system().
PageUnits::PageUnits(int unitSystem) : system_(unitSystem == 1 ? 0 : unitSystem == 2 ? 1 : 2) {}

const char* PageUnits::system() const {
  static constexpr const char* kNames[] = {"US customary", "SI", "general"};
  return kNames[system_];
}

std::string PageUnits::name(PageQuantity quantity) const {
  return unit_of(quantity, system_).name;
}

double PageUnits::convert(PageQuantity quantity, double fileValue) const {
  return fileValue * unit_of(quantity, system_).perFileUnit;
}

// The vector is taken by value, scaled in place with a factor looked up once, and returned.
std::vector<double> PageUnits::convert(PageQuantity quantity,
                                       std::vector<double> fileValues) const {
  const double factor = unit_of(quantity, system_).perFileUnit;
  for (double& v : fileValues) v *= factor;
  return fileValues;
}

std::string PageUnits::caption(const std::string& text, PageQuantity quantity) const {
  return with_unit(text, name(quantity));
}

// An empty unit leaves the caption bare: ("Depth", "ft") gives "Depth (ft)", and ("Depth", "")
// gives "Depth".
std::string with_unit(const std::string& quantity, const std::string& unit) {
  return unit.empty() ? quantity : quantity + " (" + unit + ")";
}

}  // namespace korva::viewer
