// Empirical factors of two p-y criteria by depth in pile widths, which both the curves and the
// layering correction (`equivalent_top_depth`) use: the A and B of the Reese sand criterion, and
// the As and Ac of stiff clay with free water.
#pragma once

namespace korva {

enum class ReeseRow { kStaticA, kStaticB, kCyclicA, kCyclicB };

inline ReeseRow reese_a_row(bool cyclic) {
  return cyclic ? ReeseRow::kCyclicA : ReeseRow::kStaticA;
}
inline ReeseRow reese_b_row(bool cyclic) {
  return cyclic ? ReeseRow::kCyclicB : ReeseRow::kStaticB;
}

// Coefficient of `row` at depth x for pile width b: linear between the tabulated x/b values,
// the first segment extended above x/b = 0, the value at x/b = 6 held below it.
double reese_coefficient(double x, double b, ReeseRow row);

// As = 0.2345 + 0.2958796 r - 0.0786111 r^2 + 0.0068981 r^3, capped at 0.6 (and 0.6 for r > 3.3).
double stiff_clay_as(double r);
// Ac = 0.2 + 0.153333 r - 0.075 r^2 + 0.011667 r^3, capped at 0.3 (and 0.3 for r > 1.5).
double stiff_clay_ac(double r);

}  // namespace korva
