/*
 * Writes the LRFD part of the input listing to one report file in a fixed order: the unfactored
 * loading groups, their distributed load points, the totals by load type, the factor table, each
 * combination's factored loads, their totals, the batter transformation and the sorted axial
 * thrusts. Every section reads the model's groups and combinations and the already computed
 * LrfdState through one LrfdLoadsReport, so the factored loads and totals must be filled before
 * write_lrfd_loads is called. Unit words in the headings follow the model's unit system, and apart
 * from the batter angle every number is printed as stored. Groups, combinations and load types are
 * numbered from 1, and slot 0 of their arrays is never read.
 */
#include "lrfd/lrfd_loads_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "lrfd/factored_loads.hpp"
#include "lrfd/load_types.hpp"
#include "report/fields.hpp"
#include "run/run.hpp"

namespace korva {

namespace {

// Used only to print the stored batter angle in degrees; the cosine and sine calls below take that
// angle in radians.
constexpr double kDegreesPerRadian = 180.0 / 3.141592653589793;

bool si_units(const LrfdLoadsReport& out) {
  return out.model.options.unitSystem == kSi;
}

// Bounds the group row loops: a negative count gives no rows and a count above kMaxLrfdLoads stops
// at that limit, while the headings still print the stored count.
int group_count(const LrfdLoadsReport& out) {
  return std::clamp(out.model.numLrfdLoads, 0, kMaxLrfdLoads);
}

// The same bound for combinations, used by every per-combination loop in this file.
int combination_count(const LrfdLoadsReport& out) {
  return std::clamp(out.model.numLrfdCombinations, 0, kMaxLrfdCombinations);
}

// The stored name with its trailing blanks trimmed, so that it can end a line.
std::string_view combination_name(const LrfdLoadsReport& out, int c) {
  return trim_right(out.model.lrfdCombinations[static_cast<size_t>(c)].name.view());
}

// Three two-decimal fields of equal width in horizontal, moment, axial order, matching the column
// order of both the group table and the totals table.
std::string three_forces(double h, double m, double p, int width) {
  return fixed_field(h, width, 2) + fixed_field(m, width, 2) + fixed_field(p, width, 2);
}

void write_groups(const LrfdLoadsReport& out) {
  TextFile& report = out.report;
  report.blank_lines(3);
  report.line(std::string(79, '-'));
  report.line("                  Unfactored Loading Groups for LRFD Analysis");
  report.line(std::string(79, '-'));
  report.line();
  report.line("Number of Loading Groups = " + default_integer(out.model.numLrfdLoads));
  report.line();
  report.line(
      "      Load                    Load                Horiz. Force               Moment      "
      "          Axial Force           Number of ");
  const std::string usUnits =
      "      Group                   Type                     lbs                  inch-lbs        "
      "           lbs             Distrib. Lds. ";
  // The SI unit words take the places of the US customary ones.
  std::string siUnits = usUnits;
  // "inch-lbs" is replaced first, with text of the same eight characters, so the columns keep
  // their positions; replacing "lbs" first would leave "inch-kN " behind.
  siUnits.replace(siUnits.find("inch-lbs"), 8, "kN-m    ");
  // Each search restarts at the start of the string and the loop ends because "kN " contains no
  // "lbs"; the three-character replacement keeps every column at its place.
  for (size_t at = siUnits.find("lbs"); at != std::string::npos; at = siUnits.find("lbs")) {
    siUnits.replace(at, 3, "kN ");
  }
  report.line(si_units(out) ? siUnits : usUnits);
  report.line(
      "-----------------      ------------------      ------------------      ------------------  "
      "    ------------------      -------------");
  // Each row is the group number in 9 columns, 15 blanks, the group name of the load type, the
  // three forces at width 24 and the point count at width 14; the load type indexes kLrfdLoadTypes
  // directly and is expected to lie in 1..13.
  for (int g = 1; g <= group_count(out); ++g) {
    const LrfdLoad& load = out.model.lrfdLoads[static_cast<size_t>(g)];
    report.line(integer_field(g, 9) + std::string(15, ' ') +
                std::string(kLrfdLoadTypes[static_cast<size_t>(load.loadType)].group) +
                three_forces(load.horizontalForce, load.moment, load.axialForce, 24) +
                integer_field(load.numDistributedPoints, 14));
  }
}

void write_group_distributed_loads(const LrfdLoadsReport& out) {
  TextFile& report = out.report;
  for (int g = 1; g <= group_count(out); ++g) {
    const LrfdLoad& load = out.model.lrfdLoads[static_cast<size_t>(g)];
    // Groups with a zero or negative point count get no sub-table.
    if (load.numDistributedPoints <= 0) continue;
    report.blank_lines(2);
    report.line(fmt::format("Number of Distributed Loading Points Input for Load Group {} = {}",
                            default_integer(g), default_integer(load.numDistributedPoints)));
    report.line();
    report.line("Point           Depth          Distributed Load");
    report.line(si_units(out) ? "                  m                kN/m      "
                              : "                  ft               lb/inch   ");
    report.line("-----     ----------------     ----------------");
    // Printing stops at kMaxDistributedPoints even when the stated count is larger, and points are
    // read from index 1.
    const int points = std::min(load.numDistributedPoints, kMaxDistributedPoints);
    for (int k = 1; k <= points; ++k) {
      const auto p = static_cast<size_t>(k);
      report.line(integer_field(k, 4) + fixed_field(load.distDepth[p], 21, 2) +
                  fixed_field(load.distLoad[p], 21, 2));
    }
  }
}

void write_totals(const LrfdLoadsReport& out) {
  TextFile& report = out.report;
  const LrfdState& state = out.lrfd;
  report.blank_lines(2);
  report.line("Totals of Unfactored Loads by Load Type for LRFD Analyses:");
  report.line(std::string(58, '-'));
  report.line();
  report.line("Number of Defined Unfactored Load Cases = " +
              default_integer(out.model.numLrfdLoads));
  report.line();
  report.line(
      "The following table presents the sum of unfactored pile-head loads for each load type.");
  report.line();
  report.line(
      "      Load                Horiz. Force               Moment                Axial Force     "
      "      Number of ");
  report.line(si_units(out) ? "      Type                     Kn                     Kn-M          "
                              "           kN                  Loads   "
                            : "      Type                     lbs                  inch-lbs        "
                              "           lbs                 Loads   ");
  report.line(
      "-----------------      ------------------      ------------------      ------------------  "
      "    ------------");
  // Every one of the 13 load types gets a row even when no group uses it, so unused types show
  // zero totals; the LrfdState totals and group counts are indexed by load type.
  for (int k = 1; k <= kLrfdLoadTypeCount; ++k) {
    const auto t = static_cast<size_t>(k);
    report.line(
        std::string(kLrfdLoadTypes[t].totals) +
        three_forces(state.totalHorizontal[t], state.totalMoment[t], state.totalVertical[t], 24) +
        integer_field(state.groupCount[t], 12));
  }
  report.blank_lines(3);
}

void write_factor_table(const LrfdLoadsReport& out) {
  TextFile& report = out.report;
  report.line(std::string(77, '-'));
  report.line("     Load and Resistance Factors by Load Combinations for LRFD Analyses      ");
  report.line(std::string(77, '-'));
  report.line();
  report.line("Number of Factored Load Combinations = " +
              default_integer(out.model.numLrfdCombinations));
  report.line();
  report.line("Summary of Load and Resistance Factors:");
  report.line(std::string(39, '-'));
  report.line();
  report.line(
      " No.    DL     LL     EQ     IM    Wind   Watr    Ice   Soil   Roof   Rain   Snow   Temp  "
      " Spec   M RF   V RF   Name");
  std::string dashes = "----";
  // Fifteen dash columns, one for each of the 13 load factors and two for the flexure and shear
  // resistance factors, then a short run under the name.
  for (int k = 1; k <= kLrfdLoadTypeCount + 2; ++k) dashes += "  -----";
  report.line(dashes + "   ----");
  for (int c = 1; c <= combination_count(out); ++c) {
    const LrfdCombination& combination = out.model.lrfdCombinations[static_cast<size_t>(c)];
    std::string row = integer_field(c, 3) + " ";
    for (int k = 1; k <= kLrfdLoadTypeCount; ++k) {
      const double f = combination.loadFactor[static_cast<size_t>(k)];
      // A zero factor prints as "--" in the same seven columns a number would take, so unused load
      // types stand out while the alignment holds; negative factors are printed as numbers.
      row += f == 0.0 ? std::string("    -- ") : fixed_field(f, 7, 2);
    }
    row += fixed_field(combination.resistanceFactorFlexure, 7, 2) +
           fixed_field(combination.resistanceFactorShear, 7, 2) + "   ";
    report.line(row + std::string(combination_name(out, c)));
  }
}

// "Factored Load =  1.25*DL + 1.75*LL": one term per load type with a positive factor.
std::string factored_load_line(const LrfdCombination& combination) {
  std::string line = "Factored Load = ";
  for (int k = 1; k <= kLrfdLoadTypeCount; ++k) {
    const double f = combination.loadFactor[static_cast<size_t>(k)];
    // NaN factors fail this test as well, so only factors above zero produce a term.
    if (!(f > 0.0)) continue;
    if (k > 1) line += " +";
    // The width-5 field prints 1.25 as " 1.25", and that leading blank separates the term from the
    // "=" or "+" before it; the symbol already carries the "*".
    line += fixed_field(f, 5, 2) + std::string(kLrfdLoadTypes[static_cast<size_t>(k)].symbol);
  }
  return line;
}

void write_factored_loads(const LrfdLoadsReport& out) {
  TextFile& report = out.report;
  const bool si = si_units(out);
  report.blank_lines(3);
  report.line(std::string(78, '-'));
  report.line(std::string(18, ' ') + "Computed Factored Loads for LRFD Analyses");
  report.line(std::string(78, '-'));
  report.line();
  // Each block prints the combination's name, its resistance factors to three decimals, the
  // factored load equation and the three factored forces; the forces come from lrfd.factored at
  // the same index as the combination.
  for (int c = 1; c <= combination_count(out); ++c) {
    const LrfdCombination& combination = out.model.lrfdCombinations[static_cast<size_t>(c)];
    const FactoredHeadLoads& loads = out.lrfd.factored[static_cast<size_t>(c)];
    report.line("Factored Load Combination No. " + default_integer(c));
    report.line(std::string(33, '-'));
    report.line();
    report.line("Load Combination Name = " + std::string(combination_name(out, c)));
    report.line();
    report.line("Structural Resistance Factor for Flexure =" +
                fixed_field(combination.resistanceFactorFlexure, 6, 3));
    report.line("Structural Resistance Factor for Shear   =" +
                fixed_field(combination.resistanceFactorShear, 6, 3));
    report.line();
    report.line(factored_load_line(combination));
    report.line("Factored Horizontal Force = " + fixed_field(loads.horizontal, 24, 2) +
                (si ? " kN" : " lbs"));
    report.line("Factored Vertical Force   = " + fixed_field(loads.vertical, 24, 2) +
                (si ? " kN" : " lbs"));
    report.line("Factored Moment           = " + fixed_field(loads.moment, 24, 2) +
                (si ? " kN-m" : " in-lbs"));
    report.line();
  }
}

// Dash runs of 11, 16, 16, 16 and 25 characters under the number, the three force columns and the
// name, shared by the totals and batter tables so that both line up.
std::string combination_dashes() {
  return std::string(3, ' ') + std::string(11, '-') + "  " + "   " + std::string(16, '-') + "   " +
         std::string(16, '-') + "   " + std::string(16, '-') + "   " + std::string(25, '-');
}

// a, b and d fill three 19-wide two-decimal columns in that order, so callers pass them in the
// order of their column headers; beforeName is the gap printed before the name.
std::string combination_row(const LrfdLoadsReport& out, int c, double a, double b, double d,
                            std::string_view beforeName) {
  return integer_field(c, 9) + std::string(7, ' ') + fixed_field(a, 19, 2) + fixed_field(b, 19, 2) +
         fixed_field(d, 19, 2) + std::string(beforeName) + std::string(combination_name(out, c));
}

void write_factored_totals(const LrfdLoadsReport& out) {
  TextFile& report = out.report;
  report.line();
  report.line("Totals of Factored Loads by Load Combination:");
  report.line(std::string(45, '-'));
  report.blank_lines(2);
  report.line("      Load             Factored           Factored           Factored      ");
  report.line(
      "   Combination       Horiz. Force          Moment           Vert. Force     Load "
      "Combination Name  ");
  report.line(si_units(out)
                  ? "     Number               kN                kN-m                kN         "
                  : "     Number               lbs              in-lbs               lbs        ");
  report.line(combination_dashes());
  for (int c = 1; c <= combination_count(out); ++c) {
    const FactoredHeadLoads& loads = out.lrfd.factored[static_cast<size_t>(c)];
    report.line(combination_row(out, c, loads.horizontal, loads.moment, loads.vertical, "   "));
  }
}

// Prints only the matrix for the stored batter angle; the shear and axial values listed below come
// from lrfd.factored and are not computed here. For example, a batter of 0 gives T(1,1) = T(2,2) =
// 1 and T(1,2) = 0, so the shear equals the horizontal force and the axial force equals the
// vertical force.
void write_batter_transformation(const LrfdLoadsReport& out) {
  TextFile& report = out.report;
  const double batter = out.model.pileBatterAngle;
  report.blank_lines(2);
  report.line("Factored Loads Transformed for Pile Batter by Load Combination:");
  report.line(std::string(63, '-'));
  report.line();
  report.line(
      "Horizontal and vertical loads are transformed into transverse shear and axial loads");
  report.line("using the following:");
  report.line();
  report.line("Pile PileBatter = " + fixed_field(batter * kDegreesPerRadian, 7, 3) + " degrees");
  report.blank_lines(2);
  report.line("Transformation Matrix and Equations:");
  report.line();
  report.line("   T(1,1) =  Cos(PileBatter) = " + fixed_field(std::cos(batter), 8, 4) +
              "   T(1,2) = Sin(PileBatter) = " + fixed_field(std::sin(batter), 8, 4));
  report.line();
  report.line("   T(2,1) = -Sin(PileBatter) = " + fixed_field(-std::sin(batter), 8, 4) +
              "   T(2,2) = Cos(PileBatter) = " + fixed_field(std::cos(batter), 8, 4));
  report.blank_lines(2);
  report.line("   Shear Force = T(1,1) * Horiz. Force + T(1,2) * Vertical Force");
  report.line("   Axial Force = T(2,1) * Horiz. Force + T(2,2) * Vertical Force");
  report.blank_lines(2);
  report.line("      Load             Factored           Factored          Factored");
  report.line(
      "  Combination         Shear Force          Moment          Axial Force      Load "
      "Combination Name  ");
  report.line(combination_dashes());
  for (int c = 1; c <= combination_count(out); ++c) {
    const FactoredHeadLoads& loads = out.lrfd.factored[static_cast<size_t>(c)];
    report.line(combination_row(out, c, loads.shear, loads.moment, loads.axial, "   "));
  }
}

void write_sorted_thrusts(const LrfdLoadsReport& out) {
  TextFile& report = out.report;
  const EiThrustList& list = out.lrfd.sortedThrusts;
  report.blank_lines(2);
  report.line("Sorted Values of Axial Thrust Forces Sorted for LRFD Computations:");
  report.line(std::string(66, '-'));
  report.blank_lines(2);
  report.line("Number of Unique Axial Thrust Values = " + default_integer(list.count));
  report.line();
  report.line("Number   Factored Axial Thrust");
  report.line("------   ---------------------");
  // The list is read from index 1 in its stored order for as many entries as its count gives; no
  // sorting happens here.
  for (int k = 1; k <= list.count; ++k) {
    report.line(integer_field(k, 4) + fixed_field(list.thrust[static_cast<size_t>(k)], 16, 3));
  }
}

}  // namespace

// Each section appends to the same report, so the order of these calls is the order of the
// listing.
void write_lrfd_loads(const LrfdLoadsReport& out) {
  write_groups(out);
  write_group_distributed_loads(out);
  write_totals(out);
  write_factor_table(out);
  write_factored_loads(out);
  write_factored_totals(out);
  write_batter_transformation(out);
  write_sorted_thrusts(out);
}

}  // namespace korva
