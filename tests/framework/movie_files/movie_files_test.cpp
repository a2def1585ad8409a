/*
 * Checks that movies keep their pictures, sound, settings and links when they are saved, flattened
 * into a new file or copied track by track. Sources come from FFmpeg or from a LetteredMovie,
 * whose samples are single letters, and results are judged by decoding both files or by loading
 * the new one again. Other tests cover files in use, the bytes read while loading, the room a
 * header needs, and a fault at each allocation and file operation in turn.
 */
#include <fstream>

#include "platform/byte_order.h"
#include "platform/user_data.h"
#include "tests/framework/movies/lettered_movie.h"
#include "tests/support/tools.h"

namespace movara {
namespace {

// What this process has read from files and pipes, by the system's count.
long BytesReadSoFar() {
    std::ifstream figures("/proc/self/io");
    std::string name;
    // The file holds pairs of a name and a number. The count called rchar includes reads that the
    // system serves from its cache, so it does not depend on whether the file was read before.
    for (long value = 0; figures >> name >> value;) {
        if (name == "rchar:") return value;
    }
    ADD_FAILURE() << "The system does not count the bytes read";
    return 0;
}

class MovieFilesTest : public FrameworkTest {
protected:
    // By default an existing file is replaced; with flags of 0 it is kept and the call gives
    // NameInUse.
    Result Flatten(Movie movie, std::string_view name, std::uint32_t flags = kReplaceExistingFile) {
        const FileSpec location = LocationOf(name);
        return Movie_FlattenToFile(movie, kHeaderInDataFork | kHeaderBeforeData, &location,
                                   "test"_cc, Script::Current, flags, nullptr, nullptr);
    }

    // Copies the tracks into a new file, and saves after each.
    void CopyTracks(Movie movie, std::string_view name) {
        const LetteredMovie copy(LocationOf(name));
        // The scale is set before any track is copied, so that durations mean the same in both
        // movies.
        Check(Movie_SetTimeScale(copy.Get(), Movie_GetTimeScale(movie)));
        for (int i = 1; i <= Movie_GetTrackCount(movie); ++i) {
            Track track = Movie_GetTrackByIndex(movie, i);
            Track added = nullptr;
            Check(Track_CopyEmptyToMovie(track, copy.Get(), nullptr, FourCC::None, &added));
            Check(Track_InsertSegment(track, added, 0, Track_GetDuration(track), 0));
            // Later tracks add their data after a header has already been saved, and the file must
            // still end up as one mdat followed by one moov.
            Check(copy.Save());
        }
    }

    // One second at 7 frames a second gives 7 frames, with a key frame at least every third. The
    // sound lasts 1.0003 seconds, or about 11,028 samples, so it ends slightly later than the
    // picture.
    Path MakeWithFfmpeg(const std::string& videoCodec) {
        Path path = PathOf(videoCodec + ".mov");
        Ffmpeg({"-f", "lavfi", "-i", "testsrc=s=32x32:r=7:d=1", "-f", "lavfi", "-i",
                "sine=r=11025:d=1.0003", "-c:v", videoCodec, "-g", "3", "-c:a", "pcm_s16be", path});
        return path;
    }
};

TEST_F(MovieFilesTest, AnotherWritersMovieDecodesTheSameAfterFlatteningAndCopying) {
    for (const char* codec : {"mjpeg", "svq1"}) {
        const Path source = MakeWithFfmpeg(codec);
        const OwnedMovie movie = LoadMovie(source);
        ASSERT_OK(Flatten(movie.get(), "flat.mov"));
        CopyTracks(movie.get(), "copy.mov");
        EXPECT_EQ(TopLevelBoxes(PathOf("flat.mov")), "moov wide mdat");
        EXPECT_EQ(TopLevelBoxes(PathOf("copy.mov")), "wide mdat moov");

        // Decoded frames are compared rather than files, since the layout of the boxes is meant to
        // differ.
        const auto frames = FrameChecksums(source, "v:0");
        const Bytes sound = DecodeSound(source);
        ASSERT_EQ(frames.size(), 7);
        for (const char* name : {"flat.mov", "copy.mov"}) {
            EXPECT_EQ(FrameChecksums(PathOf(name), "v:0"), frames) << codec << ' ' << name;
            EXPECT_TRUE(DecodeSound(PathOf(name)) == sound) << codec << ' ' << name;
        }
    }
}

TEST_F(MovieFilesTest, SoundThatClaimsOneByteASampleIsCopiedWhole) {
    const Path source = MakeWithFfmpeg("mjpeg");
    const Bytes sound = DecodeSound(source);
    Bytes file = ReadFile(source);
    // The last stsz in the file belongs to the sound, which FFmpeg was given as the second input.
    // The text found is the type, so the sample size lies 8 bytes on, after the type and the
    // version. The samples really take 2 bytes, so a copy that believed the 1 would lose half the
    // sound.
    StoreBigEndian<std::uint32_t>(&file.at(ToText(file).rfind("stsz") + 8), 1);
    WriteFile(source, file);

    ASSERT_OK(Flatten(LoadMovie(source).get(), "flat.mov"));
    EXPECT_TRUE(DecodeSound(PathOf("flat.mov")) == sound);
}

// The bytes pass through a buffer of a few hundred KiB, in pieces that depend on where they go.
TEST_F(MovieFilesTest, SamplesLongerThanTheCopyBufferKeepEveryByte) {
    const Path source = PathOf("noise.mov");
    Ffmpeg({"-f", "lavfi", "-i", "anoisesrc=r=44100:d=8", "-c:a", "pcm_s16be", source});
    const Bytes sound = DecodeSound(source);
    // 8 seconds of 44,100 samples at 2 bytes make 705,600 bytes. The check keeps the sound longer
    // than the buffer.
    ASSERT_GT(sound.size(), 700'000);

    const OwnedMovie movie = LoadMovie(source);
    ASSERT_OK(Flatten(movie.get(), "flat.mov"));
    CopyTracks(movie.get(), "copy.mov");
    for (const char* name : {"flat.mov", "copy.mov"}) {
        EXPECT_TRUE(DecodeSound(PathOf(name)) == sound) << name;
    }
}
TEST_F(MovieFilesTest, FlatteningKeepsSettingsReferencesAndUserData) {
    const LetteredMovie made(LocationOf("made.mov"));
    // The tracks get the IDs 1 to 4 in this order.
    Track first = made.AddShownTrack("AbC");
    Track gone = made.AddTrack("X");
    Track unshown = made.AddTrack("DE");
    std::ignore = made.AddTrack("");
    const Matrix matrix{.b = 5, .tx = -kFixedOne};
    ASSERT_OK(Track_SetMatrix(unshown, &matrix));
    ASSERT_OK(Track_SetEnabled(unshown, false));
    ASSERT_OK(Track_SetAttr16_0x51(unshown, -2));
    ASSERT_OK(Track_AddReference(first, gone, "imgt"_cc, nullptr));
    // Place 1 loses its track when `gone` is disposed of, and place 2 is never filled. Neither may
    // close up, because the places are how a track finds its references.
    ASSERT_OK(Track_SetReference(first, unshown, "imgt"_cc, 3));
    ASSERT_OK(Track_AddReference(first, first, "self"_cc, nullptr));
    Track_Dispose(gone);
    ASSERT_OK(UserData_SetItem(Movie_GetUserData(made.Get()), "zarv", 4, "ctyp"_cc, 0));
    ASSERT_OK(Flatten(made.Get(), "flat.mov"));
    // The X of the disposed track is left out, while D and E are written although no edit shows
    // them.
    EXPECT_THAT(ToText(ReadFile(PathOf("flat.mov"))), testing::EndsWith("mdatAbCDE"));

    const OwnedMovie movie = LoadMovie(PathOf("flat.mov"));
    EXPECT_EQ(Movie_GetTrackCount(movie.get()), 3);
    first = Movie_GetTrackByID(movie.get(), 1);
    unshown = Movie_GetTrackOfType(movie.get(), 2, kLetterMedia, kByMediaType);
    EXPECT_EQ(Shown(first), "A0 b10 C20");
    EXPECT_EQ(Shown(unshown), "");
    EXPECT_EQ(Stored(unshown), "DE");
    EXPECT_FALSE(Track_GetEnabled(unshown));
    // The value set through Track_SetAttr16_0x51 is read back here with its sign.
    EXPECT_EQ(Track_GetAttr16_0x50(unshown), -2);
    Matrix loadedMatrix;
    ASSERT_OK(Track_GetMatrix(unshown, &loadedMatrix));
    EXPECT_EQ(loadedMatrix, matrix);

    EXPECT_EQ(Checked(Track_GetReference(first, "imgt"_cc, 1)), nullptr);
    EXPECT_EQ(Track_GetReference(first, "imgt"_cc, 3), unshown);
    EXPECT_THROWS_CODE(Checked(Track_GetReference(first, "imgt"_cc, 4)), Result::BadIndex);
    // The walk over the types starts from None and gives None after the last.
    EXPECT_EQ(Track_GetNextReferenceType(first, FourCC::None), "imgt"_cc);
    EXPECT_EQ(Track_GetNextReferenceType(first, "imgt"_cc), "self"_cc);
    EXPECT_EQ(Track_GetNextReferenceType(first, "self"_cc), FourCC::None);

    std::string controller(4, ' ');
    ASSERT_OK(UserData_GetItem(Movie_GetUserData(movie.get()), controller.data(), 4, "ctyp"_cc, 0));
    EXPECT_EQ(controller, "zarv");
    // IDs 1, 3 and 4 are in use. The new track goes after the highest and does not take the free
    // 2.
    EXPECT_EQ(Track_GetID(Movie_NewTrack(movie.get(), 0, 0, 0)), 5);
}

TEST_F(MovieFilesTest, ALiveSourceIsNeitherDeletedNorReplacedButAFileBeingWrittenCanBe) {
    const FileSpec source = LocationOf("source.mov");
    // The writing movie is a temporary and is gone after this statement, so below only the loaded
    // movie keeps source.mov busy.
    ASSERT_OK(LetteredMovie(source).Save());
    WriteFile(PathOf("other.mov"), ToBytes("kept"));
    OwnedMovie movie = LoadMovie(PathOf("source.mov"));

    EXPECT_EQ(Flatten(movie.get(), "source.mov"), Result::FileBusy);
    EXPECT_EQ(File_Delete(&source), Result::FileBusy);
    FileRef file = kClosedFile;
    OwnedMovie created;
    EXPECT_EQ(File_CreateMovieFile(&source, "test"_cc, Script::Roman, kReplaceExistingFile, &file,
                                   Out(created)),
              Result::FileBusy);
    EXPECT_EQ(Flatten(movie.get(), "other.mov", 0), Result::NameInUse);
    EXPECT_EQ(TopLevelBoxes(PathOf("source.mov")), "wide mdat moov");
    EXPECT_EQ(ToText(ReadFile(PathOf("other.mov"))), "kept");

    const FileSpec written = LocationOf("written.mov");
    const LetteredMovie writing(written);
    std::ignore = writing.AddTrack("A");
    // This file is still open for writing, but no loaded movie reads from it, so it can go.
    EXPECT_OK(File_Delete(&written));
    // Once its last reader is released, the source can be deleted too.
    movie.reset();
    EXPECT_OK(File_Delete(&source));
    EXPECT_THAT(FileNames(), testing::ElementsAre("other.mov"));
}

TEST_F(MovieFilesTest, LoadingReadsTheHeaderAndNoMediaData) {
    constexpr std::uint32_t kMediaEnd = 256 << 20;
    const FileSpec location = LocationOf("large.mov");
    {
        const LetteredMovie made(location);
        Track track = made.AddTrack("");
        // The only sample is the last byte of 256 MiB. Its data is never written: File_SetSize
        // below makes the file long enough.
        ASSERT_OK(Media_AddSampleReference(Track_GetMedia(track), kMediaEnd - 1, 1, 10,
                                           MakeDescription().get(), 1, SampleFlags::KeyFrame,
                                           nullptr));
        ASSERT_OK(Track_InsertMedia(track, 0, 0, 10, kFixedOne));
        FileRef file = kClosedFile;
        ASSERT_OK(File_OpenDataFork(&location, Permission::ReadWrite, &file));
        ASSERT_OK(File_SetSize(file, kMediaEnd));
        ASSERT_OK(File_Close(file));
        ASSERT_OK(made.Save());
    }

    const long before = BytesReadSoFar();
    const OwnedMovie movie = LoadMovie(PathOf("large.mov"));
    // The limit is 1 MiB, so a loader that read through the media data would pass it many times
    // over.
    EXPECT_LT(BytesReadSoFar() - before, 1 << 20);
    EXPECT_EQ(Movie_GetDataSize(movie.get(), 0, 10), 1);
}

TEST_F(MovieFilesTest, AHeaderIsWrittenOnlyWhereItFits) {
    const OwnedMovie movie(Movie_New(0));
    // An empty movie is the 8-byte header of the moov box and a movie header box of 108 bytes.
    constexpr std::uint32_t kHeaderSize = 8 + 108;
    WriteFile(PathOf("file"), {});
    const FileSpec location = LocationOf("file");
    FileRef file = kClosedFile;
    ASSERT_OK(File_OpenDataFork(&location, Permission::ReadWrite, &file));
    const ScopeExit close([&] { File_Close(file); });

    // One byte too little room has to be noticed before anything is written, so the file stays
    // empty.
    EXPECT_EQ(Movie_WriteIntoOpenFile(movie.get(), file, 4, kHeaderSize - 1), Result::DoesNotFit);
    EXPECT_TRUE(ReadFile(PathOf("file")).empty());
    ASSERT_OK(Movie_WriteIntoOpenFile(movie.get(), file, 4, kHeaderSize));
    std::uint32_t position = 0;
    ASSERT_OK(File_GetPosition(file, &position));
    // The position ends up just behind the header, at 4 + 116 = 120.
    EXPECT_EQ(position, 4 + kHeaderSize);
    EXPECT_EQ(OffsetOfBox(ReadFile(PathOf("file")), "moov"), 4);

    // The caller makes more room after "does not fit", which would never end on a full disk.
    controls::FailAt(controls::Fault::FileOperation, 1);
    EXPECT_EQ(Movie_WriteIntoOpenFile(movie.get(), file, 4, kHeaderSize), Result::DiskFull);
    static_assert(Result::DiskFull != Result::DoesNotFit);
}

TEST_F(MovieFilesTest, NoFaultIsLostAndAFailedFlatteningLeavesNoFile) {
    const auto work = [&] {
        const LetteredMovie made(LocationOf("made.mov"));
        // Made first, so the copy is track 1 and its source track 2. It takes 20 units from time
        // 10, which are b and C, and therefore shows them at 0 and 10.
        Track copy = made.AddTrack("");
        Check(Track_InsertSegment(made.AddShownTrack("AbCd"), copy, 10, 20, 0));
        Check(made.Save());
        Check(Flatten(LoadMovie(PathOf("made.mov")).get(), "flat.mov"));
    };
    for (const auto fault : {controls::Fault::Allocation, controls::Fault::FileOperation}) {
        // Makes the first operation fail, then the second, and so on. The loop ends with the first
        // n that is greater than the number of operations, when the fault is still pending after
        // the work.
        for (long n = 1, reached = 1; reached; ++n) {
            // A file from the round before would hide whether this round left one.
            std::filesystem::remove(PathOf("flat.mov"));
            controls::FailAt(fault, n);
            const Result result = CatchFailure(work);
            reached = !controls::IsFaultPending(fault);
            // Withdraws a fault that did not strike, so that it cannot hit the checks below. This
            // has to come after IsFaultPending has been asked.
            controls::FailAt(fault, 0);

            ASSERT_EQ(controls::DescribeWhatIsAlive(), "") << n;
            // If no fault struck, the work has no excuse to fail.
            ASSERT_TRUE(reached || result == Result::Ok);
            ASSERT_EQ(std::filesystem::exists(PathOf("flat.mov")), result == Result::Ok) << n;
            // The work may also succeed although a fault struck, and then its result has to be
            // just as complete.
            if (result != Result::Ok) continue;
            const OwnedMovie flat = LoadMovie(PathOf("flat.mov"));
            ASSERT_EQ(Shown(Movie_GetTrackByIndex(flat.get(), 1)), "b0 C10") << n;
        }
    }
}

}  // namespace
}  // namespace movara
