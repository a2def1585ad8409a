#pragma once

#include "platform/compressor.h"

namespace movara::zarv {

struct CompressedImage {
    OwnedBlock description;
    OwnedBlock data;  // exactly as long as the image
};

// Compresses all of a map with any codec of the settings' type. It holds the pixels itself.
CompressedImage CompressPixelMap(PixelMap map, const SpatialSettings& settings);

}  // namespace movara::zarv
