// Moment-curvature analysis of a sliced section: for a given axial thrust the curvature is
// raised step by step, the neutral axis depth that balances the thrust is found for each
// curvature, and the slice stresses are integrated into the bending moment. The curve, with the
// nominal moment capacity at a compressive strain of 0.003, is what the section's bending
// stiffness table keeps; the section report writes it afterwards (section/section_report.hpp).
#pragma once

#include <optional>

#include "section/section_state.hpp"

namespace korva {

class Diagnostics;

inline constexpr double kNominalCapacityStrain = 0.003;

// Internal axial force of the section at curvature phi and neutral axis depth c (measured from
// the compression edge); raises the material condition flags.
double section_axial_force(SectionWork& work, double phi, double c);

// Moment (about the middle of the section's extent), extreme strains, the largest stresses and
// the run-message letters of the point at curvature phi and neutral axis depth c. The moment is
// the computed one; keeping the curve from decreasing is the caller's.
CurvaturePoint evaluate_point(SectionWork& work, double phi, double c);

// Neutral axis depth at which the internal force equals `thrust` at curvature phi, by the Newton
// iteration with a central-difference slope from `start`; when that fails, by the bracketed
// search below. No value when no depth balances the thrust (the section cannot take this
// curvature under this thrust). `forceEvaluations` (may be null) counts the section force
// evaluations.
std::optional<double> find_neutral_axis(SectionWork& work, double phi, double thrust, double start,
                                        Diagnostics& diagnostics, long* forceEvaluations = nullptr);

// The safeguarded search: a scan of the depth over the whole range of strains, moving out from
// `start` in both directions, brackets the nearest place where the force rises through the
// thrust, and bisection narrows the bracket to the tolerance of the depth. Every trial starts from
// the cracking state the search began in, which it leaves unchanged. No value when no depth
// balances the thrust; runtime error 16 when the force is not a number.
std::optional<double> bracketed_neutral_axis(SectionWork& work, double phi, double thrust,
                                             double start, Diagnostics& diagnostics,
                                             long* forceEvaluations = nullptr);

// First curvature increment of the section, and the curvature of point j (1-based) when the
// first increment is h.
double initial_curvature_increment(const SectionWork& work);
// (h for points 2 to 39, then 2h, 8h and 48h from points 40, 80 and 120).
double curvature_increment(double h, int j);
double curvature_of_point(double h, int j);

// A pipe's curve ends when the strain that bending adds to the uniform strain of the thrust
// reaches 1.7 Fy / E at the most strained fibre; the uniform strain is P / (A E).
double pipe_bending_strain_limit(const SectionWork& work);
double pipe_axial_strain(const SectionWork& work, double thrust);

// The moment at a compressive strain of 0.003 interpolated on the points of work.points
// (0 when the curve stops short of it); the last moment for pipes.
double nominal_moment_capacity(const SectionWork& work);

// Why a curve stopped.
enum class CurveEnd {
  kNonPositiveMoment,
  kStrainLimit,
  kTensionZone,
  kPointLimit,
  kNoEquilibrium  // no neutral axis balances the thrust at the next curvature
};

// Computes the points of one thrust into work.points / work.numPoints; returns why it stopped.
// Runtime error 16 (a section force that is not a number) ends the run.
CurveEnd compute_thrust_curve(SectionWork& work, double thrust, Diagnostics& diagnostics);

// The curve the bending stiffness table keeps from the points of work.points: curvature, moment
// and stiffness of every point, the nominal moment capacity in the table's units and the same
// capacity in the lateral analysis' units (in-lb or kN-m).
MomentCurvatureCurve tabulated_curve(const SectionWork& work, double thrust);

// The curve of one thrust, from the cracking state before its first point: a tensile thrust
// beyond the cracking load cracks the concrete for the whole curve, and the strands of a
// prestressed section then carry it alone (`strandPrestrain` is their strain without thrust).
// The detail of every point stays in work.points for the report.
struct ThrustCurve {
  CurveEnd end;
  MomentCurvatureCurve curve;
};
ThrustCurve compute_curve_of_thrust(SectionWork& work, double thrust, double strandPrestrain,
                                    Diagnostics& diagnostics);

}  // namespace korva
