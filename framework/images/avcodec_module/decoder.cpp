/*
 * Decodes still images and movie frames with libavcodec. The constructor finds the codec for the
 * description's code, fills in the context and opens it. `Skip` sends one packet and keeps the
 * newest frame; `Decode` does the same, then converts that frame and lends out a view of the
 * result. The next `Decode` may overwrite what that view shows.
 */
#include <dlfcn.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include "framework/images/avcodec_module/codec_data.h"
#include "framework/images/avcodec_module/libav.h"
#include "framework/images/description.h"

namespace movara {
namespace {

// The library keeps the first character in the low byte.
std::uint32_t TagOf(FourCC code) {
    const auto value = static_cast<std::uint32_t>(code);
    return MKTAG(value >> 24, value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
}

template <typename Function>
Function* SymbolOf(void* library, const char* name) {
    return reinterpret_cast<Function*>(Required(dlsym(library, name), Result::CodecNotFound));
}

// The tables of codes are libavformat's. Linking it would add half to the time that this module
// takes to load, so it is loaded only for a codec that the framework does not write itself.
AVCodecID LookUpCodec(FourCC codecType) {
    // Loaded at the first call and kept open, because the functions and tables lie in it. A failed
    // load is remembered too, so later calls fail in the same way. The major version in the name
    // makes the library fit the headers whose types are used here.
    static void* const library =
        dlopen("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), RTLD_LAZY | RTLD_LOCAL);
    Required(library, Result::CodecNotFound);
    using Table = decltype(avformat_get_mov_video_tags);
    // The null ends the list, which is passed without a count. The mov table comes first and so
    // decides where both know a code.
    const std::array<const AVCodecTag*, 3> tables{
        SymbolOf<Table>(library, "avformat_get_mov_video_tags")(),
        SymbolOf<Table>(library, "avformat_get_riff_video_tags")(), nullptr};
    return SymbolOf<decltype(av_codec_get_id)>(library, "av_codec_get_id")(tables.data(),
                                                                           TagOf(codecType));
}

AVCodecID CodecOf(FourCC codecType) {
    switch (codecType) {
        case FourCC::None: return AV_CODEC_ID_NONE;
        case kPngCodec: return AV_CODEC_ID_PNG;
        case kVectorQuantiserCodec: return AV_CODEC_ID_SVQ1;
        default: return LookUpCodec(codecType);
    }
}

void SetExtraData(AVCodecContext& context, std::span<const Byte> bytes) {
    if (bytes.empty()) return;
    // The library may read past the end of these bytes, so it asks for zeroed padding. It also
    // frees them with the context, which is why they come from its own allocator.
    context.extradata = static_cast<Byte*>(
        Required(av_mallocz(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE), Result::OutOfMemory));
    context.extradata_size = static_cast<int>(bytes.size());
    std::ranges::copy(bytes, context.extradata);
}

// Tells whether a frame may build on earlier ones. PNG is ruled out by name, whatever its
// descriptor says.
bool KeepsFrames(AVCodecID codec) {
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
    return codec != AV_CODEC_ID_PNG && !(descriptor->props & AV_CODEC_PROP_INTRA_ONLY);
}

class LibavDecoder : public Decoder {
public:
    LibavDecoder(const ImageDescription& description, const CodecData& data)
        : context_(NewContext(avcodec_find_decoder(CodecOf(description.header.dataFormat)))),
          palette_(data.palette),
          lacksPalette_(data.lacksPalette && context_->codec_id != AV_CODEC_ID_PNG) {
        const Extent size = SizeOf(description);
        Require(!KeepsFrames(context_->codec_id) || size.Area() <= limits::kMotionFramePixels,
                Result::LimitExceeded);
        context_->width = size.width;
        context_->height = size.height;
        context_->max_pixels = MostPixelsOf(size);
        context_->codec_tag = TagOf(description.header.dataFormat);
        context_->bits_per_coded_sample = description.depth;
        context_->flags |= AV_CODEC_FLAG_LOW_DELAY;
        // Damaged data is to end in an error and not in a patched-up picture.
        context_->err_recognition = AV_EF_EXPLODE;
        SetExtraData(*context_, data.setUp);
        // Opening reads the fields set above, so they have to be filled in first.
        CheckLibav(avcodec_open2(context_.get(), nullptr, nullptr), Result::UnsupportedImage);
    }

    // Without data the last frame is converted again. Before the first frame there is none, and
    // the size check throws `DamagedImage`.
    PixelView Decode(std::span<const Byte> data, Extent /*leastSize*/) override {
        Skip(data);
        const Extent size = CheckImageSize(SizeOf(*latest_));
        Require(latest_->format != AV_PIX_FMT_PAL8 || !lacksPalette_, Result::UnsupportedImage);
        // The frame's own size counts here, which may change between frames; the output is reused
        // for as long as it fits.
        if (!output_ || SizeOf(*output_) != size) output_ = NewFrame(size, kDirectFormat);
        converter_.Convert(*latest_, *output_);
        return ViewOf(*output_);
    }

    // Decodes in full, since later frames may build on this one; only the conversion is saved.
    void Skip(std::span<const Byte> data) override {
        // To the library no bytes mean the end of the stream; in a movie they mean no change.
        if (data.empty()) return;
        const OwnedPacket packet = PacketOf(data);
        CheckLibav(avcodec_send_packet(context_.get(), packet.get()), Result::DamagedImage);

        // Receiving clears the frame it is given, even when no picture comes. A fresh one leaves
        // `latest_` as it was until there is a new picture.
        OwnedFrame frame = NewFrame();
        const int answer = avcodec_receive_frame(context_.get(), frame.get());
        if (answer == AVERROR(EAGAIN)) {
            // The frame changes nothing, unless the decoder holds it back to reorder it.
            Require(context_->has_b_frames == 0, Result::UnsupportedImage);
            return;
        }
        CheckLibav(answer, Result::DamagedImage);
        latest_ = std::move(frame);
    }

private:
    [[nodiscard]] OwnedPacket PacketOf(std::span<const Byte> data) const {
        OwnedPacket packet = NewPacket();
        // The copy is needed for the padding that the library adds behind the data, which the
        // caller's bytes may lack.
        CheckLibav(av_new_packet(packet.get(), static_cast<int>(data.size())),
                   Result::LimitExceeded);
        std::ranges::copy(data, packet->data);

        // Unless it is told so, the PNG decoder adds each frame to the one before it.
        if (!KeepsFrames(context_->codec_id)) packet->flags |= AV_PKT_FLAG_KEY;
        if (palette_) {
            // The palette goes along with each packet, as 256 * 4 = 1024 bytes, the size the
            // library expects.
            Byte* colours =
                av_packet_new_side_data(packet.get(), AV_PKT_DATA_PALETTE, sizeof(Palette));
            std::ranges::copy(BytesOfRecord(*palette_), Required(colours, Result::OutOfMemory));
        }
        return packet;
    }

    // Must stay declared before `lacksPalette_`, whose initial value depends on the codec found
    // here.
    OwnedContext context_;
    std::optional<Palette> palette_;
    // False for PNG, whose data carries its own colour table.
    bool lacksPalette_;
    OwnedFrame latest_ = NewFrame();
    OwnedFrame output_;
    FormatConverter converter_;
};

}  // namespace

std::unique_ptr<Decoder> NewLibavDecoder(std::span<const Byte> description) {
    // The set-up bytes and the palette are copied during construction, so the description may go
    // away afterwards.
    return std::make_unique<LibavDecoder>(FixedPartOf(description), CodecDataOf(description));
}

}  // namespace movara
