// What a decoder needs from a description, beyond the size and the depth.
#pragma once

#include <optional>
#include <span>

#include "platform/types.h"

namespace movara {

// Each colour is 0xXXRRGGBB.
using Palette = std::array<std::uint32_t, 256>;

struct CodecData {
    std::optional<Palette> palette;
    std::span<const Byte> setUp;  // lies in the description

    // The pixels are indices, into a colour table that the description only names.
    bool lacksPalette = false;
};

CodecData CodecDataOf(std::span<const Byte> description);

}  // namespace movara
