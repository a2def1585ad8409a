/*
 * Replaces each inner pixel of an image with a weighted average of its 3x3 neighbourhood, in
 * place. The pixel size picks a row function, and one shared loop feeds it from a three-row
 * scratch window, because the image itself is overwritten on the way down. The row functions
 * differ only in bytes per pixel and in the first channel they touch.
 */
#include "library/pixels/smoothing.h"

#include <numeric>

#include "platform/memory.h"

namespace movara::zarv {
namespace {

// The weights sum to 39, which becomes the divisor, so flat areas keep their value. A lone 255
// among zeros becomes 7 * 255 / 39 = 45, and its side neighbours 5 * 255 / 39 = 32.
constexpr SmoothingKernel kSofteningKernel{3, 5, 3, 5, 7, 5, 3, 5, 3};

template <int pixelBytes, int firstChannel>
void SmoothRow(int width, Byte* destination, RowWindow source, const SmoothingKernel& kernel,
               int divisor) {
    if (divisor <= 0) return;
    const auto weigh = [](const Byte* centre, const std::int8_t* weights) {
        return weights[0] * centre[-pixelBytes] + weights[1] * centre[0] +
               weights[2] * centre[pixelBytes];
    };
    const auto smooth = [&](int at) {
        const int sum = weigh(source.above + at, kernel.data()) +
                        weigh(source.row + at, &kernel[3]) + weigh(source.below + at, &kernel[6]);
        // Negative weights can push the quotient below 0 or above 255, so it is clamped before it
        // is narrowed.
        return static_cast<Byte>(std::clamp(sum / divisor, 0, 255));
    };
    for (int column = 0; column < width; ++column) {
        // The end columns lack a neighbour on one side, where the weighing would read outside the
        // row.
        const bool atEdge = column == 0 || column == width - 1;
        for (int channel = firstChannel; channel < pixelBytes; ++channel) {
            const int at = column * pixelBytes + channel;
            destination[at] = atEdge ? source.row[at] : smooth(at);
        }
    }
}

void SmoothPixels(OffscreenWorld world, const SmoothingKernel& kernel,
                  decltype(SmoothRow8)& smoothRow) {
    PixelMap map = Gfx_GetPixelMapOfWorld(world);
    const int height = map->bounds.Height();
    const int divisor = std::accumulate(kernel.begin(), kernel.end(), 0);
    if (height < 2 || divisor <= 0) return;

    const auto rowBytes = static_cast<std::size_t>(RowBytesOf(*map));
    const OwnedFixedBlock<Byte> scratch(static_cast<Byte*>(Mem_NewFixedBlock(3 * rowBytes)));
    if (!scratch) return;
    Byte* const above = scratch.get();
    Byte* const middle = above + rowBytes;
    Byte* const below = middle + rowBytes;

    const auto imageRow = [&](int row) { return Gfx_GetPixelsAddress(map) + row * rowBytes; };
    Mem_MoveBytes(imageRow(height - 1), above, rowBytes);
    Mem_MoveBytes(imageRow(0), middle, rowBytes);
    // Each round starts with the unsmoothed previous and current rows in above and middle. With 3
    // rows, round 0 sees rows 2, 0 and 1, and round 2 fetches row 0 again, smoothed by then.
    for (int row = 0; row < height; ++row) {
        Mem_MoveBytes(imageRow((row + 1) % height), below, rowBytes);
        smoothRow(map->bounds.Width(), imageRow(row), {above, middle, below}, kernel, divisor);
        // Slides middle and below up by one row in a single move, whose source and target overlap.
        Mem_MoveBytes(middle, above, 2 * rowBytes);
    }
}

}  // namespace

void SmoothOffscreenWorld(OffscreenWorld world) {
    const PixelMapRecord* map = world ? Gfx_GetPixelMapOfWorld(world) : nullptr;
    if (!map) return;
    if (map->pixelSize == 32) SmoothPixels32(world, kSofteningKernel);
    if (map->pixelSize == 8) SmoothPixels8(world, kSofteningKernel);
}

void SmoothPixels8(OffscreenWorld world, const SmoothingKernel& kernel) {
    SmoothPixels(world, kernel, SmoothRow8);
}

void SmoothPixels32(OffscreenWorld world, const SmoothingKernel& kernel) {
    SmoothPixels(world, kernel, SmoothRow32);
}

void SmoothRow8(int width, Byte* destination, RowWindow source, const SmoothingKernel& kernel,
                int divisor) {
    SmoothRow<1, 0>(width, destination, source, kernel, divisor);
}

void SmoothRow32(int width, Byte* destination, RowWindow source, const SmoothingKernel& kernel,
                 int divisor) {
    SmoothRow<4, 1>(width, destination, source, kernel, divisor);
}

}  // namespace movara::zarv
