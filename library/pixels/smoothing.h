// Softening an image in place with a 3x3 weighted average.
#pragma once

#include "platform/graphics.h"

namespace movara::zarv {

// Three weights each for the row above, the row itself and the row below. A kernel whose weights
// do not sum to a positive number changes nothing, and neither does a divisor of 0 or less.
using SmoothingKernel = std::array<std::int8_t, 9>;

// A row and its two neighbours, as they were before the row was smoothed.
struct RowWindow {
    const Byte* above = nullptr;
    const Byte* row = nullptr;
    const Byte* below = nullptr;
};

// Smooths a world of 32-bit or 8-bit pixels, which the caller holds. Any other world stays as it
// is, and so does one of a single row or one for which there is no scratch memory.
void SmoothOffscreenWorld(OffscreenWorld world);

// The image wraps vertically, and its bottom row sees the top row already smoothed.
void SmoothPixels8(OffscreenWorld world, const SmoothingKernel& kernel);
void SmoothPixels32(OffscreenWorld world, const SmoothingKernel& kernel);

// The first and the last pixel keep their values. Byte 0 of a 32-bit pixel is never written.
void SmoothRow8(int width, Byte* destination, RowWindow source, const SmoothingKernel& kernel,
                int divisor);
void SmoothRow32(int width, Byte* destination, RowWindow source, const SmoothingKernel& kernel,
                 int divisor);

}  // namespace movara::zarv
