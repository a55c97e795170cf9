// Empirical factors of the stiff clay criterion below free water: As scales the static curve and
// Ac the cyclic one, both as functions of the depth in pile widths, r = x / b.
#pragma once

namespace korva {

// As = 0.2345 + 0.2958796 r - 0.0786111 r^2 + 0.0068981 r^3, capped at 0.6 (and 0.6 for r > 3.3).
double stiff_clay_as(double r);
// Ac = 0.2 + 0.153333 r - 0.075 r^2 + 0.011667 r^3, capped at 0.3 (and 0.3 for r > 1.5).
double stiff_clay_ac(double r);

}  // namespace korva
