/*
 * Flattens object movies whose image track has been edited, and checks that each moment still
 * decodes from the same frames. The fixture swaps the image track for one with 24 frames of a
 * single letter, so a picture can be written as the letters it is decoded from, and the order in
 * the file can be read as text. Fixed and random edit lists go through the same comparison of
 * source and result. The last test does the same with a movie from the object exporter and
 * compares the decoded frames as well.
 */
#include <random>

#include "library/movie/track_media.h"
#include "tests/flattener/flattener_test.h"

namespace movara::zarv {
namespace {

using namespace examples;

// The start and the stretched length count in the movie's time scale, the media time and duration
// in the media's. A stretched length of 0 leaves the speed alone.
struct Edit {
    Time start;  // `kAfterTrackEnd` for no gap
    Time mediaTime;
    Time mediaDuration;
    Time stretchedTo = 0;
};

struct Timeline {
    const char* name;
    TimeScale movieScale;
    TimeScale mediaScale;
    std::vector<Edit> edits;
};

Track ImageTrackOf(Movie movie) {
    return Track_GetReference(Movie_GetTrackOfType(movie, 1, kObjectMedia, kByMediaType),
                              kImageReference, 1);
}

// The bytes of all the frames that the picture at a time is decoded from.
std::string PictureAt(Track track, Time time) {
    std::string frames;
    const OwnedBlock data = MakeBlock();
    SampleFlags flags = SampleFlags::DifferenceFrame;
    // Each step reads the sample at a media time, goes to its start and then one unit further
    // back, into the sample before, until a key frame has been read. For frame "G" that gives
    // "EFG". In a gap the media time is negative, and the result is empty.
    for (Time mediaTime = Track_MapToMediaTime(time, track);
         mediaTime >= 0 && flags != SampleFlags::KeyFrame; --mediaTime) {
        Check(Media_GetSample(Track_GetMedia(track), data.get(), 0, nullptr, mediaTime, &mediaTime,
                              nullptr, nullptr, nullptr, 1, nullptr, &flags));
        frames.insert(0, ToText(BytesOf(data.get())));
    }
    return frames;
}

std::vector<std::string> PicturesOf(const Path& file) {
    const OwnedMovie movie = LoadMovie(file);
    Track track = ImageTrackOf(movie.get());
    std::vector<std::string> pictures;
    // Every unit of movie time is looked at, so an edge that is off by a single unit is found.
    for (Time time = 0; time < Track_GetDuration(track); ++time) {
        pictures.push_back(PictureAt(track, time));
    }
    return pictures;
}

class SampleReferencesTest : public FlattenerTest {
protected:
    // An object whose image media has 24 frames, "A" to "X", of 10 units each. Every fourth is a
    // key frame.
    void MakeSource(const Timeline& timeline, const ObjectNode& object = {}) {
        const auto replaceImage = [&](Movie movie) {
            CTrackMedia image(movie, TrackSize{}, {kVideoMedia, timeline.mediaScale});
            // Taken from the old image while it is still in the movie. The letters are not real
            // pictures of this format, which does no harm as the tests that use them compare bytes
            // and decode nothing.
            const OwnedBlock description = std::move(FirstSample(movie, kVideoMedia).description);
            image.BeginEdits();
            for (int i = 0; i < 24; ++i) {
                image.AddSample(MakeBlock(Bytes{Byte('A' + i)}).get(), 0, 1, 10, description.get(),
                                1,
                                i % 4 == 0 ? SampleFlags::KeyFrame : SampleFlags::DifferenceFrame);
            }
            Check(Media_EndEdits(image.GetMedia()));
            for (const Edit& edit : timeline.edits) {
                // A start before the track's end is moved to that end, so edits do not overlap,
                // and a later one leaves a gap.
                const Time start = std::max(edit.start, image.GetDuration());
                image.InsertMedia(start, edit.mediaTime, edit.mediaDuration);
                if (edit.stretchedTo == 0) continue;
                // From the edit's start to the track's end is just the segment inserted above.
                Check(Track_ScaleSegment(image.GetTrack(), start, image.GetDuration() - start,
                                         edit.stretchedTo));
            }
            Track_Dispose(ImageTrackOf(movie));
            // The object finds its image through reference 1, which has to lead to the new track
            // once the old one is gone.
            Check(Track_SetReference(Movie_GetTrackOfType(movie, 1, kObjectMedia, kByMediaType),
                                     image.GetTrack(), kImageReference, 1));
        };
        MakeVrMovie(source_, {object},
                    {.frameWidth = 4,
                     .frameHeight = 4,
                     .codecType = "raw "_cc,
                     .frameDuration = 10,
                     .movieTimeScale = timeline.movieScale,
                     .adjust = replaceImage});
    }

    void CheckTimeline(const Timeline& timeline) {
        SCOPED_TRACE(timeline.name);
        MakeSource(timeline);
        ASSERT_OK(Flatten());
        EXPECT_EQ(PicturesOf(flatPath_), PicturesOf(sourcePath_));
    }

    [[nodiscard]] int EditCountOfImage() const {
        const std::string file = ToText(ReadFile(flatPath_));
        // The last edit list in the file is taken for the image's. Its count follows four bytes of
        // type and four of version and flags.
        return LoadBigEndian<std::int32_t>(
            reinterpret_cast<const Byte*>(&file.at(file.rfind("elst") + 8)));
    }
};

TEST_F(SampleReferencesTest, TheResultShowsTheSamePictureAtEveryTimeWithAsFewEdits) {
    const Timeline timelines[] = {
        {"from the middle of a chain and of a frame", 600, 600, {{0, 27, 150}}},
        {"with gaps", 600, 600, {{25, 0, 55}, {100, 55, 50}}},
        {"a range repeated", 600, 600, {{0, 50, 25}, {-1, 50, 25}, {-1, 70, 5}, {-1, 10, 60}}},
        {"frames left out of a chain", 600, 600, {{0, 0, 10}, {-1, 30, 30}, {-1, 70, 10}}},
        {"slow and then fast", 600, 600, {{0, 5, 100, 333}, {-1, 105, 130, 41}}},
        {"a finer movie scale", 1001, 600, {{0, 13, 227}}},
        {"a much finer movie scale", 600, 70, {{0, 0, 240}}},
        {"a coarser movie scale", 600, 2997, {{0, 3, 230}}},
    };
    for (const Timeline& timeline : timelines) {
        CheckTimeline(timeline);
        // A gap needs an empty edit of its own. In "with gaps" the first edit starts at 25 and
        // ends at 80, and the next starts at 100, so two edits and two gaps allow four.
        const auto gaps = std::ranges::count_if(timeline.edits, [](Edit e) { return e.start > 0; });
        EXPECT_LE(EditCountOfImage(), timeline.edits.size() + gaps) << timeline.name;
    }
    // At this speed some frames fall between two units of movie time. The pictures must still
    // agree, but the number of edits is left open.
    CheckTimeline({"too fast to show every frame", 600, 600, {{0, 0, 240, 9}}});
    CheckTimeline({"nothing shown", 600, 600, {}});
}

TEST_F(SampleReferencesTest, SoItDoesForRandomEdits) {
    // The fixed seed gives the same edits in each run, so a failing round can be repeated.
    std::mt19937 random(1);
    const auto upTo = [&](Time limit) { return static_cast<Time>(random() % limit); };
    const TimeScale scales[] = {600, 600, 250, 1000, 1001, 2997};
    for (int round = 0; round < 60 && !HasFailure(); ++round) {
        Timeline timeline{"random", scales[upTo(6)], scales[upTo(6)]};
        for (int count = 1 + upTo(4); count > 0; --count) {
            const Time mediaTime = upTo(220);
            // A media time m is at most 219 and the duration at most 239 - m, so the edit ends
            // within the 240 units of the media.
            timeline.edits.push_back({upTo(4) == 0 ? upTo(300) : kAfterTrackEnd, mediaTime,
                                      15 + upTo(225 - mediaTime),
                                      upTo(3) == 0 ? 1 + upTo(200) : 0});
        }
        SCOPED_TRACE(round);
        CheckTimeline(timeline);
    }
}

TEST_F(SampleReferencesTest, UnshownFramesLieJustBeforeTheFirstSampleThatNeedsThem) {
    // The views are C to H, and the default view is first G and then D.
    MakeSource({"", 600, 600, {{0, 20, 60}}}, {.columns = 6, .rows = 1, .defaultView = {270}});
    ASSERT_OK(Flatten());
    // A and B are not views, but C is decoded from them. The views come as G, H, C, D, E, F, so
    // the two lie right before C.
    EXPECT_THAT(ToText(ReadFile(flatPath_)), testing::EndsWith("GHABCDEF"));

    MakeSource({"", 600, 600, {{0, 20, 60}}}, {.columns = 6, .rows = 1, .defaultView = {60}});
    ASSERT_OK(Flatten());
    // D now comes first and needs A, B and C. A and B go ahead of it, while C is a view itself and
    // keeps its own place between G and H.
    EXPECT_THAT(ToText(ReadFile(flatPath_)), testing::EndsWith("ABDEFGCH"));
}

TEST_F(SampleReferencesTest, TheObjectExportersMovieDecodesToTheSameFrames) {
    MakeVrMovie(LocationOf("plain.mov"), {ObjectNode{}}, {.scenery = true});
    ASSERT_OK(
        ExportMovie(OpenComponent(ObjectExporterComponent()), PathOf("plain.mov"), sourcePath_));
    ASSERT_OK(Flatten());
    EXPECT_EQ(PicturesOf(flatPath_), PicturesOf(sourcePath_));
    EXPECT_EQ(FrameChecksums(flatPath_, "v:0"), FrameChecksums(sourcePath_, "v:0"));

    const auto keyFramesOf = [](const Path& file) {
        std::vector<bool> keys;
        for (const Packet& packet : ProbePackets(file, "v:0")) keys.push_back(packet.isKeyFrame);
        return keys;
    };
    // The source must have difference frames, or the comparison below would say little.
    EXPECT_THAT(keyFramesOf(sourcePath_), testing::Contains(false));
    EXPECT_EQ(keyFramesOf(flatPath_), keyFramesOf(sourcePath_));
}

}  // namespace
}  // namespace movara::zarv
