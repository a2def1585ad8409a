// Making rectangles from numbers that may not fit their 16 bits.
#pragma once

#include "platform/result.h"
#include "platform/types.h"

namespace movara::zarv {

// Truncates toward zero. Throws `LimitExceeded` for what a rectangle cannot hold.
inline std::int16_t ToCoordinate(double value) {
    Require(value > INT16_MIN - 1 && value < INT16_MAX + 1, Result::LimitExceeded);
    return static_cast<std::int16_t>(value);
}

// The rectangle with the same top-left corner and another size, truncated toward zero.
inline Rect Resized(const Rect& rect, double width, double height) {
    return {rect.top, rect.left, ToCoordinate(rect.top + ToCoordinate(height)),
            ToCoordinate(rect.left + ToCoordinate(width))};
}

inline Rect BoundsOfSize(double width, double height) {
    return Resized({}, width, height);
}

}  // namespace movara::zarv
