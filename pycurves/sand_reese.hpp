// Coefficient tables of the Reese sand criterion. The ultimate resistance of the wedge and
// flow-around mechanisms is scaled by the empirical factor A (ultimate) and B (at ym), which
// depend on the depth in pile diameters and on the loading.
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

}  // namespace korva
