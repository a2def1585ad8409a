#pragma once

#include "library/vr/records.h"

namespace movara::zarv {

// Replaces the world in a sample description of the world track by one that has only this node.
// Of the old world, nothing but its header is kept.
void ReduceWorldToNode(Block description, NodeID node, FourCC nodeType);

}  // namespace movara::zarv
