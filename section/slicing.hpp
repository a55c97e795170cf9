// Cutting a structural section into 100 slices perpendicular to the bending direction, with the
// area that concrete, bars or strands, casing, core tube and core concrete occupy in each slice.
#pragma once

#include "section/section_state.hpp"

namespace korva {

class Diagnostics;
class TextFile;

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
StationDimensions tapered_dimensions(Diagnostics& diagnostics, int section,
                                     const DimensionPoints& points, double station, bool circular);

// Where a section is cut: the pile station below the top of a tapered section and the loading
// angle in radians. The untapered section at angle 0 is the cut of the bending stiffness stage.
struct SliceCut {
  double station = 0.0;
  double angle = 0.0;
  bool tapered = false;
};

// Slices the current section (`work.slices` geometry and `work.materials` already set up) at a
// cut, then derives the concrete constants and the prestrains of the section. This is the
// preparation done before every curvature loop. The dimensions interpolated on a taper and the
// rotated geometry of a rectangle at an angle are written to `report`; errors 45 and 46 (a station
// off the taper) and 14 and 15 (a prestressed section without concrete or strands) end the run.
void slice_section(SectionWork& work, const SliceCut& cut, TextFile& report,
                   Diagnostics& diagnostics);

// The slice areas of one shape, without the material constants (used by slice_section).
void compute_slice_areas(SectionSlices& slices, bool rotated);

// Centres of N strands of diameter ds spread evenly along the square of half-side
// a = (B - ds) / 2 - c centred on a section of width B, counterclockwise from the corner
// (-a, -a). False (nothing placed) when a is not positive or N is outside 1..300.
bool position_strands_on_square(Indexed<double, kMaxBars>& x, Indexed<double, kMaxBars>& y,
                                double B, double c, double ds, int N);

}  // namespace korva
