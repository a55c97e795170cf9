// Secant stiffness terms of the pile head for the structural model of the superstructure:
// K22 (head shear per unit head deflection) and K32 (head moment per unit head deflection) from
// ten solutions with a fixed head under growing shears; K23 (head shear per unit head rotation)
// and K33 (head moment per unit head rotation) from ten solutions with the head held at zero
// deflection under growing moments. All twenty use the axial load of the first load case; their
// own results are not reported, only the stiffness tables and plot records Line 14.
#pragma once

namespace korva {

struct Run;

// Runs the twenty solutions after the summary of the load cases and writes the terms.
void compute_head_stiffness(Run& run);

}  // namespace korva
