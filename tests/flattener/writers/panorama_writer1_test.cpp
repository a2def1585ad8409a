/*
 * Checks the writer for first-generation panoramas, whose single sample holds a 64-byte header
 * and, behind it, atoms such as the preview picture. MakeSource lets a test change raw bytes of
 * that sample and its description; the tests then compare the written bytes, the track IDs in them
 * and the order of samples in the file. The settings PRes and Blur steer the preview, and some
 * tests turn it off so that only the copying is seen. The picture itself is checked frame by frame
 * after decoding, and pixel by pixel with lossless frames.
 */
#include "flattener/writers/first_generation_records.h"
#include "library/movie/track_media.h"
#include "platform/compressor.h"
#include "tests/flattener/flattener_test.h"
#include "tests/framework/graphics/test_world.h"

namespace movara::zarv {
namespace {

using namespace examples;
using testing::ElementsAre;

class PanoramaWriter1Test : public FlattenerTest {
protected:
    // Makes the usual panorama, and then gives it a sample and description of the test's own.
    void MakeSource(const std::function<void(Bytes& description, Bytes& sample)>& change) {
        const auto replaceTrack = [&](Movie movie) {
            const FirstSample old(movie, kPanoramaMedia1);
            Bytes description = ToBytes(BytesOf(old.description.get()));
            Bytes sample = ToBytes(BytesOf(old.data.get()));
            change(description, sample);
            // In a QuickTime sample description the first four bytes are its size. Cleared, they
            // cannot contradict the real length after a change such as pop_back.
            std::fill_n(description.begin(), 4, 0);
            Track_Dispose(Movie_GetTrackOfType(movie, 1, kPanoramaMedia1, kByMediaType));
            // The new track takes an ID of its own, 4 with the image at 1 and the hot spots at 2,
            // and a test below relies on that number.
            CTrackMedia(movie, TrackSize{}, {kPanoramaMedia1, 600})
                .InsertSample(0, MakeBlock(sample).get(), 480, MakeBlock(description).get());
        };
        MakePanoramaMovie1(source_, {}, {.hotSpotTrack = true, .adjust = replaceTrack});
    }

    static Bytes SampleOf(const Path& file) {
        return ToBytes(BytesOf(FirstSample(LoadMovie(file).get(), kPanoramaMedia1).data.get()));
    }

    static Bytes DescriptionOf(const Path& file) {
        return ToBytes(
            BytesOf(FirstSample(LoadMovie(file).get(), kPanoramaMedia1).description.get()));
    }

    // The low bytes of the two track IDs in a stored description.
    static constexpr std::size_t kSceneID = 23;
    // Setting the low byte alone is enough, as the IDs used here stay below 256; the highest is
    // 77.
    static constexpr std::size_t kHotSpotID = 55;
};

TEST_F(PanoramaWriter1Test, TheDescriptionNamesTheNewTracksAndHotSpotsComeBeforeTheScene) {
    MakeSource([](Bytes& description, Bytes& sample) {
        description[147] = 2;  // the hot spots' own grid: two rows, four columns
        description[149] = 4;
        // A marker byte in three further places shows that they are carried over untouched: the
        // sample must match in full, the description in all but the two IDs.
        description[30] = description[151] = sample[63] = 0x5A;
        sample[17] = 10;  // the default tilt
    });
    TurnPreviewOff();
    ASSERT_OK(Flatten());
    // The hot spots go by their own grid of two rows, so their frames come in pairs, 3 and 4
    // first.
    EXPECT_EQ(OrderInFile(3), InOrder({{1, {1}}, {2, {3, 4, 1, 2, 5, 6, 7, 8}}, {3, kTileOrder}}));
    EXPECT_EQ(SampleOf(flatPath_), SampleOf(sourcePath_));
    Bytes description = DescriptionOf(sourcePath_);
    description[kSceneID] = 3;
    description[kHotSpotID] = 2;
    EXPECT_EQ(DescriptionOf(flatPath_), description);
}

TEST_F(PanoramaWriter1Test, FlatteningAgainReplacesThePreviewOrKeepsItAndTheSoundIsIntact) {
    MakePanoramaMovie1(source_, {}, {.soundTrack = true});
    const Bytes header = SampleOf(sourcePath_);
    const Bytes sound = DecodeSound(sourcePath_);
    const auto checkedPreview = [&] {
        const Bytes sample = SampleOf(flatPath_);
        // The comparison holds only if the source's sample is exactly these 64 bytes. One atom
        // then has to fill the rest, so an old preview left beside the new one would show in the
        // size.
        EXPECT_EQ(ToBytes(std::span(sample).first(64)), header);
        EXPECT_EQ(LoadBigEndian<std::uint32_t>(&sample.at(64)), sample.size() - 64);
        EXPECT_EQ(LoadBigEndian<FourCC>(&sample.at(68)), "cprl"_cc);
        EXPECT_EQ(OrderInFile(2), InOrder({{1, {1}}, {2, kTileOrder}}));
        // The source's sound is expected in the last stream, whatever the number of tracks; the
        // first export ends with two sound tracks.
        EXPECT_EQ(DecodeSound(flatPath_, std::to_string(MediaTypesOfResult().size() - 1)), sound);
        return sample;
    };
    ASSERT_OK(Flatten());
    EXPECT_THAT(MediaTypesOfResult(), ElementsAre("STpn"_cc, "vide"_cc, "soun"_cc, "soun"_cc));
    const Bytes first = checkedPreview();

    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    ASSERT_OK(FlattenAgain());
    const Bytes second = checkedPreview();
    EXPECT_GT(second.size(), first.size());

    TurnPreviewOff();
    ASSERT_OK(FlattenAgain());
    EXPECT_EQ(checkedPreview(), second);
}

TEST_F(PanoramaWriter1Test, ThePreviewPictureShowsEveryFrameInItsPlace) {
    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    for (const Byte blur : {0, 1}) {
        ChangeSetting(flattener_, {"VRWe"_cc, "Blur"_cc}, {blur});
        MakePanoramaMovie1(source_);
        ASSERT_OK(Flatten());

        // The picture holds the compressed image as it is.
        const Bytes sample = SampleOf(flatPath_);
        // A JPEG image starts with FF D8 FF and ends with FF D9. Without a start, the search gives
        // the end of the sample, and the check below stops the test.
        const auto start = std::ranges::search(sample, FromHex("FFD8FF")).begin();
        const auto end = std::ranges::find_end(sample, FromHex("FFD9")).end();
        ASSERT_LT(start, end);
        WriteFile(PathOf("preview.jpg"), std::span(start, end));
        const std::vector<DecodedFrame> preview = DecodeFrames(PathOf("preview.jpg"));
        ASSERT_EQ(preview.size(), 1U);
        EXPECT_EQ(preview[0].width, 16);
        EXPECT_EQ(preview[0].height, 8 * 12);
        EXPECT_EQ(FramesShownBy(preview[0], 1, 8), ZeroTo(7)) << blur;
    }
}

// Frames 0, 1 and 7 are (28, 28, 28), (108, 68, 68) and (148, 108, 68), twelve rows each in the
// preview. The smoothing weighs a row by 17 and the rows above and below by 11 each, out of 39.
TEST_F(PanoramaWriter1Test, TheSmoothedPreviewWrapsFromTheBottomRowToTheTop) {
    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    ChangeSetting(flattener_, {"VRWe"_cc, "Blur"_cc}, {1});
    // Frames and preview are stored without loss, as 'raw ' at depth 32, so every value is exact.
    ChangeSetting(flattener_, {kCompressorSettingsAtom, kSpatialSetting},
                  FromHex("72617720 00000000 0020 00000400"));
    MakePanoramaMovie1(source_, {}, {.codecType = kRawCodec});
    ASSERT_OK(Flatten());
    const Bytes sample = SampleOf(flatPath_);
    ASSERT_EQ(LoadBigEndian<FourCC>(&sample.at(68)), kPreviewPictureAtom);
    const OwnedBlock picture = MakeBlock(Bytes(sample.begin() + 72, sample.end()));
    TestWorld preview(16, 96);
    ASSERT_OK(preview.Render(picture.get()));

    // A channel is cut down to a whole number. Red of the top row is (11 * 148 + 17 * 28 + 11 *
    // 28) / 39 = 61.8, so 61. The bottom row comes later and sees that 61: (11 * 148 + 17 * 148 +
    // 11 * 61) / 39 = 123.5, so 123, where the old 28 would give 114.
    const struct {
        int x, y;
        Colour colour;
    } pixels[] = {
        {8, 0, {61, 50, 39}},  // the top row, under the bottom one as it was
        {0, 0, {28, 28, 28}},  // the first and last columns keep their colour
        {15, 12, {108, 68, 68}},
        {8, 5, {28, 28, 28}},   // inside a frame
        {8, 11, {50, 39, 39}},  // on either side of the edge between two frames
        {8, 12, {85, 56, 56}},
        {8, 95, {123, 91, 59}},  // the bottom row, over the top one as it has become
    };
    for (const auto& [x, y, colour] : pixels) {
        EXPECT_THAT(preview.At(x, y), IsNearColour(colour, 0)) << x << ", " << y;
    }
}

TEST_F(PanoramaWriter1Test, AnOldPreviewGivesWayToTheNewOneWhereTheWalkReachesIt) {
    const Bytes preview = FromHex("0000000C 6370726C 01020304");
    const Bytes note = FromHex("0000000C 6E6F7465 05060708");
    const Bytes empty = FromHex("00000000 6A756E6B");
    const Bytes overlong = FromHex("0000FFFF 6370726C 0000");
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes joined;
        for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
        return joined;
    };
    // An atom of size 0 gives the walk no step to the next, and one longer than the sample has no
    // end in it. In both cases the bytes stay as they are, even if a preview lies among them, and
    // the new atom goes behind them.
    const std::pair<Bytes, Bytes> cases[] = {
        {join({preview, note}), note},
        {join({note, preview}), note},
        {join({empty, preview}), join({empty, preview})},
        {overlong, overlong},
    };
    for (const auto& [atoms, kept] : cases) {
        MakeSource([&](Bytes&, Bytes& sample) {
            sample.resize(sizeof(PanoSampleHeader));
            sample.insert(sample.end(), atoms.begin(), atoms.end());
        });
        ASSERT_OK(Flatten());
        const Bytes written = SampleOf(flatPath_);
        const std::size_t newAtom = sizeof(PanoSampleHeader) + kept.size();
        ASSERT_GT(written.size(), newAtom + 8);
        EXPECT_EQ(Bytes(written.begin() + sizeof(PanoSampleHeader), written.begin() + newAtom),
                  kept);
        EXPECT_EQ(LoadBigEndian<std::uint32_t>(&written[newAtom]), written.size() - newAtom);
        EXPECT_EQ(LoadBigEndian<FourCC>(&written[newAtom + 4]), kPreviewPictureAtom);
    }
}

TEST_F(PanoramaWriter1Test, AHotSpotIDThatNamesNoFreeTrackIsKeptAndMeansNone) {
    // 0 names no track, 1 is the scene's own and already taken, and 77 does not exist. The
    // hot-spot track then counts as any other and follows the scene as track 4 in its stored
    // order, 1 to 8.
    for (const Byte id : {0, 1, 77}) {
        MakeSource([&](Bytes& description, Bytes&) { description[kHotSpotID] = id; });
        ASSERT_OK(Flatten());
        EXPECT_EQ(DescriptionOf(flatPath_)[kHotSpotID], id);
        EXPECT_EQ(OrderInFile(4), InOrder({{1, {1}}, {2, kTileOrder}, {4, OneTo(8)}}));
    }
}

TEST_F(PanoramaWriter1Test, ShortRecordsAndAMissingSceneAreRefused) {
    const std::function<void(Bytes&, Bytes&)> damages[] = {
        [](Bytes& description, Bytes&) { description.pop_back(); },
        [](Bytes&, Bytes& sample) { sample.pop_back(); },
        [](Bytes& description, Bytes&) { description[kSceneID] = 77; },
        [](Bytes& description, Bytes&) { description[kSceneID] = 4; },  // the panorama's own track
    };
    // No preview is made, so the refusal cannot come from there.
    TurnPreviewOff();
    for (const auto& damage : damages) {
        MakeSource(damage);
        EXPECT_EQ(Flatten(), Result::InvalidMovie);
    }
}

}  // namespace
}  // namespace movara::zarv
