// Moment-curvature curves of a section whose nonlinear bending stiffness is given as tables of
// moment and stiffness, one table per axial thrust.
#pragma once

#include "section/bending_stiffness_table.hpp"

namespace korva {

// Refines the moment-stiffness pairs of input thrust `k` to at most 150 points (a zero-moment
// point is put in front when the first moment is not zero); curvature = moment / stiffness.
// `scale` converts the input moments and stiffnesses to table units.
void refine_user_ei_curve(const UserEiTable& table, int k, double scale,
                          MomentCurvatureCurve& curve);

// The input thrust of the table nearest to `thrust` (in the table's units), the lower on a tie.
int nearest_user_thrust(const UserEiTable& table, double thrust);

}  // namespace korva
