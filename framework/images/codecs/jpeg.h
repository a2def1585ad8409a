// JPEG, through libjpeg-turbo.
#pragma once

#include "framework/images/codec.h"

namespace movara {

std::size_t WorstCaseJpegSize(const FrameFormat& format);
std::unique_ptr<Encoder> NewJpegEncoder(const FrameFormat& format);
std::unique_ptr<Decoder> NewJpegDecoder(const ImageDescription& description);

// What the image's own header says.
Extent SizeOfJpeg(std::span<const Byte> data);

}  // namespace movara
