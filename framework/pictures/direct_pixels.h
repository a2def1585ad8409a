// The operation that holds an image as run-length packed rows.
#pragma once

#include "framework/graphics/pixels.h"
#include "framework/images/byte_reader.h"
#include "framework/pictures/format.h"

namespace movara {

struct DirectPixelsHeader {
    BigEndian<std::uint32_t> baseAddress;
    BigEndian<std::uint16_t> rowBytes;  // too short for a wide image, so the bounds are used
    StoredRect bounds;
    BigEndian<std::uint16_t> version;
    BigEndian<std::uint16_t> packType;
    BigEndian<std::uint32_t> packSize;
    BigEndian<Fixed> horizontalResolution;
    BigEndian<Fixed> verticalResolution;
    BigEndian<std::uint16_t> pixelType;
    BigEndian<std::int16_t> pixelSize;
    BigEndian<std::uint16_t> componentCount;
    BigEndian<std::uint16_t> componentSize;
    std::array<Byte, 12> reserved;
    StoredPlacement placement;
    BigEndian<TransferMode> mode;
};
static_assert(sizeof(DirectPixelsHeader) == 68);

// Reads the rows that follow the header. Only 32-bit pixels, packed by component, are supported.
Pixels ReadDirectPixels(const DirectPixelsHeader& header, ByteReader& reader);

}  // namespace movara
