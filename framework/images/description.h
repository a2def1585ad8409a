// Reading a video description: an `ImageDescription` with the codec's own bytes behind it.
#pragma once

#include <span>

#include "framework/graphics/pixels.h"
#include "platform/images.h"

namespace movara {

inline ImageDescription FixedPartOf(std::span<const Byte> description) {
    return RecordFromBytes<ImageDescription>(description, Result::DamagedImage);
}

// From host order to stored order, or back.
ImageDescription Swapped(ImageDescription description);

// Checked against the limits.
inline Extent SizeOf(const ImageDescription& description) {
    return CheckImageSize({description.width, description.height});
}

// The most pixels that a frame can honestly have, since codecs round sizes up to whole blocks. Work
// is estimated from descriptions, so a frame with more is not decoded.
inline std::int64_t MostPixelsOf(const ImageDescription& description) {
    constexpr int kRounding = 128;
    const Extent size = SizeOf(description);
    return Extent{size.width + kRounding, size.height + kRounding}.Area();
}

}  // namespace movara
