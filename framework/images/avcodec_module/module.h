// The way into libmovara-avcodec.so. The module is a part of the framework, built with it, so
// failures are thrown across this interface. It calls nothing of the framework's in return.
#pragma once

#include "framework/images/codec.h"

namespace movara {

struct AvcodecModule {
    std::unique_ptr<Encoder> (*newEncoder)(FourCC codecType, const FrameFormat& format);
    std::unique_ptr<Decoder> (*newDecoder)(std::span<const Byte> description);
};

extern "C" __attribute__((visibility("default"))) const AvcodecModule* MovaraOpenAvcodecModule();

}  // namespace movara
