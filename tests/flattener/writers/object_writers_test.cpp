/*
 * Checks the writers for both generations of object movies by exporting small sources and reading
 * back the order in which tracks and samples lie in the result. The tests vary the options and
 * hooks of the movie makers, then compare OrderInFile with a list of track numbers and their
 * samples, or look at the references between tracks. The last two provoke failures: one comes
 * while a track is being copied and must leave no destination, the others come before the writing
 * starts and must leave an older file as it was.
 */
#include "library/vr/stored_record.h"
#include "platform/tracks.h"
#include "platform/user_data.h"
#include "tests/flattener/flattener_test.h"

namespace movara::zarv {
namespace {

using namespace examples;
using testing::ElementsAre;

// Of the makers' object: six columns, three rows, and the default view in the middle.
const std::vector<int> kViewOrder{10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, 16, 17, 18, 13, 14, 15};

// The index counts from 1. In a source the image comes first, then the hot spots if there are any.
Track TrackAt(Movie movie, int index) {
    return Movie_GetTrackByIndex(movie, index);
}

Track ObjectTrackOf(Movie movie) {
    return Movie_GetTrackOfType(movie, 1, kObjectMedia, kByMediaType);
}

using ObjectWriterTest = FlattenerTest;

TEST_F(ObjectWriterTest, FirstGenerationViewsAreFollowedByTheOtherTracks) {
    const auto layer = [](Movie movie) { Track_SetAttr16_0x51(TrackAt(movie, 2), -3); };
    MakeObjectMovie1(source_, {}, {.hotSpotTrack = true, .movieTimeScale = 1000, .adjust = layer});
    ASSERT_OK(Flatten());
    // The middle row, 7 to 12, comes first and starts at its fourth view: 10, 11, 12, then round
    // to 7, 8, 9. The rows on either side follow in the same manner, and the hot spots come behind
    // in their own order.
    EXPECT_EQ(OrderInFile(2), InOrder({{1, kViewOrder}, {2, OneTo(18)}}));

    const OwnedMovie flat = LoadMovie(flatPath_);
    EXPECT_EQ(Movie_GetTimeScale(flat.get()), 1000);
    EXPECT_TRUE(Track_GetEnabled(TrackAt(flat.get(), 1)));
    EXPECT_FALSE(Track_GetEnabled(TrackAt(flat.get(), 2)));
    EXPECT_EQ(Track_GetAttr16_0x50(TrackAt(flat.get(), 2)), -3);

    ASSERT_OK(FlattenAgain());
    EXPECT_EQ(OrderInFile(2), InOrder({{1, kViewOrder}, {2, OneTo(18)}}));
}

TEST_F(ObjectWriterTest, SecondGenerationViewsComeLastWhateverTheTimeScales) {
    for (const auto& [imageScale, movieScale] : {std::pair{600, 600}, {30, 600}, {600, 1001}}) {
        // The sums 1200, 630 and 1601 differ, so the trace tells the cases apart.
        SCOPED_TRACE(imageScale + movieScale);
        MakeVrMovie(
            source_, {ObjectNode{}},
            {.hotSpotTrack = true, .imageTimeScale = imageScale, .movieTimeScale = movieScale});
        ASSERT_OK(Flatten());
        EXPECT_THAT(MediaTypesOfResult(), ElementsAre("zarv"_cc, "obje"_cc, "vide"_cc, "vide"_cc));
        EXPECT_EQ(OrderInFile(4), InOrder({{1, {1}}, {2, {1}}, {4, OneTo(18)}, {3, kViewOrder}}));
    }

    // Only the last case is looked at from here on. The world and object records must come through
    // byte for byte, while the references name the tracks by their new numbers.
    const OwnedMovie source = LoadMovie(sourcePath_);
    const OwnedMovie flat = LoadMovie(flatPath_);
    EXPECT_THAT(ReferencesOf(flat.get(), kWorldMedia, kObjectMedia), ElementsAre(2));
    EXPECT_THAT(ReferencesOf(flat.get(), kObjectMedia, kImageReference), ElementsAre(3));
    EXPECT_THAT(ReferencesOf(flat.get(), kObjectMedia, kHotSpotReference), ElementsAre(4));
    for (const FourCC type : {kWorldMedia, kObjectMedia}) {
        const FirstSample before(source.get(), type);
        const FirstSample after(flat.get(), type);
        EXPECT_EQ(ToBytes(BytesOf(after.data.get())), ToBytes(BytesOf(before.data.get())));
        EXPECT_EQ(ToBytes(BytesOf(after.description.get())),
                  ToBytes(BytesOf(before.description.get())));
    }
}

TEST_F(ObjectWriterTest, TheSampleChoosesAmongSeveralImageReferences) {
    // The record picks image reference 2, which refer below points at the real image, while
    // reference 1 goes to the former hot-spot track.
    const auto nameSecond = [](AtomContainer, AtomContainer sample) {
        StoredRecord<TrackReferenceRecord>::Find(sample, kRootAtom, kImageTrackAtom)
            .Set(&TrackReferenceRecord::index, 2);
    };
    // The hot-spot reference now names the image, so that its former track is just another one.
    const auto refer = [](Movie movie) {
        Track object = ObjectTrackOf(movie);
        Track_SetReference(object, TrackAt(movie, 2), kImageReference, 1);
        Track_SetReference(object, TrackAt(movie, 1), kImageReference, 2);
        Track_SetReference(object, TrackAt(movie, 1), kHotSpotReference, 1);
    };
    MakeVrMovie(source_, {ObjectNode{.adjust = nameSecond}},
                {.hotSpotTrack = true, .adjust = refer});
    ASSERT_OK(Flatten());
    EXPECT_EQ(OrderInFile(4), InOrder({{1, {1}}, {2, {1}}, {3, kViewOrder}, {4, OneTo(18)}}));
    // Stream numbers count from 0 and track numbers from 1: stream 2 of the result is track 3, and
    // stream 0 of the source is its first track.
    EXPECT_EQ(FrameChecksums(flatPath_, "2"), FrameChecksums(sourcePath_, "0"));
    EXPECT_THAT(ReferencesOf(LoadMovie(flatPath_).get(), kObjectMedia, kImageReference),
                ElementsAre(4, 3));
}

TEST_F(ObjectWriterTest, ATrackThatCannotBeCopiedWholeEndsTheExport) {
    MakeObjectMovie1(source_, {}, {.hotSpotTrack = true});
    // The frame is added to the loaded movie and not to the file on disk, so the exporter has to
    // be handed that movie directly.
    const OwnedMovie movie = LoadMovie(sourcePath_);

    // The hot-spot track is copied whole.
    AppendFrameBeyondFile(TrackAt(movie.get(), 2));

    WriteFile(flatPath_, ToBytes("older"));
    const FileSpec location = controls::LocationOfPath(flatPath_);
    EXPECT_EQ(CodeOf(Exporter_WriteFile(flattener_.get(), &location, movie.get(), nullptr, 0, 0)),
              Result::EndOfData);
    // The older file is gone as well, because the failure comes after the destination has been
    // taken over.
    EXPECT_THAT(FileNames(), ElementsAre("source.mov"));
}

TEST_F(ObjectWriterTest, AnUnfitMovieIsRefusedBeforeTheDestinationIsTouched) {
    const auto object1 = [&](const MovieOptions& options) {
        MakeObjectMovie1(source_, {}, options);
    };
    const auto object2 = [&](const MovieOptions& options) {
        MakeVrMovie(source_, {ObjectNode{}}, options);
    };
    // Each call writes the older file again first, so a case is judged without regard to the one
    // before it.
    const auto refusal = [&] {
        WriteFile(flatPath_, ToBytes("older"));
        const Result result = Flatten();
        EXPECT_EQ(ToText(ReadFile(flatPath_)), "older");
        return result;
    };
    const auto dropFirstTrack = [](Movie movie) { Track_Dispose(TrackAt(movie, 1)); };

    object1({.soundTrack = true});
    EXPECT_EQ(refusal(), Result::InvalidMedia);
    object2({.soundTrack = true});
    EXPECT_EQ(refusal(), Result::InvalidMedia);

    object1({.adjust = dropFirstTrack});
    EXPECT_EQ(refusal(), Result::InvalidMovie);
    object2({.adjust = dropFirstTrack});
    EXPECT_EQ(refusal(), Result::InvalidMovie);

    // The video track that is left has ID 2, and there is no second item of user data.
    object1({.hotSpotTrack = true, .adjust = dropFirstTrack});
    EXPECT_EQ(refusal(), Result::UserDataNotFound);

    // Without hot spots the world track is the second of the source.
    object2({.adjust = [](Movie movie) {
        Track_SetReference(ObjectTrackOf(movie), TrackAt(movie, 2), kImageReference, 1);
    }});
    EXPECT_EQ(refusal(), Result::InvalidMovie) << "the world track as the image";

    const auto dropRecord = [](AtomContainer, AtomContainer sample) {
        Atom_Remove(sample, Atom_FindChildByID(sample, kRootAtom, kObjectInfoAtom, 1, nullptr));
    };
    MakeVrMovie(source_, {ObjectNode{.adjust = dropRecord}});
    EXPECT_EQ(refusal(), Result::AtomNotFound);
}

}  // namespace
}  // namespace movara::zarv
