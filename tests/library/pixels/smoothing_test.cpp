#include "library/pixels/smoothing.h"

#include "tests/library/pixels/test_pixels.h"

namespace movara::zarv {
namespace {

using SmoothingTest = FrameworkTest;
using Rows = std::vector<Bytes>;

Rows Smoothed(Rows rows) {
    CGWorld world(BoundsOfSize(rows[0].size(), rows.size()), 8);
    const PixelsLocker lock(world);
    for (int y = 0; Bytes & row : rows) std::ranges::copy(row, world.GetRowAddress(y++));
    SmoothOffscreenWorld(world.GetWorld());
    for (int y = 0; Bytes & row : rows)
        std::copy_n(world.GetRowAddress(y++), row.size(), row.begin());
    return rows;
}

TEST_F(SmoothingTest, SpreadsAPixelAndWrapsVerticallyOnly) {
    const Bytes black(7);
    const Bytes dot{0, 0, 0, 255, 0, 0, 0};
    const Bytes centre{0, 0, 32, 45, 32, 0, 0};
    const Bytes beside{0, 0, 19, 32, 19, 0, 0};
    EXPECT_EQ(Smoothed({black, black, dot, black, black}),
              (Rows{black, beside, centre, beside, black}));

    // The bottom row sees the top row as it is after smoothing.
    EXPECT_EQ(Smoothed({dot, black, black, black}),
              (Rows{centre, beside, black, {0, 2, 7, 10, 7, 2, 0}}));
    EXPECT_EQ(Smoothed({black, black, black, dot})[0], beside);

    EXPECT_EQ(Smoothed({{39, 0, 0, 0}, {0, 0, 0, 0}}), (Rows{{39, 5, 0, 0}, {0, 6, 0, 0}}));
    EXPECT_EQ(Smoothed({dot}), Rows{dot});
}

TEST_F(SmoothingTest, TreatsEachColourOnItsOwnAlsoInAWideWorld) {
    CGWorld world(BoundsOfSize(4100, 5));
    world.Fill(PixelOf(0, 200, 0, 7));
    world.SetPixel(PixelOf(255, 200, 39, 99), 2, 4097);
    const PixelsLocker lock(world);

    SmoothOffscreenWorld(world.GetWorld());

    EXPECT_EQ(world.GetPixel(2, 4097), PixelOf(45, 200, 7, 99));
    EXPECT_EQ(world.GetPixel(3, 4098), PixelOf(19, 200, 3, 7));
    EXPECT_EQ(world.GetPixel(4, 4097), PixelOf(0, 200, 0, 7));
}

TEST_F(SmoothingTest, LeavesAWorldAloneAtAnotherDepthOrWithoutMemory) {
    SmoothOffscreenWorld(nullptr);
    const auto checks = [](int row, int column) { return (row + column) % 2 * 0x7F00; };
    for (const std::int16_t depth : {16, 32}) {
        CGWorld world(BoundsOfSize(4, 4), depth);
        Paint(world, checks);
        const PixelsLocker lock(world);
        if (depth == 32) controls::SetFreeMemory(0, 0);
        SmoothOffscreenWorld(world.GetWorld());
        EXPECT_TRUE(Shows(world, checks));
    }
}

}  // namespace
}  // namespace movara::zarv
