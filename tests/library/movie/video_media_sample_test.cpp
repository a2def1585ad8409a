#include "library/movie/video_media_sample.h"

#include "examples/makers.h"
#include "library/movie/sample_iterator.h"
#include "library/movie/track_media.h"
#include "tests/library/pixels/test_pixels.h"

namespace movara::zarv {
namespace {

// Two frames of 32 x 24, red above blue.
class VideoMediaSampleTest : public FrameworkTest {
protected:
    OwnedMovie MakeMovie() const {
        const auto makeFrame = [](int) {
            return examples::PaintFrame(32, 24, kRawCodec, [](double, double y) {
                return y < 0.5 ? examples::Rgb{255, 0, 0} : examples::Rgb{0, 0, 255};
            });
        };
        examples::MakeVrMovie(LocationOf("movie.mov"), {examples::PanoramaNode{.framesDown = 2}},
                              {.makeFrame = makeFrame});
        return LoadMovie(PathOf("movie.mov"));
    }

    std::unique_ptr<CVideoMediaSample> FirstSample(float angle) {
        return SampleIterator{track_}.NextVideoSample(angle);
    }

    OwnedMovie movie_ = MakeMovie();
    CTrackMedia track_{movie_.get(), kVideoMedia, 1};
};

TEST_F(VideoMediaSampleTest, TheIteratorMakesOneForEachFrame) {
    SampleIterator frames{track_};
    EXPECT_EQ(frames.NextVideoSample(0)->GetCodecType(), kRawCodec);
    EXPECT_EQ(frames.NextVideoSample(0)->Info().trackTime, 60);
    EXPECT_EQ(frames.NextVideoSample(0), nullptr);
}

TEST_F(VideoMediaSampleTest, ThePictureIsTurnedAtAnyDepth) {
    const struct {
        float angle;
        std::int16_t depth;
        Rect bounds;
        int redRow, redColumn;
    } cases[] = {{0, 32, {0, 0, 24, 32}, 3, 16},
                 {360, 32, {0, 0, 24, 32}, 3, 16},
                 {90, 32, {0, 0, 32, 24}, 16, 20},
                 {45, 32, {0, 0, 40, 40}, 14, 26},
                 {45, 16, {0, 0, 40, 40}, 14, 26}};
    for (const auto& [angle, depth, bounds, row, column] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::pair{angle, depth}));
        const auto sample = FirstSample(angle);
        CGWorld& picture = *Required(sample->GetPixels(depth));
        EXPECT_EQ(sample->GetBounds(true), bounds);
        EXPECT_EQ(sample->GetBounds(false), BoundsOfSize(32, 24));
        EXPECT_EQ(picture.GetPixMap()->pixelSize, depth);
        ASSERT_EQ(picture.GetBounds(), bounds);

        CGWorld seen(bounds);
        picture.CopyTo(&seen, bounds, bounds, TransferMode::Copy, nullptr);
        EXPECT_THAT(ColourAt(seen, row, column), IsNearColour(Colour{255, 0, 0}, 8));
        EXPECT_THAT(ColourAt(seen, bounds.bottom - row, bounds.right - column),
                    IsNearColour(Colour{0, 0, 255}, 8));
    }
}

TEST_F(VideoMediaSampleTest, KeepsThePictureButNotTheDataAndNothingAfterAFailure) {
    const auto sample = FirstSample(90);
    controls::SetFreeMemory(4000, 0);
    EXPECT_EQ(sample->GetPixels(32), nullptr);
    EXPECT_EQ(controls::CountAlive(controls::Alive::World), 0);
    EXPECT_FALSE(sample->ReleasePixels());

    controls::Reset();
    const CGWorld* picture = Required(sample->GetPixels(32));
    EXPECT_EQ(sample->Data(), nullptr);
    controls::SetFreeMemory(0, 0);
    EXPECT_EQ(sample->GetPixels(32), picture);
    EXPECT_TRUE(sample->ReleasePixels());
}

}  // namespace
}  // namespace movara::zarv
