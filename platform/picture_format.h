// The bytes of a picture: a header, then operations. Each operation begins with its opcode, at an
// even offset.
#pragma once

#include "platform/byte_order.h"
#include "platform/graphics.h"

namespace movara {

enum class Opcode : std::uint16_t {
    Nothing = 0x0000,
    Clip = 0x0001,  // a region, which begins with its own 16-bit size
    Version = 0x0011,
    DefaultHighlight = 0x001E,
    DirectPixels = 0x009A,
    ShortComment = 0x00A0,  // a 16-bit kind
    LongComment = 0x00A1,   // a 16-bit kind, a 16-bit size and the bytes
    End = 0x00FF,
    Header = 0x0C00,

    // The framework's own. They have a 32-bit size before their bytes, so others can skip them.
    Description = 0x8100,  // of the frames that follow; big-endian up to the codec's own bytes
    HiddenFrame = 0x8101,  // a compressed frame that is only decoded
    Frame = 0x8102,        // a `StoredPlacement`, and a compressed frame that is drawn there
};

class StoredRect {
public:
    StoredRect() = default;
    StoredRect(const Rect& rect) : sides_{rect.top, rect.left, rect.bottom, rect.right} {}
    operator Rect() const { return {sides_[0], sides_[1], sides_[2], sides_[3]}; }

private:
    std::array<BigEndian<std::int16_t>, 4> sides_;
};

struct StoredPlacement {
    StoredRect source;
    StoredRect destination;
};
static_assert(sizeof(StoredPlacement) == 16);

// A picture file is this, which readers pass over, and the picture.
struct PictureFileHeader {
    std::array<char, 512> text{'P', 'I', 'C', 'T'};
};
static_assert(sizeof(PictureFileHeader) == 512);

// How a picture of any version begins.
struct PictureStart {
    BigEndian<std::uint16_t> size;  // the low bits of it
    StoredRect frame;
};
static_assert(sizeof(PictureStart) == 10);

// What follows in version 2, up to the word that tells the two kinds of header apart.
struct PictureVersion {
    static constexpr std::uint16_t kVersion2 = 0x02FF;
    static constexpr std::int16_t kPlain = -1;
    static constexpr std::int16_t kExtended = -2;

    BigEndian<Opcode> versionOpcode = Opcode::Version;
    BigEndian<std::uint16_t> number = kVersion2;
    BigEndian<Opcode> headerOpcode = Opcode::Header;
    BigEndian<std::int16_t> headerKind = kExtended;

    [[nodiscard]] bool IsVersion2() const {
        return versionOpcode == Opcode::Version && number == kVersion2 &&
               headerOpcode == Opcode::Header;
    }
};
static_assert(sizeof(PictureVersion) == 8);

// The extended header. One of either kind can be read as this.
struct PictureHeader {
    PictureStart start;
    PictureVersion version;
    std::array<Byte, 2> unused{};
    BigEndian<Fixed> horizontalResolution = 72 * kFixedOne;
    BigEndian<Fixed> verticalResolution = 72 * kFixedOne;
    StoredRect frameInPixels;
    std::array<Byte, 4> reserved{};

    // The frame in the coordinates of the operations.
    [[nodiscard]] Rect Bounds() const {
        return version.headerKind == PictureVersion::kExtended ? frameInPixels : start.frame;
    }
};
static_assert(sizeof(PictureHeader) == 40);

// It says no more than the frame does.
struct PlainPictureHeader {
    PictureStart start;
    PictureVersion version{.headerKind = PictureVersion::kPlain};
    BigEndian<std::int16_t> unused = -1;
    BigEndian<Fixed> left, top, right, bottom;
    std::array<Byte, 4> reserved{};
};
static_assert(sizeof(PlainPictureHeader) == sizeof(PictureHeader));

// The rows follow, each a length and the run-length packed planes of its components.
struct DirectPixelsHeader {
    static constexpr std::uint16_t kPixelMapFlag = 0x8000;  // in the row bytes
    static constexpr std::uint16_t kPackedByComponent = 4;
    static constexpr std::uint16_t kDirectPixelType = 16;

    // The length of a wider row takes two bytes.
    static constexpr int kWidestRowWithByteLength = 62;

    BigEndian<std::uint32_t> baseAddress = 0xFF;
    BigEndian<std::uint16_t> rowBytes;  // too short for a wide image, so readers use the bounds
    StoredRect bounds;
    BigEndian<std::uint16_t> version;
    BigEndian<std::uint16_t> packType = kPackedByComponent;
    BigEndian<std::uint32_t> packSize;
    BigEndian<Fixed> horizontalResolution = 72 * kFixedOne;
    BigEndian<Fixed> verticalResolution = 72 * kFixedOne;
    BigEndian<std::uint16_t> pixelType = kDirectPixelType;
    BigEndian<std::int16_t> pixelSize = 32;
    BigEndian<std::uint16_t> componentCount = 3;
    BigEndian<std::uint16_t> componentSize = 8;
    std::array<Byte, 12> reserved{};
    StoredPlacement placement;
    BigEndian<TransferMode> mode = TransferMode::DitherCopy;
};
static_assert(sizeof(DirectPixelsHeader) == 68);

}  // namespace movara
