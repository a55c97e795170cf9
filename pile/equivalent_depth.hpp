// The layering correction: a layer below the first is treated as if its top lay at the depth
// where the layer's own ultimate resistance, integrated from the ground surface, equals the
// resistance of the layers above it (the equivalent top depth).
#pragma once

namespace korva {

struct AnalysisModel;
struct LayeringState;
struct NodeSoilState;

// Computes and stores the equivalent top depth of layer `layer` (>= 2), of soil type `typeIndex`,
// from the resistance sums of the layers above and the soil state of the layer's first node.
// Criteria without a layering correction leave the stored value unchanged.
void equivalent_top_depth(LayeringState& layering, const NodeSoilState& soil, int layer,
                          int typeIndex, bool cyclic);

// Depth of vertical depth x in `layer` to use in the criterion's depth-dependent formulas: the
// depth below the ground surface in layer 1 and below rock, the depth below the equivalent top
// otherwise, and the depth below the top of layer 1 when layer 1 or 2 lies above the pile head.
double equivalent_depth_at(const AnalysisModel& model, const LayeringState& layering, int layer,
                           double x);

}  // namespace korva
