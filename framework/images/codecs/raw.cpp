/*
 * Stores frames as plain rows, reads them back, and describes pixel maps in memory as if they were
 * such images. A layout made from the codec type and depth tells which bytes of a pixel are stored
 * and which way the rows run, and both directions use it, so they stay each other's inverse.
 * Frames of less than depth 24 are only read, by way of a pixel map. `IsPlainRaw` must accept a
 * description before a decoder is made for it.
 */
#include "framework/images/codecs/raw.h"

#include "framework/images/description.h"

namespace movara {
namespace {

constexpr std::int16_t kPackedDepth = 24;

// Marks the description of a map, whose pixels below depth 24 are not those of a file.
constexpr FourCC kMapVendor = "pmap"_cc;

// A stored pixel holds the last `count` bytes of X,R,G,B. A bottom-up frame has them backwards.
struct Layout {
    // Depth 24 gives 3 bytes and 32 gives 4. The smaller depths of maps give fewer, and the
    // decoder does not use the layout to unpack those.
    Layout(FourCC codecType, int depth)
        : count(depth / 8), isBottomUp(codecType == kBottomUpRawCodec) {}

    [[nodiscard]] bool IsAsInMemory() const { return count == kBytesPerPixel && !isBottomUp; }

    // At depth 24 the stored bytes 0, 1, 2 belong at 1, 2, 3 of the pixel, which is R,G,B, or at
    // 3, 2, 1 in a bottom-up frame, which is B,G,R. A bottom-up pixel of four bytes uses 3, 2, 1,
    // 0.
    [[nodiscard]] int PlaceInPixel(int storedByte) const {
        return isBottomUp ? kBytesPerPixel - 1 - storedByte : kBytesPerPixel - count + storedByte;
    }

    [[nodiscard]] PixelView FromTheTop(const PixelView& frame) const {
        if (!isBottomUp) return frame;
        // Starts at the last stored row and steps backwards, so callers count rows from the top in
        // either case.
        return {frame.Row(frame.size.height - 1), -frame.rowBytes, frame.size};
    }

    int count;
    bool isBottomUp;
};

void PackRow(const Byte* pixel, int width, Layout layout, Byte* stored) {
    for (int x = 0; x < width; ++x, pixel += kBytesPerPixel) {
        for (int i = 0; i < layout.count; ++i) *stored++ = pixel[layout.PlaceInPixel(i)];
    }
}

// The first byte is made opaque because three stored bytes do not reach it. A fourth stored byte
// then replaces it.
void UnpackRow(const Byte* stored, int width, Layout layout, Byte* pixel) {
    for (int x = 0; x < width; ++x, pixel += kBytesPerPixel) {
        *pixel = kOpaque;
        for (int i = 0; i < layout.count; ++i) pixel[layout.PlaceInPixel(i)] = *stored++;
    }
}

class RawEncoder : public Encoder {
public:
    explicit RawEncoder(const FrameFormat& format)
        : format_(format),
          frame_(Pool::Temporary, RawFrameSize(format), Allocation::Contents::Any) {}

    EncodedFrame Encode(const PixelView& pixels, Quality /*quality*/,
                        SampleFlags /*wish*/) override {
        Require(pixels.size == format_.size, Result::BadParameter);
        WriteRawFrame(pixels, kRawCodec, format_.depth, frame_.Bytes());
        return {.data = {frame_.Bytes(), frame_.Size()}};
    }

private:
    FrameFormat format_;
    Allocation frame_;
};

class RawDecoder : public Decoder {
public:
    explicit RawDecoder(const ImageDescription& description)
        : size_(SizeOf(description)),
          depth_(description.depth),
          layout_(description.header.dataFormat, depth_) {}

    PixelView Decode(std::span<const Byte> data, Extent /*leastSize*/) override {
        // The description holds no row length, so it is derived from the data: 128 bytes in 4 rows
        // make 32 a row. A remainder of the division is ignored.
        const std::ptrdiff_t rowBytes = std::ssize(data) / size_.height;
        // Compared in bits for depths below 8: ten pixels of one bit need 2 bytes, since 8 bits
        // are too few and 16 are enough.
        Require(rowBytes * 8 >= std::ptrdiff_t{size_.width} * depth_, Result::DamagedImage);
        const PixelView frame{const_cast<Byte*>(data.data()), rowBytes, size_};
        // This view is the caller's data itself, not a copy, so it lasts only as long as `data`
        // and must not be written through.
        if (layout_.IsAsInMemory()) return frame;
        pixels_ = depth_ < kPackedDepth ? FromMap(frame) : Unpacked(layout_.FromTheTop(frame));
        return pixels_.View();
    }

private:
    // The record points at the frame's bytes with the row length found in `Decode`, and `PixelsOf`
    // makes the full pixels from it.
    [[nodiscard]] Pixels FromMap(const PixelView& frame) const {
        PixelMapRecord map{
            .baseAddress = frame.topRow, .bounds = RectOf(size_), .pixelSize = depth_};
        PixelMapExtension extension;
        SetRowBytes(map, extension, frame.rowBytes);
        return PixelsOf(map, map.bounds);
    }

    [[nodiscard]] Pixels Unpacked(const PixelView& frame) const {
        Pixels pixels(size_);
        for (int y = 0; y < size_.height; ++y) {
            UnpackRow(frame.Row(y), size_.width, layout_, pixels.View().Row(y));
        }
        return pixels;
    }

    Extent size_;
    std::int16_t depth_;
    Layout layout_;
    Pixels pixels_;
};

}  // namespace

// Uses the same row length as `WriteRawFrame`; the encoder's buffer is sized by this, so the two
// must agree.
std::size_t RawFrameSize(const FrameFormat& format) {
    return PaddedRowBytes(format.size.width, format.depth) * format.size.height;
}

std::unique_ptr<Encoder> NewRawEncoder(const FrameFormat& format) {
    return std::make_unique<RawEncoder>(format);
}

// `frame` must have room for the padded rows of the whole height.
void WriteRawFrame(const PixelView& pixels, FourCC codecType, std::int16_t depth, Byte* frame) {
    const Layout layout(codecType, depth);
    const std::ptrdiff_t rowBytes = PaddedRowBytes(pixels.size.width, depth);
    const PixelView rows = layout.FromTheTop({frame, rowBytes, pixels.size});
    if (layout.IsAsInMemory()) return CopyRows(pixels, rows);

    // The buffer may hold old bytes, and `PackRow` writes just the pixels: at depth 24 and width 5
    // that is 15 bytes of a row.
    std::fill_n(frame, rowBytes * pixels.size.height, 0);  // for the padding
    for (int y = 0; y < pixels.size.height; ++y) {
        PackRow(pixels.Row(y), pixels.size.width, layout, rows.Row(y));
    }
}

ImageDescription DescribeMap(const PixelMapRecord& map) {
    // Made without `FormatFor`, which would move a map's depth to 24 or 32.
    const FrameFormat format{CheckImageSize(SizeOf(map.bounds)), map.pixelSize};
    ImageDescription description = CompressionOf(kRawCodec).Describe(format, kLosslessQuality);
    if (map.pixelSize != kDirectDepth) description.vendor = kMapVendor;
    // Counts the map's own row length, padding included. The decoder gets it back by dividing by
    // the height: 40 bytes in 10 rows are stored as 400, and 400 / 10 = 40.
    description.dataSize = RowBytesOf(map) * format.size.height;
    return description;
}

bool IsPlainRaw(const ImageDescription& description) {
    const FourCC codecType = description.header.dataFormat;
    if (description.depth == kPackedDepth || description.depth == kDirectDepth) {
        return codecType == kRawCodec || codecType == kBottomUpRawCodec;
    }
    // Below depth 24 the vendor mark is required. Without it `NewDecoder` passes the description
    // on to the module.
    return codecType == kRawCodec && description.vendor == kMapVendor &&
           IsMapDepth(description.depth);
}

// Checks nothing itself: the description must have passed `IsPlainRaw`, as it has in `NewDecoder`.
std::unique_ptr<Decoder> NewRawDecoder(const ImageDescription& description) {
    return std::make_unique<RawDecoder>(description);
}

}  // namespace movara
