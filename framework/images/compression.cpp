// The calls that make images: compressing, describing, converting, and the list of codecs.
#include <vector>

#include "framework/core/call_boundary.h"
#include "framework/core/census.h"
#include "framework/images/codec.h"
#include "framework/images/codecs/raw.h"
#include "framework/images/description.h"
#include "framework/memory/fill_block.h"

namespace movara {

// Made by `Image_BeginFormatConversion` and deleted by `Image_EndFormatConversion`. Each frame
// converted in between uses the same decoder and the same target format.
struct FormatConversionRecord {
    FrameFormat format;
    std::unique_ptr<Decoder> decoder;
    Counted<Alive::Sequence> counted;
};

namespace {

// Callers see only the base, whose `names` points into `storage`. The two therefore have to be
// freed together, and as this type.
struct NamedCodecs : CodecList {
    std::vector<CodecName> storage;
    Counted<Alive::Block> counted;
};

// Only the rectangle's size matters here, not its position. A null or empty rectangle fails with
// `BadParameter`.
FrameFormat FormatOfRect(const Compression& compression, const Rect* rect, std::int16_t depth) {
    Require(rect && HasPixels(*rect), Result::BadParameter);
    return compression.FormatFor(SizeOf(*rect), depth);
}

// The name is stored without a terminator, with its length in `nameLength`. The copy goes by the
// source's length, so a codec's name must fit in `entry.name`.
CodecName NameOf(const Compression& compression) {
    CodecName entry{.codecType = compression.codecType,
                    .nameLength = static_cast<std::uint8_t>(compression.name.size())};
    std::ranges::copy(compression.name, entry.name.begin());
    return entry;
}

}  // namespace

Result Image_GetWorstCaseSize(PixelMap /*map*/, const Rect* rect, std::int16_t depth,
                              Quality /*quality*/, FourCC codecType, CodecID /*codec*/,
                              std::uint32_t* size) noexcept {
    return CatchFailure([&] {
        const Compression& compression = CompressionOf(codecType);
        *Required(size) = compression.worstCaseSize(FormatOfRect(compression, rect, depth));
    });
}

Result Image_CompressPixels(PixelMap map, const Rect* rect, std::int16_t depth, Quality quality,
                            FourCC codecType, CodecID /*codec*/, Unused, std::uint32_t /*flags*/,
                            std::uint32_t bufferSize, Unused, Unused, Block description,
                            Byte* data) noexcept {
    return CatchFailure([&] {
        Require(map && description && data, Result::BadParameter);
        const Compression& compression = CompressionOf(codecType);
        const FrameFormat format = FormatOfRect(compression, rect, depth);
        // Here the rectangle's position does count: it picks the part of the map that is
        // compressed, while `format` holds only its size.
        const Pixels pixels = PixelsOf(*map, *rect);
        const auto encoder = compression.newEncoder(format);
        const auto frame = encoder->Encode(pixels.View(), quality, SampleFlags::KeyFrame).data;
        // A buffer size of zero means that the caller stated none. The room is then taken to be
        // what `Image_GetWorstCaseSize` answers for the same rectangle, depth and codec, so the
        // buffer must be at least that large.
        const std::size_t room = bufferSize != 0 ? bufferSize : compression.worstCaseSize(format);
        // Checked before either output is written, so a frame that is too large leaves both the
        // description and the buffer as they were.
        Require(frame.size() <= room, Result::LimitExceeded);

        ImageDescription described = compression.Describe(format, quality);
        // The size of this very frame, not the worst case. `Image_DecompressToPixels` has no other
        // way to learn how many bytes to read.
        described.dataSize = frame.size();
        FillBlock(description, BytesOfRecord(described));
        std::ranges::copy(frame, data);
    });
}

Result Image_DescribePixels(PixelMap map, Block description) noexcept {
    return CatchFailure(
        [&] { FillBlock(description, BytesOfRecord(DescribeMap(*Required(map)))); });
}

Result Image_BeginFormatConversion(FormatConversion* conversion, Block description,
                                   FourCC codecType, Block* convertedDescription, Unused,
                                   std::uint32_t /*size*/) noexcept {
    return CatchFailure([&] {
        Require(conversion && description && convertedDescription, Result::BadParameter);
        ImageDescription described = ImageDescriptionOf(description);
        // The one conversion on offer turns raw frames into bottom-up raw ones. Any other pair
        // fails with `CodecNotFound`.
        Require(described.header.dataFormat == kRawCodec && codecType == kBottomUpRawCodec,
                Result::CodecNotFound);
        // Owned here until the last line, so a failure on the way frees the record and leaves both
        // of the caller's outputs unwritten.
        auto made = std::make_unique<FormatConversionRecord>();
        made->format = CompressionOf(kRawCodec).FormatFor(SizeOf(described), described.depth);
        // The decoder is given the whole block, with whatever follows the fixed record, and not
        // just `described`.
        made->decoder = NewDecoder(BytesOf(description));

        // The converted description is the fixed record alone, so its header states that size and
        // nothing that followed the source's record is carried over.
        described.header = {.size = sizeof(described), .dataFormat = codecType};
        described.vendor = FourCC::None;
        described.depth = made->format.depth;
        // `Image_ConvertFrameFormat` sizes its frames with the same function and format, so this
        // figure holds for each converted frame.
        described.dataSize = RawFrameSize(made->format);
        *convertedDescription = MakeBlock(BytesOfRecord(described)).release();
        *conversion = made.release();
    });
}

Result Image_ConvertFrameFormat(FormatConversion conversion, const Byte* data, std::uint32_t size,
                                Byte** converted, std::uint32_t* convertedSize) noexcept {
    return CatchFailure([&] {
        Require(conversion && data && converted && convertedSize, Result::BadParameter);
        const FrameFormat& format = conversion->format;
        // The full size is given as the least acceptable, so that the decoder does not answer with
        // a reduced frame.
        const PixelView pixels = conversion->decoder->Decode({data, size}, format.size);
        const std::size_t frameSize = RawFrameSize(format);
        // This block passes to the caller, who gives it back through `Image_FreeConvertedFrame`.
        auto* frame = static_cast<Byte*>(CheckAllocation(Mem_NewFixedBlock(frameSize)));
        WriteRawFrame(pixels, kBottomUpRawCodec, format.depth, frame);
        *converted = frame;
        *convertedSize = frameSize;
    });
}

void Image_FreeConvertedFrame(FormatConversion /*conversion*/, Byte* converted) noexcept {
    Mem_DisposeFixedBlock(converted);
}

void Image_EndFormatConversion(FormatConversion conversion) noexcept {
    delete conversion;
}

Result Image_ListCodecNames(CodecList** list, bool /*showAll*/) noexcept {
    return CatchFailure([&] {
        Required(list);
        auto made = std::make_unique<NamedCodecs>();
        std::ranges::transform(Compressions(), std::back_inserter(made->storage), NameOf);
        made->count = static_cast<std::int16_t>(made->storage.size());
        // Taken only once the vector is complete, since adding a name could move the storage and
        // leave `names` dangling.
        made->names = made->storage.data();
        *list = made.release();
    });
}

void Image_FreeCodecList(CodecList* list) noexcept {
    // The list must come from `Image_ListCodecNames`: the cast back is what lets the vector behind
    // the names be freed with it. Null does nothing.
    delete static_cast<NamedCodecs*>(list);
}

}  // namespace movara
