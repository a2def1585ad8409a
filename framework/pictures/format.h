// The bytes of a picture: a header, then operations. Each operation begins with its opcode, at an
// even offset.
#pragma once

#include "platform/byte_order.h"
#include "platform/images.h"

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

struct PictureHeader {
    static constexpr std::uint16_t kVersion2 = 0x02FF;
    static constexpr std::int16_t kExtended = -2;

    BigEndian<std::uint16_t> size;  // the low bits of it
    StoredRect frame;
    BigEndian<Opcode> versionOpcode = Opcode::Version;
    BigEndian<std::uint16_t> version = kVersion2;
    BigEndian<Opcode> headerOpcode = Opcode::Header;

    // A header of another kind says no more than the frame does.
    BigEndian<std::int16_t> kind = kExtended;
    std::array<Byte, 2> unused{};
    BigEndian<Fixed> horizontalResolution = 72 * kFixedOne;
    BigEndian<Fixed> verticalResolution = 72 * kFixedOne;
    StoredRect frameInPixels;
    std::array<Byte, 4> reserved{};

    [[nodiscard]] bool IsVersion2() const {
        return versionOpcode == Opcode::Version && version == kVersion2 &&
               headerOpcode == Opcode::Header;
    }

    // The frame in the coordinates of the operations.
    [[nodiscard]] Rect Bounds() const { return kind == kExtended ? frameInPixels : frame; }
};
static_assert(sizeof(PictureHeader) == 40);

}  // namespace movara
