// The codecs as the rest of the framework sees them. Failures are thrown.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "framework/graphics/pixels.h"
#include "platform/images.h"

namespace movara {

struct EncodedFrame {
    std::span<const Byte> data;  // good until the encoder's next call
    SampleFlags flags = SampleFlags::KeyFrame;
};

// Compresses frames of one size. Their bytes depend on nothing but the calls since the last key
// frame that was asked for, so asking for one restarts the encoder. That is cheap.
class Encoder : NonCopyable {
public:
    virtual ~Encoder() = default;

    // A difference frame is a wish: the answer tells what was made. After a failure the next frame
    // is a key frame.
    virtual EncodedFrame Encode(const PixelView& pixels, Quality quality, SampleFlags wish) = 0;
};

// What an encoder is made for.
struct FrameFormat {
    Extent size;
    std::int16_t depth = 0;
};

// A codec that can compress.
struct Compression {
    FourCC codecType = FourCC::None;
    std::string_view name;
    std::span<const std::int16_t> depths;  // rising
    bool hasDifferenceFrames = false;
    bool isLossless = false;  // the quality changes nothing

    // Both take a format that `FormatFor` gave.
    std::size_t (*worstCaseSize)(const FrameFormat& format) = nullptr;
    std::unique_ptr<Encoder> (*newEncoder)(const FrameFormat& format) = nullptr;

    // With the nearest depth that the codec has, and its best for 0.
    [[nodiscard]] FrameFormat FormatFor(Extent size, std::int16_t wishedDepth) const;

    // The description of its frames, with neither a data size nor a temporal quality.
    [[nodiscard]] ImageDescription Describe(const FrameFormat& format, Quality quality) const;
};

// In the order in which a user is offered them.
std::span<const Compression> Compressions();

// `CodecNotFound` when there is none.
const Compression& CompressionOf(FourCC codecType);

// Decodes the frames of one description, each after those that it depends on.
class Decoder : NonCopyable {
public:
    virtual ~Decoder() = default;

    // The whole frame, good until the next call and for as long as `data` is. A decoder may save
    // work by reducing it, but not below `leastSize`.
    virtual PixelView Decode(std::span<const Byte> data, Extent leastSize) = 0;

    // For a frame that only matters to those after it.
    virtual void Skip(std::span<const Byte> /*data*/) {}
};

// Takes an `ImageDescription` with the codec's own bytes behind it, and keeps no hold on them.
// `CodecNotFound` when nothing decodes its data format.
std::unique_ptr<Decoder> NewDecoder(std::span<const Byte> description);

}  // namespace movara
