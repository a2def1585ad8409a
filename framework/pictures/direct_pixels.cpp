/*
 * Turns run-length packed rows into 32-bit pixels. Each row is taken from the reader, unpacked
 * into a buffer of separate colour planes and then interleaved into the image. The reader is left
 * behind the last row, where playback goes on with the next operation.
 */
#include "framework/pictures/direct_pixels.h"

#include <vector>

#include "framework/pictures/run_length.h"

namespace movara {
namespace {

constexpr int kColourComponents = 3;

std::span<const Byte> TakePackedRow(ByteReader& reader, int width) {
    // The packed size comes first, and the unpacked width decides whether it has one byte or two.
    // A wrong choice would misplace every later row.
    if (width <= DirectPixelsHeader::kWidestRowWithByteLength) {
        return reader.Take(reader.Read<Byte>());
    }
    return reader.Take(reader.Read<BigEndian<std::uint16_t>>());
}

// The planes are those of X,R,G,B, one after another.
void Interleave(std::span<const Byte> planes, int width, Byte* row) {
    for (int x = 0; x < width; ++x) {
        // With width 2, the planes X X R R G G B B become X R G B X R G B.
        for (int plane = 0; plane < kBytesPerPixel; ++plane) *row++ = planes[plane * width + x];
    }
}

}  // namespace

Pixels ReadDirectPixels(const DirectPixelsHeader& header, ByteReader& reader) {
    const std::size_t components = header.componentCount;
    Require(header.pixelSize == kDirectDepth &&
                header.packType == DirectPixelsHeader::kPackedByComponent &&
                (components == kColourComponents || components == kBytesPerPixel),
            Result::UnsupportedImage);

    Pixels pixels(SizeOf(header.bounds));
    const auto [width, height] = pixels.View().size;
    std::vector<Byte> planes(PaddedRowBytes(width, kDirectDepth), kOpaque);
    for (int y = 0; y < height; ++y) {
        // With three components only the last 3 * width bytes are written, so the bytes ahead of
        // them stay `kOpaque` for every row.
        UnpackRunLength(TakePackedRow(reader, width), std::span(planes).last(components * width));
        Interleave(planes, width, pixels.View().Row(y));
    }
    return pixels;
}

}  // namespace movara
