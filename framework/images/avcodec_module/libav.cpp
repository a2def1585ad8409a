/*
 * Wraps libav's objects in owners that free them, and turns its null pointers and negative answers
 * into thrown failures. The format converter keeps one swscale conversion between calls and
 * replaces it when the input's size, formats or colour properties change. The module's entry
 * function silences the library's log and hands out the table of factories.
 */
#include "framework/images/avcodec_module/libav.h"

#include "framework/images/avcodec_module/module.h"

namespace movara {
namespace {

OwnedConversion NewConversion(const AVFrame& from, const AVFrame& to) {
    constexpr int kFlags = SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;
    OwnedConversion conversion(
        Required(sws_getContext(from.width, from.height, static_cast<AVPixelFormat>(from.format),
                                to.width, to.height, static_cast<AVPixelFormat>(to.format), kFlags,
                                nullptr, nullptr, nullptr),
                 Result::UnsupportedImage));
    // `sws_getContext` is told only sizes and formats, so the source's colour matrix and range are
    // passed on here; without them a YUV frame would be converted with the defaults.
    if (to.format == kDirectFormat) {
        const int* matrix = sws_getCoefficients(from.colorspace);
        sws_setColorspaceDetails(conversion.get(), matrix, from.color_range == AVCOL_RANGE_JPEG,
                                 matrix, true, 0, kFixedOne, kFixedOne);
    }
    return conversion;
}

}  // namespace

const AvcodecModule* MovaraOpenAvcodecModule() {
    static constexpr AvcodecModule kModule{NewLibavEncoder, NewLibavDecoder};
    av_log_set_level(AV_LOG_QUIET);
    return &kModule;
}

void CheckLibav(int answer, Result otherwise) {
    // ENOMEM is negative too, so it is tested first and keeps its own result whatever the caller
    // passes.
    Require(answer != AVERROR(ENOMEM), Result::OutOfMemory);
    Require(answer >= 0, otherwise);
}

OwnedContext NewContext(const AVCodec* codec) {
    Required(codec, Result::CodecNotFound);
    OwnedContext context(Required(avcodec_alloc_context3(codec), Result::OutOfMemory));
    // With frame threads a packet could come late, but `Encode` takes one right after each frame
    // it sends.
    context->thread_count = 1;
    return context;
}

OwnedFrame NewFrame() {
    return OwnedFrame(Required(av_frame_alloc(), Result::OutOfMemory));
}

OwnedFrame NewFrame(Extent size, AVPixelFormat format) {
    OwnedFrame frame = NewFrame();
    frame->width = size.width;
    frame->height = size.height;
    frame->format = format;
    CheckLibav(av_frame_get_buffer(frame.get(), 0), Result::OutOfMemory);

    // An encoder may look at the padding, which must not change its bytes.
    std::fill_n(frame->buf[0]->data, frame->buf[0]->size, 0);
    return frame;
}

OwnedPacket NewPacket() {
    return OwnedPacket(Required(av_packet_alloc(), Result::OutOfMemory));
}

void FormatConverter::Convert(const AVFrame& from, AVFrame& to) {
    const std::tuple wanted{SizeOf(from), from.format, to.format, from.color_range,
                            from.colorspace};
    // The target's size is not compared, as it must equal the source's. If `NewConversion` throws,
    // both members keep their old values, which still match.
    if (!context_ || wanted != madeFor_) {
        context_ = NewConversion(from, to);
        madeFor_ = wanted;
    }
    CheckLibav(
        sws_scale(context_.get(), from.data, from.linesize, 0, from.height, to.data, to.linesize),
        Result::UnsupportedImage);
}

}  // namespace movara
