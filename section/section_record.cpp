/*
 * Builds the plain result records of a section from its working state. section_properties copies
 * lengths, materials, capacities and bar positions, then fills areas and derived quantities by
 * section type. prestress_record copies the prestress state field by field. thrust_curve_record
 * starts a curve record with what its heading needs, and record_curve_points fills the same record
 * later from work.points, keeping only the stress columns the slice shape has. curve_record builds
 * the shorter record of a curve held in a MomentCurvatureCurve. The working arrays are 1-based, so
 * each copy here starts at index 1 and skips index 0.
 */
#include "section/section_record.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korva {

namespace {

using results::SectionCurve;
using results::SectionProperties;

constexpr double kQuarterPi = std::numbers::pi / 4.0;

// A whole that is zero or negative yields 0 instead of dividing by it. For example, a part of 2 in
// a whole of 100 gives 2.
double percent(double part, double whole) {
  return whole > 0.0 ? 100.0 * part / whole : 0.0;
}

// Area of a ring of outer diameter d and wall t. For d = 10 and t = 1 it is π/4 (100 − 64) = 9π ≈
// 28.27.
double ring_area(double d, double t) {
  return kQuarterPi * (d * d - (d - 2.0 * t) * (d - 2.0 * t));
}

// Second moment of area of the same ring about a diameter, π/64 (d⁴ − inner⁴).
double inertia_of_ring(double d, double t) {
  const double inner = d - 2.0 * t;
  return std::numbers::pi / 64.0 * (d * d * d * d - inner * inner * inner * inner);
}

// Clear spacing of neighbouring bar positions on the circle of a circular layout.
double edge_to_edge_spacing(const PileSection& input) {
  const RebarLayout& r = input.rebar;
  // A layout that is not circular, or has fewer than two positions, reports a spacing of 0.
  if (!is_set(r.circular) || r.numPositions < 2) return 0.0;
  // Radius of the circle through the bar centres, with cover measured to the bar's outer face. The
  // chord between neighbours is 2r sin(π/n), less the width of one bundle. Example: diameter 36,
  // bar 1, cover 3 and 8 positions give r = 14.5, a chord of ≈ 11.10 and a spacing of ≈ 10.10 for
  // single bars.
  const double radius = (input.diameter - r.barDiameter) / 2.0 - r.cover;
  return 2.0 * radius * std::sin(std::numbers::pi / r.numPositions) -
         r.barDiameter * std::max(1, r.barsPerBundle);
}

// Cage data shared by the three drilled-shaft types. The single bar area comes from work.barArea,
// not from the input.
void set_bar_cage(SectionProperties& p, const PileSection& in, const SectionWork& work) {
  p.cover = in.rebar.cover;
  p.cageOffset = in.rebar.cageOffset;
  p.numBars = in.rebar.numBars;
  p.singleBarArea = work.barArea;
  p.barSpacing = edge_to_edge_spacing(in);
}

// Casing and bars together count as steel, and concrete is what remains of the gross area.
// p.grossArea must therefore be set before this call.
void set_cased_shaft(SectionProperties& p, const PileSection& in) {
  const double d = in.diameter, t = in.casingWallThickness;
  p.casingArea = ring_area(d, t);
  p.casingInertia = inertia_of_ring(d, t);
  p.steelArea = p.casingArea + p.rebarArea;
  p.concreteArea = p.grossArea - p.steelArea;
}

void set_cased_shaft_with_core(SectionProperties& p, const PileSection& in) {
  const double d = in.diameter, t = in.casingWallThickness;
  const double dc = in.coreOutsideDiameter, tc = in.coreWallThickness;
  p.coreDiameter = dc;
  p.coreWallThickness = tc;
  p.coreFilled = is_set(in.coreConcreteFilled);
  p.casingArea = kQuarterPi * (d * d - (d - 2.0 * t) * (d - 2.0 * t));
  p.coreArea = kQuarterPi * (dc * dc - (dc - 2.0 * tc) * (dc - 2.0 * tc));
  p.casingInertia = inertia_of_ring(d, t);
  p.coreInertia = inertia_of_ring(dc, tc);
  p.steelArea = p.casingArea + p.coreArea + p.rebarArea;
  // A hollow core removes its inside void, π/4 (dc − 2tc)², from the concrete as well as the steel
  // rings. A filled core keeps that void as concrete.
  p.concreteArea =
      (p.coreFilled ? p.grossArea : p.grossArea - kQuarterPi * (dc - 2.0 * tc) * (dc - 2.0 * tc)) -
      p.steelArea;
}

// All of the pipe is steel. The stiffness and plastic moment use casingModulus and casingYield,
// which set_materials must already have filled.
void set_pipe(SectionProperties& p, const PileSection& in) {
  const double d = in.diameter, t = in.casingWallThickness, inner = d - 2.0 * t;
  p.grossArea = kQuarterPi * (d * d - inner * inner);
  p.steelArea = p.grossArea;
  p.concreteArea = 0.0;
  p.inertia = inertia_of_ring(d, t);
  p.elasticStiffness = p.casingModulus * p.inertia;
  // Plastic modulus of a thin-walled tube, Z = (d³ − inner³)/6.
  p.plasticModulus = (d * d * d - inner * inner * inner) / 6.0;
  p.plasticMoment = p.casingYield * p.plasticModulus;
}

void set_dimensions_and_areas(SectionProperties& p, const PileSection& in,
                              const SectionWork& work) {
  // Steel area builds on p.rebarArea, which section_properties copies before this call. Cased
  // types then add the casing and core rings to it.
  switch (work.sectionType) {
    case kRectangularConcrete:
      p.depth = in.depth;
      p.width = in.width;
      p.numBars = in.rebar.numBars;
      p.grossArea = in.depth * in.width;
      p.steelArea = p.rebarArea;
      break;
    case kDrilledShaft:
      set_bar_cage(p, in, work);
      p.grossArea = kQuarterPi * in.diameter * in.diameter;
      p.steelArea = p.rebarArea;
      break;
    case kDrilledShaftWithCasing:
      set_bar_cage(p, in, work);
      p.grossArea = kQuarterPi * in.diameter * in.diameter;
      set_cased_shaft(p, in);
      break;
    case kDrilledShaftWithCasingAndCore:
      set_bar_cage(p, in, work);
      p.grossArea = kQuarterPi * in.diameter * in.diameter;
      set_cased_shaft_with_core(p, in);
      break;
    case kSteelPipe:
      set_pipe(p, in);
      break;
    // Any type not named above is handled as a prestressed pile, and its strands fill the bar
    // fields.
    default:  // prestressed piles
      p.voidDiameter = in.voidDiameter;
      p.cornerChamfer = in.cornerChamfer;
      p.cover = in.strands.cover;
      p.numBars = in.strands.numStrands;
      p.singleBarArea = in.strands.strandArea;
      p.strandType = in.strands.strandType;
      p.steelArea = p.rebarArea;
      break;
  }
  // Steel ratio in percent of the gross area. For example, 10 of steel in 1000 gross gives 1.0.
  p.steelRatio = percent(p.steelArea, p.grossArea);
}

void set_materials(SectionProperties& p, const PileSection& in, const SectionWork& work) {
  const SectionMaterials& m = work.materials;
  // A pipe has no concrete, so its concrete properties are left as the record defaults them.
  if (work.slices.shape != kPipe) {
    const ConcreteModel& c = m.concrete;
    p.concreteStrength = c.fc;
    p.concreteModulus = c.Ec;
    p.ruptureModulus = c.fr;
    p.peakStrain = c.eps0;
    p.fractureStrain = c.epsT;
    p.maxAggregateSize = in.concrete.maxAggregateSize;
  }
  p.barYield = m.barYield;
  p.barModulus = m.barModulus;
  p.casingYield = m.casingYield;
  p.casingModulus = m.casingModulus;
  p.strandUltimate = m.strandUltimate;
}

// Any shape other than the three named gets the concrete-only column set.
SectionCurve::Columns columns_of(int32_t shape) {
  switch (shape) {
    case kPipe:
      return SectionCurve::Columns::kPipe;
    case kCircleWithCasing:
      return SectionCurve::Columns::kConcreteAndCasing;
    case kCircleWithCasingAndCore:
      return SectionCurve::Columns::kConcreteCasingAndCore;
    default:
      return SectionCurve::Columns::kConcrete;
  }
}

// Copies `count` values starting at index 1, so `values` must hold at least count + 1 entries.
template <typename Values>
std::vector<double> first_points(const Values& values, int count) {
  return {values.begin() + 1, values.begin() + 1 + count};
}

}  // namespace

SectionProperties section_properties(const PileSection& in, const SectionWork& work) {
  SectionProperties p;
  p.section = work.section;
  p.sectionType = work.sectionType;
  p.length = in.length;
  p.diameter = in.diameter;
  p.wallThickness = in.casingWallThickness;
  // Rebar and concrete areas from the capacities are copied first. set_dimensions_and_areas reads
  // rebarArea, and for cased shafts and pipes it overwrites concreteArea.
  p.rebarArea = work.capacities.rebarArea;
  p.concreteArea = work.capacities.concreteArea;
  // Materials come before dimensions because set_pipe uses the casing modulus and yield.
  set_materials(p, in, work);
  set_dimensions_and_areas(p, in, work);
  p.axialCapacity = work.capacities.nominalAxialCompressive;
  p.tensileCapacity = work.capacities.nominalAxialTensile;
  p.crackingLoad = work.capacities.tensileCrackingLoad;
  // Only prestressing reinforcement gets a prestress record.
  if (is_prestressing(work.materials.reinforcementType)) {
    p.prestress = prestress_record(work.prestress);
  }
  const SectionSlices& s = work.slices;
  // Bars are capped at kMaxBars and read from the 1-based slice arrays into a 0-based list.
  for (int j = 1; j <= std::min(s.numBars, kMaxBars); ++j) {
    const auto k = static_cast<size_t>(j);
    p.bars.push_back({s.barDiameter[k], s.barArea[k], s.barX[k], s.barY[k]});
  }
  return p;
}

results::SectionPrestress prestress_record(const PrestressState& p) {
  return {p.initialForce,
          p.lossFraction,
          p.effectiveForce,
          p.concreteArea,
          p.steelArea,
          p.concreteStress,
          p.steelStress,
          p.concreteStrain,
          p.steelStrain,
          p.axialCapacity,
          p.unfactoredAxialCapacity,
          p.tensileCapacity,
          p.momentCapacity};
}

SectionCurve thrust_curve_record(const SectionWork& work, int thrustNumber, double thrust) {
  SectionCurve record;
  record.section = work.section;
  record.thrustNumber = thrustNumber;
  record.thrust = thrust;
  // Columns are fixed from the slice shape here, so the thrust's table heading can be written
  // before any point exists.
  record.columns = columns_of(work.slices.shape);
  return record;
}

void record_curve_points(SectionCurve& record, const SectionWork& work,
                         const MomentCurvatureCurve& curve, CurveEnd end) {
  record.thrust = curve.thrust;
  record.nominalCapacity = curve.nominalMomentCapacity;
  // A negative point count gives empty columns, and counts above kMaxCurvaturePoints are cut to
  // it.
  const int n = std::clamp(work.numPoints, 0, kMaxCurvaturePoints);
  // The pointer-to-member picks one field of each point, and points 1..n land at 0..n−1.
  const auto column = [&](double CurvaturePoint::*member) {
    std::vector<double> values(static_cast<size_t>(n));
    for (int j = 1; j <= n; ++j) {
      values[static_cast<size_t>(j - 1)] = work.points[static_cast<size_t>(j)].*member;
    }
    return values;
  };
  record.curvature = column(&CurvaturePoint::curvature);
  record.moment = column(&CurvaturePoint::moment);
  record.stiffness = column(&CurvaturePoint::stiffness);
  record.neutralAxis = column(&CurvaturePoint::neutralAxis);
  // A pipe keeps curvature, moment, stiffness, neutral axis and casing stress. Those are the five
  // columns its table heading names.
  const bool pipe = record.columns == SectionCurve::Columns::kPipe;
  const bool casing = record.columns != SectionCurve::Columns::kConcrete;
  if (!pipe) {
    record.maxCompressiveStrain = column(&CurvaturePoint::maxCompressiveStrain);
    record.maxTensileStrain = column(&CurvaturePoint::maxTensileStrain);
    record.maxConcreteStress = column(&CurvaturePoint::maxConcreteStress);
    record.maxBarStress = column(&CurvaturePoint::maxBarStress);
  }
  if (casing) record.maxCasingStress = column(&CurvaturePoint::maxCasingStress);
  if (record.columns == SectionCurve::Columns::kConcreteCasingAndCore) {
    record.maxCoreStress = column(&CurvaturePoint::maxCoreStress);
  }
  // Each point's message is its three characters taken whole. The number of messages is the number
  // of rows write_point_rows writes.
  record.messages.reserve(static_cast<size_t>(n));
  for (int j = 1; j <= n; ++j) {
    const std::array<char, 3>& letters = work.points[static_cast<size_t>(j)].letters;
    record.messages.emplace_back(letters.data(), letters.size());
  }
  // Any end other than the point limit or a failed equilibrium is recorded as complete.
  record.end = end == CurveEnd::kPointLimit      ? SectionCurve::End::kPointLimit
               : end == CurveEnd::kNoEquilibrium ? SectionCurve::End::kNoEquilibrium
                                                 : SectionCurve::End::kComplete;
  record.unbalancedCurvature = work.unbalancedCurvature;
}

// Only moment, stiffness and curvature are filled, and no messages are added, so write_point_rows
// writes no rows for such a record.
SectionCurve curve_record(SectionCurve::Kind kind, int section, int thrust,
                          const MomentCurvatureCurve& curve) {
  SectionCurve record;
  record.kind = kind;
  record.section = section;
  record.thrustNumber = thrust;
  record.thrust = curve.thrust;
  record.nominalCapacity = curve.nominalMomentCapacity;
  const int points = std::clamp(curve.numPoints, 0, kMaxCurvaturePoints);
  record.moment = first_points(curve.moment, points);
  record.stiffness = first_points(curve.stiffness, points);
  record.curvature = first_points(curve.curvature, points);
  return record;
}

}  // namespace korva
