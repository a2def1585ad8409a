/*
 * Checks media at the level of sample tables, the stored movie header, error results and user
 * data. The movie has no file, so most samples are references to offsets whose bytes are never
 * read, which allows huge offsets and counts. Tests add references, then ask for sizes, times and
 * counts, or store the header and compare the bytes of a box in it. NewMedia leaves the track it
 * made in the fixture for tests that go on to insert media.
 */
#include "platform/images.h"
#include "platform/user_data.h"
#include "tests/framework/movies/lettered_movie.h"

namespace movara {
namespace {

class MediaTest : public FrameworkTest {
protected:
    Media NewMedia(FourCC type, TimeScale scale = 600) {
        track = Checked(Movie_NewTrack(movie.get(), 0, 0, 0));
        return Checked(Track_NewMedia(track, type, scale, nullptr, FourCC::None));
    }

    [[nodiscard]] Bytes Header() const {
        const OwnedBlock header = MakeBlock();
        Check(Movie_StoreInHandle(movie.get(), header.get()));
        return ToBytes(BytesOf(header.get()));
    }

    OwnedMovie movie{Movie_New(0)};
    Track track = nullptr;
};

TEST_F(MediaTest, AReadTakesTheSamplesThatAreStoredTogether) {
    Media media = NewMedia(kLetterMedia);
    // The fields are offset, size of the whole run, duration of each sample, count and flags. The
    // first entry is three samples of 2 bytes, and the eight samples together last 100 units.
    const SampleReference64 references[] = {
        {100, 6, 10, 3}, {106, 5, 10}, {111, 5, 10, 1, SampleFlags::DifferenceFrame},
        {200, 1, 10},    {201, 1, 20}, {300, 1, 20},
    };
    ASSERT_OK(Media_AddSampleReferences64(media, MakeDescription().get(), std::size(references),
                                          references, nullptr));
    const struct {
        Time time;
        std::int32_t maxSamples;
        std::uint32_t maxSize;
        std::int32_t count;
        std::uint32_t size;
    } cases[] = {
        {0, kWholeRun, 0, 4, 11}, {15, kWholeRun, 0, 3, 9}, {0, 2, 0, 2, 4},
        {0, kWholeRun, 10, 3, 6}, {50, kWholeRun, 0, 1, 1}, {60, kWholeRun, 0, 1, 1},
    };
    // From time 0 a run takes 2 + 2 + 2 + 5 = 11 bytes and stops at 111, where the flags change
    // although the bytes go on. A limit of 10 bytes leaves out the fourth sample. The run from 50
    // stops because the next sample lasts longer, the one from 60 because the next lies elsewhere.
    for (const auto& wanted : cases) {
        std::uint32_t size = 0;
        std::int32_t count = 0;
        ASSERT_OK(Media_GetSample(media, nullptr, wanted.maxSize, &size, wanted.time, nullptr,
                                  nullptr, nullptr, nullptr, wanted.maxSamples, &count, nullptr));
        EXPECT_EQ(std::pair(count, size), std::pair(wanted.count, wanted.size)) << wanted.time;
    }

    Time time = 0;
    ASSERT_OK(Media_SampleNumberToTime(media, 8, &time, nullptr));
    EXPECT_EQ(time, 80);
    EXPECT_EQ(Media_SampleNumberToTime(media, 9, &time, nullptr), Result::BadIndex);
    // The media ends at 100, and its end belongs to no sample.
    EXPECT_EQ(Media_GetSample(media, nullptr, 0, nullptr, 100, nullptr, nullptr, nullptr, nullptr,
                              1, nullptr, nullptr),
              Result::BadTime);
}

TEST_F(MediaTest, EqualImageDescriptionsAreStoredOnceAndBigEndian) {
    Media media = NewMedia(kVideoMedia);
    ImageDescription image{.header = {.dataFormat = "jpeg"_cc}, .width = 258, .height = 3};
    // The two descriptions differ only in the data size and the reserved bytes, and neither may
    // lead to a second entry.
    for (const std::uint32_t size : {5, 7}) {
        image.dataSize = size;
        image.header.reserved.fill(size);
        ASSERT_OK(Media_AddSampleReference(media, 0, size, 10,
                                           MakeBlock(BytesOfRecord(image)).get(), 1,
                                           SampleFlags::KeyFrame, nullptr));
    }

    const Bytes header = Header();
    // Skips the box header, version and flags, so the first number is the count of entries. The
    // width of 258 is 0102 in big-endian order and would read 0201 in the other.
    EXPECT_EQ(ToBytes(std::span(header).subspan(OffsetOfBox(header, "stsd") + 12, 54)),
              FromHex("00000001 00000056 6a706567 000000000000 0001 00000000 00000000 00000000"
                      "00000000 0102 0003 00480000 00480000 00000000 0001"));

    const OwnedBlock read = MakeBlock();
    ASSERT_OK(Media_GetSample(media, nullptr, 0, nullptr, 10, nullptr, nullptr, read.get(), nullptr,
                              1, nullptr, nullptr));
    // The data size is still 7 from the last round. That is the size of the second sample, the one
    // read at time 10, although the stored entry has zero there.
    image.header = {.size = sizeof(image), .dataFormat = "jpeg"_cc};
    EXPECT_EQ(ToBytes(BytesOf(read.get())), ToBytes(BytesOfRecord(image)));
}

TEST_F(MediaTest, AnHourOfSoundStaysATinyTableAlsoBeyondFourGibibytes) {
    Media media = NewMedia(kSoundMedia, 48'000);
    // One hour at 48,000 a second is 172,800,000 samples of 4 bytes. The offset is the first that
    // does not fit in 32 bits, so it needs the box with 64-bit offsets.
    const SampleReference64 hour{0x1'0000'0000, 4 * 172'800'000, 1, 172'800'000};
    ASSERT_OK(Media_AddSampleReferences64(media, MakeDescription().get(), 1, &hour, nullptr));
    ASSERT_OK(Track_InsertMedia(track, 0, 0, hour.count, kFixedOne));
    EXPECT_EQ(Movie_GetDataSize(movie.get(), 600, 600), 4 * 48'000);

    const Bytes header = Header();
    EXPECT_LT(header.size(), 1000);
    // The span runs to the end of the header, so this also expects the box to be the last one.
    EXPECT_EQ(ToBytes(std::span(header).subspan(OffsetOfBox(header, "co64") + 12)),
              FromHex("00000001 0000000100000000"));
}

// Walks a new track of `samples` samples, each a run of its own, by every look-up that goes by
// time or number, and answers what the walk's look-ups in sample tables took.
controls::SampleLookUps WalkTableOfRuns(Movie movie, std::int32_t samples) {
    Track track = Checked(Movie_NewTrack(movie, 0, 0, 0));
    Media media = Checked(Track_NewMedia(track, kLetterMedia, 600, nullptr, FourCC::None));
    std::vector<SampleReference64> references(samples);
    for (std::int32_t i = 0; i < samples; ++i) {
        // The bytes lie next to each other, so the durations alternate between 1 and 2 to keep
        // neighbours from joining into one run.
        references[i] = {.offset = std::uint64_t(i), .size = 1, .duration = 1 + i % 2};
    }
    Check(Media_AddSampleReferences64(media, MakeDescription().get(), samples, references.data(),
                                      nullptr));
    Check(Track_InsertMedia(track, 0, 0, Media_GetDuration(media), kFixedOne));

    controls::Reset();  // counts the walk alone
    std::int32_t number = 0;
    Time time = 0;
    for (TimeSearchFlags flags = kNextSample | kIncludeStartTime;; flags = kNextSample) {
        Check(Track_FindNextTime(track, flags, time, kFixedOne, &time, nullptr));
        if (time == kNoTime) break;
        // Each pair of samples lasts 3 units: sample 3, counted from zero, starts at 3 * 1 + 1 =
        // 4.
        EXPECT_EQ(time, 3 * (number / 2) + number % 2);
        Time sampleTime = 0;
        std::int32_t count = 0;
        // The track time serves as media time, because the media is shown from 0 at its own rate
        // and both scales are 600.
        Check(Media_GetSample(media, nullptr, 0, nullptr, time, &sampleTime, nullptr, nullptr,
                              nullptr, kWholeRun, &count, nullptr));
        EXPECT_EQ(std::pair(sampleTime, count), std::pair(time, 1));
        ++number;
        // Sample numbers start at 1, so the count has to be raised before this call.
        Check(Media_SampleNumberToTime(media, number, &sampleTime, nullptr));
        EXPECT_EQ(sampleTime, time);
    }
    EXPECT_EQ(number, samples);
    return controls::CountSampleLookUps();
}

TEST_F(MediaTest, EveryLookUpInATableOfManyRunsExaminesAFewOfThem) {
    // Halving 50,000 runs comes down to one after 16 steps, while a scan from either end would
    // examine 25,000 of them on average. Each of the walk's three calls looks up every sample.
    constexpr std::int32_t kRuns = 50'000;
    const auto [lookUps, examined] = WalkTableOfRuns(movie.get(), kRuns);
    // Without this lower bound, a counter that stayed at zero would pass the next check too.
    EXPECT_GE(lookUps, 3 * kRuns);
    EXPECT_LE(examined, 16 * lookUps);
}

TEST_F(MediaTest, AddingBytesNeedsASessionAndAFile) {
    Media media = NewMedia(kLetterMedia);
    EXPECT_EQ(Media_BeginEdits(media), Result::InvalidMedia);
    EXPECT_EQ(Media_AddSample(media, MakeBlock(1).get(), 0, 1, 1, MakeDescription().get(), 1,
                              SampleFlags::KeyFrame, nullptr),
              Result::NotEditing);
    EXPECT_OK(Media_EndEdits(media));
}

TEST_F(MediaTest, EveryCallSetsTheLastError) {
    EXPECT_EQ(Media_GetDuration(nullptr), 0);
    EXPECT_EQ(Movie_GetLastError(), Result::BadParameter);
    // Finding no track of a type is no error, while an index beyond the last track is one, though
    // both answer null.
    EXPECT_EQ(Movie_GetTrackOfType(movie.get(), 1, kVideoMedia, kByMediaType), nullptr);
    EXPECT_OK(Movie_GetLastError());
    EXPECT_EQ(Movie_GetTrackByIndex(movie.get(), 1), nullptr);
    EXPECT_EQ(Movie_GetLastError(), Result::BadIndex);
}

TEST_F(MediaTest, UserDataIsCountedWithinItsTypeAndCopiedWithTheSettings) {
    UserData list = Movie_GetUserData(movie.get());
    ASSERT_OK(UserData_SetItem(list, "old", 3, "note"_cc, 0));
    ASSERT_OK(UserData_SetItem(list, "x", 1, "else"_cc, 1));
    ASSERT_OK(UserData_AddItemFromHandle(list, MakeBlock(ToBytes("second")).get(), "note"_cc));
    // Index 0 replaces the first item when the type already has one, so "old" gives way to "first"
    // and "second" stays number 2. The item of the other type between them does not count.
    ASSERT_OK(UserData_SetItem(list, "first", 5, "note"_cc, 0));
    EXPECT_EQ(UserData_SetItem(list, "y", 1, "note"_cc, 4), Result::UserDataNotFound);

    const OwnedMovie copy(Movie_New(0));
    ASSERT_OK(Movie_CopySettings(movie.get(), copy.get()));
    list = Movie_GetUserData(copy.get());
    std::string text(6, '-');
    // A short buffer gets only the bytes asked for, and the dashes behind them stay. Asking for 6
    // bytes of the 5-byte item fails below.
    ASSERT_OK(UserData_GetItem(list, text.data(), 4, "note"_cc, 0));
    EXPECT_EQ(text, "firs--");
    EXPECT_EQ(UserData_GetItem(list, text.data(), 6, "note"_cc, 1), Result::UserDataNotFound);
    const OwnedBlock item = MakeBlock();
    ASSERT_OK(UserData_GetItemIntoHandle(list, item.get(), "note"_cc, 2));
    EXPECT_EQ(ToText(BytesOf(item.get())), "second");
}

}  // namespace
}  // namespace movara
