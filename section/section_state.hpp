// Working state of the structural section being analysed: its slices, material constants,
// capacities and the detail of the curvature points of the current thrust. One instance is
// rebuilt for every section (and pile station and loading angle); all of it is plain data whose
// all-zero value is the state before any section was analysed.
#pragma once

#include <array>
#include <cstdint>

#include "model/analysis_model.hpp"
#include "section/bending_stiffness_table.hpp"
#include "section/section_units.hpp"

namespace korva {

inline constexpr int kNumSlices = 100;
inline constexpr int kMaxPolygonVertices = 300;
inline constexpr int kMaxCores = 4;

// How the cross-section is cut into slices (codes 4 and 8 are not used).
enum SliceShape : int32_t {
  kRectangle = 1,
  kRectangleWithCore = 2,
  kCircle = 3,
  kCircleWithCore = 5,
  kCircleWithCasing = 6,
  kCircleWithCasingAndCore = 7,
  kPipe = 9,
  kPolygon = 10,
  kPolygonWithCore = 11,
};

// Bars or strands of the section.
enum ReinforcementType : int32_t {
  kReinforcingBars = 2,
  kStrandPci250 = 4,
  kStrandPci270 = 5,
  kStrandGrade300 = 6,
  kSmoothBars145 = 7,
  kSmoothBars160 = 8,
  kDeformedHighStrengthBars = 9,
};

inline constexpr bool is_prestressing(int32_t reinforcementType) {
  return reinforcementType >= kStrandPci250;
}

using SliceValues = std::array<double, kNumSlices + 1>;  // slices 1..100
using SliceEdges = std::array<double, kNumSlices + 2>;   // edges 1..101

// A circular void or steel tube inside the section; a void has wall thickness 0.
struct SectionCore {
  double diameter;
  double centreY;
  double wallThickness;
  bool filledWithConcrete;
};

// Dimension points of a tapered section: depth below the top of the section, first and second
// dimension at each (at most 10).
inline constexpr int kMaxDimensionPoints = 10;
struct DimensionPoints {
  int32_t count;
  Indexed<double, kMaxDimensionPoints> depth, first, second;
};

struct SectionSlices {
  int32_t shape;
  double nominalDepth, nominalWidth;  // dimensions at the top of the section, before rotation
  double depth;                       // extent D in the bending direction
  double width;                       // W of rectangles, D otherwise
  double topLevel, bottomLevel;
  double thickness;  // |D| / 100
  SliceEdges level;  // slice k lies between level[k] and level[k + 1]
  SliceValues midDepth;
  SliceValues concreteArea, rebarArea, casingArea, coreSteelArea, coreConcreteArea;
  double totalConcreteArea, totalRebarArea, totalCoreConcreteArea;
  double cosAngle, sinAngle;
  int32_t numVertices;  // polygon, counterclockwise (0-based)
  std::array<double, kMaxPolygonVertices> vertexX, vertexY;
  std::array<double, kMaxPolygonVertices> rotatedX, rotatedY;
  int32_t numBars;  // bars or strands, 1-based
  Indexed<double, kMaxBars> barX, barY, rotatedBarX, rotatedBarY, barDiameter, barArea;
  int32_t numCores;
  std::array<SectionCore, kMaxCores> cores;
  double casingWallThickness;  // the casing's outside diameter is D
};

// Concrete constants of the section, in the section's stress unit (ksi or kPa).
struct ConcreteModel {
  double fc;
  double Ec;
  double fr;    // modulus of rupture, negative
  double eps0;  // strain at peak stress
  double epsT;  // tensile strain at fracture, negative
  double dropStress;
  double descendingSpan;
  double steelServiceLimit;
  double prestressConcreteStrain;  // uniform compression from prestress (0 without it)
};

// Materials of the section in its working units and the condition flags of one curvature point.
struct SectionMaterials {
  ConcreteModel concrete;
  int32_t reinforcementType;
  double barYield, barModulus;
  int32_t barGradeCode;  // size code of deformed high-strength bars (selects fy)
  double casingYield, casingModulus;
  double coreYield, coreModulus;
  double strandUltimate;      // fpu of prestressing reinforcement
  double initialSteelStrain;  // strand prestrain, negative (0 without prestress)
  double ksiToStress;         // 1 for kips-and-inches runs, 6894.757 kPa per ksi in SI runs
  bool concreteCracked, steelYielded, steelAboveServiceLimit;
  bool crackedByAxialTension;
};

struct SectionCapacities {
  double nominalAxialCompressive;  // Pn
  double nominalAxialTensile;      // Pt, negative
  double tensileCrackingLoad;      // Pcr, negative
  double rebarArea;                // As
  double concreteArea;             // Ac
};

// Prestress of the section after losses and the capacity estimates drawn from it, in the
// section's working units (forces in kips or kN, stresses in ksi or kPa).
struct PrestressState {
  double initialForce, lossFraction;  // from the section's input (set up with the section)
  double effectiveForce;
  double concreteArea, steelArea;      // Ac (strands removed) and As
  double concreteStress, steelStress;  // f_pc and the strand stress after losses
  double concreteStrain, steelStrain;  // positive compression, negative tension
  double axialCapacity;                // Pn = (0.85 f'c - 0.60 f_pc) Ag
  double unfactoredAxialCapacity;      // N = (0.33 f'c - 0.27 f_pc) Ag
  double tensileCapacity;              // Nt = As fpu
  double momentCapacity;               // Mn = k D As fpu
  bool computed;
};

// Report detail of one curvature point.
struct CurvaturePoint {
  double curvature, moment, stiffness;
  double neutralAxis;
  double maxCompressiveStrain, maxTensileStrain;
  double maxConcreteStress, maxBarStress, maxCasingStress, maxCoreStress;
  std::array<char, 3> letters;
};

struct SectionWork {
  int32_t section;      // 1-based index of the section analysed
  int32_t sectionType;  // input section type
  SectionUnits units;   // unit system of the model (selects the working units)
  DimensionPoints taper;
  SectionSlices slices;
  SectionMaterials materials;
  SectionCapacities capacities;
  PrestressState prestress;
  double barArea;     // area of one bar of circular layouts (report)
  int32_t numPoints;  // points of the current thrust
  // First curvature at which no neutral axis balances the current thrust (0 when there is none).
  double unbalancedCurvature;
  Indexed<CurvaturePoint, kMaxCurvaturePoints> points;
  int32_t numThrustsUsed;  // thrust values analysed for this section
  Indexed<double, kMaxEiThrusts> thrustsUsed;
};

}  // namespace korva
