#pragma once

#include <optional>

#include "platform/compressor.h"

namespace movara {

// Tells how many bytes a picture takes as a key frame, by compressing it.
class PictureCost {
public:
    // The picture may be null. One that cannot be drawn counts as none.
    explicit PictureCost(Picture picture);

    // No value without a picture, or when it cannot be compressed like this.
    [[nodiscard]] std::optional<std::size_t> With(const SpatialSettings& settings) const;

private:
    OwnedWorld world_;
};

}  // namespace movara
