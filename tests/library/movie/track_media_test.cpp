#include "library/movie/track_media.h"

#include "library/movie/movie_file.h"
#include "library/movie/movie_kind.h"
#include "library/movie/track_ref_map.h"
#include "library/vr/codes.h"
#include "platform/user_data.h"
#include "tests/framework/movies/lettered_movie.h"

namespace movara::zarv {
namespace {

constexpr NewMediaSettings kLetters{.mediaType = kLetterMedia, .timeScale = 600};

class TrackMediaTest : public FrameworkTest {
protected:
    // A track that shows its samples one after another, each of this duration.
    [[nodiscard]] CTrackMedia& AddTrack(FourCC mediaType, int samples, Time duration = 100) {
        CTrackMedia& track =
            tracks_.Adopt(file_.NewTrackMedia({}, {.mediaType = mediaType, .timeScale = 600}));
        for (int i = 0; i < samples; ++i) {
            track.InsertSample(i * duration, MakeBlock(ToBytes("x")).get(), duration,
                               MakeDescription().get());
        }
        return track;
    }

    // Five samples of 100 stored as one run, and then one of another description: "ABCDEF". The
    // last one joins the run when it has the same description.
    [[nodiscard]] CTrackMedia& StoreRunAndOne(FourCC lastFormat = "efgh"_cc) {
        CTrackMedia& track = tracks_.Adopt(file_.NewTrackMedia({}, kLetters));
        const OwnedBlock letters = MakeBlock(ToBytes("ABCDEF"));
        track.BeginEdits();
        track.AddSample(letters.get(), 0, 5, 100, MakeDescription().get(), 5,
                        SampleFlags::KeyFrame);
        track.AddSample(letters.get(), 5, 1, 100, MakeDescription(lastFormat).get(), 1,
                        SampleFlags::KeyFrame);
        return track;
    }

    // The same, shown whole.
    [[nodiscard]] CTrackMedia& AddRunAndOne() {
        CTrackMedia& track = StoreRunAndOne();
        track.InsertMedia(0, 0, CTrackMedia::kWholeMedia);
        return track;
    }

    [[nodiscard]] static std::string Listed(const CTrackMedia& track) {
        std::string listed;
        for (const CMediaSample* sample : track.Samples()) {
            const SampleInfo& info = sample->Info();
            listed += std::to_string(info.trackTime) + 'x' + std::to_string(info.count) + ' ';
        }
        return listed;
    }

    CMovieFile file_{LocationOf("tracks.mov")};
    TOwningArray<CTrackMedia> tracks_;

private:
    [[maybe_unused]] const bool created_ = (file_.CreateMovieFile(kMovieCreator), true);
};

TEST_F(TrackMediaTest, ARunStoredTogetherIsOneEntryOnlyWhenAskedFor) {
    CTrackMedia& track = AddRunAndOne();
    EXPECT_EQ(Shown(track.GetTrack()), "A0 B100 C200 D300 E400 F500");

    track.CollectSamples(true);
    EXPECT_EQ(Listed(track), "0x5 500x1 ");
    EXPECT_EQ(track.GetSampleAt(1)->Info().size, 5);

    track.CollectSamples(false);
    EXPECT_EQ(Listed(track), "0x1 100x1 200x1 300x1 400x1 500x1 ");
    EXPECT_EQ(track.GetSampleAt(LArray::kLast), track.GetSampleAt(6));
    EXPECT_EQ(track.GetSampleAt(0), nullptr);
    EXPECT_EQ(track.GetSampleAt(7), nullptr);
    EXPECT_EQ(track.FindSampleAtTime(300), track.GetSampleAt(4));
    EXPECT_EQ(track.FindSampleAtTime(350), nullptr);

    const SampleTimeRange range = track.GetSampleTimeRange();
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.end, 600);
    EXPECT_EQ(range.count, 6);
    EXPECT_EQ(CountTrackSamples(track.GetTrack()), 6);
}

// Edits that show B and C, then F, then E: each entry holds what one edit shows of a run, and its
// size is that of the samples that it counts.
TEST_F(TrackMediaTest, AWholeRunIsCountedNoFurtherThanTheTrackShowsIt) {
    for (const FourCC lastFormat : {"efgh"_cc, "abcd"_cc}) {
        SCOPED_TRACE(ToText(lastFormat));
        CTrackMedia& track = StoreRunAndOne(lastFormat);
        track.InsertMedia(0, 100, 200);
        track.InsertMedia(200, 500, 100);
        track.InsertMedia(300, 400, 100);
        ASSERT_EQ(Shown(track.GetTrack()), "B0 C100 F200 E300");

        track.CollectSamples(true);
        EXPECT_EQ(Listed(track), "0x2 200x1 300x1 ");
        std::vector<std::pair<std::uint32_t, std::string>> contents;
        for (CMediaSample* sample : track.Samples()) {
            const std::uint32_t size = sample->Info().size;
            sample->LoadData();
            contents.emplace_back(size, ToText(BytesOf(sample->Data())));
        }
        EXPECT_THAT(contents, testing::ElementsAre(std::pair(2U, "BC"), std::pair(1U, "F"),
                                                   std::pair(1U, "E")));
    }

    // In a coarser movie time the searches land inside the samples, which still follow each other.
    CTrackMedia& whole = StoreRunAndOne("abcd"_cc);
    whole.InsertMedia(0, 0, CTrackMedia::kWholeMedia);
    ASSERT_OK(Movie_SetTimeScale(file_.GetMovie(), 7));
    ASSERT_EQ(Shown(whole.GetTrack()), "A0 B2 C3 D4 E5 F6");
    whole.CollectSamples(true);
    EXPECT_EQ(Listed(whole), "0x6 ");
}

TEST_F(TrackMediaTest, ASampleLoadsItsDescriptionAloneOrWithItsBytes) {
    CTrackMedia& track = AddRunAndOne();
    track.CollectSamples(true);
    CMediaSample& run = *track.GetSampleAt(1);

    run.LoadData(true);
    EXPECT_EQ(run.Data(), nullptr);
    ASSERT_NE(run.Description(), nullptr);
    EXPECT_EQ(
        RecordFromBytes<SampleDescriptionHeader>(BytesOf(run.Description()), Result::DamagedImage)
            .dataFormat,
        "abcd"_cc);

    run.LoadData();
    ASSERT_NE(run.Data(), nullptr);
    EXPECT_EQ(ToText(BytesOf(run.Data())), "ABCDE");
    EXPECT_EQ(run.Info().duration, 100);
    run.DisposeHandles();
    EXPECT_EQ(run.Data(), nullptr);
    EXPECT_EQ(run.Description(), nullptr);
}

TEST_F(TrackMediaTest, AnEmptyTrackHasAnEmptyListAndNoSamples) {
    CTrackMedia& track = AddTrack(kLetterMedia, 0);
    track.CollectSamples();
    EXPECT_EQ(track.GetSampleCount(), 0);
    EXPECT_EQ(CountTrackSamples(track.GetTrack()), 0);
    const SampleTimeRange range = track.GetSampleTimeRange();
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.end, 0);
    EXPECT_EQ(range.count, 0);
    EXPECT_EQ(track.GetFirstSampleFrom(0), nullptr);

    // One made for a kind of track that the movie lacks has nothing to walk.
    CTrackMedia missing(file_.GetMovie(), "none"_cc, 1);
    ASSERT_EQ(missing.GetTrack(), nullptr);
    missing.CollectSamples(true);
    EXPECT_EQ(missing.GetSampleCount(), 0);
    EXPECT_EQ(missing.GetSampleTimeRange().count, 0);
    EXPECT_EQ(missing.GetFirstSampleFrom(0), nullptr);

    std::ignore = Checked(Movie_NewTrack(file_.GetMovie(), 0, 0, 0));
    EXPECT_THROWS_CODE(CTrackMedia(file_.GetMovie(), 2, false), Result::InvalidMedia);
}

TEST_F(TrackMediaTest, ReferencesReturnAtTheirIndicesWhateverTheOrderOfCopying) {
    CTrackMedia& node = AddTrack(kPanoramaMedia, 1);
    CTrackMedia& first = AddTrack(kVideoMedia, 1);
    CTrackMedia& second = AddTrack(kVideoMedia, 1);
    CTrackMedia& third = AddTrack(kVideoMedia, 1);
    ASSERT_OK(Track_SetReference(node.GetTrack(), first.GetTrack(), kImageReference, 1));
    ASSERT_OK(Track_SetReference(node.GetTrack(), second.GetTrack(), kImageReference, 2));
    ASSERT_OK(Track_SetReference(node.GetTrack(), third.GetTrack(), kHotSpotReference, 3));
    file_.CollectTracks();

    CMovieFile copy(LocationOf("copy.mov"));
    copy.CreateMovieFile(kMovieCreator);
    CTrackRefMap references(file_);
    TOwningArray<CTrackMedia> copies;
    const auto counterpart = [&](FourCC type) -> CTrackMedia& {
        return copies.Adopt(copy.NewTrackMedia({}, {.mediaType = type, .timeScale = 600}));
    };
    // Backwards, so that the references are first added in the wrong order.
    for (std::int32_t index = file_.GetTrackMediaCount(); index >= 1; --index) {
        CTrackMedia& original = *file_.GetTrackMediaAt(index);
        references.MapTrackMedia(original, counterpart(original.GetMediaType()));
    }
    CTrackMedia& newNode = *copies.At(4);
    EXPECT_EQ(references.AddReference(newNode, *copies.At(1), "prev"_cc), 1);
    EXPECT_EQ(references.AddReference(newNode, *copies.At(1), kHotSpotReference), 4);
    references.CopyReferences();

    const auto referenced = [&](FourCC type, std::int32_t index) {
        return Track_GetReference(newNode.GetTrack(), type, index);
    };
    EXPECT_EQ(referenced(kImageReference, 1), copies.At(3)->GetTrack());
    EXPECT_EQ(referenced(kImageReference, 2), copies.At(2)->GetTrack());
    EXPECT_EQ(referenced(kHotSpotReference, 3), copies.At(1)->GetTrack());
    EXPECT_EQ(referenced(kHotSpotReference, 4), copies.At(1)->GetTrack());
    EXPECT_EQ(referenced("prev"_cc, 1), copies.At(1)->GetTrack());
    EXPECT_EQ(Track_GetReferenceCount(newNode.GetTrack(), kImageReference), 2);
}

TEST_F(TrackMediaTest, TheKindComesFromTheNodeTracksOrTheController) {
    Movie movie = file_.GetMovie();
    const auto setController = [&](std::string_view type) {
        ASSERT_OK(UserData_SetItem(Movie_GetUserData(movie), type.data(), type.size(),
                                   kControllerTypeItem, 0));
    };
    const auto kind = [&] { return GetZarvMovieKind(movie); };

    EXPECT_EQ(kind(), kNotAVrMovie);
    setController("stna");
    EXPECT_EQ(kind(), kObjectMovie1);
    setController("stpn");
    EXPECT_EQ(kind(), kPanoramaMovie1);
    setController("zarv");
    EXPECT_EQ(kind(), kNotAVrMovie);

    CTrackMedia& oldPanorama = AddTrack(kPanoramaMedia1, 2);
    EXPECT_EQ(kind(), kMultiNodeMovie1);
    oldPanorama.DisposeTrack();

    CTrackMedia& world = AddTrack(kWorldMedia, 1);
    Track_SetEnabled(world.GetTrack(), false);  // found all the same
    EXPECT_EQ(kind(), kNotAVrMovie);
    CTrackMedia& object = AddTrack(kObjectMedia, 1);
    EXPECT_EQ(kind(), kObjectMovie2);
    CTrackMedia& panorama = AddTrack(kPanoramaMedia, 2);
    EXPECT_EQ(kind(), kMultiNodeMovie2);  // the panorama decides, not the object
    panorama.DisposeTrack();
    std::ignore = AddTrack(kPanoramaMedia, 1);
    EXPECT_EQ(kind(), kPanoramaMovie2);
    object.DisposeTrack();
    world.InsertSample(100, MakeBlock(ToBytes("x")).get(), 100, MakeDescription().get());
    EXPECT_EQ(kind(), kMultiNodeMovie2);
}

}  // namespace
}  // namespace movara::zarv
