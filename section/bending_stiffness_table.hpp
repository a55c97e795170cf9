// Moment-curvature tables of the pile sections, one per section and axial thrust, read by the
// lateral analysis to update the bending stiffness of every node from its curvature.
// Moments are in kip-in and stiffnesses in kip-in2 in US customary runs (kN-m, kN-m2 in SI).
#pragma once

#include <array>
#include <cstdint>

#include "model/analysis_model.hpp"

namespace korva {

inline constexpr int kMaxCurvaturePoints = 150;

struct MomentCurvatureCurve {
  double thrust = 0.0;  // kips (US customary) or kN
  int32_t numPoints = 0;
  double nominalMomentCapacity = 0.0;  // table units
  double capacityForLateral = 0.0;     // in-lb (US customary) or kN-m
  Indexed<double, kMaxCurvaturePoints> moment{};
  Indexed<double, kMaxCurvaturePoints> stiffness{};
  Indexed<double, kMaxCurvaturePoints> curvature{};
};

struct BendingStiffnessTable {
  int32_t numThrusts = 0;
  // [section][thrust], both 1-based.
  Indexed<Indexed<MomentCurvatureCurve, kMaxEiThrusts>, kMaxSections> curves{};

  MomentCurvatureCurve& curve(int section, int thrust) {
    return curves[static_cast<size_t>(section)][static_cast<size_t>(thrust)];
  }
  const MomentCurvatureCurve& curve(int section, int thrust) const {
    return curves[static_cast<size_t>(section)][static_cast<size_t>(thrust)];
  }
};

// Secant stiffness of a curve at a curvature (table units): the initial stiffness up to the first
// point, the moment interpolated in curvature between points, and beyond the last point the last
// moment over the curvature. `beyondTable` tells whether the curvature passed the last point.
double secant_stiffness(const MomentCurvatureCurve& curve, double moment, double curvature,
                        bool& beyondTable);

// Index i of the thrust list with T(i) <= q < T(i + 1); the last index when q is at or above the
// last value, 1 when it is below the first.
int locate_thrust(const EiThrustList& thrusts, double q);

}  // namespace korva
