// Integer codes of the analysis model and the names the report prints for them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korva {

enum UnitSystem : int32_t { kUsCustomary = 1, kSi = 2, kGeneralUnits = 3 };

enum AnalysisKind : int32_t {
  kLateralWithGivenStiffness = 1,
  kBendingStiffnessOnly = 2,
  kBendingStiffnessThenLateral = 3,
};

// Layout of the input data file a run read: the keyword format, the previous list-directed
// format (header "KORVAP5") or the oldest list-directed format without a header.
enum InputFormat : int32_t { kKeywordFormat = 0, kPreviousFormat = 1, kHeaderlessFormat = 2 };

enum InteractionCode : int32_t { kAashto = 1, kAci318 = 2, kEurocode2 = 3 };

enum SectionType : int32_t {
  kRectangularConcrete = 0,
  kDrilledShaft = 1,
  kDrilledShaftWithCasing = 2,
  kDrilledShaftWithCasingAndCore = 3,
  kSteelPipe = 4,
  kCircularSolidPrestressed = 5,
  kCircularHollowPrestressed = 6,
  kSquareSolidPrestressed = 7,
  kSquareHollowPrestressed = 8,
  kOctagonalSolidPrestressed = 9,
  kOctagonalHollowPrestressed = 10,
  kElasticPile = 11,
  kElasticPlasticPile = 12,
  kUserNonlinearEi = 13,
  kMicropile = 14,
};

enum ElasticShape : int32_t {
  kShapeRectangular = 1,
  kShapeCircular = 2,
  kShapeCircularPipe = 3,
  kShapeStrongHPile = 4,
  kShapeWeakHPile = 5,
  kShapeEmbeddedPole = 6,
};

enum StrandType : int32_t {
  kPci250 = 0,
  kPci270 = 1,
  kPci300 = 2,
  kSmooth145 = 3,
  kSmooth160 = 4,
  kDeformedBars = 5,
};

// Soil type index as given in the input file; it selects the p-y criterion.
enum SoilTypeIndex : int32_t {
  kSoftClay = 1,
  kStiffClayWithWater = 2,
  kStiffClayWithoutWater = 3,
  kStiffClayWithoutWaterK = 4,
  kSandReese = 5,
  kApiSand = 6,
  kLiquefiedSand = 7,
  kWeakRock = 8,
  kVuggyLimestone = 9,
  kPiedmont = 10,
  kCementedSilt = 11,
  kLoess = 12,
  kElasticSubgrade = 13,
  kUserPy = 14,
  kSoftClayJ = 15,
  kMassiveRock = 16,
  kFrozenSoil = 17,
};
inline constexpr int kSoilTypeCount = 20;
inline constexpr int kValidSoilTypeCount = 17;

enum FieldTestType : int32_t { kSpt = 1, kCpt = 2, kDmt = 3, kPmt = 4 };

enum PileHeadLoadType : int32_t {
  kShearAndMoment = 1,
  kShearAndSlope = 2,
  kShearAndRotationalStiffness = 3,
  kDeflectionAndMoment = 4,
  kDeflectionAndSlope = 5,
};

enum LrfdLoadType : int32_t {
  kDl = 1,
  kLl,
  kEq,
  kIm,
  kW,
  kHw,
  kIce,
  kHs,
  kLr,
  kRn,
  kSn,
  kTm,
  kSp,
};

// Eight-character criterion codes of the input file, indexed by soil type (1..20).
std::string_view soil_type_code(int index);

// The 20 ten-character names (code padded with blanks), indexed 1..20; entry 0 is empty.
using SoilTypeNameTable = std::array<std::array<char, 10>, kSoilTypeCount + 1>;
SoilTypeNameTable build_soil_type_name_table();

}  // namespace korva
