/*
 * Turns small numbered images and larger painted ones, then compares the result with literal
 * tables or with positions worked out from the geometry. Turned() carries the small cases: it
 * sizes a destination from the angle, clears it, runs the given turn and returns the pixels as
 * rows. Multiples of 90 degrees must come out as exact copies, while other angles are sampled with
 * weights and so are compared within a tolerance. RowCalls keeps its record in static members, so
 * Start() has to run again before a turn whose calls matter.
 */
#include "library/pixels/rotation.h"

#include <numeric>

#include "library/pixels/sampling.h"
#include "library/pixels/tiled_pixels.h"
#include "tests/library/pixels/test_pixels.h"
#include "tests/support/memory_stream.h"

namespace movara::zarv {
namespace {

using RotationTest = FrameworkTest;
using Rows = std::vector<std::vector<Pixel>>;

// What a turn makes of the rows 1 2 3 and 4 5 6 in a destination of zeros.
template <typename Turn>
Rows Turned(float angle, Turn turn) {
    CGWorld source(BoundsOfSize(3, 2));
    Paint(source, [](int row, int column) { return 3 * row + column + 1; });
    const Rect bounds = GetRotatedPixelsBounds(source, angle);
    CGWorld destination(bounds);
    // A new buffer starts out white, so it is cleared first; since the source holds 1 to 6, a 0 in
    // the result is a pixel that the turn did not write.
    destination.Fill(0);
    turn(source, destination);
    Rows rows(bounds.Height());
    for (int y = 0; y < bounds.Height(); ++y) {
        for (int x = 0; x < bounds.Width(); ++x) rows[y].push_back(destination.GetPixel(y, x));
    }
    return rows;
}

const Rows kUnturned{{1, 2, 3}, {4, 5, 6}};
// Clockwise: the left column 1, 4 read from the bottom up becomes the top row 4, 1.
const Rows kQuarter{{4, 1}, {5, 2}, {6, 3}};
const Rows kHalf{{6, 5, 4}, {3, 2, 1}};
const Rows kThreeQuarters{{3, 6}, {2, 5}, {1, 4}};

TEST_F(RotationTest, BoundsHoldTheTurnedImage) {
    // The rectangle is 200 wide and 100 high, and sizes round up: at 30 degrees the width is 200 x
    // 0.866 + 100 x 0.5 = 223.2, hence 224.
    const std::tuple<float, int, int> cases[] = {{0, 200, 100},   {90, 100, 200},  {180, 200, 100},
                                                 {270, 100, 200}, {45, 213, 213},  {30, 224, 187},
                                                 {-30, 224, 187}, {90.5, 102, 201}};
    for (const auto& [angle, width, height] : cases) {
        EXPECT_EQ(GetRotatedRectBounds({5, 7, 105, 207}, angle), BoundsOfSize(width, height))
            << angle;
    }
    // At 45 degrees the side would be 60,000 x 0.7071 = 42,427, more than a signed 16-bit
    // coordinate can hold.
    EXPECT_THROWS_CODE(GetRotatedRectBounds({0, 0, 30000, 30000}, 45), Result::LimitExceeded);
    EXPECT_THROWS_CODE(GetRotatedRectBounds({0, 0, 1, 1}, NAN), Result::BadParameter);
}

TEST_F(RotationTest, MultiplesOfNinetyDegreesAreExactCopiesWithoutProgress) {
    // Whole turns drop out in both directions: 36090 is a hundred turns and 90 degrees, and -270
    // ends where 90 does.
    const std::pair<float, Rows> cases[] = {
        {90, kQuarter},        {-270, kQuarter}, {36090, kQuarter}, {180, kHalf},
        {-90, kThreeQuarters}, {0, kUnturned},   {360, kUnturned},  {-720, kUnturned}};
    for (const auto& turn : cases) {
        const auto rotate = [&](CPixels& from, CPixels& to) {
            // Start(1) asks to stop at the very first call, so one progress call would end the
            // turn with a failure.
            RotatePixels(RowCalls::Start(1), from, to, turn.first);
        };
        EXPECT_EQ(Turned(turn.first, rotate), turn.second) << turn.first;
    }
}

TEST_F(RotationTest, QuarterTurnsTruncateTheAngleAndCopyNothingForNoTurn) {
    const auto by = [](std::int16_t angle) {
        return [=](CPixels& from, CPixels& to) { RotatePixelsByQuarterTurns(from, to, angle); };
    };
    // The division by 90 cuts towards zero: 135 gives 1 and -135 gives -1, where rounding down
    // would give -2, a half turn.
    EXPECT_EQ(Turned(90, by(135)), kQuarter);
    EXPECT_EQ(Turned(90, by(450)), kQuarter);
    EXPECT_EQ(Turned(90, by(-135)), kThreeQuarters);
    // Unlike RotatePixels, which copies the image at 0 degrees, this function leaves the zeros of
    // the destination in place.
    for (const int angle : {0, 45, 360}) EXPECT_EQ(Turned(0, by(angle)), Rows(2, {0, 0, 0}));
}

// Unlocking a tiled buffer gives back the bands that its row addresses locked.
TEST_F(RotationTest, QuarterTurnsUnlockBothBuffersAlsoWhenThereIsNoTurn) {
    MemoryStream stream;
    CTiledPixels source(0, BoundsOfSize(2, 2), 32, stream);
    CGWorld destination(BoundsOfSize(2, 2));
    for (const std::int16_t angle : {0, 90}) {
        // The row address takes a lock first, so that the count of 0 after the turn proves a
        // release, also on the way out for angle 0.
        ASSERT_NE(source.GetRowAddress(0), nullptr);
        ASSERT_EQ(controls::CountAlive(controls::Alive::Lock), 1);
        RotatePixelsByQuarterTurns(source, destination, angle);
        EXPECT_EQ(controls::CountAlive(controls::Alive::Lock), 0) << angle;
    }
}

TEST_F(RotationTest, TheWeightsAreAGaussianThatSumsToOne) {
    const auto& table = SampleWeightTable();
    // A row belongs to a fraction in steps of 1/128, and 4096 stands for one. The weight falls to
    // a sixteenth at a distance of one pixel: 3640 / 16 is about 228.
    EXPECT_EQ(table[0], (SampleWeights{228, 3640, 228, 0}));
    EXPECT_EQ(table[32], (SampleWeights{51, 3235, 809, 1}));
    EXPECT_EQ(table[64], (SampleWeights{8, 2040, 2040, 8}));
    EXPECT_EQ(table[127], (SampleWeights{0, 238, 3640, 218}));
    for (const SampleWeights& row : table) {
        EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), 4096);
        EXPECT_THAT(row, testing::Each(testing::Ge(0)));
    }
}

TEST_F(RotationTest, SamplingSmoothsAndContinuesTheEdges) {
    CGWorld source(BoundsOfSize(5, 4));
    source.Fill(0);
    source.SetPixel(PixelOf(255, 0, 0), 1, 1);
    source.SetPixel(PixelOf(0, 0, 77), 3, 4);
    const auto sample = [&](double x, double y) {
        return SamplePixel4x4(source, {3, 2}, Math_DoubleToFixed(x), Math_DoubleToFixed(y));
    };
    // On the pixel itself 255 x 3640 x 3640 / 4096² = 201.4; one pixel to the side, 228 replaces
    // one 3640 and 12.6 rounds to 13.
    EXPECT_EQ(sample(1, 1), PixelOf(201, 0, 0));
    EXPECT_EQ(sample(2, 1), PixelOf(13, 0, 0));
    EXPECT_EQ(sample(1, 0), PixelOf(13, 0, 0));
    EXPECT_EQ(sample(1.25, 1), PixelOf(179, 0, 0));  // 255 x 3235 x 3640 / 4096²
    // Far outside, the samples all fall on the nearest corner, at row 3 and column 4, so its
    // colour comes back whole.
    EXPECT_EQ(sample(900, 900), PixelOf(0, 0, 77));
}

TEST_F(RotationTest, AnyOtherAngleTurnsClockwiseAboutTheCentre) {
    CGWorld source(BoundsOfSize(60, 40));
    Paint(source, [](int row, int column) { return PixelOf(4 * column, 6 * row, 50); });
    CGWorld turned(GetRotatedPixelsBounds(source, 30));
    ASSERT_EQ(turned.GetBounds(), BoundsOfSize(72, 65));

    RotatePixels(RowCalls::Start(), source, turned, 30);

    // The first call brings the height, the next ones report rows 1, 32 and 63, counted from 1 and
    // 31 apart, and -1 closes the series.
    EXPECT_EQ(RowCalls::seen, (RowCalls::List{{65, 1}, {0, 1}, {0, 32}, {0, 63}, {-1, 0}}));
    for (int row = 0; row < 65; row += 4) {
        for (int column = 0; column < 72; column += 4) {
            const double dx = column - 36;
            const double dy = row - 32.5;
            // Goes back from a turned pixel to its source position, with the two centres on each
            // other. Row 0, column 0 gives x = 30 - 31.2 - 16.25, held at 0, and y = 20 + 18 -
            // 28.1 = 9.9.
            const double x = std::clamp(30 + dx * 0.866 + dy * 0.5, 0.0, 59.0);
            const double y = std::clamp(20 - dx * 0.5 + dy * 0.866, 0.0, 39.0);
            EXPECT_THAT(ColourAt(turned, row, column),
                        IsNearColour(Colour{int(4 * x), int(6 * y), 50}, 2));
        }
    }
}

TEST_F(RotationTest, AStopKeepsTheRowsWrittenSoFar) {
    CGWorld source(BoundsOfSize(40, 40));
    CGWorld turned(GetRotatedPixelsBounds(source, 10));
    source.Fill(PixelOf(9, 99, 199));
    turned.Fill(0);

    // The third call reports row 32 before that row is written, so the 31 rows with index 0 to 30
    // remain.
    EXPECT_THROWS_CODE(RotatePixels(RowCalls::Start(3), source, turned, 10), Result::Stopped);

    EXPECT_TRUE(Shows(turned, [](int row, int) { return row < 31 ? PixelOf(9, 99, 199) : 0; }));
    EXPECT_EQ(controls::CountAlive(controls::Alive::Lock), 0);
}

TEST_F(RotationTest, TheCentreStaysPutWhenTheCornersLieBeyondSixteenBits) {
    constexpr int kCentre = 16383;
    MemoryStream stream;
    // In one piece this image would take over 4 GB; the tiled buffer takes memory for a band when
    // it is written.
    CTiledPixels source(0, BoundsOfSize(32767, 32767), 32, stream);
    for (int row = kCentre - 5; row <= kCentre + 5; ++row) {
        for (int column = kCentre - 5; column <= kCentre + 5; ++column) {
            source.SetPixel(PixelOf(200, 0, 0), row, column);
        }
    }
    // One row is enough, because the turn lays the centre of the destination on the centre of the
    // source.
    CGWorld middleRow(BoundsOfSize(32767, 1));

    RotatePixels(nullptr, source, middleRow, 135);

    EXPECT_EQ(middleRow.GetPixel(0, kCentre), PixelOf(200, 0, 0));
    // Twenty pixels along the row are about 14 down and 14 across in the source, outside the patch
    // that reaches 5 from the centre.
    EXPECT_EQ(middleRow.GetPixel(0, kCentre + 20), 0);
}

}  // namespace
}  // namespace movara::zarv
