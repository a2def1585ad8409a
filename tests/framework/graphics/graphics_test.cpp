/*
 * Checks offscreen worlds and the copying between them: limits on creation, clearing, depths,
 * clipping, masks and scaling. A typical test paints a source by a formula in x and y, copies it
 * to another world and compares stored bytes, where the layout matters, or colours read back.
 * `Gfx_ClearRect` is given no world and draws in the current one, so the tests set that first.
 */
#include "framework/drawing/region.h"
#include "tests/framework/graphics/test_world.h"

namespace movara {
namespace {

using GraphicsTest = FrameworkTest;

Colour Grey(int level) {
    return {level, level, level};
}

Bytes FirstBytesOf(const TestWorld& world, std::size_t count) {
    return ToBytes(std::span(Gfx_GetPixelsAddress(world.Map()), count));
}

TEST_F(GraphicsTest, AWorldTellsItsTrueRowBytesAtAnyWidth) {
    // The widest row takes 4 * 32,767 = 131,068 bytes, more than 16 bits can hold.
    for (const int width : {1, 4047, 4048, 4096, 8192, 32767}) {
        EXPECT_EQ(RowBytesOf(*TestWorld(width, 1).Map()), 4 * width);
    }
}

TEST_F(GraphicsTest, ImpossibleWorldsAreRefused) {
    EXPECT_THROWS_CODE(TestWorld(4, 4, 24), Result::BadParameter);
    EXPECT_THROWS_CODE(TestWorld(0, 4), Result::BadParameter);
    // 8000 x 8000 pixels of four bytes need 256,000,000 bytes, which is refused; the 150,994,944
    // of the next world must still be granted.
    EXPECT_THROWS_CODE(TestWorld(8000, 8000), Result::OutOfMemory);
    EXPECT_NO_THROW(TestWorld(3072, 12288));
}

TEST_F(GraphicsTest, EachPoolPaysForItsOwnWorlds) {
    // The ordinary pool gets nothing and the temporary one 400 bytes, just the 10 x 10 pixels of
    // four bytes.
    controls::SetFreeMemory(0, 400);
    const Rect bounds{0, 0, 10, 10};
    OwnedWorld world;
    EXPECT_EQ(Gfx_NewOffscreenWorld(Out(world), 32, &bounds, nullptr, nullptr, 0),
              Result::OutOfMemory);
    EXPECT_OK(Gfx_NewOffscreenWorld(Out(world), 32, &bounds, nullptr, nullptr, kWorldInTempMemory));
}

TEST_F(GraphicsTest, DisposingAWorldEndsItsHoldAndItsTurnAsTheCurrentPort) {
    {
        const TestWorld world(2, 2);
        Gfx_SetCurrentWorld(world.World(), nullptr);
        // No release follows, so the world is disposed of with its pixels still locked.
        EXPECT_TRUE(Gfx_AcquirePixels(world.Map()));
        EXPECT_EQ(controls::CountAlive(controls::Alive::Lock), 1);
    }
    const Rect rect{0, 0, 2, 2};
    EXPECT_EQ(Gfx_ClearRect(&rect), Result::BadParameter);
}

TEST_F(GraphicsTest, ClearingWhitensOnlyTheRectangleEvenInsideAByte) {
    const TestWorld world(16, 1, 1);
    Gfx_SetCurrentWorld(world.World(), nullptr);
    // The order is top, left, bottom, right. Clipped to the single row, this covers columns 3 to
    // 9, and a set bit is white: 0001 1111 1100 0000 is 1F C0.
    const Rect rect{-5, 3, 9, 10};
    ASSERT_OK(Gfx_ClearRect(&rect));
    EXPECT_EQ(FirstBytesOf(world, 2), FromHex("1F C0"));
}

TEST_F(GraphicsTest, CopyingConvertsBetweenDepths) {
    TestWorld greys(4, 1);
    greys.Paint([](int x, int) { return Grey(85 * x); });
    // The greys 0, 85, 170 and 255 fall exactly on levels of each depth. At two bits they are 0,
    // 1, 2, 3, or 00 01 10 11, which is 1B, so copying back loses nothing.
    const std::pair<std::int16_t, const char*> cases[] = {{2, "1B"}, {4, "05AF"}, {8, "0055AAFF"}};
    for (const auto& [depth, stored] : cases) {
        TestWorld shallow(4, 1, depth), back(4, 1);
        ASSERT_OK(shallow.CopyFrom(greys));
        EXPECT_EQ(FirstBytesOf(shallow, depth / 2), FromHex(stored));
        ASSERT_OK(back.CopyFrom(shallow));
        EXPECT_EQ(Difference(back.Pixels(), greys.Pixels()), 0);
    }

    TestWorld orange(1, 1), fiveBits(1, 1, 16);
    orange.Paint([](int, int) { return Colour{255, 132, 0}; });
    ASSERT_OK(fiveBits.CopyFrom(orange));
    // Five bits each make 31, 16 and 0: 31 * 1024 + 16 * 32 = 0x7E00. Widening 16 by repeating its
    // top bits gives 128 + 4 = 132, hence the exact return.
    EXPECT_EQ(RecordFromBytes<std::uint16_t>(FirstBytesOf(fiveBits, 2), Result::EndOfData), 0x7E00);
    ASSERT_OK(orange.CopyFrom(fiveBits));
    EXPECT_THAT(orange.At(0, 0), IsNearColour(Colour{255, 132, 0}, 0));
}

TEST_F(GraphicsTest, CopyingStaysInsideBothMapsAndTheRegion) {
    TestWorld source(4, 1), destination(8, 1, 8);
    source.Paint([](int x, int) { return Grey(1 + x); });
    // The copy shifts columns by 5, so source columns 0 to 2 land on 5 to 7 and the fourth falls
    // outside. The region leaves out column 6, so only the values 1 and 3 arrive.
    const Rect from{-1, -2, 2, 6}, to{-1, 3, 2, 11};
    RegionRecord region{{{0, 0, 1, 6}, {0, 7, 1, 20}}};
    ASSERT_OK(
        Gfx_CopyPixels(source.Map(), destination.Map(), &from, &to, TransferMode::Copy, &region));
    EXPECT_EQ(FirstBytesOf(destination, 8), FromHex("00 00 00 00 00 01 00 03"));
}

TEST_F(GraphicsTest, AWorldCanBeScrolledOntoItself) {
    TestWorld world(1, 4);
    world.Paint([](int, int y) { return Grey(y); });
    // Source and target overlap by two rows. Copying from the top down in place would spread row 0
    // over all the rows below.
    const Rect from{0, 0, 3, 1}, to{1, 0, 4, 1};
    ASSERT_OK(Gfx_CopyPixels(world.Map(), world.Map(), &from, &to, TransferMode::Copy, nullptr));
    EXPECT_EQ(world.Pixels().rgb, FromHex("000000 000000 010101 020202"));
}

TEST_F(GraphicsTest, AMaskTakesTheSourceWhereItIsBlack) {
    TestWorld source(3, 1), mask(3, 1, 8), destination(3, 1);
    source.Paint([](int, int) { return Colour{200, 0, 0}; });
    destination.Paint([](int, int) { return Colour{0, 0, 100}; });
    // 00 takes the source and FF keeps the destination. 80 mixes them about half and half: 200
    // becomes 100, or 64 in hex, and 100 becomes 50, or 32.
    std::ranges::copy(FromHex("00 80 FF"), Gfx_GetPixelsAddress(mask.Map()));
    const Rect& all = source.Bounds();
    ASSERT_OK(Gfx_CopyPixelsMasked(source.Map(), mask.Map(), destination.Map(), &all, &all, &all));
    EXPECT_EQ(destination.Pixels().rgb, FromHex("C80000 640032 000064"));
}

TEST_F(GraphicsTest, ScalingKeepsEveryColourAndItsPlace) {
    const TestWorld source = TestWorld::Quartered(101, 64);
    // The sizes cover uneven ratios, a change along one axis only, and a width that shrinks while
    // the height grows.
    const std::pair<int, int> sizes[] = {{8, 8},    {50, 32},  {33, 21},  {100, 63},
                                         {101, 16}, {25, 300}, {404, 64}, {202, 128}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        TestWorld scaled(width, height);
        ASSERT_OK(scaled.CopyFrom(source));
        ExpectQuarters(scaled.Pixels(), 0);
    }
}

// Stripes too fine for the new size must fade to their mean, and not beat with the new grid.
TEST_F(GraphicsTest, ReducingDoesNotAliasAtAnyRatio) {
    TestWorld stripes(241, 241);
    // Red alternates by column, green by row and blue like a chessboard, each between 0 and 254
    // with a mean of 127.
    stripes.Paint([](int x, int y) { return Colour{x % 2 * 254, y % 2 * 254, (x + y) % 2 * 254}; });
    for (const int side : {121, 120, 100, 81, 80, 61, 48, 35, 7, 1}) {
        TestWorld reduced(side, side), grey(side, side);
        grey.Paint([](int, int) { return Grey(127); });
        ASSERT_OK(reduced.CopyFrom(stripes));
        // Merely picking pixels would give 0 or 254, which is 127 away from the mean.
        EXPECT_LE(Difference(reduced.Pixels(), grey.Pixels()), 48) << side;
    }
}

TEST_F(GraphicsTest, EnlargingInterpolates) {
    TestWorld edge(2, 1), ramp(9, 3);
    edge.Paint([](int x, int) { return Grey(240 * x); });
    ASSERT_OK(ramp.CopyFrom(edge));
    // The middle of column 4 is 4.5 / 9, halfway across, so it gets half of 240. The corner lies
    // outside the centre of the first source pixel and must stay pure black.
    EXPECT_THAT(ramp.At(4, 1), IsNearColour(Grey(120), 3));
    EXPECT_THAT(ramp.At(0, 0), IsNearColour(kBlack, 0));
}

}  // namespace
}  // namespace movara
