/*
 * Compresses X,R,G,B frames to PNG or SVQ1 through libavcodec. The factory picks the codec and
 * checks the size; each frame is then copied into one of the library's own, converted to the
 * codec's pixel format and sent for one packet. Frames, packet and converter last as long as the
 * encoder, while the context is opened anew for a requested key frame or after a failure.
 */
#include <climits>
#include <cmath>

#include "framework/images/avcodec_module/libav.h"

namespace movara {
namespace {

struct Codec {
    AVCodecID id;
    AVPixelFormat format;
    int longestSide;
};

constexpr Codec kPng{AV_CODEC_ID_PNG, AV_PIX_FMT_RGB24, limits::kImageSide};
constexpr Codec kVectorQuantiser{AV_CODEC_ID_SVQ1, AV_PIX_FMT_YUV410P, 4095};

// Equal steps of quality multiply the quantiser by equal factors.
int LambdaOf(Quality quality) {
    // The share runs from 0 to 1 and the quantiser from 100 down to 1: half of `kMaxQuality` gives
    // 100 * 0.01^0.5 = 10, times FF_QP2LAMBDA.
    constexpr double kCoarsest = 100;
    constexpr double kFinest = 1;
    const double share = static_cast<double>(std::min(quality, kMaxQuality)) / kMaxQuality;
    return std::lround(FF_QP2LAMBDA * kCoarsest * std::pow(kFinest / kCoarsest, share));
}

class LibavEncoder : public Encoder {
public:
    LibavEncoder(const Codec& codec, Extent size)
        : codec_(codec),
          input_(NewFrame(size, kDirectFormat)),
          converted_(NewFrame(size, codec.format)) {}

    EncodedFrame Encode(const PixelView& pixels, Quality quality, SampleFlags wish) override {
        Require(pixels.size == SizeOf(*input_), Result::BadParameter);
        // A throw from here on drops the context, so the next call has to open a new one.
        ScopeExit forgetHistory([&] { context_.reset(); });

        // An encoder remembers the motion of earlier frames even across a key frame.
        if (!context_ || wish == SampleFlags::KeyFrame) Open();
        CopyRows(pixels, ViewOf(*input_));
        // The encoder may still hold a reference to the last frame sent, so a shared buffer is
        // replaced before it is written.
        CheckLibav(av_frame_make_writable(converted_.get()), Result::OutOfMemory);
        converter_.Convert(*input_, *converted_);
        converted_->quality = LambdaOf(quality);
        CheckLibav(avcodec_send_frame(context_.get(), converted_.get()), Result::UnsupportedImage);
        CheckLibav(avcodec_receive_packet(context_.get(), packet_.get()), Result::UnsupportedImage);

        forgetHistory.Dismiss();
        const bool isKeyFrame = packet_->flags & AV_PKT_FLAG_KEY;
        return {{packet_->data, static_cast<std::size_t>(packet_->size)},
                isKeyFrame ? SampleFlags::KeyFrame : SampleFlags::DifferenceFrame};
    }

private:
    void Open() {
        context_ = NewContext(avcodec_find_encoder(codec_.id));
        context_->width = converted_->width;
        context_->height = converted_->height;
        context_->pix_fmt = codec_.format;
        context_->time_base = {1, 1};  // required, and without effect at a fixed quantiser
        // No key frame comes from the interval; reopening is what starts a new one.
        context_->gop_size = INT_MAX;
        context_->flags |= AV_CODEC_FLAG_QSCALE;
        CheckLibav(avcodec_open2(context_.get(), nullptr, nullptr), Result::UnsupportedImage);
    }

    const Codec& codec_;
    OwnedFrame input_;
    OwnedFrame converted_;
    OwnedPacket packet_ = NewPacket();
    FormatConverter converter_;
    OwnedContext context_;
};

}  // namespace

std::unique_ptr<Encoder> NewLibavEncoder(FourCC codecType, const FrameFormat& format) {
    // Anything but PNG is taken for SVQ1, so callers must pass one of these two.
    const Codec& codec = codecType == kPngCodec ? kPng : kVectorQuantiser;
    Require(std::max(format.size.width, format.size.height) <= codec.longestSide,
            Result::LimitExceeded);
    return std::make_unique<LibavEncoder>(codec, format.size);
}

}  // namespace movara
