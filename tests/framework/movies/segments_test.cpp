/*
 * Copies parts of tracks between two movies, each in a file of its own, and checks three things
 * apart: what the copy shows, which samples its media holds and which bytes were written. A copy
 * starts as an empty track made after the model, and a segment is then inserted into it. The media
 * may hold more than is shown, since a difference frame needs the frames back to its key frame,
 * while the file may hold less, since samples can share bytes.
 */
#include "platform/data_handlers.h"
#include "tests/framework/movies/lettered_movie.h"

namespace movara {
namespace {

class SegmentsTest : public FrameworkTest {
protected:
    [[nodiscard]] Track Copy(Track track, Time start, Time duration) const {
        Track copy = nullptr;
        // With no data reference given, the sample bytes go into the destination movie's own file,
        // where CopiedBytes finds them.
        Check(Track_CopyEmptyToMovie(track, destination.Get(), nullptr, FourCC::None, &copy));
        Check(Track_InsertSegment(track, copy, start, duration, 0));
        return copy;
    }

    // What follows the 16 bytes with which a new movie file begins.
    [[nodiscard]] std::string CopiedBytes() const {
        return ToText(ReadFile(PathOf("destination.mov"))).substr(16);
    }

    LetteredMovie source{LocationOf("source.mov")};
    LetteredMovie destination{LocationOf("destination.mov")};
};

TEST_F(SegmentsTest, TakesTheShownSamplesAndThoseTheFirstIsDecodedFrom) {
    Track track = source.AddShownTrack("AbcDefG");
    const struct {
        Time start, duration;
        std::string_view stored, shown;
    } cases[] = {
        {0, 70, "AbcDefG", "A0 b10 c20 D30 e40 f50 G60"},
        {30, 20, "De", "D0 e10"},
        {55, 6, "DefG", "f0 G5"},
        {60, 500, "G", "G0"},
        {20, 0, "", ""},
        {70, 10, "", ""},
    };
    // The range from 55 to 61 shows the second half of f and the start of G, yet f is decoded from
    // D and e, so all four are stored. A range that reaches past the track's end is cut there, and
    // an empty one stores nothing.
    for (const auto& [start, duration, stored, shown] : cases) {
        Track copy = Copy(track, start, duration);
        EXPECT_EQ(Stored(copy), stored);
        EXPECT_EQ(Shown(copy), shown);
    }
}

TEST_F(SegmentsTest, RoundingNeitherTakesANeighboursFrameNorLosesShortSamples) {
    Track frames = source.AddShownTrack("ABCD", 7, 1000);
    // Nine movie units are 15 units of the media, one more than A and B last. That single unit of
    // C is rounding and must not bring the frame along.
    EXPECT_EQ(Stored(Copy(frames, 0, 9)), "AB");
    EXPECT_EQ(Stored(Copy(frames, 9, 8)), "CD");

    Track sound = source.AddShownTrack("ABCDEFGHI", 1, 2400);
    EXPECT_EQ(Stored(Copy(sound, 0, 1)), "ABCD");
    EXPECT_EQ(Stored(Copy(sound, 1, 2)), "EFGHI");
}

TEST_F(SegmentsTest, KeepsEmptyEditsAndRatesAndCopiesALoopOnce) {
    Track track = source.AddTrack("ABCDE");
    // At half rate these 20 units of media last 40, so D starts at 10 and E at 30. From 50 to 60
    // the track is empty.
    ASSERT_OK(Track_InsertMedia(track, 10, 30, 20, kFixedOne / 2));
    ASSERT_OK(Track_InsertMedia(track, 60, 0, 10, kFixedOne));
    ASSERT_OK(Track_InsertMedia(track, 70, 30, 10, kFixedOne));
    ASSERT_OK(Movie_SetTimeScale(destination.Get(), 1200));

    // The destination counts twice as many units a second, so each time doubles. D is shown twice
    // but stored once, and B and C, which are never shown, are left behind.
    EXPECT_EQ(Shown(Copy(track, 0, 80)), "D20 E60 A120 D140");
    EXPECT_EQ(CopiedBytes(), "ADE");
}

TEST_F(SegmentsTest, BytesThatSeveralSamplesNameAreCopiedOnce) {
    Track track = source.AddTrack("Abc");
    Media media = Track_GetMedia(track);
    // The letters of the track lie at 16, 17 and 18 in the source file. The new samples name A, c,
    // A and b again, all as key frames, and only the first three of them are shown.
    for (const std::uint32_t offset : {16, 18, 16, 17}) {
        ASSERT_OK(Media_AddSampleReference(media, offset, 1, 10, MakeDescription().get(), 1,
                                           SampleFlags::KeyFrame, nullptr));
    }
    ASSERT_OK(Track_InsertMedia(track, 0, 30, 30, kFixedOne));

    EXPECT_EQ(Shown(Copy(track, 0, 30)), "A0 C10 A20");
    EXPECT_EQ(CopiedBytes(), "Ac");
}

TEST_F(SegmentsTest, AnEmptyCopyKeepsTheLookOfItsTrackButNoEditsOrReferences) {
    Track track = source.AddShownTrack("Ab", 10, 90);
    const Matrix matrix{.b = 3, .tx = 7 * kFixedOne};
    ASSERT_OK(Track_SetDimensions(track, 33 * kFixedOne, kFixedOne / 2));
    ASSERT_OK(Track_SetMatrix(track, &matrix));
    ASSERT_OK(Track_SetAttr16_0x51(track, -3));
    ASSERT_OK(Track_SetEnabled(track, false));
    // The copy must not take over this reference, nor may it be added to the other track further
    // down.
    ASSERT_OK(Track_AddReference(track, track, "self"_cc, nullptr));
    // A second model with sound media, a volume and no size, so that neither kind of track passes
    // by having default settings.
    Track loud = Checked(Movie_NewTrack(source.Get(), 0, 0, 0x0100));
    std::ignore = Checked(Track_NewMedia(loud, kSoundMedia, 8000, nullptr, FourCC::None));

    const auto expectLike = [](Track copy, Track model) {
        Fixed width = 0;
        Fixed height = 0;
        Matrix copied;
        ASSERT_OK(Track_GetDimensions(copy, &width, &height));
        ASSERT_OK(Track_GetMatrix(copy, &copied));
        Fixed modelWidth = 0;
        Fixed modelHeight = 0;
        Matrix modelMatrix;
        ASSERT_OK(Track_GetDimensions(model, &modelWidth, &modelHeight));
        ASSERT_OK(Track_GetMatrix(model, &modelMatrix));
        EXPECT_EQ(std::pair(width, height), std::pair(modelWidth, modelHeight));
        EXPECT_EQ(copied, modelMatrix);
        EXPECT_EQ(Track_GetVolume(copy), Track_GetVolume(model));
        EXPECT_EQ(Track_GetAttr16_0x50(copy), Track_GetAttr16_0x50(model));
    };
    for (Track model : {track, loud}) {
        Track copy = nullptr;
        ASSERT_OK(Track_CopyEmptyToMovie(model, destination.Get(), nullptr, FourCC::None, &copy));
        expectLike(copy, model);
        // The shared comparison leaves out the enabled state, so it is checked here.
        EXPECT_EQ(Track_GetEnabled(copy), Track_GetEnabled(model));
        FourCC type = FourCC::None;
        ASSERT_OK(Media_GetHandlerType(Track_GetMedia(copy), &type, nullptr, nullptr));
        EXPECT_EQ(type, model == track ? kLetterMedia : kSoundMedia);
        EXPECT_EQ(Media_GetTimeScale(Track_GetMedia(copy)), model == track ? 90 : 8000);
        EXPECT_EQ(Track_GetDuration(copy), 0);
        EXPECT_EQ(Stored(copy), "");
        EXPECT_EQ(Track_GetNextReferenceType(copy, FourCC::None), FourCC::None);
        // A track without edits answers a rate of one.
        EXPECT_EQ(Track_GetEditRate(copy, 0), kFixedOne);
    }

    // Settings go onto a track that keeps what it shows and what it refers to.
    Track other = destination.AddShownTrack("Cd");
    ASSERT_OK(Track_AddReference(other, other, "mine"_cc, nullptr));
    ASSERT_OK(Track_CopySettings(track, other));
    expectLike(other, track);
    EXPECT_EQ(Shown(other), "C0 d10");
    // Asking from None gives the first type of reference and asking from that type gives the next,
    // so these two lines prove that "mine" is the only one.
    EXPECT_EQ(Track_GetNextReferenceType(other, FourCC::None), "mine"_cc);
    EXPECT_EQ(Track_GetNextReferenceType(other, "mine"_cc), FourCC::None);
}

TEST_F(SegmentsTest, BytesGoWhereTheCopysDataReferenceSaysAlsoDuringAnEditSession) {
    Track track = source.AddShownTrack("AbC");
    WriteFile(PathOf("samples"), ToBytes("old"));
    const FileSpec samples = LocationOf("samples");
    OwnedBlock alias;
    ASSERT_OK(Data_NewAliasRef(&samples, Out(alias), kMinimalAlias));
    Track copy = nullptr;
    // The data reference names a file that already has content, so the samples have to be added
    // behind "old".
    ASSERT_OK(Track_CopyEmptyToMovie(track, destination.Get(), alias.get(), kAliasDataRef, &copy));

    ASSERT_OK(Media_BeginEdits(Track_GetMedia(copy)));
    ASSERT_OK(Track_InsertSegment(track, copy, 10, 20, 0));
    // The new samples can be read while the session is still open. A is stored as well, because b
    // is decoded from it.
    EXPECT_EQ(Shown(copy), "b0 C10");
    ASSERT_OK(Media_EndEdits(Track_GetMedia(copy)));
    EXPECT_EQ(ToText(ReadFile(PathOf("samples"))), "oldAbC");
    // Flushes first, so that bytes written to the movie's file by mistake would show in the direct
    // read below.
    ASSERT_OK(File_FlushVolume(nullptr, 0));
    EXPECT_EQ(CopiedBytes(), "");
}

TEST_F(SegmentsTest, ATrackCanBeInsertedIntoItself) {
    Track track = source.AddShownTrack("AbC");
    // The segment is read from the same edits that the insertion moves, and it starts just where
    // it is inserted. It has to be the b and C of before the change.
    ASSERT_OK(Track_InsertSegment(track, track, 10, 20, 10));
    EXPECT_EQ(Shown(track), "A0 b10 C20 b30 C40");
}

TEST_F(SegmentsTest, MissingBytesAndUnlikeMediaAreRefused) {
    Track track = source.AddTrack("A");
    // The offset lies beyond the end of the source file, so the sample can be described but its
    // bytes cannot be read.
    ASSERT_OK(Media_AddSampleReference(Track_GetMedia(track), 1000, 1, 10, MakeDescription().get(),
                                       1, SampleFlags::KeyFrame, nullptr));
    ASSERT_OK(Track_InsertMedia(track, 0, 0, 20, kFixedOne));
    EXPECT_EQ(Track_InsertSegment(track, destination.AddTrack(""), 0, 20, 0), Result::EndOfData);
    // The range covers only A, whose bytes exist, so the media's different time scale is the sole
    // reason to refuse.
    EXPECT_EQ(Track_InsertSegment(track, destination.AddTrack("", 10, 30), 0, 10, 0),
              Result::InvalidMedia);
}

}  // namespace
}  // namespace movara
