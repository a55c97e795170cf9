// The axial load-transfer curves of one pile from the soil layers of its model: unit shaft
// friction and end bearing by the clay alpha method or the sand beta method at the depth of each
// node, with the effective vertical stress from the layers' unit weights.
#pragma once

#include <vector>

#include "group/axial_pile.hpp"
#include "model/analysis_model.hpp"

namespace korva::group {

enum class AxialSoilKind { none, clay, sand };

// One soil layer as the axial curves see it, in the units of the lateral runs (in, psi, pci or
// m, kPa, kN/m3).
struct AxialLayer {
  AxialSoilKind kind = AxialSoilKind::none;
  double top = 0.0, bottom = 0.0;
  double unitWeightTop = 0.0, unitWeightBottom = 0.0;
  double strengthTop = 0.0, strengthBottom = 0.0;  // undrained shear strength (clays)
  double frictionTop = 0.0, frictionBottom = 0.0;  // friction angle, degrees (sands)
};

struct AxialSoil {
  std::vector<AxialLayer> layers;  // from the top down
  double kpaToStress = 1.0;        // 1 kPa in the stress units
  double sandPeakDisplacement = 0.1;
};

// The layers of a model read from a document (US customary or SI).
AxialSoil axial_soil_of(const AnalysisModel& model);

// Effective vertical stress at depth z below the pile head.
double effective_vertical_stress(const AxialSoil& soil, double z);

struct AxialCurveOptions {
  bool plugged = false;
  double residualRatio = 0.9;
};

// The axial pile of the given length, axial stiffness and width (perimeter pi D, tip area
// pi D^2 / 4) with a batter (its nodes at depth s cos(batter) for a distance s along the pile).
AxialPile axial_pile_of(const AxialSoil& soil, double length, double axialStiffness, double width,
                        double batter, const AxialCurveOptions& options);

}  // namespace korva::group
