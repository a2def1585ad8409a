// Pixels as the codecs and the scaler take them: 32 bits each, X,R,G,B in memory.
#pragma once

#include <memory>

#include "framework/memory/allocation.h"
#include "platform/graphics.h"

namespace movara {

constexpr std::int16_t kDirectDepth = 32;
constexpr int kBytesPerPixel = 4;

// What X is in every pixel that the framework computes.
constexpr Byte kOpaque = 0xFF;

struct Extent {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const Extent&) const = default;
};

// Rows that belong to somebody else.
struct PixelView {
    Byte* topRow = nullptr;
    std::ptrdiff_t rowBytes = 0;
    Extent size;

    [[nodiscard]] Byte* Row(int y) const { return topRow + y * rowBytes; }

    [[nodiscard]] PixelView Part(int left, int top, Extent partSize) const {
        return {Row(top) + std::ptrdiff_t{left} * kBytesPerPixel, rowBytes, partSize};
    }
};

// A view that keeps its rows alive, where they are not somebody else's.
class Pixels {
public:
    Pixels() = default;
    explicit Pixels(const PixelView& borrowed) : view_(borrowed) {}

    // New rows, with any contents.
    explicit Pixels(Extent size);

    [[nodiscard]] const PixelView& View() const { return view_; }

private:
    std::unique_ptr<Allocation> rows_;
    PixelView view_;
};

// A rectangle of a map: its own rows at depth 32, else a converted copy. `BadParameter` unless the
// rectangle has pixels and lies inside the bounds.
Pixels PixelsOf(const PixelMapRecord& map, const Rect& rect);

}  // namespace movara
