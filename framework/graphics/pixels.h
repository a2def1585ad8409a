// Pixels as the codecs and the scaler take them: 32 bits each, X,R,G,B in memory.
#pragma once

#include <memory>

#include "framework/core/limits.h"
#include "framework/memory/allocation.h"
#include "platform/graphics.h"

namespace movara {

constexpr std::int16_t kDirectDepth = 32;
constexpr int kBytesPerPixel = 4;

// What X becomes where the source has none.
constexpr Byte kOpaque = 0xFF;

struct Extent {
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr std::int64_t Area() const { return std::int64_t{width} * height; }
    constexpr bool operator==(const Extent&) const = default;
};

constexpr Extent SizeOf(const Rect& rect) {
    return {rect.Width(), rect.Height()};
}

// At (0, 0).
constexpr Rect RectOf(Extent size) {
    return {0, 0, static_cast<std::int16_t>(size.height), static_cast<std::int16_t>(size.width)};
}

constexpr bool HasPixels(const Rect& rect) {
    return rect.Width() > 0 && rect.Height() > 0;
}

constexpr Rect Overlap(const Rect& a, const Rect& b) {
    return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
            std::min(a.right, b.right)};
}

// Hands on a size that the framework will work with; an empty one is `DamagedImage`.
inline Extent CheckImageSize(Extent size) {
    Require(size.width > 0 && size.height > 0, Result::DamagedImage);
    Require(std::max(size.width, size.height) <= limits::kImageSide &&
                size.Area() <= limits::kImagePixels,
            Result::LimitExceeded);
    return size;
}

// The bytes of a row, padded to a multiple of four.
constexpr std::ptrdiff_t PaddedRowBytes(int width, int depth) {
    return (std::ptrdiff_t{width} * depth + 31) / 32 * 4;
}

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

// Both have the same size, and do not overlap.
inline void CopyRows(const PixelView& from, const PixelView& to) {
    const std::ptrdiff_t count = PaddedRowBytes(from.size.width, kDirectDepth);
    for (int y = 0; y < from.size.height; ++y) std::copy_n(from.Row(y), count, to.Row(y));
}

inline Pixels CopyOf(const PixelView& pixels) {
    Pixels copy(pixels.size);
    CopyRows(pixels, copy.View());
    return copy;
}

// A rectangle of a map: its own rows at depth 32, else a converted copy. `BadParameter` unless the
// rectangle has pixels and lies inside the bounds.
Pixels PixelsOf(const PixelMapRecord& map, const Rect& rect);

// The way back, for pixels of the rectangle's size.
void StorePixels(const PixelView& pixels, const PixelMapRecord& map, const Rect& rect);

bool IsMapDepth(int depth);

// Makes `map` tell of rows that are `rowBytes` apart, through the extension if need be.
void SetRowBytes(PixelMapRecord& map, PixelMapExtension& extension, std::ptrdiff_t rowBytes);

}  // namespace movara
