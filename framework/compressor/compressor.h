// An instance of the standard compressor.
#pragma once

#include "framework/compressor/settings.h"

namespace movara {

struct Compressor {
    CompressionSettings settings;
    std::uint32_t preferences = 0;
    Picture previewPicture = nullptr;  // the caller's
};

// `BadParameter` for an instance of any other component.
Compressor& CompressorOf(ComponentInstance instance);

}  // namespace movara
