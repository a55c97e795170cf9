// Run state of the pile model and the soil profile: the node grid, the soil state of the node
// being evaluated and the layering bookkeeping of the p-y passes.
#pragma once

#include "pile/node_grid.hpp"
#include "pile/soil_properties.hpp"

namespace korva {

struct PileState {
  NodeGrid grid;
  NodeSoilState soil;
  LayeringState layering;
};

}  // namespace korva
