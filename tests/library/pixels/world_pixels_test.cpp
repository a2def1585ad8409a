/*
 * Takes a buffer built on a graphics world through allocation, locking, pixel access and copying.
 * Limits on free memory and counts of living worlds and locks show what a call took and whether it
 * was given back. The current port matters as well: drawing into one buffer must not move it away
 * from another, and a copy without a destination goes there.
 */
#include "library/pixels/world_pixels.h"

#include "tests/library/pixels/test_pixels.h"

namespace movara::zarv {
namespace {

using WorldPixelsTest = FrameworkTest;

// Top, left, bottom, right: 4 rows of 6 columns.
constexpr Rect kBounds{0, 0, 4, 6};
const Pixel kRed = PixelOf(255, 0, 0, 0xFF);
const Pixel kBlue = PixelOf(0, 0, 255, 0xFF);

Port CurrentPort() {
    Port port = nullptr;
    Device device = nullptr;
    Gfx_GetCurrentWorld(&port, &device);
    return port;
}

TEST_F(WorldPixelsTest, TakesTemporaryMemoryOnlyWhenItMay) {
    const Rect bounds = BoundsOfSize(100, 50);
    // The world needs 100 x 50 x 4 = 20,000 bytes, one more than is free. Temporary memory has
    // room for one such world but not for a second.
    controls::SetFreeMemory(19'999, 30'000);
    EXPECT_THROWS_CODE(CGWorld{bounds}, Result::OutOfMemory);

    CGWorld world(bounds, 32, TempMemory::Allowed);
    EXPECT_THAT(ColourAt(world, 49, 99), IsNearColour(Colour{255, 255, 255}, 0));
    EXPECT_THROWS_CODE(CGWorld(bounds, 32, TempMemory::Allowed), Result::OutOfMemory);

    world.DisposeWorld();
    EXPECT_EQ(controls::CountAlive(controls::Alive::World), 0);
}

TEST_F(WorldPixelsTest, LocksNestAndDrawingRestoresThePort) {
    CGWorld outer(kBounds);
    CGWorld inner(kBounds);
    {
        const DrawingScope drawing(outer);
        // Filling another buffer has to put the port of the open scope back.
        inner.Fill(kRed);
        EXPECT_EQ(CurrentPort(), outer.GetWorld());

        EXPECT_EQ(outer.Lock(), outer.GetBaseAddress());
        outer.Unlock();
        // The inner unlock takes back just its own lock; the scope still holds the first.
        EXPECT_EQ(controls::CountAlive(controls::Alive::Lock), 1);
    }
    EXPECT_EQ(controls::CountAlive(controls::Alive::Lock), 0);
    EXPECT_EQ(CurrentPort(), nullptr);
}

TEST_F(WorldPixelsTest, APixelHoldsAsMuchAsItsDepthAllows) {
    // At 16 bits the low half of the value stays, while at 8 and 1 bits the pixel reads as 0.
    for (const auto& [depth, kept] : {std::pair{32, 0x12345678}, {16, 0x5678}, {8, 0}, {1, 0}}) {
        // A 32-bit row takes 36,000 bytes here, so offsets near its end exceed a signed 16-bit
        // number.
        CGWorld world(BoundsOfSize(9000, 2), depth);
        const Pixel white = world.GetPixel(0, 0);
        world.SetPixel(0x12345678, 1, 8998);
        EXPECT_EQ(world.GetPixel(1, 8998), kept) << depth;
        EXPECT_EQ(world.GetPixel(1, 8999), white) << depth;
        EXPECT_EQ(world.GetPixel(2, 0), 0);
        if (depth != 32) {
            EXPECT_THROWS_CODE(world.Fill(0), Result::BadParameter);
        }
    }
}

TEST_F(WorldPixelsTest, FirstBytesChangeWithoutTheColours) {
    CGWorld world(kBounds);
    world.Fill(PixelOf(1, 2, 3));
    world.SetFirstBytes(9);
    EXPECT_TRUE(Shows(world, All(PixelOf(1, 2, 3, 9))));

    CGWorld mask(kBounds);
    mask.SetPixel(0, 2, 3);
    // A zero pixel in the mask gives 1 and other pixels give 0, replacing the 9; a new mask is
    // white and so starts without zeros.
    world.SetFirstBytesFromZeroPixels(mask);
    EXPECT_TRUE(Shows(world, [](int y, int x) { return PixelOf(1, 2, 3, y == 2 && x == 3); }));
}

TEST_F(WorldPixelsTest, CopiesScaledIntoABufferOrTheCurrentPort) {
    CGWorld source(BoundsOfSize(1, 1));
    CGWorld destination(kBounds);
    source.Fill(kRed);
    destination.Fill(kBlue);

    source.CopyTo(&destination, source.GetBounds(), {0, 0, 4, 2}, TransferMode::Copy, nullptr);
    // The scope makes the destination the current port, which the copy with a null destination
    // draws into. Columns 2 and 3 stay blue between the two copies.
    const DrawingScope drawing(destination);
    source.CopyTo(nullptr, source.GetBounds(), {0, 4, 4, 6}, TransferMode::Copy, nullptr);

    EXPECT_TRUE(Shows(destination, [](int, int x) { return x / 2 == 1 ? kBlue : kRed; }));
}

TEST_F(WorldPixelsTest, CopiesWhereAMaskIsBlack) {
    CGWorld source(kBounds);
    CGWorld mask(kBounds);
    CGWorld destination(kBounds);
    source.Fill(kRed);
    destination.Fill(kBlue);
    // The mask is white from the start, so this one black pixel is the only place where red may
    // pass.
    mask.SetPixel(0, 1, 4);

    source.CopyToMasked(mask, &destination, kBounds, kBounds, kBounds);

    EXPECT_THAT(ColourAt(destination, 1, 4), IsNearColour(Colour{255, 0, 0}, 0));
    EXPECT_THAT(ColourAt(destination, 1, 3), IsNearColour(Colour{0, 0, 255}, 0));
}

}  // namespace
}  // namespace movara::zarv
