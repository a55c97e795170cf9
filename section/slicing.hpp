// Cutting a structural section into 100 slices perpendicular to the bending direction, with the
// area that concrete, bars or strands, casing, core tube and core concrete occupy in each slice.
#pragma once

#include "run/section_state.hpp"

namespace korva {

struct Run;

// Area of a circle of diameter d lying within depth y below its top (0 at y = 0, the whole
// circle at y = d; y outside 0..d is clamped).
double circle_segment_area(double d, double y);

// Area of the counterclockwise polygon (x[i], y[i]), i < count, lying at or below level Y.
double polygon_area_below(const double* x, const double* y, int count, double Y);

// Slice holding level Y (top edge inclusive); levels outside the section fall in slice 100.
int find_slice(const SectionSlices& slices, double Y);

// Depth and width of a tapered section at `station` below its top (errors 45 and 46 end the run).
struct StationDimensions {
  double depth;
  double width;
};
StationDimensions tapered_dimensions(Run& run, int section, const DimensionPoints& points,
                                     double station, bool circular);

// Slices the current section (`work.slices` geometry and `work.materials` already set up) at a
// pile station and a loading angle in radians, then derives the concrete constants of the
// section. This is the preparation done before every curvature loop.
void slice_section(Run& run, SectionWork& work, double station, double angle, bool tapered);

// The slice areas of one shape, without the material constants (used by slice_section).
void compute_slice_areas(SectionSlices& slices, bool rotated);

// Centres of N strands of diameter ds spread evenly along the square of half-side
// a = (B - ds) / 2 - c centred on a section of width B, counterclockwise from the corner
// (-a, -a). False (nothing placed) when a is not positive or N is outside 1..300.
bool position_strands_on_square(Indexed<double, kMaxBars>& x, Indexed<double, kMaxBars>& y,
                                double B, double c, double ds, int N);

}  // namespace korva
