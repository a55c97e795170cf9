// An elevation of the pile in its soil for the results page: the sections by depth and width
// (widths to a scale of their own), the layers filled and labelled by soil type, depths along the
// pile, the water table at the top of the first layer of stiff clay with free water, the ground
// slope and the pile batter, and the pile-head load of the first load case.
#pragma once

#include <string>

#include "viewer/input_summary.hpp"

namespace korva::viewer {

// A <section id="elevation"> holding the drawing as inline SVG; empty when the input has neither
// sections nor layers.
std::string elevation_html(const InputSummary& input);

}  // namespace korva::viewer
