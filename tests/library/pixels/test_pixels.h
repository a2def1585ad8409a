// Filling pixel buffers and reading them back.
#pragma once

#include <bit>

#include "library/pixels/bounds.h"
#include "library/pixels/world_pixels.h"
#include "tests/support/tools.h"

namespace movara::zarv {

// The bytes are laid out in memory order, first byte then red, green and blue, whatever the byte
// order of the machine. Values above 255 keep their low eight bits.
inline Pixel PixelOf(int red, int green, int blue, int first = 0) {
    return std::bit_cast<Pixel>(PixelBytes{Byte(first), Byte(red), Byte(green), Byte(blue)});
}

inline Colour ColourAt(CPixels& pixels, int row, int column) {
    const auto bytes = std::bit_cast<PixelBytes>(pixels.GetPixel(row, column));
    return {bytes[1], bytes[2], bytes[3]};
}

// Never 0, and different at every place of an image of up to 4,096 pixels a side.
inline Pixel Numbered(int row, int column) {
    // Red and green hold the low bytes of row and column, blue the rest: row 300, column 5 gives
    // 44, 5 and 16. At 4,095 both ways blue reaches 15 x 16 + 15 = 255, its limit.
    return PixelOf(row, column, row / 256 * 16 + column / 256, 0xFF);
}

template <typename PixelAt>
void Paint(CPixels& pixels, PixelAt pixelAt) {
    const PixelsLocker lock(pixels);
    const Rect bounds = pixels.GetBounds();
    for (int row = 0; row < bounds.Height(); ++row) {
        for (int column = 0; column < bounds.Width(); ++column) {
            pixels.SetPixel(pixelAt(row, column), row, column);
        }
    }
}

template <typename PixelAt>
testing::AssertionResult Shows(CPixels& pixels, PixelAt pixelAt) {
    const PixelsLocker lock(pixels);
    const Rect bounds = pixels.GetBounds();
    for (int row = 0; row < bounds.Height(); ++row) {
        for (int column = 0; column < bounds.Width(); ++column) {
            const Pixel found = pixels.GetPixel(row, column);
            // The callable may return a plain int, so its answer is converted before the
            // comparison. The first difference ends the search and is the one reported.
            if (found == Pixel(pixelAt(row, column))) continue;
            return testing::AssertionFailure() << "row " << row << ", column " << column << " is "
                                               << found << ", not " << pixelAt(row, column);
        }
    }
    return testing::AssertionSuccess();
}

inline auto All(Pixel value) {
    return [value](int, int) { return value; };
}

// A pixel progress procedure that notes the last two arguments of each call.
struct RowCalls {
    using List = std::vector<std::pair<int, int>>;

    // The procedure is a plain function pointer and cannot capture, so its record has to be
    // static.
    static inline List seen;
    static inline std::size_t stopAtCall = 0;

    // Calls count from 1; 0 never stops.
    static auto Start(std::size_t stopAt = 0) {
        seen.clear();
        stopAtCall = stopAt;
        return +[](std::int32_t, std::int32_t, std::int32_t total, std::int32_t row) {
            seen.emplace_back(total, row);
            // The call is noted before the comparison, so the size is at least 1 here and a stop
            // value of 0 cannot match.
            return seen.size() == stopAtCall;
        };
    }
};

}  // namespace movara::zarv
