// Uncompressed frames. Rows are written padded to four bytes, and read with the stride that the
// frame's size gives.
#pragma once

#include "framework/images/codec.h"

namespace movara {

std::size_t RawFrameSize(const FrameFormat& format);
std::unique_ptr<Encoder> NewRawEncoder(const FrameFormat& format);

// Writes `RawFrameSize` bytes of either raw codec, at depth 24 or 32.
void WriteRawFrame(const PixelView& pixels, FourCC codecType, std::int16_t depth, Byte* frame);

// Describes a map's rows, as they lie in memory, as a frame.
ImageDescription DescribeMap(const PixelMapRecord& map);

// True for what the three above make. The other raw depths of files are libavcodec's.
bool IsPlainRaw(const ImageDescription& description);
std::unique_ptr<Decoder> NewRawDecoder(const ImageDescription& description);

}  // namespace movara
