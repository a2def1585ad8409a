/*
 * Builds tracks from lettered samples, changes their edits and compares the text that Shown makes
 * of them with the expected letters and start times. By default a sample lasts 10 units at 600 a
 * second, which is also the movie's scale, so media and movie times agree; samples of other scales
 * bring in rounding. The tracks of one test share its movie, and with it the active range and the
 * time scale.
 */
#include "tests/framework/movies/lettered_movie.h"

namespace movara {
namespace {

class EditsTest : public FrameworkTest {
protected:
    // Works from the low byte of the box's size: 16 bytes come before the entries and each entry
    // takes 12, so a size of 28 means one edit. This holds up to 19 edits, and only the first such
    // box is read.
    [[nodiscard]] std::uint32_t EditCount() const {
        const OwnedBlock block = MakeBlock();
        Check(Movie_StoreInHandle(movie.Get(), block.get()));
        const Bytes header = ToBytes(BytesOf(block.get()));
        return (header.at(OffsetOfBox(header, "elst") + 3) - 16) / 12;
    }

    LetteredMovie movie{LocationOf("movie.mov")};
};

TEST_F(EditsTest, InsertedMediaMovesTheRestBackAndAGapIsEmpty) {
    Track track = movie.AddTrack("ABCD");
    ASSERT_OK(Track_InsertMedia(track, 5, 0, 20, kFixedOne));
    ASSERT_OK(Track_InsertMedia(track, 40, 20, 20, 2 * kFixedOne));
    EXPECT_EQ(Shown(track), "A5 B15 C40 D45");

    // Cuts B at 18: its rest, from media time 13 on, moves to 28 and ends at 35. The gap that was
    // 25 to 40 is now 35 to 50.
    ASSERT_OK(Track_InsertMedia(track, 18, 30, 10, kFixedOne));
    EXPECT_EQ(Shown(track), "A5 B15 D18 B28 C50 D55");
    EXPECT_EQ(Movie_GetDuration(movie.Get()), 60);
    EXPECT_EQ(Track_GetStartOffset(track), 5);
    EXPECT_EQ(Track_GetEditRate(track, 0), kFixedOne);
    EXPECT_EQ(Track_GetEditRate(track, 50), 2 * kFixedOne);
    for (const Time empty : {-1, 4, 35, 60}) {
        EXPECT_EQ(Checked(Track_MapToMediaTime(empty, track)), kNoTime) << empty;
    }
    EXPECT_EQ(Movie_GetDataSize(movie.Get(), 0, 29), 4);
}

TEST_F(EditsTest, MediaInsertedPieceByPieceIsOneEditWithoutDrift) {
    // A sample lasts 4.2 units of the movie, and each caller rounds its start in another way.
    const std::function<Time(int)> starts[] = {
        [](int) { return kAfterTrackEnd; },
        [](int i) { return i * 42 / 10; },
        [](int i) { return (i * 42 + 9) / 10; },
    };
    for (const auto& startOf : starts) {
        Track track = movie.AddTrack(std::string(100, 'A'), 7, 1000);
        for (int i = 0; i < 100; ++i) {
            ASSERT_OK(Track_InsertMedia(track, startOf(i), 7 * i, 7, kFixedOne));
        }
        EXPECT_EQ(Track_GetDuration(track), 420);
        EXPECT_EQ(EditCount(), 1);
        // EditCount reads the first edit list it finds, so this track must go before the next is
        // added.
        Track_Dispose(track);
    }
}

TEST_F(EditsTest, RoundingLeavesNoSliverBetweenSeparatePieces) {
    Track track = movie.AddTrack("ABCDE", 7, 1000);
    ASSERT_OK(Track_InsertMedia(track, 0, 0, 7, kFixedOne));
    ASSERT_OK(Track_InsertMedia(track, 5, 14, 7, kFixedOne));
    // The second piece runs from 5 to 9.2, so this one starts 0.2 before its end. That remainder
    // must not survive as another C behind E.
    ASSERT_OK(Track_InsertMedia(track, 9, 28, 7, kFixedOne));
    EXPECT_EQ(Shown(track), "A0 C5 E9");
}

TEST_F(EditsTest, TheNextTimeMapsIntoItsSampleAndAlwaysAdvances) {
    EXPECT_EQ(Shown(movie.AddShownTrack("ABCD", 7, 1000)), "A0 B5 C9 D13");
    EXPECT_EQ(Shown(movie.AddShownTrack("ABC", 1, 7)), "A0 B86 C172");
    // A sample lasts 0.4 units here, so several share one unit: time 1 maps to media time 2.5,
    // which lies in C, and B is passed over.
    EXPECT_EQ(Shown(movie.AddShownTrack("ABCDEFGH", 1, 1500)), "A0 C1 F2 H3");
}

TEST_F(EditsTest, ASearchKeepsToTheActiveRangeUnlessToldOtherwise) {
    Track track = movie.AddShownTrack("ABCD");
    ASSERT_OK(Movie_SetActiveRange(movie.Get(), 10, 20));
    EXPECT_EQ(Shown(track), "B10 C20");

    Time next = 0;
    Time duration = 0;
    ASSERT_OK(Track_FindNextTime(track, kIgnoreActiveRange, 25, kFixedOne, &next, &duration));
    EXPECT_EQ(std::pair(next, duration), std::pair(30, 10));

    ASSERT_OK(Movie_SetActiveRange(movie.Get(), kNoTime, kNoTime));
    std::ignore = movie.AddShownTrack("AB", 13);
    const auto findInMovie = [&](FourCC type) {
        Check(Movie_FindNextTime(movie.Get(), kNextStep, 1, &type, 10, kFixedOne, &next, nullptr));
        return next;
    };
    EXPECT_EQ(findInMovie(kLetterMedia), 13);
    EXPECT_EQ(findInMovie(kSteppedMedia), kNoTime);
}

TEST_F(EditsTest, ScalingStretchesOnlyItsRangeAndOutlastsSaving) {
    Track track = movie.AddShownTrack("ABCD");
    ASSERT_OK(Track_ScaleSegment(track, 10, 20, 60));
    ASSERT_OK(Track_ScaleSegment(track, 80, 0, 5));
    EXPECT_EQ(Shown(track), "A0 B10 C40 D70");

    ASSERT_OK(Movie_SetTimeScale(movie.Get(), 60));
    ASSERT_OK(movie.Save());
    EXPECT_EQ(Shown(Movie_GetTrackByIndex(LoadMovie(PathOf("movie.mov")).get(), 1)), "A0 B1 C4 D7");
}

TEST_F(EditsTest, ScalingByNoMoreThanRoundingKeepsTheRate) {
    Track track = movie.AddShownTrack("AB", 7, 1000);
    // Both samples together last 8.4 units, so 9 and 8 are two roundings of one length and the
    // rate must not become 9/8.
    ASSERT_OK(Track_ScaleSegment(track, 0, 9, 8));
    EXPECT_EQ(Track_GetEditRate(track, 0), kFixedOne);
}

TEST_F(EditsTest, TimesOutOfRangeAreRefusedAndChangeNothing) {
    constexpr Time kLast = std::numeric_limits<Time>::max();
    Track track = movie.AddShownTrack("AB");
    EXPECT_EQ(Track_InsertMedia(track, 0, 15, 10, kFixedOne), Result::BadTime);
    EXPECT_EQ(Track_InsertMedia(track, 0, 0, 10, 0), Result::BadParameter);
    EXPECT_EQ(Track_InsertMedia(track, kLast - 5, 0, 10, kFixedOne), Result::LimitExceeded);
    EXPECT_EQ(Track_ScaleSegment(track, 10, 11, 5), Result::BadTime);
    EXPECT_EQ(Track_ScaleSegment(track, 0, 10, kLast), Result::LimitExceeded);
    std::ignore = movie.AddShownTrack("A", 2, 1);
    // The track of two seconds would last twice kLast units at this scale, which no Time can hold.
    EXPECT_EQ(Movie_SetTimeScale(movie.Get(), kLast), Result::LimitExceeded);
    EXPECT_EQ(Shown(track), "A0 B10");
}

}  // namespace
}  // namespace movara
