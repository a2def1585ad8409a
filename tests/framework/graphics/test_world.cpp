/*
 * Wraps an offscreen world so that tests can paint it, read it, compress it and draw into it.
 * `Paint`, `At` and `Pixels` share one address calculation for four-byte pixels, so they suit
 * 32-bit worlds only; other depths are filled and read back by way of `CopyFrom`. Setup and
 * compression throw on failure, while the drawing methods return their result for the test to
 * judge.
 */
#include "tests/framework/graphics/test_world.h"

namespace movara {
namespace {

// Rows are stepped by the map's own row bytes, which need not equal four times the width. `x` and
// `y` must lie inside the world.
Byte* PixelAt(PixelMap map, int x, int y) {
    return Gfx_GetPixelsAddress(map) + y * RowBytesOf(*map) + 4 * x;
}

}  // namespace

TestWorld::TestWorld(int width, int height, std::int16_t depth) {
    Rect bounds;
    Gfx_AssignRect(&bounds, 0, 0, width, height);
    Check(Gfx_NewOffscreenWorld(Out(world_), depth, &bounds, nullptr, nullptr, 0));
}

TestWorld TestWorld::Quartered(int width, int height) {
    TestWorld world(width, height);
    // Integer division picks the half: at 101 x 64, the point (60, 40) gives 80 / 64 * 2 + 120 /
    // 101 = 3, the bottom right colour.
    world.Paint([&](int x, int y) { return kQuarterColours[2 * y / height * 2 + 2 * x / width]; });
    return world;
}

void TestWorld::Paint(const std::function<Colour(int, int)>& colourAt) {
    // Right and bottom serve as width and height because the constructor puts the top left corner
    // at zero.
    for (int y = 0; y < Bounds().bottom; ++y) {
        for (int x = 0; x < Bounds().right; ++x) {
            const Colour colour = colourAt(x, y);
            // The unused first byte is written as 0. Components are narrowed to bytes, so they
            // must be within 0 to 255.
            std::ranges::copy(std::array{0, colour.red, colour.green, colour.blue},
                              PixelAt(Map(), x, y));
        }
    }
}

Colour TestWorld::At(int x, int y) const {
    const Byte* pixel = PixelAt(Map(), x, y);
    return {pixel[1], pixel[2], pixel[3]};
}

DecodedFrame TestWorld::Pixels() const {
    DecodedFrame frame{Bounds().right, Bounds().bottom};
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Skipping the first byte packs the frame as three bytes a pixel without row padding,
            // so frames can be compared directly.
            std::copy_n(PixelAt(Map(), x, y) + 1, 3, std::back_inserter(frame.rgb));
        }
    }
    return frame;
}

TestImage TestWorld::Compress(FourCC codecType, std::int16_t depth, Quality quality) const {
    std::uint32_t size = 0;
    // The compressor is given no buffer length, so the buffer must have room for the worst case
    // beforehand.
    Check(Image_GetWorstCaseSize(Map(), &Bounds(), depth, quality, codecType, kAnyCodec, &size));
    TestImage image{.data = Bytes(size)};
    Check(Image_CompressPixels(Map(), &Bounds(), depth, quality, codecType, kAnyCodec, nullptr, 0,
                               0, nullptr, nullptr, image.description.get(), image.data.data()));
    // The true length is known only from the description that the compressor filled in.
    image.data.resize(ImageDescriptionOf(image.description.get()).dataSize);
    image.data.shrink_to_fit();
    return image;
}

Result TestWorld::CopyFrom(const TestWorld& source) {
    return Gfx_CopyPixels(source.Map(), Map(), &source.Bounds(), &Bounds(), TransferMode::Copy,
                          nullptr);
}

Result TestWorld::Decompress(const TestImage& image, const Rect* sourceRect) {
    return Image_DecompressToPixels(image.data.data(), image.description.get(), Map(), sourceRect,
                                    &Bounds(), TransferMode::Copy, nullptr);
}

Result TestWorld::Render(Picture picture) {
    // Rendering goes to the current world, so the caller's choice is saved before it is replaced.
    const CurrentWorldSaver saver;
    Gfx_SetCurrentWorld(World(), nullptr);
    return Gfx_RenderPicture(picture, &Bounds());
}

void ExpectQuarters(const DecodedFrame& frame, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        // The factor is 1 or 3, which gives one quarter and three quarters of the side: 25 and 75
        // for a width of 101.
        const int x = frame.width * (1 + i % 2 * 2) / 4;
        const int y = frame.height * (1 + i / 2 * 2) / 4;
        EXPECT_THAT(frame.At(x, y), IsNearColour(kQuarterColours[i], tolerance)) << "quarter " << i;
    }
}

int Difference(const DecodedFrame& a, const DecodedFrame& b) {
    // Different sizes throw, since the loop uses the length of `a` to index both frames.
    Require(a.width == b.width && a.height == b.height, Result::BadParameter);
    int largest = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        largest = std::max(largest, std::abs(a.rgb[i] - b.rgb[i]));
    }
    return largest;
}

}  // namespace movara
