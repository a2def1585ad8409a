#pragma once

#include <vector>

#include "platform/types.h"

namespace movara {

// An area of the plane, as rectangles that do not overlap.
struct RegionRecord {
    std::vector<Rect> rects;

    [[nodiscard]] bool Contains(int x, int y) const {
        return std::ranges::any_of(rects, [&](const Rect& rect) {
            return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        });
    }
};

}  // namespace movara
