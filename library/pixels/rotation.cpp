/*
 * Computes the bounds of a turned image and fills a destination buffer with it. Multiples of 90
 * degrees move each source pixel to its new place. Other angles go the opposite way: for each
 * destination pixel, `Resample` steps through the source along a slanted line and takes a filtered
 * colour. `RotatePixels` does not size the destination, so the caller does that first, with the
 * bounds functions.
 */
#include "library/pixels/rotation.h"

#include <cmath>
#include <optional>

#include "library/pixels/bounds.h"
#include "library/pixels/sampling.h"

namespace movara::zarv {
namespace {

constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;

double Radians(float degrees) {
    constexpr double kPi = 3.1415926535898;
    Require(std::isfinite(degrees), Result::BadParameter);
    return degrees * kPi / 180;
}

// From 0 to 3.
int QuarterTurnsIn(int angle) {
    // The remainder of a negative number is negative, hence the added 4: -90 gives -1, then 3. A
    // part of a quarter turn is dropped, so 135 gives 1.
    return (angle / kQuarterTurn % 4 + 4) % 4;
}

std::optional<int> ExactQuarterTurns(float angle) {
    // An infinite angle or NaN gives NaN here, which differs from 0, and so goes on to the check
    // in `Radians`.
    if (std::fmod(angle, kQuarterTurn) != 0) return std::nullopt;
    // Whole turns come off first, while the angle is still a float, because a large one would not
    // fit an int.
    return QuarterTurnsIn(static_cast<int>(std::fmod(angle, kFullTurn)));
}

PixelPlace TurnedPlace(PixelPlace place, int quarterTurns, const Rect& destination) {
    const int lastColumn = destination.Width() - 1;
    const int lastRow = destination.Height() - 1;
    switch (quarterTurns) {
        // In a 3 x 2 source, turned to 2 x 3, the pixel at column 2, row 0 goes to column 1, row
        // 2.
        case 1: return {.column = lastColumn - place.row, .row = place.column};
        case 2: return {.column = lastColumn - place.column, .row = lastRow - place.row};
        case 3: return {.column = place.row, .row = lastRow - place.column};
        default: return place;
    }
}

// Both buffers are locked by the caller.
void CopyTurned(CPixels& source, CPixels& destination, int quarterTurns) {
    const Rect from = source.GetBounds();
    const Rect to = destination.GetBounds();
    for (int row = 0; row < from.Height(); ++row) {
        for (int column = 0; column < from.Width(); ++column) {
            const PixelPlace place = TurnedPlace({column, row}, quarterTurns, to);
            destination.SetPixel(source.GetPixel(row, column), place.row, place.column);
        }
    }
}

// 16 bits of fraction, and room for the corners of a large image, which lie beyond `Fixed`.
using WideFixed = std::int64_t;

WideFixed Multiply(WideFixed a, Fixed b) {
    // Whole part and fraction are multiplied apart, so that each product fits. For 40000.5 times
    // 0.5 they give 20000 and 0.25.
    return a / kFixedOne * b + Math_FixedMultiply(static_cast<Fixed>(a % kFixedOne), b);
}

// What does not fit lies outside the source, and so does the nearest number that fits.
Fixed Saturate(WideFixed value) {
    return static_cast<Fixed>(std::clamp<WideFixed>(value, INT32_MIN, INT32_MAX));
}

// Leads from the destination back to the source, with centre upon centre.
struct InverseTurn {
    Fixed cosine = 0;
    Fixed sine = 0;
    WideFixed x = 0;  // where the destination's first pixel comes from
    WideFixed y = 0;
};

InverseTurn InverseTurnOf(const Rect& source, const Rect& destination, float angle) {
    const double cosine = std::cos(Radians(angle));
    const double sine = std::sin(Radians(angle));
    const auto half = [](double pixels) { return static_cast<WideFixed>(pixels * kFixedOne / 2); };
    // A 100 x 100 source at 45 degrees has a 142 x 142 destination: x starts near -50.4 and y near
    // 50, and at column 71, row 71 both come to about 50.
    const WideFixed dx =
        -half(destination.Width() - source.Width() * cosine + source.Height() * sine);
    const WideFixed dy =
        -half(destination.Height() - source.Height() * cosine - source.Width() * sine);

    InverseTurn turn{static_cast<Fixed>(cosine * kFixedOne), static_cast<Fixed>(sine * kFixedOne)};
    turn.x = Multiply(dy, turn.sine) + Multiply(dx, turn.cosine);
    turn.y = Multiply(dx, -turn.sine) + Multiply(dy, turn.cosine);
    return turn;
}

void Resample(CPixels& source, CPixels& destination, float angle, const RowProgress& progress) {
    const Rect from = source.GetBounds();
    const Rect to = destination.GetBounds();
    const PixelPlace limits{from.Width() - 2, from.Height() - 2};
    const InverseTurn turn = InverseTurnOf(from, to, angle);
    const PixelsLocker sourceLock(source);
    const PixelsLocker destinationLock(destination);
    progress.Begin();
    for (int row = 0; row < to.Height(); ++row) {
        progress.BeforeRow(row);
        WideFixed x = turn.x + WideFixed{row} * turn.sine;
        WideFixed y = turn.y + WideFixed{row} * turn.cosine;
        for (int column = 0; column < to.Width(); ++column) {
            const Pixel colour = SamplePixel4x4(source, limits, Saturate(x), Saturate(y));
            destination.SetPixel(colour, row, column);
            x += turn.cosine;
            y -= turn.sine;
        }
    }
}

}  // namespace

Rect GetRotatedRectBounds(const Rect& source, float angle) {
    const int width = source.Width();
    const int height = source.Height();
    if (const std::optional<int> turns = ExactQuarterTurns(angle)) {
        // The sine and cosine of such angles are not exact, and rounding up a tiny excess would
        // add a row or column.
        return *turns % 2 == 0 ? BoundsOfSize(width, height) : BoundsOfSize(height, width);
    }
    const double cosine = std::cos(Radians(angle));
    const double sine = std::sin(Radians(angle));
    // Rounded up so that no corner is cut off: 100 x 100 at 45 degrees is 141.4 wide and gets 142.
    return BoundsOfSize(std::ceil(std::abs(width * cosine) + std::abs(height * sine)),
                        std::ceil(std::abs(width * sine) + std::abs(height * cosine)));
}

Rect GetRotatedPixelsBounds(const CPixels& source, float angle) {
    return GetRotatedRectBounds(source.GetBounds(), angle);
}

void RotatePixelsByQuarterTurns(CPixels& source, CPixels& destination, std::int16_t angle) {
    const int turns = QuarterTurnsIn(angle);
    // Without a turn nothing is copied, but the buffers are locked and unlocked all the same: a
    // tiled buffer so gives back the bands that its row addresses hold locked.
    const PixelsLocker sourceLock(source);
    const PixelsLocker destinationLock(destination);
    if (turns != 0) CopyTurned(source, destination, turns);
}

void RotatePixels(PixelProgressProc progressProc, CPixels& source, CPixels& destination,
                  float angle) {
    // A full turn still copies here, unlike in `RotatePixelsByQuarterTurns`: zero turns leave each
    // place as it is.
    if (const std::optional<int> turns = ExactQuarterTurns(angle)) {
        const PixelsLocker sourceLock(source);
        const PixelsLocker destinationLock(destination);
        return CopyTurned(source, destination, *turns);
    }
    const RowProgress progress(progressProc, destination.GetBounds());
    Resample(source, destination, angle, progress);
    // Reached only when no progress call stopped the work. A stop asked for here still throws,
    // though the destination is complete.
    progress.End();
}

}  // namespace movara::zarv
