/*
 * Lists the codecs that can compress, and finds the encoder or decoder for a data format. A caller
 * looks up a compression by its type, has it settle the format with a depth that the codec offers,
 * and passes that format on to its other functions. Decoders are not in the table: they are chosen
 * from the image description alone.
 */
#include "framework/images/codec.h"

#include "framework/images/codecs/avcodec.h"
#include "framework/images/codecs/jpeg.h"
#include "framework/images/codecs/raw.h"
#include "framework/images/description.h"

namespace movara {
namespace {

constexpr std::array<std::int16_t, 1> kColourDepth{24};
constexpr std::array<std::int16_t, 2> kRawDepths{24, 32};

constexpr std::array kCompressions{
    Compression{.codecType = kJpegCodec,
                .name = "JPEG",
                .depths = kColourDepth,
                .worstCaseSize = WorstCaseJpegSize,
                .newEncoder = NewJpegEncoder},
    Compression{.codecType = kPngCodec,
                .name = "PNG",
                .depths = kColourDepth,
                .isLossless = true,
                .worstCaseSize = WorstCasePngSize,
                .newEncoder = NewPngEncoder},
    Compression{.codecType = kVectorQuantiserCodec,
                .name = "Vector quantiser",
                .depths = kColourDepth,
                .hasDifferenceFrames = true,
                .worstCaseSize = WorstCaseVectorQuantiserSize,
                .newEncoder = NewVectorQuantiserEncoder},
    Compression{.codecType = kRawCodec,
                .name = "Uncompressed",
                .depths = kRawDepths,
                .isLossless = true,
                .worstCaseSize = RawFrameSize,
                .newEncoder = NewRawEncoder},
};

}  // namespace

// Of two equally near depths the first in the list wins. For uncompressed frames a wish of 16 or
// 28 gives 24, one of 40 gives 32, and 0 gives the last entry, 32.
FrameFormat Compression::FormatFor(Extent size, std::int16_t wishedDepth) const {
    const auto distance = [&](int depth) { return std::abs(depth - wishedDepth); };
    return {CheckImageSize(size),
            wishedDepth == 0 ? depths.back() : std::ranges::min(depths, {}, distance)};
}

ImageDescription Compression::Describe(const FrameFormat& format, Quality quality) const {
    ImageDescription description{
        .header = {.size = sizeof(ImageDescription), .dataFormat = codecType},
        .spatialQuality = isLossless ? kLosslessQuality : quality,
        .width = static_cast<std::int16_t>(format.size.width),
        .height = static_cast<std::int16_t>(format.size.height),
        .depth = format.depth};
    // A length byte comes before the letters: "PNG" is stored as 3, P, N, G. The copy checks no
    // bounds, so a new name in the table must fit behind that byte.
    description.codecName.front() = static_cast<char>(name.size());
    std::ranges::copy(name, description.codecName.begin() + 1);
    return description;
}

std::span<const Compression> Compressions() {
    return kCompressions;
}

const Compression& CompressionOf(FourCC codecType) {
    const auto* found = std::ranges::find(kCompressions, codecType, &Compression::codecType);
    Require(found != kCompressions.end(), Result::CodecNotFound);
    return *found;
}

// Raw data that `IsPlainRaw` turns down goes on to the module with all other formats. Only the
// module is given the whole description, since the decoders built in here need no more than the
// fixed part.
std::unique_ptr<Decoder> NewDecoder(std::span<const Byte> description) {
    const ImageDescription fixed = FixedPartOf(description);
    if (fixed.header.dataFormat == kJpegCodec) return NewJpegDecoder(fixed);
    if (IsPlainRaw(fixed)) return NewRawDecoder(fixed);
    return NewAvcodecDecoder(description);
}

}  // namespace movara
