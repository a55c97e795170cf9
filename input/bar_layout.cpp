/*
 * Places reinforcing bars or bundles evenly around a circle in a round section, checks the
 * circle's inputs, and looks up strand and bar sizes, strengths and moduli. Coordinates are stored
 * from index 1. place_bars_on_circle clears both arrays, finds the radius of the bar centres, and
 * lets place_single_bars or place_bundles fill them. strand_size draws on size_list and
 * type_strength, and assign_strand_properties writes its values into one section, converted to
 * metres under SI.
 */
#include "input/bar_layout.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <span>

namespace korva {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSin60 = 0.8660254037844386;

// Bar k+1 sits at angle k·2π/n from the x axis, so n = 4 gives 0, 90, 180 and 270 degrees. A
// single bar stays at the origin left by the fill.
void place_single_bars(BarCoordinates& x, BarCoordinates& y, double r, int n) {
  if (n == 1) return;  // one bar at the centre
  const double theta = kTwoPi / n;
  for (int k = 0; k < n; ++k) {
    const double phi = k * theta;
    x[static_cast<size_t>(k + 1)] = r * std::cos(phi);
    y[static_cast<size_t>(k + 1)] = r * std::sin(phi);
  }
}

void place_bundles(BarCoordinates& x, BarCoordinates& y, double r, double db, int n, int b) {
  // alpha is the half angle that sets the two outer bars one bar diameter apart along the arc (r ·
  // 2 alpha = db). For example, r 10 and db 1 give 0.05 rad either side of the position's angle.
  const double alpha = (db / r) * 0.5;
  // Two bars at a single position sit side by side along x, either side of the centre.
  if (b == 2 && n == 1) {
    x[1] = -0.5 * db;
    x[2] = 0.5 * db;
    return;
  }
  // A third bar moves inward along the position's ray by db sin 60, the height of an equilateral
  // triangle of side db, so it nests between the outer two.
  const double r3 = r - db * kSin60;
  const double theta = kTwoPi / n;
  for (int k = 0; k < n; ++k) {
    const double phi = k * theta;
    // Bundle k takes indices b·k+1 to b·k+b, so n bundles fill 1 to b·n.
    const auto first = static_cast<size_t>(b * k + 1);
    x[first] = r * std::cos(phi - alpha);
    y[first] = r * std::sin(phi - alpha);
    x[first + 1] = r * std::cos(phi + alpha);
    y[first + 1] = r * std::sin(phi + alpha);
    if (b == 3) {
      x[first + 2] = r3 * std::cos(phi);
      y[first + 2] = r3 * std::sin(phi);
    }
  }
}

// Single-precision constants of the strand table, widened.
constexpr double single(float value) {
  return static_cast<double>(value);
}

struct SizeEntry {
  float diameter;
  float area;
};

constexpr std::array<SizeEntry, 7> kPci250Sizes = {{{0.34F, 0.058F},
                                                    {0.25F, 0.036F},
                                                    {0.3125F, 0.058F},
                                                    {0.375F, 0.08F},
                                                    {0.4375F, 0.108F},
                                                    {0.5F, 0.144F},
                                                    {0.6F, 0.216F}}};
constexpr std::array<SizeEntry, 8> kPci270Sizes = {{{0.34F, 0.058F},
                                                    {0.375F, 0.085F},
                                                    {0.4375F, 0.115F},
                                                    {0.5F, 0.153F},
                                                    {0.5F, 0.167F},
                                                    {0.5625F, 0.192F},
                                                    {0.6F, 0.217F},
                                                    {0.7F, 0.294F}}};
constexpr std::array<SizeEntry, 5> kPci300Sizes = {
    {{0.375F, 0.085F}, {0.438F, 0.115F}, {0.5F, 0.153F}, {0.5F, 0.167F}, {0.6F, 0.217F}}};
constexpr std::array<SizeEntry, 6> kSmoothBarSizes = {{{0.75F, 0.442F},
                                                       {0.875F, 0.601F},
                                                       {1.0F, 0.785F},
                                                       {1.125F, 0.994F},
                                                       {1.25F, 1.227F},
                                                       {1.375F, 1.485F}}};
constexpr std::array<SizeEntry, 6> kDeformedBarSizes = {{{0.625F, 0.28F},
                                                         {1.0F, 0.85F},
                                                         {1.0F, 0.85F},
                                                         {1.25F, 1.25F},
                                                         {1.25F, 1.25F},
                                                         {1.375F, 1.58F}}};
constexpr std::array<double, 6> kDeformedBarStrength = {157000.0, 150000.0, 160000.0,
                                                        150000.0, 160000.0, 150000.0};

// An unknown type gives an empty list, which makes strand_size return nothing before type_strength
// is reached.
std::span<const SizeEntry> size_list(int t) {
  switch (t) {
    case kPci250:
      return kPci250Sizes;
    case kPci270:
      return kPci270Sizes;
    case kPci300:
      return kPci300Sizes;
    case kSmooth145:
    case kSmooth160:
      return kSmoothBarSizes;
    case kDeformedBars:
      return kDeformedBarSizes;
    default:
      return {};
  }
}

// Deformed bars take the strength of their size index. strand_size calls this only after checking
// s against the type's size list.
double type_strength(int t, int s) {
  switch (t) {
    case kPci250:
      return 250000.0;
    case kPci270:
      return 270000.0;
    case kPci300:
      return 300000.0;
    case kSmooth145:
      return 145000.0;
    case kSmooth160:
      return 160000.0;
    default:
      return kDeformedBarStrength[static_cast<size_t>(s)];
  }
}

}  // namespace

void place_bars_on_circle(BarCoordinates& x, BarCoordinates& y, double D, double c, double& db,
                          int n, int b) {
  // db is a reference: a magnitude above 100 is treated as unset and reset to 0 for the caller
  // too.
  if (std::abs(db) > 100.0) db = 0.0;
  const double r = (D - db) / 2.0 - c;
  x.fill(0.0);
  y.fill(0.0);
  // No positions, no bundle size, or more than kMaxBars bars in all leave the arrays zeroed, as
  // does a bundle size above 3. The product is taken in long long so that a large n·b cannot
  // overflow.
  if (n < 1 || b < 1 || static_cast<long long>(n) * b > kMaxBars) return;
  if (b == 1) {
    place_single_bars(x, y, r, n);
  } else if (b == 2 || b == 3) {
    place_bundles(x, y, r, db, n, b);
  }
}

// Returns the first problem found as a message, or nothing when the layout fits. The counts are
// checked before the sizes, and the negated comparisons also reject NaN.
std::optional<std::string> circle_layout_problem(double D, double c, double db, int n, int b) {
  if (n < 1 || n > kMaxBars) {
    return fmt::format("The number of positions on the circle is {}; it must be 1 to {}.", n,
                       kMaxBars);
  }
  if (b < 1 || b > 3) {
    return fmt::format("The number of bars per bundle is {}; it must be 1, 2 or 3.", b);
  }
  if (!(D > 0.0)) return fmt::format("The section diameter is {:g}; it must be above zero.", D);
  if (!(c > 0.0)) return fmt::format("The cover is {:g}; it must be above zero.", c);
  if (!(db >= 0.0 && db <= D)) {
    return fmt::format(
        "The bar diameter is {:g}; it must lie between zero and the section "
        "diameter {:g}.",
        db, D);
  }
  // The same radius as place_bars_on_circle: D 24, db 1 and cover 3 give 8.5.
  const double r = (D - db) / 2.0 - c;
  if (!(r > 0.0)) {
    return fmt::format(
        "The bars do not fit: the radius of the circle through their centres, "
        "(D - db) / 2 - cover = {:g}, is not above zero.",
        r);
  }
  return std::nullopt;
}

std::optional<StrandSize> strand_size(int t, int s) {
  const std::span<const SizeEntry> sizes = size_list(t);
  if (s < 0 || static_cast<size_t>(s) >= sizes.size()) return std::nullopt;
  const SizeEntry& entry = sizes[static_cast<size_t>(s)];
  return StrandSize{single(entry.diameter), single(entry.area), type_strength(t, s)};
}

double strand_modulus(int t, int unitSystem) {
  // Types numbered up to kPci300 get the prestressing-strand modulus and the others the bar
  // modulus. The first pair of values is for US customary units, the second for any other system.
  const bool prestressingStrand = t <= kPci300;
  if (unitSystem == kUsCustomary) return prestressingStrand ? 28000.0 : 29000.0;
  return prestressingStrand ? 193053200.0 : 199947760.0;
}

void assign_strand_properties(AnalysisModel& model, int i, int j, int t, int s) {
  const std::optional<StrandSize> size = strand_size(t, s);
  // An unknown size, or a bar index outside 1 to kMaxBars, changes nothing.
  if (!size || j < 1 || j > kMaxBars) return;
  const int32_t units = model.options.unitSystem;
  PileSection& section = model.sections[static_cast<size_t>(i)];
  section.strands.ultimateStrength = size->ultimateStrength;
  section.strands.steelModulus = strand_modulus(t, units);
  double diameter = size->diameter;
  double area = size->area;
  if (units == kSi) {
    // The inch-to-metre factor is widened from a float, like the table sizes; area is scaled by
    // its square.
    constexpr double kMetersPerInch = single(0.0254F);
    diameter *= kMetersPerInch;
    area = area * kMetersPerInch * kMetersPerInch;
  }
  section.rebar.barDiam[static_cast<size_t>(j)] = diameter;
  section.rebar.barAreaJ[static_cast<size_t>(j)] = area;
}

}  // namespace korva
