// The analysis model: everything one input file describes, in fixed-capacity storage.
// Indices follow the input file and are 1-based: entry 0 of every array is unused.
// Logical options are integers, true = -1 and false = 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/codes.hpp"
#include "model/fixed_text.hpp"

namespace korva {

// Fixed capacities of the model. Input beyond any of them is an input error.
inline constexpr int kMaxSections = 20;
inline constexpr int kMaxLayers = 40;
inline constexpr int kMaxProfilePoints = 80;
// Each section contributes a top point and a bottom point to the pile profile, so 20 sections need
// 40 profile points.
inline constexpr int kMaxPileProfilePoints = 2 * kMaxSections;
inline constexpr int kMaxIncrements = 500;
// A grid of N increments has N + 1 node positions, so 500 increments give 501 nodes.
inline constexpr int kMaxNodes = kMaxIncrements + 1;  // real nodes of the finite-difference grid
inline constexpr int kMaxLoads = 100;
inline constexpr int kMaxLrfdLoads = 100;
inline constexpr int kMaxLrfdCombinations = 100;
inline constexpr int kMaxBars = 300;
inline constexpr int kMaxConcreteCurvePoints = 100;
inline constexpr int kMaxUserEiThrusts = 100;
inline constexpr int kMaxUserEiPoints = 150;
inline constexpr int kMaxUserPyPoints = 30;
inline constexpr int kMaxDistributedPoints = 50;
inline constexpr int kMaxGroupRows = 80;
inline constexpr int kMaxSoilMovementPoints = 100;
inline constexpr int kMaxTipShearPoints = 50;
inline constexpr int kMaxPyOutputDepths = 100;
inline constexpr int kMaxEiThrusts = 100;
// Matches the thirteen LrfdLoadType values kDl = 1 through kSp = 13. LrfdCombination::loadFactor
// has one slot for each of them.
inline constexpr int kLrfdLoadTypeCount = 13;
// Capacity of each title line and combination name. FixedText's assignment keeps only the first
// 256 characters of a longer text.
inline constexpr int kTextLength = 256;

// True has every bit set, so logical options read from the input keep their integer form.
inline constexpr int32_t kTrue = -1;
inline constexpr int32_t kFalse = 0;
inline constexpr int32_t as_flag(bool b) {
  return b ? kTrue : kFalse;
}
// Tests only the lowest bit. So -1 and any odd value count as set, while 0 and any even value do
// not; for example, is_set(-1) is true and is_set(2) is false.
inline constexpr bool is_set(int32_t flag) {
  return (flag & 1) != 0;
}

// Array indexed 1..N (slot 0 unused), so that code can use the input file's numbering.
template <typename T, int N>
using Indexed = std::array<T, N + 1>;

// Run-wide switches read from the input. Fields initialised to kFalse follow the -1/0 flag
// convention and are read through is_set.
struct AnalysisOptions {
  int32_t unitSystem = 0;
  int32_t useLrfd = kFalse;
  int32_t computeStiffnessMatrix = kFalse;
  int32_t useTipShear = kFalse;
  int32_t useSoilMovement = kFalse;
  int32_t usePyModifiers = kFalse;
  int32_t analysisKind = 0;
  int32_t cyclicLoading = kFalse;
  double numCycles = 0.0;
  int32_t maxIterations = 0;
  double maxAllowableDeflection = 0.0;
  double convergenceTolerance = 0.0;
  int32_t numPileIncrements = 0;
  int32_t printSummaryOnly = kFalse;
  int32_t printingIncrement = 0;
  int32_t printPyCurves = kFalse;
  int32_t printPyCurvesCount = 0;  // integer copy: 1 when YES, 0 when NO
  int32_t computeInteraction = kFalse;
  int32_t interactionCode = 0;
  int32_t computeDeflectionVsLength = kFalse;
};

struct ConcreteProperties {
  double compressiveStrength = 0.0;
  double tensileStrength = 0.0;
  int32_t useDefaultTensileStrength = kFalse;
  double maxAggregateSize = 0.0;
  int32_t userStressStrain = kFalse;
  int32_t numCurvePoints = 0;
  // The two arrays are paired by index. User curve point i is (curveStrain[i], curveStress[i]) for
  // i from 1 to numCurvePoints, and the slots above that are left at zero.
  Indexed<double, kMaxConcreteCurvePoints> curveStrain{};
  Indexed<double, kMaxConcreteCurvePoints> curveStress{};
};

// Bars of a reinforced section, or strands of a prestressed one (they share the per-bar arrays).
struct RebarLayout {
  int32_t sameAsSectionAbove = kFalse;
  int32_t circular = kFalse;
  double yieldStress = 0.0;
  double steelModulus = 0.0;
  int32_t numBars = 0;
  int32_t numPositions = 0;
  int32_t barsPerBundle = 0;
  double barDiameter = 0.0;
  double barArea = 0.0;
  double cover = 0.0;
  double cageOffset = 0.0;
  // The five per-bar arrays are parallel: bar j has its size code, diameter, area and x, y
  // position at index j, for j from 1 to numBars, which is at most 300.
  Indexed<int32_t, kMaxBars> barSizeCode{};
  Indexed<double, kMaxBars> barDiam{};
  Indexed<double, kMaxBars> barAreaJ{};
  Indexed<double, kMaxBars> barX{};
  Indexed<double, kMaxBars> barY{};
};

struct StrandLayout {
  int32_t autoPositioned = kFalse;
  int32_t strandType = 0;
  int32_t sizeCode = 0;
  int32_t numStrands = 0;
  double initialPrestressForce = 0.0;
  double prestressLossFraction = 0.0;
  double cover = 0.0;
  int32_t pattern = 0;
  double ultimateStrength = 0.0;
  double steelModulus = 0.0;
  double strandDiameter = 0.0;
  double strandArea = 0.0;
};

struct ElasticSectionProperties {
  int32_t shape = 0;
  double elasticModulus = 0.0;
  double topWidth = 0.0, bottomWidth = 0.0;
  double topDimension = 0.0, bottomDimension = 0.0;
  double flangeThickness = 0.0, webThickness = 0.0;
  double topArea = 0.0, bottomArea = 0.0;
  double topInertia = 0.0, bottomInertia = 0.0;
  double topPlasticMoment = 0.0, bottomPlasticMoment = 0.0;
};

// For each thrust t from 1 to numThrusts, numPoints[t] pairs of moment and bending stiffness are
// stored in row t of the two tables below.
struct UserEiTable {
  int32_t numThrusts = 0;
  Indexed<double, kMaxUserEiThrusts> thrust{};
  Indexed<int32_t, kMaxUserEiThrusts> numPoints{};
  // [thrust][point], both 1-based.
  Indexed<Indexed<double, kMaxUserEiPoints>, kMaxUserEiThrusts> moment{};
  // Each of the two tables holds 101 × 151 doubles, about 122 KB. Every PileSection carries one
  // UserEiTable, so the model's 21 section slots take about 5 MB for these tables alone, which
  // makes AnalysisModel large to copy or to place on a stack.
  Indexed<Indexed<double, kMaxUserEiPoints>, kMaxUserEiThrusts> bendingStiffness{};
};

// Holds the fields of every section kind side by side in one record, together with its concrete,
// bar, strand, elastic and user EI groups, so every section slot has the same size whatever its
// sectionType.
struct PileSection {
  int32_t sectionType = 0;
  double length = 0.0;
  double width = 0.0;
  double depth = 0.0;
  double diameter = 0.0;
  double cornerChamfer = 0.0;
  double topDepth = 0.0, bottomDepth = 0.0;
  double voidDiameter = 0.0;
  double casingWallThickness = 0.0;
  double casingYieldStress = 0.0;
  double casingModulus = 0.0;
  double coreOutsideDiameter = 0.0;
  double coreWallThickness = 0.0;
  double coreYieldStress = 0.0, coreModulus = 0.0;
  int32_t coreConcreteFilled = kFalse;
  ConcreteProperties concrete;
  RebarLayout rebar;
  StrandLayout strands;
  ElasticSectionProperties elastic;
  UserEiTable userEi;
};

// Two points per section: point 2k-1 is the top of section k, point 2k its bottom.
struct PileProfile {
  // Twice numSections when filled as the layout comment above describes; depth and the four
  // property arrays share this index.
  int32_t numPoints = 0;
  Indexed<double, kMaxPileProfilePoints> depth{};
  Indexed<double, kMaxPileProfilePoints> width{};
  Indexed<double, kMaxPileProfilePoints> structuralWidth{};
  Indexed<double, kMaxPileProfilePoints> inertia{};
  Indexed<double, kMaxPileProfilePoints> modulus{};
  Indexed<double, kMaxPileProfilePoints> area{};
};

// typeIndex is looked up through soil_type_code, which gives "Undefined" for values outside 1..20.
struct SoilLayer {
  int32_t typeIndex = 0;
  double topDepth = 0.0, bottomDepth = 0.0;
  double kTop = 0.0, kBottom = 0.0;
};

struct UserPyCurve {
  double depth = 0.0;
  int32_t numPoints = 0;
  Indexed<double, kMaxUserPyPoints> y{};
  Indexed<double, kMaxUserPyPoints> p{};
};

// Holds two independent depth tables. The first gives unit weight against uwDepth and has its own
// count. The second is indexed by depth, and every property array after it uses the same index, up
// to numPropertyPoints.
struct SoilProfile {
  int32_t numUnitWeightPoints = 0;
  Indexed<double, kMaxProfilePoints> uwDepth{};
  Indexed<double, kMaxProfilePoints> unitWeight{};
  int32_t numPropertyPoints = 0;
  Indexed<double, kMaxProfilePoints> depth{};
  Indexed<double, kMaxProfilePoints> strength{};
  Indexed<double, kMaxProfilePoints> strainFactor{};
  Indexed<double, kMaxProfilePoints> jFactor{};
  Indexed<double, kMaxProfilePoints> frictionAngle{};
  Indexed<double, kMaxProfilePoints> rqd{};
  Indexed<double, kMaxProfilePoints> sptBlowCount{};
  Indexed<double, kMaxProfilePoints> qc{};
  Indexed<double, kMaxProfilePoints> dilatometerModulus{};
  Indexed<double, kMaxProfilePoints> pressuremeterModulus{};
  Indexed<double, kMaxProfilePoints> subgradeModulus{};
  Indexed<int32_t, kMaxProfilePoints> fieldTest{};
  // One p-y curve slot for each property point, each with room for 30 (y, p) pairs.
  Indexed<UserPyCurve, kMaxProfilePoints> userPyCurve{};
};

struct PileHeadLoad {
  int32_t loadType = 0;
  double condition1 = 0.0;
  double condition2 = 0.0;
  double axialThrust = 0.0;
  int32_t computeDeflectionVsLength = kFalse;
};

struct DistributedLoad {
  int32_t numPoints = 0;
  Indexed<double, kMaxDistributedPoints> depth{};
  Indexed<double, kMaxDistributedPoints> intensity{};
};

// Each factored load carries its own distributed-load table, indexed 1..numDistributedPoints,
// independent of the model's distributedLoad.
struct LrfdLoad {
  int32_t loadType = 0;
  double horizontalForce = 0.0;
  double moment = 0.0;
  double axialForce = 0.0;
  int32_t numDistributedPoints = 0;
  Indexed<double, kMaxDistributedPoints> distDepth{};
  Indexed<double, kMaxDistributedPoints> distLoad{};
};

struct LrfdCombination {
  // One factor for each LrfdLoadType, indexed 1..13 by that type's value.
  Indexed<double, kLrfdLoadTypeCount> loadFactor{};
  double resistanceFactorFlexure = 0.0;
  double resistanceFactorShear = 0.0;
  FixedText<kTextLength> name;
};

// depth, pMultiplier and yMultiplier are parallel, indexed 1..count.
struct GroupActionFactors {
  int32_t count = 0;
  Indexed<double, kMaxGroupRows> depth{};
  Indexed<double, kMaxGroupRows> pMultiplier{};
  Indexed<double, kMaxGroupRows> yMultiplier{};
};

struct SoilMovementProfile {
  int32_t count = 0;
  Indexed<double, kMaxSoilMovementPoints> depth{};
  Indexed<double, kMaxSoilMovementPoints> movement{};
};

struct TipShearCurve {
  int32_t count = 0;
  Indexed<double, kMaxTipShearPoints> displacement{};
  Indexed<double, kMaxTipShearPoints> shearForce{};
};

struct PyOutputDepths {
  int32_t count = 0;
  Indexed<double, kMaxPyOutputDepths> depth{};
};

struct EiThrustList {
  int32_t count = 0;
  Indexed<double, kMaxEiThrusts> thrust{};
};

// The whole model is plain data with fixed-size arrays. Each num… or count field tells how many
// leading 1-based slots are in use, so a default-constructed model is empty and can be copied
// member by member.
struct AnalysisModel {
  std::array<FixedText<kTextLength>, 6> titleLines{};  // 1..5
  AnalysisOptions options;
  // Counts the sections in use, sections[1] through sections[numSections], and is bounded by
  // kMaxSections.
  int32_t numSections = 0;
  Indexed<PileSection, kMaxSections> sections{};
  double pileLength = 0.0;
  PileProfile pileProfile;
  double groundSurfaceDepth = 0.0;
  double groundSlopeAngle = 0.0;
  double pileBatterAngle = 0.0;
  // A derived value in radians that set_slope_and_batter sets together with the two angles above.
  // If either angle is assigned directly, this field no longer matches them.
  double slopeMinusBatter = 0.0;
  int32_t numLayers = 0;
  Indexed<SoilLayer, kMaxLayers> layers{};
  SoilProfile soilProfile;
  int32_t numLoads = 0;
  Indexed<PileHeadLoad, kMaxLoads> loads{};
  DistributedLoad distributedLoad;
  int32_t numLrfdLoads = 0;
  Indexed<LrfdLoad, kMaxLrfdLoads> lrfdLoads{};
  int32_t numLrfdCombinations = 0;
  Indexed<LrfdCombination, kMaxLrfdCombinations> lrfdCombinations{};
  GroupActionFactors groupActionFactors;
  SoilMovementProfile soilMovement;
  TipShearCurve tipShear;
  PyOutputDepths pyOutputDepths;
  EiThrustList eiThrusts;
  int32_t numUserPyCurves = 0;
};

}  // namespace korva
