// An instance of the standard compressor.
#pragma once

#include <optional>

#include "framework/compressor/sequence.h"
#include "framework/compressor/settings.h"

namespace movara {

struct Compressor {
    CompressionSettings settings;
    std::uint32_t preferences = 0;
    Picture previewPicture = nullptr;  // the caller's

    // The latest sequence is kept after its end, since restarting one costs less than making one.
    std::optional<CompressionSequence> sequence;
    bool isCompressing = false;
    OwnedBlock description;
    OwnedBlock frame;
};

// `BadParameter` for an instance of any other component.
Compressor& CompressorOf(ComponentInstance instance);

}  // namespace movara
