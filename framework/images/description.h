// Reading a video description: an `ImageDescription` with the codec's own bytes behind it.
#pragma once

#include <span>

#include "framework/graphics/pixels.h"
#include "platform/images.h"

namespace movara {

inline ImageDescription FixedPartOf(std::span<const Byte> description) {
    return RecordFromBytes<ImageDescription>(description, Result::DamagedImage);
}

// From host order to stored order, or back. The first leaves the header as it is.
void SwapImageFields(ImageDescription& image);
ImageDescription SwappedWithHeader(ImageDescription image);

// Checked against the limits.
inline Extent SizeOf(const ImageDescription& description) {
    return CheckImageSize({description.width, description.height});
}

// The most pixels that decoding a frame of this size can honestly take, since codecs round sizes up
// to whole blocks and keep rows for scratch. Work is estimated by it, so no frame may take more.
constexpr std::int64_t MostPixelsOf(Extent size) {
    constexpr Extent kMargin{128, 320};
    return Extent{size.width + kMargin.width, size.height + kMargin.height}.Area();
}

}  // namespace movara
