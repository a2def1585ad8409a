#pragma once

#include <vector>

#include "platform/types.h"

namespace movara {

// An area of the plane, as rectangles that do not overlap.
struct RegionRecord {
    std::vector<Rect> rects;
};

}  // namespace movara
