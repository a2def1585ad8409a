// Fixed-point numbers, matrices, rectangles and time scales. A fixed-point result that is out of
// range becomes the nearest one in range.
#pragma once

#include "platform/result.h"
#include "platform/types.h"

namespace movara {

struct FixedRect {
    Fixed left = 0;
    Fixed top = 0;
    Fixed right = 0;
    Fixed bottom = 0;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty). The perspective terms u, v and w are 2.30;
// they are stored and otherwise ignored. The default is the identity.
struct Matrix {
    Fixed a = kFixedOne, b = 0;
    std::int32_t u = 0;
    Fixed c = 0, d = kFixedOne;
    std::int32_t v = 0;
    Fixed tx = 0, ty = 0;
    std::int32_t w = 0x40000000;

    constexpr bool operator==(const Matrix&) const = default;
};
static_assert(sizeof(Matrix) == 36);

struct TimeRecord {
    std::int64_t value = 0;
    TimeScale scale = 0;
    Unused base = nullptr;
};

MOVARA_CALL Fixed Math_IntToFixed(std::int32_t value) noexcept;
MOVARA_CALL std::int32_t Math_FixedToInt(Fixed value) noexcept;  // rounds to the nearest
MOVARA_CALL Fixed Math_DoubleToFixed(double value) noexcept;     // rounds; not a number gives 0
MOVARA_CALL double Math_FixedToDouble(Fixed value) noexcept;
MOVARA_CALL Fixed Math_FixedMultiply(Fixed a, Fixed b) noexcept;  // rounds to the nearest

// Truncates toward zero. Division by 0 gives the end of the range on the numerator's side.
MOVARA_CALL Fixed Math_FixedQuotient(std::int32_t numerator, std::int32_t denominator) noexcept;

// The matrix that maps one rectangle onto the other; the identity when `from` is empty.
MOVARA_CALL void Math_MatrixFromRects(Matrix* matrix, const Rect* from, const Rect* to) noexcept;
MOVARA_CALL void Math_OffsetMatrix(Matrix* matrix, Fixed dx, Fixed dy) noexcept;

// Replaces the rectangle by the bounds of its four mapped corners.
MOVARA_CALL void Math_MapFixedRect(const Matrix* matrix, FixedRect* rect) noexcept;

// Rounds to the nearest unit of the new scale. Both scales must be positive.
MOVARA_CALL Result Time_ConvertScale(TimeRecord* time, TimeScale scale) noexcept;

MOVARA_CALL void Gfx_AssignRect(Rect* rect, std::int16_t left, std::int16_t top, std::int16_t right,
                                std::int16_t bottom) noexcept;
MOVARA_CALL void Gfx_MoveRect(Rect* rect, int dx, int dy) noexcept;

// Moves every side inward; negative amounts grow the rectangle.
MOVARA_CALL void Gfx_ShrinkRect(Rect* rect, int dx, int dy) noexcept;

// Gives the rectangle the place in `to` that it has in `from`. Neighbours stay neighbours.
MOVARA_CALL void Gfx_TransformRect(Rect* rect, const Rect* from, const Rect* to) noexcept;

}  // namespace movara
