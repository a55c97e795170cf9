// Slices of structural sections: band areas of circles and polygons against their closed forms,
// bars, casings and cores distributed over slices, rotation, tapered dimensions and the strand
// positions on a square.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "output/run_messages.hpp"
#include "section/slicing.hpp"
#include "section_fixture.hpp"

namespace korva {
namespace {

constexpr double kPi = std::numbers::pi;

double sum(const SliceValues& v) {
  double total = 0.0;
  for (int k = 1; k <= kNumSlices; ++k) total += v[static_cast<size_t>(k)];
  return total;
}

// A bare section of the given shape and depth, sliced without rotation.
SectionSlices sliced(int32_t shape, double depth, double width = 0.0) {
  SectionSlices s{};
  s.shape = shape;
  s.depth = depth;
  s.width = width > 0.0 ? width : depth;
  s.cosAngle = 1.0;
  s.thickness = depth / kNumSlices;
  s.topLevel = depth / 2.0;
  for (int k = 1; k <= kNumSlices + 1; ++k) {
    s.level[static_cast<size_t>(k)] = depth / 2.0 - (k - 1) * s.thickness;
  }
  return s;
}

TEST(CircleSegmentArea, RunsFromNothingToTheWholeCircle) {
  const double d = 36.0;
  EXPECT_DOUBLE_EQ(circle_segment_area(d, 0.0), 0.0);
  EXPECT_NEAR(circle_segment_area(d, d / 2.0), kPi * d * d / 8.0, 1e-9);
  EXPECT_NEAR(circle_segment_area(d, d), kPi * d * d / 4.0, 1e-9);
  // Depths beyond the circle are clamped to it.
  EXPECT_NEAR(circle_segment_area(d, 2.0 * d), kPi * d * d / 4.0, 1e-9);
  EXPECT_DOUBLE_EQ(circle_segment_area(d, -1.0), 0.0);
  // A thin cap of height y has area (4/3) y sqrt(D y) to first order.
  const double y = 1e-4;
  EXPECT_NEAR(circle_segment_area(d, y) / (4.0 / 3.0 * y * std::sqrt(d * y)), 1.0, 1e-4);
}

TEST(PolygonAreaBelow, ClipsAtTheLevel) {
  const double x[4] = {-1.0, 1.0, 1.0, -1.0}, y[4] = {-2.0, -2.0, 2.0, 2.0};
  EXPECT_DOUBLE_EQ(polygon_area_below(x, y, 4, 2.0), 8.0);
  EXPECT_DOUBLE_EQ(polygon_area_below(x, y, 4, 0.0), 4.0);
  EXPECT_DOUBLE_EQ(polygon_area_below(x, y, 4, -1.5), 1.0);
  EXPECT_DOUBLE_EQ(polygon_area_below(x, y, 4, -3.0), 0.0);
}

TEST(SliceAreas, CircleBandsSumToTheWholeCircle) {
  SectionSlices s = sliced(kCircle, 36.0);
  compute_slice_areas(s, false);
  EXPECT_NEAR(s.totalConcreteArea, kPi * 36.0 * 36.0 / 4.0, 1e-9);
  // The middle slices are nearly D t wide, the edge slices small and symmetric.
  EXPECT_NEAR(s.concreteArea[1], s.concreteArea[100], 1e-9);
  EXPECT_NEAR(s.concreteArea[50] / (36.0 * 0.36), 1.0, 1e-3);
  EXPECT_DOUBLE_EQ(s.midDepth[1], 0.18);
  EXPECT_NEAR(s.midDepth[100], 35.82, 1e-9);
}

TEST(SliceAreas, CasingRingAndCoreRings) {
  SectionSlices s = sliced(kCircleWithCasingAndCore, 48.0);
  s.casingWallThickness = 0.5;
  s.cores[0] = {12.0, 0.0, 0.75, true};
  s.numCores = 1;
  compute_slice_areas(s, false);
  const double ring = kPi / 4.0 * (48.0 * 48.0 - 47.0 * 47.0);
  const double tube = kPi / 4.0 * (12.0 * 12.0 - 10.5 * 10.5);
  const double coreConcrete = kPi / 4.0 * 10.5 * 10.5;
  EXPECT_NEAR(sum(s.casingArea), ring, 1e-9);
  EXPECT_NEAR(sum(s.coreSteelArea), tube, 1e-9);
  EXPECT_NEAR(s.totalCoreConcreteArea, coreConcrete, 1e-9);
  // The casing is not taken out of the concrete; the whole core is.
  EXPECT_NEAR(s.totalConcreteArea, kPi / 4.0 * 48.0 * 48.0 - tube - coreConcrete, 1e-9);

  SectionSlices thin = sliced(kCircleWithCasing, 48.0);
  compute_slice_areas(thin, false);
  EXPECT_NEAR(sum(thin.casingArea), kPi / 4.0 * 48.0 * 48.0, 1e-9);
}

TEST(SliceAreas, VoidCoreIsTakenOutOfTheConcrete) {
  SectionSlices s = sliced(kCircleWithCore, 24.0);
  s.cores[0] = {10.0, 0.0, 0.0, false};
  s.numCores = 1;
  s.numBars = 1;
  s.barDiameter[1] = 0.5;
  s.barArea[1] = 0.2;
  s.rotatedBarY[1] = 8.0;
  compute_slice_areas(s, false);
  EXPECT_NEAR(s.totalConcreteArea + s.totalRebarArea, kPi / 4.0 * (24.0 * 24.0 - 10.0 * 10.0),
              1e-9);
  EXPECT_DOUBLE_EQ(s.totalCoreConcreteArea, 0.0);
}

TEST(SliceAreas, BarsInsideOneSliceOrAcrossAnEdge) {
  SectionSlices s = sliced(kCircle, 100.0);  // slices 1 unit thick, top at 50
  s.numBars = 3;
  // Bar 1 inside slice 11 (between levels 40 and 39).
  s.barDiameter[1] = 0.5, s.barArea[1] = 0.2, s.rotatedBarY[1] = 39.5;
  // Bar 2 centred on the edge between slices 20 and 21 (level 30), its area that of its circle.
  s.barDiameter[2] = 0.8, s.barArea[2] = kPi * 0.16, s.rotatedBarY[2] = 30.0;
  // Bar 3 resting on the bottom edge of the section.
  s.barDiameter[3] = 0.5, s.barArea[3] = 0.2, s.rotatedBarY[3] = -49.75;
  compute_slice_areas(s, false);
  EXPECT_DOUBLE_EQ(s.rebarArea[11], 0.2);
  EXPECT_NEAR(s.rebarArea[20], kPi * 0.08, 1e-12);
  EXPECT_NEAR(s.rebarArea[21], kPi * 0.08, 1e-12);
  EXPECT_DOUBLE_EQ(s.rebarArea[100], 0.2);
  EXPECT_NEAR(s.totalRebarArea, 0.4 + kPi * 0.16, 1e-12);
  EXPECT_NEAR(s.totalConcreteArea + s.totalRebarArea, kPi * 2500.0, 1e-8);
}

TEST(SliceAreas, RectangleAtFortyFiveDegreesSlicesADiamond) {
  auto run = testing::section_run();
  SectionWork& work = run->section;
  work.slices.shape = kRectangle;
  work.slices.nominalDepth = 18.0;
  work.slices.nominalWidth = 12.0;
  work.units = testing::units_of(*run);
  RunDiagnostics diagnostics(*run);
  slice_section(work, SliceCut{}, run->files.report, diagnostics);
  for (const int k : {1, 50, 100}) EXPECT_DOUBLE_EQ(work.slices.concreteArea[k], 18.0 * 12.0 / 100);

  work.slices.nominalDepth = work.slices.nominalWidth = 10.0;
  slice_section(work, SliceCut{.angle = kPi / 4.0}, run->files.report, diagnostics);
  const SectionSlices& s = work.slices;
  const double t = 10.0 * std::sqrt(2.0) / 100.0;
  EXPECT_NEAR(s.depth, 20.0 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(s.totalConcreteArea, 100.0, 1e-9);
  EXPECT_NEAR(s.concreteArea[1], t * t, 1e-9);          // the tip of the diamond
  EXPECT_NEAR(s.concreteArea[50], 99.0 * t * t, 1e-9);  // widening band above the middle
  EXPECT_NE(run->files.report.text().find("Transformed Section Coordinates"), std::string::npos);
}

TEST(SliceAreas, ChamferedSquareAndOctagonAreas) {
  auto run = testing::section_run();
  PileSection& p = run->model.sections[1];
  p.sectionType = kSquareSolidPrestressed;
  p.diameter = 14.0;
  p.cornerChamfer = 1.0;
  p.concrete.compressiveStrength = 6000.0;
  // Four strands of 0.153 sq in at the corners of a 9 in square, inside the concrete.
  p.strands.numStrands = 4;
  p.strands.strandType = kPci270;
  for (int j = 1; j <= 4; ++j) assign_strand_properties(run->model, 1, j, kPci270, 3);
  position_strands_on_square(p.rebar.barX, p.rebar.barY, 14.0, 2.25, 0.5, 4);
  const auto gross = [&] {
    const SectionSlices& s = testing::prepared_section(*run).slices;
    return s.totalConcreteArea + s.totalRebarArea;
  };
  EXPECT_EQ(testing::prepared_section(*run).slices.shape, kPolygon);
  EXPECT_NEAR(gross(), 14.0 * 14.0 - 2.0, 1e-9);
  EXPECT_NEAR(testing::prepared_section(*run).slices.totalRebarArea, 4.0 * 0.153, 1e-6);
  p.cornerChamfer = 0.0;
  EXPECT_EQ(testing::prepared_section(*run).slices.shape, kRectangle);
  p.sectionType = kOctagonalSolidPrestressed;
  const double a = 0.2071 * 14.0, b = 7.0;
  // Square of side 2b less four corner triangles with legs (b - a).
  EXPECT_NEAR(gross(), 4.0 * b * b - 2.0 * (b - a) * (b - a), 1e-9);
}

TEST(TaperedSection, DimensionsBetweenPointsAndAtASteps) {
  auto run = testing::section_run();
  RunDiagnostics diagnostics(*run);
  DimensionPoints p{};
  p.count = 4;
  const std::pair<double, double> points[] = {
      {0.0, 36.0}, {10.0, 30.0}, {10.0, 24.0}, {20.0, 24.0}};
  for (int j = 1; j <= 4; ++j) {
    p.depth[j] = points[j - 1].first;
    p.first[j] = points[j - 1].second;
    p.second[j] = points[j - 1].second / 2.0;
  }
  EXPECT_DOUBLE_EQ(tapered_dimensions(diagnostics, 1, p, 0.0, true).depth, 36.0);
  EXPECT_DOUBLE_EQ(tapered_dimensions(diagnostics, 1, p, 5.0, true).depth, 33.0);
  EXPECT_DOUBLE_EQ(tapered_dimensions(diagnostics, 1, p, 5.0, false).width, 16.5);
  EXPECT_DOUBLE_EQ(tapered_dimensions(diagnostics, 1, p, 10.0, true).depth, 24.0);  // the step
  EXPECT_THROW(tapered_dimensions(diagnostics, 1, p, -1.0, true), RunStopped);
  EXPECT_EQ(run->messages.errorNumber, 145);
  EXPECT_NE(run->files.report.text().find("**** Input Data Error No. 45 ****"), std::string::npos);
  auto deeper = testing::section_run();
  RunDiagnostics deeperDiagnostics(*deeper);
  EXPECT_THROW(tapered_dimensions(deeperDiagnostics, 1, p, 20.5, true), RunStopped);
  EXPECT_EQ(deeper->messages.errorNumber, 146);
  EXPECT_NE(deeper->files.report.text().find(
                "A pile coordinate has been specified that is deeper than the pile length."),
            std::string::npos);
}

TEST(StrandsOnSquare, EvenlyOnTheSquareWithoutRepeats) {
  for (const int n : {4, 7, 8, 10, 13, 16}) {
    Indexed<double, kMaxBars> x{}, y{};
    ASSERT_TRUE(position_strands_on_square(x, y, 14.0, 2.0, 0.5, n)) << n;
    const double a = (14.0 - 0.5) / 2.0 - 2.0;
    std::set<std::pair<long, long>> seen;
    for (int j = 1; j <= n; ++j) {
      const double ax = std::fabs(x[j]), ay = std::fabs(y[j]);
      EXPECT_NEAR(std::max(ax, ay), a, 1e-12) << n << " strand " << j;
      seen.insert({std::lround(x[j] * 1e6), std::lround(y[j] * 1e6)});
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n));
  }
  // Eight strands: three on the bottom side at -a, 0 and +a.
  Indexed<double, kMaxBars> x{}, y{};
  ASSERT_TRUE(position_strands_on_square(x, y, 14.0, 2.0, 0.5, 8));
  EXPECT_DOUBLE_EQ(x[1], -4.75);
  EXPECT_DOUBLE_EQ(x[2], 0.0);
  EXPECT_DOUBLE_EQ(y[2], -4.75);
  EXPECT_DOUBLE_EQ(x[3], 4.75);
  EXPECT_FALSE(position_strands_on_square(x, y, 4.0, 2.0, 0.5, 8));  // no room inside the cover
}

}  // namespace
}  // namespace korva
