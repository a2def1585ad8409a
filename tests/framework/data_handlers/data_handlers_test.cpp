/*
 * Tests writing a movie file through a data handler, and the conversion of data references. The
 * fixture names one target by an alias and keeps a handler open on it, while Export() goes through
 * the whole writing sequence with a handler of its own. The results are read back from the file's
 * boxes and frames, so that the file has to make sense to other readers too. The remaining tests
 * cover refusals: a target in use, samples in another file and an unknown reference type.
 */
#include "platform/data_handlers.h"

#include "tests/framework/movies/lettered_movie.h"
#include "tests/support/tools.h"

namespace movara {
namespace {

class DataHandlersTest : public FrameworkTest {
protected:
    // The path and location are initialised before this body runs, and the alias must exist before
    // a handler can be opened on it.
    DataHandlersTest() {
        Check(Data_NewAliasRef(&location, Out(alias), kMinimalAlias));
        handler = Open(alias.get(), kAliasDataRef);
    }

    static OwnedInstance Open(DataRef dataRef, FourCC type) {
        OwnedInstance opened;
        Check(Data_OpenHandler(dataRef, type, nullptr, nullptr, nullptr, kHandlerCanWrite,
                               Out(opened)));
        // Opening only finds a handler for the type. This call tells it which target it is to work
        // on.
        Check(Data_BindDataRef(opened.get(), dataRef));
        return opened;
    }

    // As an exporter does: an open media-data box at the end, the samples, and then the movie.
    void Export(Track track) const {
        const OwnedInstance writer = Open(alias.get(), kAliasDataRef);
        const OwnedMovie movie(Movie_New(0));
        // The copied samples must end up in the target, because Data_StoreMovie refuses a movie
        // whose samples lie in another file.
        Check(Movie_SetDefaultDataRef(movie.get(), alias.get(), kAliasDataRef));
        Check(Data_CreateTarget(writer.get(), "test"_cc, false));
        Check(Data_BeginWriting(writer.get()));
        // What the file already holds stays in front, so writing starts at its present end.
        std::uint32_t size = 0;
        Check(Data_QuerySize32(writer.get(), &size));
        // An empty 'wide' box of 8 bytes, then a media-data header with size 0, which means that
        // the box reaches to the end of the file. Its real size has to be filled in before a movie
        // box can follow it.
        const Bytes start = FromHex("00000008 77696465 00000000 6d646174");
        Check(Data_WriteAt32(writer.get(), start.data(), size, start.size(), nullptr, 0));

        Track copy = nullptr;
        Check(Track_CopyEmptyToMovie(track, movie.get(), nullptr, FourCC::None, &copy));
        Check(Track_InsertSegment(track, copy, 0, Track_GetDuration(track), 0));
        Check(Data_StoreMovie(writer.get(), movie.get(), 0));
    }

    const Path path = PathOf("target.mov");
    const FileSpec location = LocationOf("target.mov");
    OwnedBlock alias;
    OwnedInstance handler;
};

TEST_F(DataHandlersTest, ReadersFindTheStoredMovieWhateverTheTargetHeld) {
    // The second clip serves as old content. Its pictures differ, so a reader that found the old
    // movie would give other checksums.
    for (const std::string name : {"testsrc", "rgbtestsrc"}) {
        Ffmpeg({"-f", "lavfi", "-i", name + "=s=32x32:r=2:d=1", "-c:v", "mjpeg",
                PathOf(name + ".mov")});
    }
    const OwnedMovie source = LoadMovie(PathOf("testsrc.mov"));
    const auto frames = FrameChecksums(PathOf("testsrc.mov"), "v:0");

    const std::pair<Bytes, std::string_view> cases[] = {
        {{}, "wide mdat moov"},
        {ToBytes("junk"), "wide mdat moov"},
        {ToBytes("some more junk"), "free wide mdat moov"},
        {ReadFile(PathOf("rgbtestsrc.mov")), "free wide mdat moov"},
    };
    for (const auto& [before, boxes] : cases) {
        WriteFile(path, before);
        Export(Movie_GetTrackByIndex(source.get(), 1));
        EXPECT_EQ(TopLevelBoxes(path), boxes);
        EXPECT_EQ(FrameChecksums(path, "v:0"), frames);
        EXPECT_EQ(Movie_GetDataSize(LoadMovie(path).get(), 0, 600),
                  Movie_GetDataSize(source.get(), 0, 1000));
    }
}

TEST_F(DataHandlersTest, TheSourceOfALiveMovieIsNeitherWrittenNorReplaced) {
    ASSERT_OK(LetteredMovie(location).Save());
    {
        const OwnedMovie movie = LoadMovie(path);
        // The loaded movie still reads its samples from this file, so overwriting it would pull
        // them away.
        EXPECT_EQ(Data_BeginWriting(handler.get()), Result::FileBusy);
        EXPECT_EQ(Data_CreateTarget(handler.get(), "test"_cc, true), Result::FileBusy);
        // The refused Data_BeginWriting has opened nothing.
        EXPECT_EQ(Data_WriteAt32(handler.get(), "x", 0, 1, nullptr, 0), Result::FileNotOpen);
    }
    // The movie went with its scope, and the same call now empties the file.
    EXPECT_OK(Data_CreateTarget(handler.get(), "test"_cc, true));
    EXPECT_TRUE(ReadFile(path).empty());
}

TEST_F(DataHandlersTest, AMovieWhoseSamplesLieElsewhereIsNotStored) {
    const LetteredMovie other(LocationOf("other.mov"));
    std::ignore = other.AddShownTrack("A");
    ASSERT_OK(Data_CreateTarget(handler.get(), "test"_cc, false));
    ASSERT_OK(Data_BeginWriting(handler.get()));
    // The target was created and opened without trouble, so the refusal can only concern the
    // samples in other.mov.
    EXPECT_EQ(Data_StoreMovie(handler.get(), other.Get(), 0), Result::InvalidMedia);
}

TEST_F(DataHandlersTest, ALocationConvertsToAnAliasAndAnUnknownTypeHasNoHandler) {
    // This kind of reference is simply the bytes of the FileSpec.
    const OwnedBlock reference = MakeBlock(BytesOfRecord(location));
    OwnedBlock converted;
    ASSERT_OK(Data_ConvertRef(Open(reference.get(), kFileSpecDataRef).get(), kAliasDataRef,
                              Out(converted)));
    FileSpec target;
    bool changed = false;
    ASSERT_OK(File_FindAliasTarget(nullptr, converted.get(), &target, &changed));
    EXPECT_EQ(controls::PathOfLocation(target), controls::PathOfLocation(location));

    EXPECT_THROWS_CODE(Open(reference.get(), "url "_cc), Result::ComponentNotFound);
}

}  // namespace
}  // namespace movara
