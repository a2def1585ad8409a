/*
 * Reads what follows the fixed part of an image description: a colour table, if there is one, and
 * then boxes with set-up bytes for the decoder. A single reader moves through it all, so the table
 * has to be read before the search for boxes starts. The palette is a copy, but the set-up bytes
 * must not outlive the description.
 */
#include "framework/images/avcodec_module/codec_data.h"

#include "framework/images/byte_reader.h"
#include "framework/images/description.h"
#include "platform/byte_order.h"

namespace movara {
namespace {

constexpr int kDeepestIndex = 8;

// A depth above this one is that many bits of grey.
constexpr int kGreyDepthBase = 32;

// The colour table follows the fixed part of the description.
constexpr std::int16_t kOwnColourTable = 0;

constexpr std::array kSetUpBoxes{"avcC"_cc, "hvcC"_cc, "av1C"_cc, "glbl"_cc, "esds"_cc, "SMI "_cc};

struct ColourTableHeader {
    BigEndian<std::uint32_t> seed;
    BigEndian<std::uint16_t> flags;
    BigEndian<std::uint16_t> lastIndex;
};
static_assert(sizeof(ColourTableHeader) == 8);

struct ColourTableEntry {
    BigEndian<std::uint16_t> index, red, green, blue;
};
static_assert(sizeof(ColourTableEntry) == 8);

struct BoxHeader {
    BigEndian<std::uint32_t> size;
    BigEndian<FourCC> type;
};
static_assert(sizeof(BoxHeader) == 8);

std::uint32_t ColourOf(unsigned red, unsigned green, unsigned blue) {
    return unsigned{kOpaque} << 24 | red << 16 | green << 8 | blue;
}

// In a file the greys run from white to black.
Palette GreysOf(int bits) {
    const int last = (1 << bits) - 1;
    Palette palette{};
    for (int i = 0; i <= last; ++i) {
        // For 2 bits `last` is 3, and the greys are 255, 170, 85 and 0.
        const int grey = 255 - 255 * i / last;
        palette[i] = ColourOf(grey, grey, grey);
    }
    return palette;
}

Palette ReadColourTable(ByteReader& reader) {
    Palette palette{};
    // This is the last index and not a count, so a table has at least one entry and 255 is the
    // highest value that fits.
    const std::size_t last = reader.Read<ColourTableHeader>().lastIndex;
    Require(last < palette.size(), Result::DamagedImage);
    for (std::uint32_t& colour : std::span(palette).first(last + 1)) {
        const auto entry = reader.Read<ColourTableEntry>();
        // Colours go in by position, without regard to the entry's `index`. Of each 16-bit
        // component the high byte is kept.
        colour = ColourOf(entry.red >> 8, entry.green >> 8, entry.blue >> 8);
    }
    return palette;
}

// Descriptions often end in bytes that are no box, so those only end the search.
std::span<const Byte> FindSetUp(ByteReader& reader) {
    while (reader.Left() >= sizeof(BoxHeader)) {
        const auto header = reader.Read<BoxHeader>();
        // The first test keeps the subtraction from wrapping around. A size of 8 is a box with an
        // empty payload.
        if (header.size < sizeof(header) || header.size - sizeof(header) > reader.Left()) break;
        const auto payload = reader.Take(header.size - sizeof(header));
        if (std::ranges::count(kSetUpBoxes, FourCC{header.type}) != 0) return payload;
    }
    return {};
}

}  // namespace

CodecData CodecDataOf(std::span<const Byte> description) {
    ByteReader reader(description);
    const auto fixed = reader.Read<ImageDescription>();
    const bool isGrey = fixed.depth > kGreyDepthBase;
    // A depth of 36 gives 4 bits of grey, while 32 itself is no grey depth.
    const int bits = isGrey ? fixed.depth - kGreyDepthBase : fixed.depth;

    CodecData data;
    if (bits > 0 && bits <= kDeepestIndex) {
        if (fixed.colourTableID == kOwnColourTable) {
            data.palette = ReadColourTable(reader);
        } else if (isGrey || bits == 1) {
            data.palette = GreysOf(bits);
        } else {
            data.lacksPalette = true;
        }
    }
    data.setUp = FindSetUp(reader);
    return data;
}

}  // namespace movara
