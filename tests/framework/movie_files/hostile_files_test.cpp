/*
 * Feeds the movie loader files that are damaged, cut short, out of proportion or unusual but
 * valid, and checks the result code or what the track shows. The tests start from a file the
 * framework has written itself, change its bytes or the way it is built, and load it again. A file
 * that is refused must give a definite code, and one that loads must be fit for use.
 */
#include "platform/byte_order.h"
#include "tests/framework/movies/lettered_movie.h"

namespace movara {
namespace {

class HostileFilesTest : public FrameworkTest {
protected:
    // Lets `build` make the tracks.
    [[nodiscard]] Bytes Save(const std::function<void(const LetteredMovie&)>& build) const {
        const LetteredMovie movie(LocationOf("made.mov"));
        build(movie);
        Check(movie.Save());
        return ReadFile(PathOf("made.mov"));
    }

    // Three samples, A, b and C, which start at 0, 10 and 20.
    [[nodiscard]] Bytes SmallMovie() const {
        return Save([](auto& movie) { std::ignore = movie.AddShownTrack("AbC"); });
    }

    [[nodiscard]] OwnedMovie Load(std::span<const Byte> file) const {
        // Overwriting would make some file systems wait for the disk.
        std::filesystem::remove(PathOf("loaded.mov"));
        WriteFile(PathOf("loaded.mov"), file);
        return LoadMovie(PathOf("loaded.mov"));
    }

    // Turns the exception of a failed load into its code, and gives Ok when nothing is thrown. The
    // movie is released at once.
    [[nodiscard]] Result ResultOfLoading(std::span<const Byte> file) const {
        return CatchFailure([&] { std::ignore = Load(file); });
    }
};

TEST_F(HostileFilesTest, EachContradictionIsRefusedWithItsCode) {
    const struct {
        std::string_view what;
        std::string_view box;
        // Counted from the start of the box, where its size stands at 0 and its type at 4.
        std::size_t offset;
        std::string_view bytes;
        // Rows that name no result expect this one.
        Result result = Result::DamagedMovie;
    } cases[] = {
        {"no header", "moov", 4, "66726565", Result::NotAMovie},
        {"a child larger than its parent", "trak", 0, "00010000"},
        {"a box smaller than its header", "mdia", 0, "00000004"},
        {"movie scale 0", "mvhd", 20, "00000000"},
        {"a negative media scale", "mdhd", 20, "80000000"},
        {"track ID 0", "tkhd", 20, "00000000"},
        {"data in another file", "url ", 8, "00000000", Result::UnsupportedMovie},
        {"reordered frames", "stss", 4, "63747473", Result::UnsupportedMovie},
        {"fragments", "trak", 4, "6d766578", Result::UnsupportedMovie},
        {"a backward edit", "elst", 24, "ffff0000", Result::UnsupportedMovie},
        {"an edit before the media", "elst", 20, "fffffffe"},
        {"an endless edit", "elst", 16, "ffffffff", Result::LimitExceeded},
        {"an endless media", "stts", 20, "40000000", Result::LimitExceeded},
        {"more entries than bytes", "stts", 12, "10000000"},
        {"too few durations", "stts", 16, "00000002"},
        {"too many durations", "stts", 16, "00000004"},
        {"key frames out of order", "stss", 20, "00000001"},
        {"a key frame beyond the last", "stss", 20, "00000004"},
        {"a chunk of too few samples", "stsc", 20, "00000002"},
        {"a chunk of too many samples", "stsc", 20, "ffffffff"},
        {"a missing description", "stsc", 24, "00000002"},
        {"samples that end outside the file", "stsz", 12, "00001000"},
        {"a chunk outside the file", "stco", 16, "ffffffff"},
    };
    const Bytes intact = SmallMovie();
    // Each case spoils a fresh copy, so the file has just one contradiction. Four bytes are
    // overwritten in place, which leaves every other offset as it was. With three samples, for
    // example, a run of 2 durations is too few and one of 4 too many.
    for (const auto& [what, box, offset, bytes, result] : cases) {
        Bytes file = intact;
        std::ranges::copy(FromHex(bytes), &file.at(OffsetOfBox(file, box) + offset));
        EXPECT_EQ(ResultOfLoading(file), result) << what;
    }
}

TEST_F(HostileFilesTest, AFileCutAnywhereIsRefused) {
    const LetteredMovie movie(LocationOf("made.mov"));
    std::ignore = movie.AddShownTrack("AbC");
    const FileSpec location = LocationOf("flat.mov");
    ASSERT_OK(Movie_FlattenDataToFile(movie.Get(), 0, &location, "test"_cc, Script::Current, 0));

    const Bytes file = ReadFile(PathOf("flat.mov"));
    // Tries every length short of the whole. Below 8 bytes there is not even the size and type of
    // a first box, so the file does not count as a movie at all.
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_EQ(ResultOfLoading(std::span(file).first(size)),
                  size < 8 ? Result::NotAMovie : Result::DamagedMovie)
            << size;
    }
}

TEST_F(HostileFilesTest, WhateverLoadsWithAChangedByteCanBeWalkedAndCopied) {
    const Bytes intact = SmallMovie();
    const LetteredMovie destination(LocationOf("copy.mov"));
    for (std::size_t at = 0; at < intact.size(); ++at) {
        for (const Byte value : {0x00, 0x01, 0x7F, 0xFF}) {
            Bytes file = intact;
            file[at] = value;
            OwnedMovie movie;
            // Any refusal will do here. Only a movie that loads has to stand up to the rest.
            if (CatchFailure([&] { movie = Load(file); }) != Result::Ok) continue;
            Track track = Movie_GetTrackByIndex(movie.get(), 1);
            if (!Track_GetMedia(track)) continue;

            Track copy = nullptr;
            // With the same scale on both sides, the times in the two Shown texts can be compared
            // directly.
            ASSERT_OK(Movie_SetTimeScale(destination.Get(), Movie_GetTimeScale(movie.get())));
            ASSERT_OK(
                Track_CopyEmptyToMovie(track, destination.Get(), nullptr, FourCC::None, &copy));
            ASSERT_OK(Track_InsertSegment(track, copy, 0, Track_GetDuration(track), 0)) << at;
            ASSERT_EQ(Shown(copy), Shown(track)) << at;
            // Empties the destination again, so copies do not pile up over thousands of rounds.
            Track_Dispose(copy);
        }
    }
}

// The 50 shared frames refer to 2.5 MB in a file that stores 50 KB, which is accepted; 5000 of
// them refer to 250 MB, which is not. The looped sound and the last case both show 50,000 samples
// 100 times and differ only in the time scale: 5,000,000 samples pass at 48,000 a second and are
// refused at 600.
TEST_F(HostileFilesTest, WorkOutOfProportionToTheFileIsRefusedButHonestRepeatsAreNot) {
    const struct {
        std::string_view what;
        std::uint32_t size;  // of a run of samples at the start of the data
        std::int32_t count;
        TimeScale scale;
        int timesStored;
        int timesShown;
        Result result;
    } cases[] = {
        {"shared frames", 50'000, 1, 600, 50, 1, Result::Ok},
        {"a looped sound", 50'000, 50'000, 48'000, 1, 100, Result::Ok},
        {"too many stored bytes", 50'000, 1, 600, 5000, 0, Result::LimitExceeded},
        {"too many shown bytes", 50'000, 1, 600, 1, 5000, Result::LimitExceeded},
        {"too many stored samples", 50'000, 50'000, 600, 100, 0, Result::LimitExceeded},
        {"too many shown samples", 50'000, 50'000, 600, 1, 100, Result::LimitExceeded},
    };
    for (const auto& test : cases) {
        const Bytes file = Save([&](const LetteredMovie& movie) {
            Track track = movie.AddTrack("", 1, test.scale);
            Media media = Track_GetMedia(track);
            const OwnedBlock description = MakeDescription();
            Check(Media_BeginEdits(media));
            Check(Media_AddSample(media, MakeClearedBlock(test.size).get(), 0, test.size, 1,
                                  description.get(), test.count, SampleFlags::KeyFrame, nullptr));
            // Starts at 1 because the sample added above is the first one stored.
            for (int i = 1; i < test.timesStored; ++i) {
                // The media data begins at byte 16, after two box headers of 8 bytes. Each
                // reference names those same bytes again, so the file gains table entries but no
                // data.
                Check(Media_AddSampleReference(media, 16, test.size, 1, description.get(),
                                               test.count, SampleFlags::KeyFrame, nullptr));
            }
            for (int i = 0; i < test.timesShown; ++i) {
                Check(Track_InsertMedia(track, kAfterTrackEnd, 0, Media_GetDuration(media),
                                        kFixedOne));
            }
        });
        EXPECT_EQ(ResultOfLoading(file), test.result) << test.what;
    }
}

TEST_F(HostileFilesTest, LongFormsAndOmissionsThatTheFormatAllowsAreRead) {
    const Bytes intact = SmallMovie();
    const auto shown = [&](const Bytes& file) {
        return Shown(Movie_GetTrackByIndex(Load(file).get(), 1));
    };

    Bytes file = intact;
    // One header with a 64-bit size takes the place of the two 8-byte headers at the start. The
    // size field 1 says that the real size follows, here 0x13 = 19: 16 bytes of header and 3 of
    // samples. The samples stay at byte 16, so their offsets still hold.
    std::ranges::copy(FromHex("00000001 6d646174 0000000000000013"), file.begin());
    // A size of 0 means that the box runs to the end of the file, which is right for the last box
    // only.
    StoreBigEndian<std::uint32_t>(&file.at(OffsetOfBox(file, "moov")), 0);
    // A box of this type is passed over, so the track has no edit list and shows its media from
    // the start.
    StoreBigEndian(&file.at(OffsetOfBox(file, "edts") + 4), "skip"_cc);
    EXPECT_EQ(shown(file), "A0 b10 C20");

    file = intact;
    const auto list = file.begin() + OffsetOfBox(file, "elst");
    // In the long form the duration and the media time take 8 bytes each instead of 4, so the
    // single entry grows by 8. The insertion makes `list` invalid, and the offset is looked up
    // again below.
    file.insert(list + 16, 8, 0);
    // Version 1 with one entry: show 20 units from media time 10 at normal speed. That skips A, so
    // b starts at 0 and C at 10.
    std::ranges::copy(FromHex("01000000 00000001 0000000000000014 000000000000000a 00010000"),
                      &file.at(OffsetOfBox(file, "elst") + 8));
    // The new bytes lie inside all four boxes, so each size has to grow by 8. The media data comes
    // before them and does not move.
    for (const char* box : {"moov", "trak", "edts", "elst"}) {
        Byte* size = &file.at(OffsetOfBox(file, box));
        StoreBigEndian(size, LoadBigEndian<std::uint32_t>(size) + 8);
    }
    EXPECT_EQ(shown(file), "b0 C10");
}

}  // namespace
}  // namespace movara
