// The layout of a version 2 picture file that holds one image of direct pixels.
#pragma once

#include "platform/byte_order.h"
#include "platform/graphics.h"

namespace movara::zarv {

struct StoredRect {
    BigEndian<std::int16_t> top, left, bottom, right;

    static StoredRect From(const Rect& rect) {
        return {rect.top, rect.left, rect.bottom, rect.right};
    }
    [[nodiscard]] Rect ToRect() const { return {top, left, bottom, right}; }
};

enum class PictureOpcode : std::uint16_t {
    ClipRegion = 0x0001,
    Version = 0x0011,
    DirectPixels = 0x009A,
    EndOfPicture = 0x00FF,
    Header = 0x0C00,
};

// Readers pass over it. The picture follows.
struct PictureFileHeader {
    std::array<char, 512> text{'P', 'I', 'C', 'T'};
};
static_assert(sizeof(PictureFileHeader) == 512);

// How every picture begins, whatever its version.
struct PictureStart {
    BigEndian<std::uint16_t> size;  // the low 16 bits
    StoredRect frame;
};
static_assert(sizeof(PictureStart) == 10);

struct PictureHeader {
    static constexpr std::int16_t kPlain = -1;
    static constexpr std::int16_t kExtended = -2;

    PictureStart start;
    BigEndian<PictureOpcode> versionOpcode = PictureOpcode::Version;
    BigEndian<std::uint16_t> version = 0x02FF;
    BigEndian<PictureOpcode> headerOpcode = PictureOpcode::Header;
    BigEndian<std::int16_t> kind = kPlain;
};
static_assert(sizeof(PictureHeader) == 18);

struct PlainPictureHeader {
    PictureHeader header;
    BigEndian<std::int16_t> reserved1 = -1;
    BigEndian<Fixed> left, top, right, bottom;
    BigEndian<std::uint32_t> reserved2;
};
static_assert(sizeof(PlainPictureHeader) == 40);

// As far as it is read.
struct ExtendedPictureHeader {
    PictureHeader header;
    BigEndian<std::int16_t> reserved;
    BigEndian<Fixed> horizontalResolution, verticalResolution;
    StoredRect source;  // the size in pixels
};
static_assert(sizeof(ExtendedPictureHeader) == 36);

// A clip that hides nothing.
struct OpenClip {
    BigEndian<PictureOpcode> opcode = PictureOpcode::ClipRegion;
    BigEndian<std::uint16_t> regionSize = 10;
    StoredRect bounds{-INT16_MAX, -INT16_MAX, INT16_MAX, INT16_MAX};
};
static_assert(sizeof(OpenClip) == 12);

// The rows follow, each a length and the run-length packed planes of red, green and blue.
struct DirectPixelsHeader {
    static constexpr std::uint16_t kPixelMapFlag = 0x8000;  // in the row bytes
    static constexpr std::uint16_t kPackedByComponent = 4;
    static constexpr std::uint16_t kDirectPixelType = 16;

    // The length of a row with no more row bytes than this takes one byte, else two.
    static constexpr int kMaxShortRowBytes = 250;

    BigEndian<PictureOpcode> opcode = PictureOpcode::DirectPixels;
    BigEndian<std::uint32_t> baseAddress = 0xFF;
    BigEndian<std::uint16_t> rowBytes;
    StoredRect bounds;
    BigEndian<std::uint16_t> version;
    BigEndian<std::uint16_t> packType = kPackedByComponent;
    BigEndian<std::uint32_t> packSize;
    BigEndian<Fixed> horizontalResolution = 72 * kFixedOne;
    BigEndian<Fixed> verticalResolution = 72 * kFixedOne;
    BigEndian<std::uint16_t> pixelType = kDirectPixelType;
    BigEndian<std::uint16_t> pixelSize = 32;
    BigEndian<std::uint16_t> componentCount = 3;
    BigEndian<std::uint16_t> componentSize = 8;
    BigEndian<std::uint32_t> planeBytes, colourTable, reserved;
    StoredRect source;
    StoredRect destination;
    BigEndian<TransferMode> mode = TransferMode::DitherCopy;
};
static_assert(sizeof(DirectPixelsHeader) == 70);

// All that stands between the file header and the rows.
struct PicturePreamble {
    PlainPictureHeader header;
    OpenClip clip;
    DirectPixelsHeader pixels;
};
static_assert(sizeof(PicturePreamble) == 122);

}  // namespace movara::zarv
