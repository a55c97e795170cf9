// The codes of the analysis model as the model document names them. A document may give a code
// as its number or as its name; documents are written with the name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/codes.hpp"

namespace korva::jsonmodel {

// Pairs a code number with the name a document uses for it; the lists are searched from the front,
// and the first match is returned.
struct CodeName {
  int32_t code;
  std::string_view name;
};

using CodeList = std::span<const CodeName>;

// The keyword writer turns a unit code back into its name, so code 2 gives the line "Units SI".
inline constexpr std::array<CodeName, 3> kUnitSystems = {{{1, "USCS"}, {2, "SI"}, {3, "GENERAL"}}};

// Written by name after "Code ", and only when interaction is computed.
inline constexpr std::array<CodeName, 3> kInteractionCodes = {
    {{1, "AASHTO"}, {2, "ACI318"}, {3, "Eurocode2"}}};

// Section types; -3 is the cased shaft whose core is void (stored as type 3).
inline constexpr std::array<CodeName, 16> kSectionTypes = {{
    {0, "rectangularConcrete"},
    {1, "drilledShaft"},
    {2, "drilledShaftWithCasing"},
    {3, "drilledShaftWithCasingAndCore"},
    {-3, "drilledShaftWithCasingAndVoidCore"},
    {4, "steelPipe"},
    {5, "circularSolidPrestressed"},
    {6, "circularHollowPrestressed"},
    {7, "squareSolidPrestressed"},
    {8, "squareHollowPrestressed"},
    {9, "octagonalSolidPrestressed"},
    {10, "octagonalHollowPrestressed"},
    {11, "elastic"},
    {12, "elasticPlastic"},
    {13, "userNonlinearEi"},
    {14, "micropile"},
}};

// The writer puts the shape's number on its own line and compares it with the shape constants to
// choose the property lines.
inline constexpr std::array<CodeName, 6> kElasticShapes = {{{1, "rectangular"},
                                                            {2, "circular"},
                                                            {3, "pipe"},
                                                            {4, "strongHPile"},
                                                            {5, "weakHPile"},
                                                            {6, "embeddedPole"}}};

// The names hold spaces and must match exactly; the writer always writes the strand type's number.
inline constexpr std::array<CodeName, 6> kStrandTypes = {{{0, "PCI 250"},
                                                          {1, "PCI 270"},
                                                          {2, "PCI 300"},
                                                          {3, "Smooth 145 ksi bars"},
                                                          {4, "Smooth 160 ksi bars"},
                                                          {5, "Deformed bars (150-160 ksi)"}}};

// The criterion codes of the keyword format's SOIL LAYERS rows.
inline constexpr std::array<CodeName, 17> kSoilTypes = {{
    {1, "SoftClay"},
    {2, "StfClyBW"},
    {3, "StfClyAW"},
    {4, "StfClyAK"},
    {5, "Sand"},
    {6, "API Sand"},
    {7, "Liq Sand"},
    {8, "WeakRock"},
    {9, "Vuggy LS"},
    {10, "Piedmont"},
    {11, "Cem Silt"},
    {12, "KS Loess"},
    {13, "Elast SG"},
    {14, "User p-y"},
    {15, "SoftClyJ"},
    {16, "MassRock"},
    {17, "Frz Soil"},
}};

// Piedmont layer ends give their field test by name or by number; the writer always writes the
// number.
inline constexpr std::array<CodeName, 4> kFieldTests = {
    {{1, "SPT"}, {2, "CPT"}, {3, "DMT"}, {4, "PMT"}}};

// Written as a number in the second field of each load case row.
inline constexpr std::array<CodeName, 5> kPileHeadLoadTypes = {{{1, "shearAndMoment"},
                                                                {2, "shearAndSlope"},
                                                                {3, "shearAndRotationalStiffness"},
                                                                {4, "deflectionAndMoment"},
                                                                {5, "deflectionAndSlope"}}};

// This order is the order of the factor columns in every LRFD combination row, and each name is
// also the key of its factor in loadFactors. Reordering or renaming entries therefore changes the
// keyword text.
inline constexpr std::array<CodeName, 13> kLrfdLoadTypes = {{{1, "DL"},
                                                             {2, "LL"},
                                                             {3, "EQ"},
                                                             {4, "IM"},
                                                             {5, "W"},
                                                             {6, "HW"},
                                                             {7, "Ice"},
                                                             {8, "Hs"},
                                                             {9, "Lr"},
                                                             {10, "Rn"},
                                                             {11, "Sn"},
                                                             {12, "Tm"},
                                                             {13, "Sp"}}};

// A linear search that returns nullopt for a code not in the list, such as code 4 in kUnitSystems.
inline std::optional<std::string_view> name_of_code(CodeList codes, int32_t code) {
  for (const CodeName& c : codes) {
    if (c.code == code) return c.name;
  }
  return std::nullopt;
}

// The match is exact and case-sensitive: "sand" finds nothing in kSoilTypes, "Sand" finds 5, and
// "API Sand" needs its space.
inline std::optional<int32_t> code_of_name(CodeList codes, std::string_view name) {
  for (const CodeName& c : codes) {
    if (c.name == name) return c.code;
  }
  return std::nullopt;
}

// The property members of a layer end by soil type, in the order of the keyword row.
inline std::vector<std::string_view> layer_end_members(int32_t type) {
  // Every list starts with "depth", which the writer skips because the layer row gives it. The
  // rest keep the keyword row's order, which is why cemented silt puts epsilon50 last.
  switch (type) {
    case kSoftClay:
    case kStiffClayWithoutWater:
      return {"depth", "unitWeight", "undrainedShear", "epsilon50"};
    case kSoftClayJ:
      return {"depth", "unitWeight", "undrainedShear", "epsilon50", "jFactor"};
    case kStiffClayWithWater:
    case kStiffClayWithoutWaterK:
      return {"depth", "unitWeight", "undrainedShear", "epsilon50", "pyModulus"};
    case kSandReese:
    case kApiSand:
      return {"depth", "unitWeight", "frictionAngle", "pyModulus"};
    case kLiquefiedSand:
      return {"depth", "unitWeight"};
    case kWeakRock:
      return {"depth", "unitWeight", "compressiveStrength", "rockMassModulus", "rqd", "krm"};
    case kVuggyLimestone:
      return {"depth", "unitWeight", "compressiveStrength"};
    case kMassiveRock:
      return {"depth", "unitWeight", "compressiveStrength", "intactRockModulus"};
    // Piedmont ends carry a field test code followed by all four test values.
    case kPiedmont:
      return {"depth",
              "unitWeight",
              "fieldTest",
              "sptBlowCount",
              "coneTipResistance",
              "dilatometerModulus",
              "pressuremeterModulus"};
    case kCementedSilt:
      return {"depth", "unitWeight", "cohesion", "frictionAngle", "pyModulus", "epsilon50"};
    case kLoess:
      return {"depth", "unitWeight", "coneTipResistance"};
    case kElasticSubgrade:
      return {"depth", "unitWeight", "subgradeModulus"};
    case kUserPy:
      return {"depth", "unitWeight", "pyCurve"};
    // Any type not listed above also gets this list, not only frozen soil.
    default:  // frozen soil: no properties
      return {"depth"};
  }
}

}  // namespace korva::jsonmodel
