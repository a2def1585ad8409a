/*
 * Runs a three by three weighted average in place over 8-bit and 32-bit images and compares exact
 * bytes. Smoothed() copies rows of bytes into an 8-bit world, smooths them with a given kernel or
 * by the preview's function, and copies them back. The expected numbers depend on the order of the
 * work, since rows are replaced from top to bottom and the last one meets the finished first one.
 * The other tests hold the cases in which the image must stay as it was.
 */
#include "library/pixels/smoothing.h"

#include <numeric>

#include "tests/library/pixels/test_pixels.h"

namespace movara::zarv {
namespace {

using SmoothingTest = FrameworkTest;
using Rows = std::vector<Bytes>;

// The weights sum to 39, the usual divisor, so a pixel of 39 adds exactly its weight to a
// neighbour.
constexpr SmoothingKernel kSoftening{3, 5, 3, 5, 7, 5, 3, 5, 3};

// With no kernel, as the preview does it.
Rows Smoothed(Rows rows, const std::optional<SmoothingKernel>& kernel = std::nullopt) {
    // The first row sets the width, so the rows must be equally long and there must be at least
    // one.
    CGWorld world(BoundsOfSize(rows[0].size(), rows.size()), 8);
    const PixelsLocker lock(world);
    for (int y = 0; Bytes & row : rows) std::ranges::copy(row, world.GetRowAddress(y++));
    if (kernel) {
        SmoothPixels8(world.GetWorld(), *kernel);
    } else {
        SmoothOffscreenWorld(world.GetWorld());
    }
    for (int y = 0; Bytes & row : rows)
        std::copy_n(world.GetRowAddress(y++), row.size(), row.begin());
    return rows;
}

// Quotients are cut, not rounded: 255 x 7 / 39 = 45.8 gives 45. In the wrapped bottom row the
// smoothed 32, 45, 32 gives (3 x 32 + 5 x 45 + 3 x 32) / 39 = 10 in the middle.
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

    // The outer columns stay as they are. In the second row, the unsmoothed 39 above and the
    // smoothed 39, 5 below give (117 + 117 + 25) / 39 = 6; a smoothed row above would give 7.
    EXPECT_EQ(Smoothed({{39, 0, 0, 0}, {0, 0, 0, 0}}), (Rows{{39, 5, 0, 0}, {0, 6, 0, 0}}));
    // A single row has no other row to draw on and is left alone.
    EXPECT_EQ(Smoothed({dot}), Rows{dot});
}

TEST_F(SmoothingTest, TreatsEachColourOnItsOwnAlsoInAWideWorld) {
    CGWorld world(BoundsOfSize(4100, 5));
    world.Fill(PixelOf(0, 200, 0, 7));
    world.SetPixel(PixelOf(255, 200, 39, 99), 2, 4097);
    const PixelsLocker lock(world);

    SmoothOffscreenWorld(world.GetWorld());

    // Red gives 255 x 7 / 39 = 45 and blue 39 x 7 / 39 = 7, while the even green keeps its 200 and
    // the first byte takes no part.
    EXPECT_EQ(world.GetPixel(2, 4097), PixelOf(45, 200, 7, 99));
    EXPECT_EQ(world.GetPixel(3, 4098), PixelOf(19, 200, 3, 7));
    EXPECT_EQ(world.GetPixel(4, 4097), PixelOf(0, 200, 0, 7));
}

TEST_F(SmoothingTest, LeavesAWorldAloneAtAnotherDepthOrWithoutMemory) {
    SmoothOffscreenWorld(nullptr);
    // 0x7F00 fits into 16 bits, so the same pattern can be painted and read back at both depths.
    const auto checks = [](int row, int column) { return (row + column) % 2 * 0x7F00; };
    for (const std::int16_t depth : {16, 32}) {
        CGWorld world(BoundsOfSize(4, 4), depth);
        Paint(world, checks);
        const PixelsLocker lock(world);
        // Memory runs out only after the world exists, so it is the smoothing that finds none.
        if (depth == 32) controls::SetFreeMemory(0, 0);
        SmoothOffscreenWorld(world.GetWorld());
        EXPECT_TRUE(Shows(world, checks));
    }
}

// All zero, summing to 0, and the usual weights turned negative.
TEST_F(SmoothingTest, WeightsThatSumToNoPositiveNumberChangeNothing) {
    const Rows dots{{0, 255, 0, 90}, {40, 0, 255, 0}, {0, 7, 0, 200}};
    const auto checks = [](int row, int column) { return (row + column) % 2 * 0x7F20C0; };
    for (const SmoothingKernel& kernel :
         {SmoothingKernel{}, SmoothingKernel{1, -1, 1, -1, 0, -1, 1, -1, 1},
          SmoothingKernel{-3, -5, -3, -5, -7, -5, -3, -5, -3}}) {
        EXPECT_EQ(Smoothed(dots, kernel), dots);

        CGWorld world(BoundsOfSize(4, 4));
        Paint(world, checks);
        const PixelsLocker lock(world);
        SmoothPixels32(world.GetWorld(), kernel);
        EXPECT_TRUE(Shows(world, checks));
    }

    // Sixteen pixels of 8 bits, or four of 32.
    Bytes row(16);
    // The source holds 10 to 25, so even a plainly copied edge pixel would show among the nines.
    std::iota(row.begin(), row.end(), Byte{10});
    const RowWindow window{row.data(), row.data(), row.data()};
    // The row functions take the divisor as a separate argument and must refuse it themselves,
    // although these weights sum to 39.
    for (const int divisor : {0, -39}) {
        Bytes destination(row.size(), 9);
        SmoothRow8(16, destination.data(), window, kSoftening, divisor);
        SmoothRow32(4, destination.data(), window, kSoftening, divisor);
        EXPECT_EQ(destination, Bytes(row.size(), 9)) << divisor;
    }
}

}  // namespace
}  // namespace movara::zarv
