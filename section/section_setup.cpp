/*
 * Builds the working state of one structural section from its input. set_up_section first resets
 * the SectionWork and picks the slicing shape with slice_shape_of. It then copies the dimensions,
 * the bars or strands and any core or void, and lays out the outline for polygon shapes.
 * set_materials runs last because it reads the units and section type stored at the start. Each
 * helper in the anonymous namespace fills one part of SectionSlices or SectionMaterials.
 */
#include "section/section_setup.hpp"

#include <algorithm>

#include "section/section_units.hpp"

namespace korva {

namespace {

// Octagon vertex offset a = 0.2071 B.
constexpr double kOctagonCorner = 0.2071;

// The vertex count is reset before filling, so a previous outline never survives. Vertices are
// stored 0-based in the order given, and every caller passes eight.
void set_polygon(SectionSlices& s, std::initializer_list<std::pair<double, double>> vertices) {
  s.numVertices = 0;
  for (const auto& [x, y] : vertices) {
    s.vertexX[static_cast<size_t>(s.numVertices)] = x;
    s.vertexY[static_cast<size_t>(s.numVertices++)] = y;
  }
}

// Each corner of a square of side b is cut back by c along both edges. The vertices run
// counterclockwise from the bottom edge. Example: b = 12, c = 1 gives h = 6 and first vertices (5,
// -6), (6, -5), (6, 5).
void set_chamfered_square(SectionSlices& s, double b, double c) {
  const double h = b / 2.0;
  set_polygon(s, {{h - c, -h},
                  {h, c - h},
                  {h, h - c},
                  {h - c, h},
                  {c - h, h},
                  {-h, h - c},
                  {-h, c - h},
                  {c - h, -h}});
}

// With b the width across flats, 0.2071 b is half the side of a regular octagon, (√2 − 1) / 2 · b.
// Example: b = 10 gives a = 2.071 and h = 5, so the first vertices are (2.071, -5) and (5,
// -2.071).
void set_octagon(SectionSlices& s, double b) {
  const double a = kOctagonCorner * b, h = 0.5 * b;
  set_polygon(s, {{a, -h}, {h, -a}, {h, a}, {a, h}, {-a, h}, {-h, a}, {-h, -a}, {-a, -h}});
}

// Stores a single centred void with wall thickness 0 that is not filled. Setting the count to 1
// replaces any earlier core.
void add_void(SectionSlices& s, double diameter) {
  s.cores[0] = {diameter, 0.0, 0.0, false};
  s.numCores = 1;
}

// The count is clamped to 0..kMaxBars, so a negative count gives no bars. Entries are 1-based and
// are copied from the input's rebar arrays.
void set_bars(SectionSlices& s, const PileSection& in, int count) {
  s.numBars = std::clamp(count, 0, kMaxBars);
  for (int j = 1; j <= s.numBars; ++j) {
    const auto k = static_cast<size_t>(j);
    s.barX[k] = in.rebar.barX[k];
    s.barY[k] = in.rebar.barY[k];
    s.barDiameter[k] = in.rebar.barDiam[k];
    s.barArea[k] = in.rebar.barAreaJ[k];
  }
}

// Stresses and moduli go through model_to_working. Types up to kSteelPipe take deformed bars and
// return early. Higher types are strands: their code is kStrandPci250 plus strandType clamped to
// 0..5, so strandType 2 gives 6, kStrandGrade300. Strand yield is set equal to fpu.
void set_materials(const PileSection& in, SectionWork& work) {
  SectionMaterials& m = work.materials;
  const double scale = model_to_working(work.units);
  m.ksiToStress = section_si_units(work.units) ? kKpaPerKsi : 1.0;
  m.concrete.fc = in.concrete.compressiveStrength * scale;
  m.casingYield = in.casingYieldStress * scale;
  m.casingModulus = in.casingModulus * scale;
  m.coreYield = in.coreYieldStress * scale;
  m.coreModulus = in.coreModulus * scale;
  if (work.sectionType <= kSteelPipe) {
    m.reinforcementType = kReinforcingBars;
    m.barYield = in.rebar.yieldStress * scale;
    m.barModulus = in.rebar.steelModulus * scale;
    return;
  }
  const StrandLayout& strands = in.strands;
  m.reinforcementType = kStrandPci250 + std::clamp(strands.strandType, 0, 5);
  // Strand moduli are held in ksi (US customary) or kPa; strengths in psi in every system.
  m.barModulus = strands.steelModulus;
  m.strandUltimate = strands.ultimateStrength * kKsiPerPsi * m.ksiToStress;
  m.barYield = m.strandUltimate;
  // Grade codes count the deformed-bar sizes from 1.
  m.barGradeCode = strands.sizeCode + 1;
  // The prestressing force in the working force unit (pounds to kips in US customary runs).
  const double force = strands.initialPrestressForce;
  work.prestress.initialForce = section_us_units(work.units) ? force / 1000.0 : force;
  work.prestress.lossFraction = strands.prestressLossFraction;
}

}  // namespace

// The chamfer test is an exact comparison with 0.0, so any nonzero chamfer, however small, gives a
// polygon shape.
int32_t slice_shape_of(const PileSection& in) {
  switch (in.sectionType) {
    case kRectangularConcrete:
      return kRectangle;
    case kDrilledShaft:
    case kCircularSolidPrestressed:
      return kCircle;
    case kDrilledShaftWithCasing:
      return kCircleWithCasing;
    case kDrilledShaftWithCasingAndCore:
      return kCircleWithCasingAndCore;
    case kSteelPipe:
      return kPipe;
    case kCircularHollowPrestressed:
      return kCircleWithCore;
    case kSquareSolidPrestressed:
      return in.cornerChamfer == 0.0 ? kRectangle : kPolygon;
    case kSquareHollowPrestressed:
      return in.cornerChamfer == 0.0 ? kRectangleWithCore : kPolygonWithCore;
    case kOctagonalSolidPrestressed:
      return kPolygon;
    case kOctagonalHollowPrestressed:
      return kPolygonWithCore;
    default:
      return 0;
  }
}

// The value reset clears every field left by the previous section, station or angle. Rectangular
// concrete takes depth and width; every other type uses the diameter for both dimensions.
void set_up_section(const PileSection& in, int index, SectionUnits units, SectionWork& work) {
  work = SectionWork{};
  work.section = index;
  work.units = units;
  work.sectionType = in.sectionType;
  SectionSlices& s = work.slices;
  s.shape = slice_shape_of(in);
  s.nominalDepth = in.sectionType == kRectangularConcrete ? in.depth : in.diameter;
  s.nominalWidth = in.sectionType == kRectangularConcrete ? in.width : in.diameter;
  s.casingWallThickness = in.casingWallThickness;
  const bool prestressed = in.sectionType > kSteelPipe;
  set_bars(s, in,
           in.sectionType == kSteelPipe ? 0
           : prestressed                ? in.strands.numStrands
                                        : in.rebar.numBars);
  // Holds the area of bar 1 for the report, or 0 when the section has no bars.
  work.barArea = s.numBars > 0 ? s.barArea[1] : 0.0;
  switch (in.sectionType) {
    // Casing-and-core shafts get a steel tube whose concrete fill follows the input flag; hollow
    // prestressed types get a plain void.
    case kDrilledShaftWithCasingAndCore:
      s.cores[0] = {in.coreOutsideDiameter, 0.0, in.coreWallThickness,
                    is_set(in.coreConcreteFilled)};
      s.numCores = 1;
      break;
    case kCircularHollowPrestressed:
    case kOctagonalHollowPrestressed:
      add_void(s, in.voidDiameter);
      break;
    case kSquareHollowPrestressed:
      add_void(s, in.voidDiameter);
      break;
    default:
      break;
  }
  // Square types with zero chamfer were given rectangle shapes and skip this step. For polygons,
  // in.diameter is used as the width across flats.
  if (s.shape == kPolygon || s.shape == kPolygonWithCore) {
    const bool octagon = in.sectionType == kOctagonalSolidPrestressed ||
                         in.sectionType == kOctagonalHollowPrestressed;
    if (octagon) {
      set_octagon(s, in.diameter);
    } else {
      set_chamfered_square(s, in.diameter, in.cornerChamfer);
    }
  }
  set_materials(in, work);
}

}  // namespace korva
