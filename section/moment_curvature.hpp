// Moment-curvature analysis of a sliced section: for a given axial thrust the curvature is
// raised step by step, the neutral axis depth that balances the thrust is found for each
// curvature, and the slice stresses are integrated into the bending moment. The curve, with the
// nominal moment capacity at a compressive strain of 0.003, fills the section's bending
// stiffness table.
#pragma once

#include "run/section_state.hpp"

namespace korva {

struct Run;

inline constexpr double kNominalCapacityStrain = 0.003;

// Internal axial force of the section at curvature phi and neutral axis depth c (measured from
// the compression edge); raises the material condition flags.
double section_axial_force(SectionWork& work, double phi, double c);

// Moment (about the middle of the section's extent), extreme strains, the largest stresses and
// the run-message letters of the point at curvature phi and neutral axis depth c. The moment is
// the computed one; keeping the curve from decreasing is the caller's.
CurvaturePoint evaluate_point(SectionWork& work, double phi, double c);

// Neutral axis depth at which the internal force equals `thrust`, by Newton iteration with a
// central-difference slope, starting from `start`. Runtime error 16 after 1,000 iterations.
// `forceEvaluations` (may be null) counts the section force evaluations.
double find_neutral_axis(Run& run, SectionWork& work, double phi, double thrust, double start,
                         long* forceEvaluations = nullptr);

// First curvature increment of the section at a thrust, and the curvature of point j
// (1-based) when the first increment is h.
double initial_curvature_increment(const Run& run, const SectionWork& work, double thrust);
// (h for points 2 to 39, then 2h, 8h and 48h from points 40, 80 and 120).
double curvature_increment(double h, int j);
double curvature_of_point(double h, int j);

// Pipe strain limit 1.7 Fy / E - P / (A E).
double pipe_strain_limit(const SectionWork& work, double thrust);

// The moment at a compressive strain of 0.003 interpolated on the points of work.points
// (0 when the curve stops short of it); the last moment for pipes.
double nominal_moment_capacity(const SectionWork& work);

// Why a curve stopped.
enum class CurveEnd { kNonPositiveMoment, kStrainLimit, kTensionZone, kPointLimit };

// Computes the points of one thrust into work.points / work.numPoints; returns why it stopped.
CurveEnd compute_thrust_curve(Run& run, SectionWork& work, double thrust);

// The whole moment-curvature computation of the section: thrust values, curves, report tables,
// plot records and the capacity summary.
void compute_moment_curvature(Run& run, SectionWork& work);

}  // namespace korva
