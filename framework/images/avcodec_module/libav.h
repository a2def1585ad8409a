// What the module's encoders and decoders share.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <tuple>

#include "framework/images/codec.h"

namespace movara {

std::unique_ptr<Encoder> NewLibavEncoder(FourCC codecType, const FrameFormat& format);
std::unique_ptr<Decoder> NewLibavDecoder(std::span<const Byte> description);

// The library's name for X,R,G,B.
constexpr AVPixelFormat kDirectFormat = AV_PIX_FMT_ARGB;

// For the library's calls that free an object through the address of its pointer.
template <typename Object, void (*release)(Object**)>
void FreeObject(Object* object) {
    release(&object);
}

using OwnedContext = Owned<AVCodecContext*, FreeObject<AVCodecContext, avcodec_free_context>>;
using OwnedFrame = Owned<AVFrame*, FreeObject<AVFrame, av_frame_free>>;
using OwnedPacket = Owned<AVPacket*, FreeObject<AVPacket, av_packet_free>>;
using OwnedConversion = Owned<SwsContext*, sws_freeContext>;

// Throws for a negative answer of the library.
void CheckLibav(int answer, Result otherwise);

// For one thread, and not yet open. `CodecNotFound` for a null codec.
OwnedContext NewContext(const AVCodec* codec);

OwnedFrame NewFrame();
OwnedFrame NewFrame(Extent size, AVPixelFormat format);
OwnedPacket NewPacket();

inline Extent SizeOf(const AVFrame& frame) {
    return {frame.width, frame.height};
}

// Of a frame in `kDirectFormat`.
inline PixelView ViewOf(const AVFrame& frame) {
    return {frame.data[0], frame.linesize[0], SizeOf(frame)};
}

// Changes the pixel format between frames of one size. Both are the library's own, because its
// routines read and write a little beyond the ends of rows.
class FormatConverter {
public:
    void Convert(const AVFrame& from, AVFrame& to);

private:
    OwnedConversion context_;
    std::tuple<Extent, int, int, AVColorRange, AVColorSpace> madeFor_;
};

}  // namespace movara
