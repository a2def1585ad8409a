/*
 * Works on an image cut into bands of rows, which take memory when first written and move to a
 * stream when memory runs short. The shared image of 400 rows and 120 columns makes six bands of
 * 64 rows and one of 16. AllowBands() limits free memory to a number of full bands, which forces
 * them out, and BandStates() shows where they went. The pixel comparisons then check that contents
 * survive eviction, cropping and a failing stream.
 */
#include "library/pixels/tiled_pixels.h"

#include "tests/library/pixels/test_pixels.h"
#include "tests/support/memory_stream.h"

namespace movara::zarv {
namespace {

class TiledPixelsTest : public FrameworkTest {
protected:
    static constexpr Rect kBounds{0, 0, 400, 120};
    static constexpr std::int32_t kBandBytes = 64 * 120 * 4;

    // The second argument is temporary memory; with 0 there, the bands cannot turn to it.
    static void AllowBands(int count) { controls::SetFreeMemory(count * kBandBytes, 0); }

    static std::vector<int> BandHeights(const CTiledPixels& pixels) {
        std::vector<int> heights;
        for (const TileBand* band : pixels.Bands()) heights.push_back(band->Bounds().Height());
        return heights;
    }

    // One character a band: in memory, only in the stream, or nowhere.
    static std::string BandStates(const CTiledPixels& pixels) {
        std::string states;
        for (const TileBand* band : pixels.Bands()) {
            // A loaded band shows as 'm' even if the stream also holds a copy, because memory is
            // asked about first.
            states += band->IsLoaded() ? 'm' : band->IsInStream() ? 's' : '-';
        }
        return states;
    }

    // Declared before the tiled image, which works on it, so that it is built first and destroyed
    // last.
    MemoryStream stream_;
    CTiledPixels tiles_{0, kBounds, 32, stream_};
};

TEST_F(TiledPixelsTest, TheBudgetChoosesTheHeightOfTheBands) {
    // The budget is given in rows of 1,000 pixels, 4,000 bytes a row. The height changes just past
    // 100, 160 and 400 rows, and the largest budget comes back to 64.
    const std::pair<int, int> cases[] = {{100, 64},  {101, 128}, {160, 128}, {161, 256},
                                         {400, 256}, {401, 512}, {32768, 64}};
    for (const auto& [rows, height] : cases) {
        EXPECT_EQ(BandHeights({rows * 4000, {0, 0, 1000, 1000}, 32, stream_})[0], height) << rows;
    }
    EXPECT_THAT(BandHeights({800, {0, 0, 1000, 1}, 32, stream_}),
                testing::ElementsAre(256, 256, 256, 232));
    // An image without rows still has one band, of height 0, whereas one without columns is
    // refused.
    EXPECT_THAT(BandHeights({0, {0, 0, 0, 1}, 32, stream_}), testing::ElementsAre(0));
    EXPECT_THROWS_CODE(CTiledPixels(0, {0, 0, 9, 0}, 32, stream_), Result::BadParameter);
    EXPECT_THROWS_CODE(CTiledPixels(0, kBounds, 4, stream_), Result::BadParameter);
}

TEST_F(TiledPixelsTest, ABandCostsNothingUntilItIsWritten) {
    tiles_.SetPixel(7, 70, 119);
    // Row 400 and column 120 lie just outside, and such writes are ignored.
    tiles_.SetPixel(8, 400, 0);
    tiles_.SetPixel(9, 0, 120);

    EXPECT_TRUE(Shows(tiles_, [](int y, int x) { return y == 70 && x == 119 ? 7 : 0; }));
    // Row 69, column 239 has the same linear position as row 70, column 119 (69 x 120 + 239 =
    // 8519), so without a check of the column this would find the 7.
    EXPECT_EQ(tiles_.GetPixel(69, 239), 0);
    EXPECT_EQ(BandStates(tiles_), "-m-----");
}

TEST_F(TiledPixelsTest, SmallerPixelsStayWithinTheirOwnBytes) {
    for (const auto& sizes : {std::pair{8, 0xFF}, {16, 0xFFFF}, {24, 0xFFFFFF}}) {
        CTiledPixels small(0, {0, 0, 65, 3}, sizes.first, stream_);
        Paint(small, Numbered);
        // Written again after its neighbours, so that a write wider than the pixel would damage
        // the next one and be seen.
        small.SetPixel(Numbered(0, 0), 0, 0);
        EXPECT_TRUE(Shows(small, [&](int y, int x) { return Numbered(y, x) & sizes.second; }));
    }
}

TEST_F(TiledPixelsTest, TheBandUsedLongestAgoIsWrittenOutAndKeepsItsPlace) {
    AllowBands(2);
    const auto touch = [&](int band, std::uint32_t ticks) {
        // The clock is set before the access because a band's last use decides its turn to leave;
        // the ticks also serve as the pixel's value.
        controls::SetTickCount(ticks);
        tiles_.SetPixel(ticks, band * 64, 0);
        return BandStates(tiles_);
    };
    touch(1, 10);
    touch(0, 20);
    EXPECT_EQ(touch(2, 20), "msm----");
    EXPECT_EQ(touch(1, 30), "smm----");  // a tie takes the upper band
    // Bands leave whole, so a request for one byte more than a band gives up two.
    EXPECT_EQ(ReleaseTiledBytes(kBandBytes + 1), 2 * kBandBytes);

    // Band 1 went out first and therefore owns the start of the stream. It was reloaded, changed
    // to 30 and written to the same place, so the stream holds three bands and not four.
    ASSERT_EQ(stream_.bytes.size(), 3 * kBandBytes);
    EXPECT_EQ(LoadPixel(std::span(stream_.bytes).first(4)), 30);
}

TEST_F(TiledPixelsTest, AnImageManyTimesTheMemoryKeepsEveryPixelThroughCrops) {
    // Some crops start inside a band, one exactly on the edge at row 128, and one takes the last
    // row of the first band and a single column.
    const Rect crops[] = {{100, 10, 300, 110}, {100, 10, 320, 110}, {128, 0, 400, 120},
                          {63, 119, 400, 120}, {79, 1, 400, 120},   {390, 5, 399, 9}};
    for (const int bands : {1, 2, 7}) {
        for (const Rect& kept : crops) {
            SCOPED_TRACE(testing::PrintToString(std::pair{bands, kept}));
            // Lifts the memory limit of the round before, so that the next image is set up without
            // it.
            controls::Reset();
            CTiledPixels tiles(0, kBounds, 32, stream_);
            AllowBands(bands);
            Paint(tiles, Numbered);

            tiles.Crop(kept);
            EXPECT_EQ(tiles.GetBounds(), BoundsOfSize(kept.Width(), kept.Height()));
            EXPECT_TRUE(
                Shows(tiles, [&](int y, int x) { return Numbered(kept.top + y, kept.left + x); }));

            // The second crop counts from the corner of the first, so its row 0 is row kept.top +
            // 5 of the painted image.
            tiles.Crop({5, 0, ToCoordinate(kept.Height()), 1});
            EXPECT_TRUE(
                Shows(tiles, [&](int y, int) { return Numbered(kept.top + 5 + y, kept.left); }));
        }
    }
}

TEST_F(TiledPixelsTest, ACropDropsBandsAndCarriesUntouchedOnesAsZeros) {
    tiles_.SetPixel(5, 127, 10);
    // A row too many is refused and must leave the image whole, since the next crop works on it.
    EXPECT_THROWS_CODE(tiles_.Crop({100, 10, 401, 110}), Result::BadParameter);

    tiles_.Crop({100, 10, 300, 110});

    EXPECT_THAT(BandHeights(tiles_), testing::ElementsAre(64, 64, 64, 8));
    // A row still takes 120 x 4 bytes although 100 columns remain: cutting the sides does not pack
    // the rows.
    EXPECT_EQ(tiles_.GetRowBytes(), 480);
    EXPECT_TRUE(Shows(tiles_, [](int y, int x) { return y == 27 && x == 0 ? 5 : 0; }));
}

TEST_F(TiledPixelsTest, OtherBuffersAndTheAllocatorsTakeItsMemory) {
    MemoryStream otherStream;
    CTiledPixels other(0, kBounds, 32, otherStream);
    AllowBands(1);
    tiles_.SetPixel(1, 0, 0);
    other.SetPixel(2, 0, 0);
    EXPECT_EQ(BandStates(tiles_), "s------");
    {
        // The block takes the memory of the other image's band, which goes to its stream and
        // cannot return before the block is released.
        const OwnedBlock block = NewBlockOrThrow(kBandBytes);
        EXPECT_THROWS_CODE(other.GetPixel(0, 0), Result::OutOfMemory);
    }
    EXPECT_EQ(tiles_.GetPixel(0, 0), 1);
    EXPECT_EQ(other.GetPixel(0, 0), 2);
}

TEST_F(TiledPixelsTest, AFailingStreamLosesNoPixel) {
    AllowBands(1);
    tiles_.SetPixel(1, 0, 0);
    stream_.capacity = 0;
    EXPECT_THROWS_CODE(tiles_.SetPixel(2, 64, 0), Result::DiskFull);
    // A band that cannot be written stays in memory; the release reports 0 bytes and does not
    // throw.
    EXPECT_EQ(ReleaseTiledBytes(1), 0);
    EXPECT_EQ(controls::CountAlive(controls::Alive::Lock), 0);

    stream_.capacity = SIZE_MAX;
    EXPECT_EQ(ReleaseTiledBytes(1), kBandBytes);
    const Bytes written = std::exchange(stream_.bytes, {});
    // A failed read leaves the band marked as stored, so the same read works once the bytes are
    // back.
    EXPECT_THROWS_CODE(tiles_.GetPixel(0, 0), Result::EndOfData);

    stream_.bytes = written;
    EXPECT_EQ(tiles_.GetPixel(0, 0), 1);
}

TEST_F(TiledPixelsTest, ReadsAnImageThatTheStreamAlreadyHolds) {
    for (int y = 0; y < kBounds.bottom; ++y) {
        for (int x = 0; x < kBounds.right; ++x) stream_.WriteValue(Numbered(y, x));
    }
    // Ties the bands to the bytes already in the stream; without this, unwritten bands would read
    // as zeros.
    tiles_.AssignStreamOffsets();
    EXPECT_TRUE(Shows(tiles_, Numbered));
}

TEST_F(TiledPixelsTest, CopiesToAndFromAWorldAreNeverScaled) {
    CGWorld world(BoundsOfSize(8, 8));
    Paint(world, Numbered);
    // Just the upper left corner of the destination counts: 4 rows and 6 columns arrive at row 62,
    // column 20, across the band edge at row 64.
    world.CopyTo(&tiles_, {1, 2, 5, 8}, {62, 20, 300, 21}, TransferMode::Copy, nullptr);
    EXPECT_TRUE(Shows(tiles_, [](int y, int x) {
        return y >= 62 && y < 66 && x >= 20 && x < 26 ? Numbered(y - 61, x - 18) : 0;
    }));

    world.Fill(0);
    tiles_.CopyTo(&world, {63, 21, 65, 24}, {6, 5, 7, 6}, TransferMode::Copy, nullptr);
    EXPECT_TRUE(
        Shows(world, [](int y, int x) { return y >= 6 && x >= 5 ? Numbered(y - 4, x - 2) : 0; }));
}

}  // namespace
}  // namespace movara::zarv
