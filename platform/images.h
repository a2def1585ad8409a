// Compressing and decoding images. A codec that is not there is `CodecNotFound`.
#pragma once

#include "platform/graphics.h"
#include "platform/media.h"

namespace movara {

constexpr FourCC kJpegCodec = "jpeg"_cc;
constexpr FourCC kPngCodec = "png "_cc;
constexpr FourCC kVectorQuantiserCodec = "SVQ1"_cc;
constexpr FourCC kRawCodec = "raw "_cc;          // at depth 32, rows of X,R,G,B from the top
constexpr FourCC kBottomUpRawCodec = "WRAW"_cc;  // at depth 32, rows of B,G,R,X from the bottom

// Chooses among the codecs of one type. There is one of each.
using CodecID = std::uint32_t;
constexpr CodecID kAnyCodec = 0;

// Also the accuracy asked of a decoder.
using Quality = std::uint32_t;
constexpr Quality kMinQuality = 0;
constexpr Quality kLowQuality = 0x100;
constexpr Quality kNormalQuality = 0x200;
constexpr Quality kHighQuality = 0x300;
constexpr Quality kMaxQuality = 0x3FF;
constexpr Quality kLosslessQuality = 0x400;

// The sample description of a video media, in host order. A codec's own bytes may follow it.
#pragma pack(push, 2)
struct ImageDescription {
    SampleDescriptionHeader header;  // the data format is the codec type
    std::int16_t version = 0;
    std::int16_t revision = 0;
    FourCC vendor = FourCC::None;
    Quality temporalQuality = 0;
    Quality spatialQuality = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    Fixed horizontalResolution = 72 * kFixedOne;
    Fixed verticalResolution = 72 * kFixedOne;
    std::uint32_t dataSize = 0;  // of the image last compressed or read; not stored in files
    std::int16_t framesPerSample = 1;
    std::array<char, 32> codecName{};  // a length byte and the characters
    std::int16_t depth = 0;
    std::int16_t colourTableID = -1;
};
#pragma pack(pop)
static_assert(sizeof(ImageDescription) == 86);

inline ImageDescription ImageDescriptionOf(Block description) {
    return RecordFromBytes<ImageDescription>(BytesOf(description), Result::DamagedImage);
}

// The most that `Image_CompressPixels` writes for the same arguments. A depth is a wish: the codec
// takes the nearest that it has, and its best for 0.
MOVARA_CALL Result Image_GetWorstCaseSize(PixelMap map, const Rect* rect, std::int16_t depth,
                                          Quality quality, FourCC codecType, CodecID codec,
                                          std::uint32_t* size) noexcept;

// Compresses one key frame into `data`, which has `bufferSize` bytes or, for 0, the worst case.
// The description is resized and filled; its data size tells how much was written.
MOVARA_CALL Result Image_CompressPixels(PixelMap map, const Rect* rect, std::int16_t depth,
                                        Quality quality, FourCC codecType, CodecID codec,
                                        Unused colourTable, std::uint32_t flags,
                                        std::uint32_t bufferSize, Unused progress,
                                        Unused completion, Block description, Byte* data) noexcept;

// Describes a map's pixels as a raw image. The data size is row bytes x height, and decoding takes
// the stride from it.
MOVARA_CALL Result Image_DescribePixels(PixelMap map, Block description) noexcept;

// Decodes one key frame of the description's data size, and scales the source rectangle (null: all
// of it) onto the destination.
MOVARA_CALL Result Image_DecompressToPixels(const Byte* data, Block description, PixelMap map,
                                            const Rect* sourceRect, const Rect* destinationRect,
                                            TransferMode mode, Region mask) noexcept;

// A decode sequence draws frame after frame, difference frames too, into a world that must outlive
// it. It keeps copies of the description and the matrix, which may scale and move (null: neither).
struct DecodeSequenceRecord;
using DecodeSequence = DecodeSequenceRecord*;

MOVARA_CALL Result Image_StartDecodeSequence(DecodeSequence* sequence, Block description,
                                             OffscreenWorld world, Device device, Unused sourceRect,
                                             const Matrix* matrix, TransferMode mode, Unused mask,
                                             std::uint32_t flags, Quality accuracy,
                                             CodecID codec) noexcept;

// The same with a look at the first frame, which is not drawn.
MOVARA_CALL Result Image_StartDecodeSequenceWithData(
    DecodeSequence* sequence, Block description, const Byte* data, std::uint32_t size,
    OffscreenWorld world, Device device, Unused sourceRect, const Matrix* matrix, TransferMode mode,
    Unused mask, std::uint32_t flags, Quality accuracy, CodecID codec) noexcept;

// No flags are defined in either direction; `outFlags` may be null.
MOVARA_CALL Result Image_DecodeSequenceFrame(DecodeSequence sequence, const Byte* data,
                                             std::uint32_t size, std::uint32_t flags,
                                             std::uint32_t* outFlags, Unused completion) noexcept;
MOVARA_CALL void Image_EndSequence(DecodeSequence sequence) noexcept;

// Turns `kRawCodec` frames into `kBottomUpRawCodec` ones. The new description is the caller's, and
// each converted frame is given back with `Image_FreeConvertedFrame`.
struct FormatConversionRecord;
using FormatConversion = FormatConversionRecord*;

MOVARA_CALL Result Image_BeginFormatConversion(FormatConversion* conversion, Block description,
                                               FourCC codecType, Block* convertedDescription,
                                               Unused data, std::uint32_t size) noexcept;
MOVARA_CALL Result Image_ConvertFrameFormat(FormatConversion conversion, const Byte* data,
                                            std::uint32_t size, Byte** converted,
                                            std::uint32_t* convertedSize) noexcept;
MOVARA_CALL void Image_FreeConvertedFrame(FormatConversion conversion, Byte* converted) noexcept;
MOVARA_CALL void Image_EndFormatConversion(FormatConversion conversion) noexcept;

struct CodecName {
    CodecID codec = kAnyCodec;
    FourCC codecType = FourCC::None;
    std::uint8_t nameLength = 0;
    std::array<char, 31> name{};
    std::uint32_t reserved = 0;
};
static_assert(sizeof(CodecName) == 44);

struct CodecList {
    std::int16_t count = 0;
    const CodecName* names = nullptr;
};

// The codecs that can compress. Every one of them is listed, whatever `showAll` says.
MOVARA_CALL Result Image_ListCodecNames(CodecList** list, bool showAll) noexcept;
MOVARA_CALL void Image_FreeCodecList(CodecList* list) noexcept;

using OwnedDecodeSequence = Owned<DecodeSequence, Image_EndSequence>;
using OwnedFormatConversion = Owned<FormatConversion, Image_EndFormatConversion>;
using OwnedCodecList = Owned<CodecList*, Image_FreeCodecList>;

}  // namespace movara
