/*
 * Cuts a pile section into horizontal slices after turning its geometry by the loading angle, and
 * records for each slice the area of concrete, bars or strands, casing, core tube and core
 * concrete. slice_section drives each cut: it restores the nominal dimensions, interpolates them
 * on a taper, rotates vertices and bars, sets the slice levels, and then compute_slice_areas fills
 * the per-slice arrays from the circle and polygon helpers. Levels and slice arrays are 1-based.
 * Bar and core areas are subtracted from the concrete only after the gross concrete is set, so
 * that order must stay. Input errors end the run through Diagnostics.
 */
#include "section/slicing.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "diagnostics/diagnostics.hpp"
#include "report/fields.hpp"
#include "section/materials.hpp"
#include "section/prestress_strains.hpp"
#include "section/section_units.hpp"
#include "text/text_file.hpp"

namespace korva {

namespace {

constexpr double kPi = std::numbers::pi;

// Adds to `areas` the slice areas of a circle whose top is at level `top` and bottom at `bottom`:
// the part of a circle of diameter `segmentDiameter` above each slice's bottom edge, the whole
// `fullArea` in the slice of the bottom, and then the differences slice by slice.
void add_circle_slices(const SectionSlices& s, double top, double bottom, double segmentDiameter,
                       double fullArea, SliceValues& areas, double sign = 1.0) {
  // Both edges are mapped to slices with find_slice. When they fall in the same slice, that slice
  // takes the whole area.
  const int ktop = find_slice(s, top);
  const int kbot = find_slice(s, bottom);
  if (ktop >= kbot) {
    areas[static_cast<size_t>(ktop)] += sign * fullArea;
    return;
  }
  double previous = 0.0;
  // Here cumulative is the circle's area above the bottom edge of slice k, and the differences
  // give each slice its share. The bottom slice takes fullArea, so the shares sum exactly to
  // fullArea. Example: a circle of diameter 1 split at its centre by a slice edge gives about
  // 0.393 (pi/8) to each of the two slices.
  for (int k = ktop; k <= kbot; ++k) {
    const auto i = static_cast<size_t>(k);
    const double cumulative =
        k == kbot ? fullArea : circle_segment_area(segmentDiameter, top - s.level[i + 1]);
    // A sign of -1 subtracts the shares, which is how the hollow of a casing is removed.
    areas[i] += sign * (cumulative - previous);
    previous = cumulative;
  }
}

// Slice areas of the full circle of diameter D centred on the section.
void set_full_circle_slices(const SectionSlices& s, SliceValues& areas) {
  // Slice k gets the circle's area down to k thicknesses below its top, minus the area down to k-1
  // thicknesses. This assumes the levels start at the circle's top, as slice_section sets them for
  // circular shapes.
  double previous = 0.0;
  for (int k = 1; k <= kNumSlices; ++k) {
    const double cumulative = circle_segment_area(s.depth, k * s.thickness);
    areas[static_cast<size_t>(k)] = cumulative - previous;
    previous = cumulative;
  }
}

// Each slice's area is the polygon area below its upper edge minus the area below its lower edge,
// both counted down from topLevel. rotatedX, rotatedY and topLevel must already be set.
void set_polygon_slices(SectionSlices& s) {
  SliceValues& areas = s.concreteArea;
  for (int k = 1; k <= kNumSlices; ++k) {
    const double upper = s.topLevel - (k - 1) * s.thickness;
    const double lower = s.topLevel - k * s.thickness;
    areas[static_cast<size_t>(k)] =
        polygon_area_below(s.rotatedX.data(), s.rotatedY.data(), s.numVertices, upper) -
        polygon_area_below(s.rotatedX.data(), s.rotatedY.data(), s.numVertices, lower);
  }
}

// Each bar counts as a circle of the bar's own area (equivalent diameter sqrt(4A/pi)), spanning
// barDiameter about its rotated centre. Bars beyond kMaxBars are ignored. The second loop removes
// the bar area from the concrete, so concreteArea then holds net concrete.
void calculate_rebar_slice_areas(SectionSlices& s) {
  s.rebarArea.fill(0.0);
  for (int j = 1; j <= std::min(s.numBars, kMaxBars); ++j) {
    const auto b = static_cast<size_t>(j);
    const double area = s.barArea[b];
    const double top = s.rotatedBarY[b] + s.barDiameter[b] / 2.0;
    const double bottom = top - s.barDiameter[b];
    add_circle_slices(s, top, bottom, std::sqrt(4.0 * area / kPi), area, s.rebarArea);
  }
  for (int k = 1; k <= kNumSlices; ++k) {
    s.concreteArea[static_cast<size_t>(k)] -= s.rebarArea[static_cast<size_t>(k)];
  }
}

// The casing is the full circle of the section depth, less a concentric inner circle of diameter
// depth - 2t, which leaves the ring. A wall thickness of zero or less keeps the full circle.
void calculate_casing_slice_areas(SectionSlices& s) {
  set_full_circle_slices(s, s.casingArea);
  const double t = s.casingWallThickness;
  if (t <= 0.0) return;
  const double inner = s.depth - 2.0 * t;
  add_circle_slices(s, s.depth / 2.0 - t, -s.depth / 2.0 + t, inner, kPi * inner * inner / 4.0,
                    s.casingArea, -1.0);
}

// The core arrays and totalCoreConcreteArea are zeroed on each call. The core centre is projected
// by centreY * cosAngle. The whole core circle is first counted as tube steel and taken out of the
// concrete. The inner circle (diameter d - 2t) is then taken out of the steel, and in a filled
// core it becomes core concrete; with a zero wall, inner equals d and the whole core is concrete.
void calculate_core_slice_areas(SectionSlices& s, int j) {
  const SectionCore& core = s.cores[static_cast<size_t>(j)];
  s.coreSteelArea.fill(0.0);
  s.coreConcreteArea.fill(0.0);
  s.totalCoreConcreteArea = 0.0;
  const double d = core.diameter;
  const double y = core.centreY * s.cosAngle;
  add_circle_slices(s, y + d / 2.0, y - d / 2.0, d, kPi * d * d / 4.0, s.coreSteelArea);
  for (int k = 1; k <= kNumSlices; ++k) {
    s.concreteArea[static_cast<size_t>(k)] -= s.coreSteelArea[static_cast<size_t>(k)];
  }
  const double t = core.wallThickness;
  // With no wall and no fill, the whole core circle stays as steel.
  if (t <= 0.0 && !core.filledWithConcrete) return;
  const double inner = d - 2.0 * t;
  SliceValues innerAreas{};
  add_circle_slices(s, y + d / 2.0 - t, y - d / 2.0 + t, inner, kPi * inner * inner / 4.0,
                    innerAreas);
  for (int k = 1; k <= kNumSlices; ++k) {
    const auto i = static_cast<size_t>(k);
    s.coreSteelArea[i] -= innerAreas[i];
    if (core.filledWithConcrete) {
      s.coreConcreteArea[i] = innerAreas[i];
      s.totalCoreConcreteArea += innerAreas[i];
    }
  }
}

// Circular shapes keep their slice levels at plus and minus depth/2 whatever the angle.
bool is_circular(int32_t shape) {
  return shape == kCircle || shape == kCircleWithCore || shape == kCircleWithCasing ||
         shape == kCircleWithCasingAndCore || shape == kPipe;
}

bool is_rectangular(int32_t shape) {
  return shape == kRectangle || shape == kRectangleWithCore;
}

// Counterclockwise rotation by the angle whose cosine and sine are given.
void rotate(double cosA, double sinA, double x, double y, double& xr, double& yr) {
  xr = x * cosA - y * sinA;
  yr = x * sinA + y * cosA;
}

// Polygon vertices are 0-based and bar centres are 1-based, capped at kMaxBars. The rotated values
// feed the polygon slicing and the bar slicing.
void rotate_section(SectionSlices& s) {
  for (int v = 0; v < s.numVertices; ++v) {
    const auto i = static_cast<size_t>(v);
    rotate(s.cosAngle, s.sinAngle, s.vertexX[i], s.vertexY[i], s.rotatedX[i], s.rotatedY[i]);
  }
  for (int j = 1; j <= std::min(s.numBars, kMaxBars); ++j) {
    const auto b = static_cast<size_t>(j);
    rotate(s.cosAngle, s.sinAngle, s.barX[b], s.barY[b], s.rotatedBarX[b], s.rotatedBarY[b]);
  }
}

// Counterclockwise corners starting at (-w, -d) and centred on the origin, the order
// polygon_area_below expects.
void set_rectangle_polygon(SectionSlices& s) {
  const double w = s.width / 2.0, d = s.depth / 2.0;
  s.numVertices = 4;
  s.vertexX[0] = -w, s.vertexY[0] = -d;
  s.vertexX[1] = w, s.vertexY[1] = -d;
  s.vertexX[2] = w, s.vertexY[2] = d;
  s.vertexX[3] = -w, s.vertexY[3] = d;
}

// level[k] is the top edge of slice k, and level[kNumSlices + 1] is the section bottom. Example
// with 100 slices: depth 20 and top 10 give thickness 0.2, level[1] = 10, level[2] = 9.8 and
// level[101] = -10.
void set_levels(SectionSlices& s, double top) {
  s.thickness = std::fabs(s.depth) / kNumSlices;
  for (int k = 1; k <= kNumSlices + 1; ++k) {
    s.level[static_cast<size_t>(k)] = top - (k - 1) * s.thickness;
  }
}

// The depth becomes the vertical extent of the rotated polygon. A rectangle 10 wide and 20 deep,
// turned 90 degrees, is therefore sliced over a depth of 10.
void set_levels_from_polygon(SectionSlices& s) {
  const auto n = static_cast<size_t>(s.numVertices);
  s.topLevel = *std::max_element(s.rotatedY.begin(), s.rotatedY.begin() + n);
  s.bottomLevel = *std::min_element(s.rotatedY.begin(), s.rotatedY.begin() + n);
  s.depth = s.topLevel - s.bottomLevel;
  set_levels(s, s.topLevel);
}

// first is 0 for the 0-based vertex arrays and 1 for the 1-based bar arrays. Rows are numbered
// from 1 either way.
void write_coordinate_rows(TextFile& report, const double* x, const double* y, int count,
                           int first) {
  for (int i = 0; i < count; ++i) {
    report.line(integer_field(i + 1, 10) + fixed_field(x[i + first], 20, 3) +
                fixed_field(y[i + first], 20, 3));
  }
}

// The rotated geometry of a rectangle loaded at an angle to its axes.
void write_rotated_rectangle(TextFile& report, SectionUnits units, const SectionSlices& s,
                             bool tapered) {
  const std::string_view length = section_length_label(units);
  const int bars = std::min(s.numBars, kMaxBars);
  if (!tapered) {
    report.line("TransformeD Bar Positions (No Taper)");
    write_coordinate_rows(report, s.rotatedBarX.data(), s.rotatedBarY.data(), bars, 1);
    report.line();
  }
  report.line("Transformed Section Coordinates");
  report.line(fmt::format("     Point No.          X, {:<16}Y, {}", length, length));
  write_coordinate_rows(report, s.rotatedX.data(), s.rotatedY.data(), 4, 0);
  report.line();
  report.line(fmt::format("   Bar No.          X, {:<16}Y, {}", length, length));
  write_coordinate_rows(report, s.rotatedBarX.data(), s.rotatedBarY.data(), bars, 1);
  report.line();
}

// Writes the lines of an input error to the report, then ends the run.
[[noreturn]] void fail_with_input_lines(Diagnostics& diagnostics, int number,
                                        std::initializer_list<std::string> lines) {
  // Two blank lines, the numbered heading and one blank line come before the given lines.
  // fail_input does not return.
  diagnostics.report_line("");
  diagnostics.report_line("");
  diagnostics.report_line(fmt::format("**** Input Data Error No. {} ****", number));
  diagnostics.report_line("");
  for (const std::string& line : lines) diagnostics.report_line(line);
  diagnostics.fail_input(number);
}

[[noreturn]] void fail_negative_station(Diagnostics& diagnostics, int section, double station) {
  fail_with_input_lines(diagnostics, 45,
                        {"Input data has specified negative pile station coordinate.",
                         "Value must be greater than or equal to 0.  ",
                         fmt::format("Input value = {}, PileStation = {}, and Tapered = T",
                                     default_integer(section), fixed_field(station, 6, 3)),
                         "Check and correct input data"});
}

[[noreturn]] void fail_station_too_deep(Diagnostics& diagnostics, int section, double last,
                                        double station) {
  fail_with_input_lines(
      diagnostics, 46,
      {"A pile coordinate has been specified that is deeper than the pile length.",
       fmt::format("The value must be less than or equal to {}", fixed_field(last, 6, 3)),
       fmt::format("Pile section number = {}, Pile Station Position = {} and b_Tapered = T",
                   default_integer(section), fixed_field(station, 6, 3)),
       "Check and correct the input data"});
}

}  // namespace

// c = 1 - y/r is the cosine of the half-angle theta subtended by the chord. atan gives theta in
// 0..pi/2 for c > 0, and adding pi gives pi/2..pi for c < 0; c near 0 is taken as pi/2 to avoid
// dividing by zero. The area is r^2/2 (2 theta - sin 2 theta). Example: y = r gives pi d^2/8, half
// the circle, and y = d gives theta = pi and pi d^2/4.
double circle_segment_area(double d, double y) {
  double c = 1.0 - y / (d / 2.0);
  c = std::clamp(c, -1.0, 1.0);
  double theta = 0.0;
  if (std::fabs(c) < 1e-12) {
    theta = kPi / 2.0;
  } else if (c > 0.0) {
    theta = std::atan(std::sqrt(std::fabs(1.0 - c * c)) / c);
  } else {
    theta = std::atan(std::sqrt(std::fabs(1.0 - c * c)) / c) + kPi;
  }
  return d * d / 8.0 * (2.0 * theta - std::sin(2.0 * theta));
}

// Clips the polygon edge by edge to the region at or below Y, keeping inside vertices and adding
// the crossing point of each edge that passes Y, then takes the shoelace area. Each edge adds at
// most two points, so count must not exceed kMaxPolygonVertices. Example: corners (-5,-10),
// (5,-10), (5,10), (-5,10) cut at Y = 0 become (-5,-10), (5,-10), (5,0), (-5,0), with area 100.
double polygon_area_below(const double* x, const double* y, int count, double Y) {
  std::array<double, 2 * kMaxPolygonVertices> cx{}, cy{};
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    const bool inside1 = y[i] <= Y, inside2 = y[j] <= Y;
    if (inside1) {
      cx[static_cast<size_t>(n)] = x[i];
      cy[static_cast<size_t>(n++)] = y[i];
    }
    if (inside1 != inside2) {
      // This is reached only when the edge crosses Y, so y[j] differs from y[i] and the division
      // is defined.
      cx[static_cast<size_t>(n)] = x[i] + (Y - y[i]) * (x[j] - x[i]) / (y[j] - y[i]);
      cy[static_cast<size_t>(n++)] = Y;
    }
  }
  double twice = 0.0;
  for (int i = 0; i < n; ++i) {
    const auto a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % n);
    twice += cx[a] * cy[b] - cx[b] * cy[a];
  }
  // The result is positive for counterclockwise input and negative for clockwise input.
  return twice / 2.0;
}

// Slice k covers the levels in (level[k+1], level[k]]. A level not found in slices 1 to kNumSlices
// - 1, including one above the top, falls to the last slice.
int find_slice(const SectionSlices& s, double Y) {
  for (int k = 1; k < kNumSlices; ++k) {
    const auto i = static_cast<size_t>(k);
    if (s.level[i] >= Y && Y > s.level[i + 1]) return k;
  }
  return kNumSlices;
}

StationDimensions tapered_dimensions(Diagnostics& diagnostics, int section,
                                     const DimensionPoints& p, double station, bool circular) {
  if (station < 0.0) fail_negative_station(diagnostics, section, station);
  // At station 0, or with fewer than two points, the first point is used, and circular sections
  // take width equal to depth.
  if (station == 0.0 || p.count < 2) {
    return {p.first[1], circular ? p.first[1] : p.second[1]};
  }
  for (int j = 2; j <= std::min(p.count, kMaxDimensionPoints); ++j) {
    const auto i = static_cast<size_t>(j);
    // Points are 1-based. The station is matched to the first interval (depth[j-1], depth[j]] that
    // holds it.
    if (!(p.depth[i - 1] < station && station <= p.depth[i])) continue;
    // Two points at the same depth mark a step in the taper. A station exactly at the step takes
    // the smaller first dimension, while the width keeps point j's value.
    if (station == p.depth[i] && j < kMaxDimensionPoints && j < p.count &&
        p.depth[i + 1] == p.depth[i]) {
      const double d = std::min(p.first[i], p.first[i + 1]);
      return {d, circular ? d : p.second[i]};
    }
    // Linear interpolation. Example: depths 0 and 10 with dimensions 24 and 18 give f = 0.5 and 21
    // at station 5.
    const double f = (station - p.depth[i - 1]) / (p.depth[i] - p.depth[i - 1]);
    const double d = p.first[i - 1] + f * (p.first[i] - p.first[i - 1]);
    const double w = p.second[i - 1] + f * (p.second[i] - p.second[i - 1]);
    return {d, circular ? d : w};
  }
  // No interval holds the station, so it lies beyond the last point, and error 46 ends the run.
  fail_station_too_deep(diagnostics, section, p.depth[static_cast<size_t>(p.count)], station);
}

void compute_slice_areas(SectionSlices& s, bool rotated) {
  // Every slice array is zeroed first, so a new cut never adds to the areas of the previous one.
  s.concreteArea.fill(0.0);
  s.rebarArea.fill(0.0);
  s.casingArea.fill(0.0);
  s.coreSteelArea.fill(0.0);
  s.coreConcreteArea.fill(0.0);
  s.totalCoreConcreteArea = 0.0;
  const int32_t shape = s.shape;
  if (is_rectangular(shape) && !rotated) {
    // An unrotated rectangle gets equal slices of depth * width / kNumSlices. The fill also writes
    // the unused index 0, which is reset to zero.
    s.concreteArea.fill(s.depth * s.width / kNumSlices);
    s.concreteArea[0] = 0.0;
  } else if (is_rectangular(shape) || shape == kPolygon || shape == kPolygonWithCore) {
    set_polygon_slices(s);
  } else if (shape != kPipe) {
    set_full_circle_slices(s, s.concreteArea);
  }
  if (shape == kCircleWithCasing || shape == kCircleWithCasingAndCore || shape == kPipe) {
    calculate_casing_slice_areas(s);
  }
  // Bars come after the gross concrete because they are subtracted from it. A pipe takes no bars.
  if (shape != kPipe) calculate_rebar_slice_areas(s);
  if (shape == kRectangleWithCore || shape == kCircleWithCore ||
      shape == kCircleWithCasingAndCore) {
    calculate_core_slice_areas(s, 0);
  } else if (shape == kPolygonWithCore) {
    for (int j = 0; j < std::min(s.numCores, kMaxCores); ++j) calculate_core_slice_areas(s, j);
  }
  s.totalConcreteArea = 0.0;
  s.totalRebarArea = 0.0;
  // midDepth holds each slice's centre measured down from the top, in hundredths of the depth.
  // Example: depth 20 gives 0.1, 0.3, 0.5 and so on.
  double mid = s.depth / 200.0;
  for (int k = 1; k <= kNumSlices; ++k) {
    const auto i = static_cast<size_t>(k);
    s.totalConcreteArea += s.concreteArea[i];
    s.totalRebarArea += s.rebarArea[i];
    s.midDepth[i] = mid;
    mid += s.depth / 100.0;
  }
}

void slice_section(SectionWork& work, const SliceCut& cut, TextFile& report,
                   Diagnostics& diagnostics) {
  SectionSlices& s = work.slices;
  const double angle = cut.angle;
  const std::string_view length = section_length_label(work.units);
  // Depth and width are reset from the nominal values on every cut, so an earlier taper or cut
  // does not carry over. Non-rectangular sections take width equal to depth.
  s.depth = s.nominalDepth;
  s.width = is_rectangular(s.shape) ? s.nominalWidth : s.nominalDepth;
  if (cut.tapered) {
    const StationDimensions d = tapered_dimensions(diagnostics, work.section, work.taper,
                                                   cut.station, !is_rectangular(s.shape));
    s.depth = d.depth;
    s.width = d.width;
    report.line("Interpolated Section Dimensions");
    report.line(fmt::format("Depth of section = {} {}", fixed_field(s.depth, 10, 3), length));
    report.line(fmt::format("Width of section = {} {}", fixed_field(s.width, 10, 3), length));
  }
  // cos and sin must be set before the rectangle polygon is built and rotated. Circular shapes
  // keep their levels at plus and minus depth/2, while their bars still rotate.
  s.cosAngle = std::cos(angle);
  s.sinAngle = std::sin(angle);
  if (is_rectangular(s.shape)) set_rectangle_polygon(s);
  rotate_section(s);
  if (is_circular(s.shape)) {
    s.topLevel = s.depth / 2.0;
    s.bottomLevel = -s.depth / 2.0;
    set_levels(s, s.depth / 2.0);
  } else {
    set_levels_from_polygon(s);
  }
  // Any nonzero angle counts as rotated. For a rectangle this switches from equal slices to
  // polygon clipping.
  const bool rotated = angle != 0.0;
  if (is_rectangular(s.shape) && rotated) {
    write_rotated_rectangle(report, work.units, s, cut.tapered);
  }
  compute_slice_areas(s, rotated);
  derive_concrete_properties(work);
  // Prestrains are computed only for prestressing reinforcement, after this cut's areas and
  // concrete constants.
  if (is_prestressing(work.materials.reinforcementType)) {
    calculate_prestress_strains(work, diagnostics);
  }
}

bool position_strands_on_square(Indexed<double, kMaxBars>& x, Indexed<double, kMaxBars>& y,
                                double B, double c, double ds, int N) {
  // The square's perimeter of 8a is split into N equal steps, walked counterclockwise from (-a,
  // -a). edge picks the side (clamped to 3), and along is the distance into that side. Example: B
  // = 12, c = 2, ds = 0.5 and N = 8 give a = 3.75, spacing 3.75, and strands at the four corners
  // and four mid-sides, stored from index 1.
  const double a = (B - ds) / 2.0 - c;
  if (!(a > 0.0) || N < 1 || N > kMaxBars) return false;
  const double side = 2.0 * a;
  const double spacing = 4.0 * side / N;
  for (int k = 0; k < N; ++k) {
    const double s = k * spacing;
    const int edge = std::min(3, static_cast<int>(s / side));
    const double along = s - edge * side;
    double px = 0.0, py = 0.0;
    switch (edge) {
      case 0:  // bottom, left to right
        px = -a + along, py = -a;
        break;
      case 1:  // right, upwards
        px = a, py = -a + along;
        break;
      case 2:  // top, right to left
        px = a - along, py = a;
        break;
      default:  // left, downwards
        px = -a, py = a - along;
        break;
    }
    x[static_cast<size_t>(k + 1)] = px;
    y[static_cast<size_t>(k + 1)] = py;
  }
  return true;
}

}  // namespace korva
