/*
 * Converts rectangles of maps between their own depth and the 32-bit pixels that the other code
 * works on. At depth 32 reading borrows the map's rows and storing copies whole rows; at lower
 * depths both go pixel by pixel. `MapArea` checks map and rectangle first, and the pointer
 * arithmetic after it relies on that.
 */
#include "framework/graphics/pixels.h"

#include <bit>
#include <cstring>

namespace movara {
namespace {

constexpr int kFiveBitDepth = 16;
constexpr unsigned kFiveBits = 0x1F;

struct Pixel {
    Byte unused = kOpaque;
    Byte red = 0;
    Byte green = 0;
    Byte blue = 0;
};
// Converted rows are addressed as arrays of `Pixel`, so it must have no padding.
static_assert(sizeof(Pixel) == kBytesPerPixel);

// Where a pixel of 8 bits or fewer lies. The leftmost one has the high bits of its byte.
struct GreyField {
    // At depth 2, pixel 5 starts at bit 10: byte 1, shift 8 - 2 - 2 = 4, and `white` is 3.
    GreyField(int x, int depth)
        : index(x * depth / 8), shift(8 - depth - x * depth % 8), white((1U << depth) - 1) {}

    int index;
    int shift;
    unsigned white;
};

Byte WidenFiveBits(unsigned bits) {
    bits &= kFiveBits;
    // Repeating the top three bits below spreads 0 to 31 over the full byte: 31 gives 248 | 7 =
    // 255, and 16 gives 128 | 4 = 132.
    return static_cast<Byte>(bits << 3 | bits >> 2);
}

// The weights add up to 256, so that a grey keeps its value.
unsigned BrightnessOf(Pixel pixel) {
    return (77U * pixel.red + 150U * pixel.green + 29U * pixel.blue + 128) / 256;
}

Pixel LoadPixel(const Byte* row, int x, int depth) {
    if (depth == kFiveBitDepth) {
        std::uint16_t word = 0;
        std::memcpy(&word, row + x * sizeof(word), sizeof(word));
        return {kOpaque, WidenFiveBits(word >> 10), WidenFiveBits(word >> 5), WidenFiveBits(word)};
    }
    const GreyField field(x, depth);
    const unsigned shade = row[field.index] >> field.shift & field.white;
    // Full shade becomes 255 at each depth; at depth 2, shade 2 becomes 2 * 255 / 3 = 170.
    const auto grey = static_cast<Byte>(shade * 255 / field.white);
    return {kOpaque, grey, grey, grey};
}

void StorePixel(Pixel pixel, Byte* row, int x, int depth) {
    if (depth == kFiveBitDepth) {
        const auto word = static_cast<std::uint16_t>((pixel.red >> 3) << 10 |
                                                     (pixel.green >> 3) << 5 | pixel.blue >> 3);
        std::memcpy(row + x * sizeof(word), &word, sizeof(word));
        return;
    }
    const GreyField field(x, depth);
    // Rounds to the nearest shade: at depth 2 a brightness of 100 gives (300 + 127) / 255 = 1.
    const unsigned shade = (BrightnessOf(pixel) * field.white + 127) / 255;
    // Several pixels share the byte, so the bits of the others are kept.
    const unsigned neighbours = row[field.index] & ~(field.white << field.shift);
    row[field.index] = static_cast<Byte>(neighbours | shade << field.shift);
}

// A rectangle of a map, at any depth.
struct MapArea {
    MapArea(const PixelMapRecord& map, const Rect& rect) : left(rect.left - map.bounds.left) {
        Require(map.baseAddress && IsMapDepth(map.pixelSize) && HasPixels(rect) &&
                    Overlap(rect, map.bounds) == rect,
                Result::BadParameter);
        const std::ptrdiff_t rowBytes = RowBytesOf(map);
        rows = {map.baseAddress + (rect.top - map.bounds.top) * rowBytes, rowBytes, SizeOf(rect)};
    }

    // Only at four bytes a pixel can the left edge be added to the pointer. At lower depths it may
    // fall inside a byte, so `rows` starts at the map's edge and the loops add `left` to each x.
    [[nodiscard]] PixelView AtDirectDepth() const { return rows.Part(left, 0, rows.size); }

    PixelView rows;  // from the map's left edge
    int left;
};

}  // namespace

Pixels::Pixels(Extent size) {
    // The size is checked before it is multiplied, so an empty or oversized image fails before
    // anything is allocated.
    const std::ptrdiff_t rowBytes = PaddedRowBytes(CheckImageSize(size).width, kDirectDepth);
    rows_ = std::make_unique<Allocation>(Pool::Temporary, rowBytes * size.height,
                                         Allocation::Contents::Any);
    view_ = {rows_->Bytes(), rowBytes, size};
}

Pixels PixelsOf(const PixelMapRecord& map, const Rect& rect) {
    const MapArea area(map, rect);
    if (map.pixelSize == kDirectDepth) return Pixels(area.AtDirectDepth());

    Pixels converted(SizeOf(rect));
    for (int y = 0; y < rect.Height(); ++y) {
        auto* row = reinterpret_cast<Pixel*>(converted.View().Row(y));
        for (int x = 0; x < rect.Width(); ++x) {
            row[x] = LoadPixel(area.rows.Row(y), area.left + x, map.pixelSize);
        }
    }
    return converted;
}

void StorePixels(const PixelView& pixels, const PixelMapRecord& map, const Rect& rect) {
    const MapArea area(map, rect);
    if (map.pixelSize == kDirectDepth) return CopyRows(pixels, area.AtDirectDepth());

    for (int y = 0; y < rect.Height(); ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(pixels.Row(y));
        for (int x = 0; x < rect.Width(); ++x) {
            StorePixel(row[x], area.rows.Row(y), area.left + x, map.pixelSize);
        }
    }
}

bool IsMapDepth(int depth) {
    // Lets through 1, 2, 4, 8, 16 and 32.
    return depth > 0 && depth <= kDirectDepth && std::has_single_bit(static_cast<unsigned>(depth));
}

// The map keeps a pointer to `extension`, which must live as long as the map is used. The full
// distance goes there, while the map's own field stops at `kRowBytesInExtension`.
void SetRowBytes(PixelMapRecord& map, PixelMapExtension& extension, std::ptrdiff_t rowBytes) {
    constexpr std::uint16_t kMapMark = 0x8000;
    map.rowBytes =
        kMapMark | std::min<std::ptrdiff_t>(rowBytes, PixelMapRecord::kRowBytesInExtension);
    extension.rowBytes = static_cast<std::int32_t>(rowBytes);
    map.extension = &extension;
}

}  // namespace movara
