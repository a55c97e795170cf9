// Geometry of bars and strands placed on a circle, and the strand table of prestressed piles.
#pragma once

#include <optional>
#include <string>

#include "model/analysis_model.hpp"

namespace korva {

using BarCoordinates = Indexed<double, kMaxBars>;

// Places n positions of b bars each (b = 1, 2 or 3) evenly on the circle through the bar centres
// of a circular section of diameter D with clear cover c over bars of diameter db. Position k
// (k = 0..n-1) lies at the angle 2 pi k / n from the x axis; bundled bars straddle the radial
// line, and the third bar of a bundle of three sits inward. Clears x[1..300] and y[1..300] first.
// A bar diameter above 100 in magnitude is taken as 0 (and written back to `db`). Layouts beyond
// the 300 slots, or with no positions, are left cleared.
void place_bars_on_circle(BarCoordinates& x, BarCoordinates& y, double D, double c, double& db,
                          int n, int b);

// Why the layout cannot be placed on a circle, or nullopt when it can: needs D > 0, c > 0,
// 0 <= db <= D, 1 <= n <= 300, b = 1, 2 or 3, and a positive radius (D - db) / 2 - c.
std::optional<std::string> circle_layout_problem(double D, double c, double db, int n, int b);

// Diameter (in), area (sq in) and ultimate strength fpu (psi) of one strand or bar of the table.
struct StrandSize {
  double diameter;
  double area;
  double ultimateStrength;
};

// The table entry of strand type t (0 to 5) and size code s; nullopt when there is none.
std::optional<StrandSize> strand_size(int t, int s);
// Modulus of the strand steel of type t: ksi for US customary units, kPa otherwise.
double strand_modulus(int t, int unitSystem);
// Sets the section's fpu and Es from the type and the diameter and area of strand j from the size
// code (SI: meters and square meters). A type or size code not in the table sets nothing.
void assign_strand_properties(AnalysisModel& model, int i, int j, int t, int s);

}  // namespace korva
