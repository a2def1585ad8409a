/*
 * Arithmetic on fixed-point numbers, matrices, rectangles and times. Most of the calls compute in
 * `Wide`, divide with rounding, and only then saturate to the result's type, so that an excessive
 * result ends at the nearest limit instead of wrapping. Rectangles are handled one axis at a time
 * through `Extent`, which lets the same helpers serve both directions.
 */
#include "platform/maths.h"

#include <cmath>
#include <limits>

#include "framework/core/call_boundary.h"

namespace movara {
namespace {

// Holds any sum of products of the numbers that the calls take.
__extension__ using Wide = __int128;

template <typename Narrow>
Narrow Saturate(Wide value) {
    using Range = std::numeric_limits<Narrow>;
    // The clamp happens before the narrowing: 40000 becomes 32767 as an `int16_t`, where a bare
    // cast would give -25536.
    return static_cast<Narrow>(std::clamp<Wide>(value, Range::min(), Range::max()));
}

// Halves go away from zero. The denominator is positive.
Wide DivideRounded(Wide numerator, Wide denominator) {
    // Division truncates towards zero, so half the denominator is first added on the numerator's
    // own side. For 5 / 2 that is (5 + 1) / 2 = 3, and for -5 / 2 it is (-5 - 1) / 2 = -3.
    const Wide half = denominator / 2;
    return (numerator < 0 ? numerator - half : numerator + half) / denominator;
}

// One axis of a rectangle.
struct Extent {
    int start = 0;
    int length = 0;
};

Extent Across(const Rect& rect) {
    return {rect.left, rect.Width()};
}

Extent Down(const Rect& rect) {
    return {rect.top, rect.Height()};
}

// `from` must not be empty, as its length is the divisor. `Math_MatrixFromRects` checks that
// before it calls.
Fixed ScaleBetween(Extent from, Extent to) {
    return Saturate<Fixed>(DivideRounded(Wide{to.length} * kFixedOne, from.length));
}

// Uses the scale as already rounded, so that the start of `from` lands on the start of `to`. With
// starts of 10 and 50 and a scale of 2, the shift is 50 - 20 = 30.
Fixed ShiftBetween(Extent from, Extent to) {
    return Saturate<Fixed>(Wide{to.start} * kFixedOne - Wide{from.start} * ScaleBetween(from, to));
}

// An empty extent has no scale, and only shifts.
std::int16_t MapCoordinate(int coordinate, Extent from, Extent to) {
    Wide distance = coordinate - from.start;
    // The distance is rounded, not the final coordinate. Mapping 25 from 0..100 to an extent of
    // length 50 at 10 gives a distance of 12.5, rounded to 13, and so 23.
    if (from.length > 0) distance = DivideRounded(distance * to.length, from.length);
    return Saturate<std::int16_t>(to.start + distance);
}

// The least and the greatest of `byX * x + byY * y + shift` over the rectangle's corners.
std::pair<Fixed, Fixed> MappedRange(const FixedRect& rect, Fixed byX, Fixed byY, Fixed shift) {
    const auto map = [&](Wide x, Wide y) {
        return Saturate<Fixed>(DivideRounded(byX * x + byY * y, kFixedOne) + shift);
    };
    // Any corner can hold the least or the greatest value once a factor is negative or the matrix
    // turns the rectangle. The braces matter: this form of `minmax` returns values, not references
    // to temporaries.
    return std::minmax({map(rect.left, rect.top), map(rect.right, rect.top),
                        map(rect.left, rect.bottom), map(rect.right, rect.bottom)});
}

// Each side saturates separately, so a rectangle pushed against the limit loses width. Sides at
// 32000 and 32500, moved by 600, end at 32600 and 32767.
Rect WithSidesMoved(const Rect& rect, Wide top, Wide left, Wide bottom, Wide right) {
    return {Saturate<std::int16_t>(rect.top + top), Saturate<std::int16_t>(rect.left + left),
            Saturate<std::int16_t>(rect.bottom + bottom),
            Saturate<std::int16_t>(rect.right + right)};
}

}  // namespace

Fixed Math_IntToFixed(std::int32_t value) noexcept {
    return Saturate<Fixed>(Wide{value} * kFixedOne);
}

std::int32_t Math_FixedToInt(Fixed value) noexcept {
    return Saturate<std::int32_t>(DivideRounded(value, kFixedOne));
}

Fixed Math_DoubleToFixed(double value) noexcept {
    // Clamping would let a NaN through, and converting one to an integer is undefined. Infinities
    // are caught by the clamp.
    if (std::isnan(value)) return 0;
    return static_cast<Fixed>(
        std::clamp<double>(std::round(value * kFixedOne), INT32_MIN, INT32_MAX));
}

double Math_FixedToDouble(Fixed value) noexcept {
    return static_cast<double>(value) / kFixedOne;
}

Fixed Math_FixedMultiply(Fixed a, Fixed b) noexcept {
    return Saturate<Fixed>(DivideRounded(Wide{a} * b, kFixedOne));
}

Fixed Math_FixedQuotient(std::int32_t numerator, std::int32_t denominator) noexcept {
    // Division by zero gives the limit on the numerator's side, and 0 / 0 counts as positive.
    if (denominator == 0) return numerator < 0 ? INT32_MIN : INT32_MAX;
    // Unlike its neighbours, this truncates towards zero and does not round.
    return Saturate<Fixed>(std::int64_t{numerator} * kFixedOne / denominator);
}

void Math_MatrixFromRects(Matrix* matrix, const Rect* from, const Rect* to) noexcept {
    if (!matrix) return;
    *matrix = {};
    // Without both rectangles, or with an empty source, the matrix stays as just reset.
    if (!from || !to || from->Width() <= 0 || from->Height() <= 0) return;
    matrix->a = ScaleBetween(Across(*from), Across(*to));
    matrix->d = ScaleBetween(Down(*from), Down(*to));
    matrix->tx = ShiftBetween(Across(*from), Across(*to));
    matrix->ty = ShiftBetween(Down(*from), Down(*to));
}

void Math_OffsetMatrix(Matrix* matrix, Fixed dx, Fixed dy) noexcept {
    if (!matrix) return;
    matrix->tx = Saturate<Fixed>(Wide{matrix->tx} + dx);
    matrix->ty = Saturate<Fixed>(Wide{matrix->ty} + dy);
}

void Math_MapFixedRect(const Matrix* matrix, FixedRect* rect) noexcept {
    if (!matrix || !rect) return;
    // Both ranges are taken from the old rectangle, which is overwritten only afterwards.
    const auto [left, right] = MappedRange(*rect, matrix->a, matrix->c, matrix->tx);
    const auto [top, bottom] = MappedRange(*rect, matrix->b, matrix->d, matrix->ty);
    *rect = {left, top, right, bottom};
}

Result Time_ConvertScale(TimeRecord* time, TimeScale scale) noexcept {
    return movieError.Run([&] {
        // `DivideRounded` needs a positive denominator. A refused time is left unchanged.
        Require(Required(time)->scale > 0 && scale > 0, Result::BadTime);
        // Must come before the new scale is stored, as it divides by the old one. A value of 90 at
        // scale 600 becomes 2700 / 600 = 4.5 at scale 30, and so 5.
        time->value = Saturate<std::int64_t>(DivideRounded(Wide{time->value} * scale, time->scale));
        time->scale = scale;
    });
}

void Gfx_AssignRect(Rect* rect, std::int16_t left, std::int16_t top, std::int16_t right,
                    std::int16_t bottom) noexcept {
    SetIfWanted(rect, {top, left, bottom, right});
}

void Gfx_MoveRect(Rect* rect, int dx, int dy) noexcept {
    if (rect) *rect = WithSidesMoved(*rect, dy, dx, dy, dx);
}

void Gfx_ShrinkRect(Rect* rect, int dx, int dy) noexcept {
    // Negated as `Wide`, because the least `int` has no positive counterpart. Negative amounts
    // enlarge the rectangle.
    if (rect) *rect = WithSidesMoved(*rect, dy, dx, -Wide{dy}, -Wide{dx});
}

void Gfx_TransformRect(Rect* rect, const Rect* from, const Rect* to) noexcept {
    // The new sides are all worked out before the assignment, so `rect` may be the same object as
    // `from` or `to`.
    if (!rect || !from || !to) return;
    *rect = {MapCoordinate(rect->top, Down(*from), Down(*to)),
             MapCoordinate(rect->left, Across(*from), Across(*to)),
             MapCoordinate(rect->bottom, Down(*from), Down(*to)),
             MapCoordinate(rect->right, Across(*from), Across(*to))};
}

}  // namespace movara
