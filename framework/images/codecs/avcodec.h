// The codecs of libavcodec. Making one loads the module that holds them; without it they are
// `CodecNotFound`.
#pragma once

#include "framework/images/codec.h"

namespace movara {

std::size_t WorstCasePngSize(const FrameFormat& format);
std::unique_ptr<Encoder> NewPngEncoder(const FrameFormat& format);

std::size_t WorstCaseVectorQuantiserSize(const FrameFormat& format);
std::unique_ptr<Encoder> NewVectorQuantiserEncoder(const FrameFormat& format);

std::unique_ptr<Decoder> NewAvcodecDecoder(std::span<const Byte> description);

}  // namespace movara
