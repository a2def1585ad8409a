#include "library/movie/movie_file.h"

#include "examples/makers.h"
#include "library/movie/movie_kind.h"
#include "library/movie/track_ref_map.h"
#include "tests/framework/movies/lettered_movie.h"
#include "tests/support/memory_stream.h"
#include "tests/support/tools.h"

namespace movara::zarv {
namespace {

using namespace examples;

// Copies every track of the movie into a new file, with the references among them.
void SaveAgain(Movie movie, const FileSpec& location) {
    CMovieFile source(movie);
    source.CollectTracks();
    CMovieFile copy(location);
    copy.CreateMovieFile(kMovieCreator);
    copy.CopySettingsFrom(movie);

    CTrackRefMap references(source);
    TOwningArray<CTrackMedia> copies;
    for (CTrackMedia* track : source.Tracks()) {
        const CTrackMedia& copied =
            copies.Adopt(copy.CopyTrack(*track, Track_GetEnabled(track->GetTrack()), 0));
        references.MapTrackMedia(*track, copied);
    }
    references.CopyReferences();
    copy.SaveMovie(CMovieFile::kSaveFlags);
}

std::vector<std::string> VideoChecksums(const Path& movie) {
    std::vector<std::string> checksums;
    for (int stream = 0; stream < 3; ++stream) {
        const std::string name = "v:" + std::to_string(stream);
        if (Ffprobe(
                {"-select_streams", name, "-show_entries", "stream=index", "-of", "csv=p=0", movie})
                .empty()) {
            break;
        }
        for (std::string& checksum : FrameChecksums(movie, name)) {
            checksums.push_back(name + ' ' + checksum);
        }
    }
    return checksums;
}

class MovieFileTest : public FrameworkTest {
protected:
    [[nodiscard]] FourCC KindOf(const Path& path) const {
        return GetZarvMovieKind(LoadMovie(path).get());
    }

    FileSpec source_ = LocationOf("source.mov");
    Path sourcePath_ = PathOf("source.mov");
};

TEST_F(MovieFileTest, EveryKindOfMovieKeepsItsKindFramesAndSoundWhenSavedAgain) {
    const struct {
        const char* name;
        std::function<void()> make;
        FourCC kind;
        bool sound;
    } cases[] = {
        {"panorama 1", [&] { MakePanoramaMovie1(source_); }, kPanoramaMovie1, false},
        {"object 1", [&] { MakeObjectMovie1(source_); }, kObjectMovie1, false},
        {"cylinder with sound",
         [&] {
             MakeVrMovie(source_, {PanoramaNode{}}, {.hotSpotTrack = true, .soundTrack = true});
         },
         kPanoramaMovie2, true},
        {"cube", [&] { MakeVrMovie(source_, {PanoramaNode{.type = kCube, .framesDown = 1}}); },
         kPanoramaMovie2, false},
        {"object 2", [&] { MakeVrMovie(source_, {ObjectNode{.viewStates = 2}}); }, kObjectMovie2,
         false},
        {"tour",
         [&] {
             MakeVrMovie(source_, {PanoramaNode{}, ObjectNode{.id = 2}});
         },
         kMultiNodeMovie2, false},
        {"another program's",
         [&] {
             Ffmpeg({"-y", "-f", "lavfi", "-i", "testsrc=s=64x48:r=10:d=1", "-f", "lavfi", "-i",
                     "sine=r=22050:d=1", "-c:v", "mjpeg", "-c:a", "pcm_s16be", sourcePath_});
         },
         kNotAVrMovie, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.make();
        ASSERT_EQ(KindOf(sourcePath_), test.kind);
        SaveAgain(LoadMovie(sourcePath_).get(), LocationOf("again.mov"));

        EXPECT_EQ(KindOf(PathOf("again.mov")), test.kind);
        const std::vector<std::string> frames = VideoChecksums(sourcePath_);
        EXPECT_FALSE(frames.empty());
        EXPECT_EQ(VideoChecksums(PathOf("again.mov")), frames);
        if (test.sound) {
            const Bytes sound = DecodeSound(sourcePath_);
            EXPECT_GT(sound.size(), 10'000);
            EXPECT_TRUE(DecodeSound(PathOf("again.mov")) == sound);
        }
    }
}

TEST_F(MovieFileTest, ABorrowedMovieOutlivesItsFileAndTheListIsBuiltAnew) {
    MakeVrMovie(source_, {PanoramaNode{}}, {.hotSpotTrack = true});
    const OwnedMovie movie = LoadMovie(sourcePath_);
    {
        CMovieFile file(movie.get());
        EXPECT_EQ(file.FindTrackMediaOfType(kPanoramaMedia, 1), nullptr);
        file.OpenMovie(Permission::Read);  // not its own: nothing happens
        EXPECT_EQ(file.GetMovie(), movie.get());

        file.CollectTracks();
        file.CollectTracks();
        ASSERT_EQ(file.GetTrackMediaCount(), 4);
        EXPECT_EQ(file.GetTrackMediaAt(LArray::kLast), file.GetTrackMediaAt(4));
        EXPECT_EQ(file.GetTrackMediaAt(5), nullptr);
        EXPECT_EQ(file.CountTracks(kVideoMedia), 2);
        EXPECT_EQ(file.FindTrackMediaOfType(kVideoMedia, 2)->GetMediaType(), kVideoMedia);
        EXPECT_EQ(file.FindTrackMediaOfType(kVideoMedia, 3), nullptr);

        CTrackMedia* panorama = file.FindTrackMediaOfType(kPanoramaMedia, 1);
        ASSERT_NE(panorama, nullptr);
        EXPECT_EQ(file.FindReferencedTrackMedia(panorama->GetTrack(), "imgt"_cc, 1),
                  file.FindTrackMediaOfType(kVideoMedia, 1));
        EXPECT_EQ(file.FindReferencedTrackMedia(panorama->GetTrack(), "imgt"_cc, 2), nullptr);
    }
    EXPECT_EQ(Movie_GetTrackCount(movie.get()), 4);
    EXPECT_OK(Movie_GetLastError());
}

TEST_F(MovieFileTest, OpensOnlyItsOwnKnownFileAndOnlyWithMemoryToSpare) {
    MakeVrMovie(source_, {ObjectNode{}});
    CMovieFile file(source_);
    MemoryStream stream;
    file.WriteToStream(stream);
    stream.SetPosition(sizeof(FourCC), SeekOrigin::Start);
    const auto unlocated = MakeMovieFileFromStream(stream);
    unlocated->OpenMovie(Permission::Read);  // its location is not known
    EXPECT_EQ(unlocated->GetMovie(), nullptr);

    EXPECT_TRUE(file.HasTrackOfType(kObjectMedia));
    EXPECT_FALSE(file.HasTrackOfType(kSoundMedia));
    EXPECT_EQ(file.GetMovie(), nullptr);  // each look closed it again

    controls::SetFreeMemory(819'199, 1'000'000);
    EXPECT_THROWS_CODE(file.OpenMovie(Permission::Read), Result::OutOfMemory);
    EXPECT_EQ(controls::CountAlive(controls::Alive::OpenFile), 0);
    controls::SetFreeMemory(819'200 + 1'000'000, 1'000'000);
    file.OpenMovie(Permission::Read);
    EXPECT_EQ(GetZarvMovieKind(file.GetMovie()), kObjectMovie2);
}

TEST_F(MovieFileTest, ACopyThatCannotTakeTheSamplesIsAFailure) {
    const LetteredMovie made(LocationOf("letters.mov"));
    std::ignore = made.AddShownTrack("ABCD");
    ASSERT_OK(made.Save());
    const OwnedMovie movie = LoadMovie(PathOf("letters.mov"));
    CMovieFile source(movie.get());
    source.CollectTracks();
    // A file that has lost a write stays failed, so each attempt has its own.
    const auto copyInto = [&](std::string_view name, long failAt) {
        CMovieFile copy(LocationOf(name));
        copy.CreateMovieFile(kMovieCreator);
        controls::FailAt(controls::Fault::FileOperation, failAt);
        return Shown(copy.CopyTrack(*source.GetTrackMediaAt(1), true, 0)->GetTrack());
    };
    // The copy reads a sample and writes it: neither failure may leave an empty track behind.
    for (const long failAt : {1, 2}) {
        EXPECT_NE(CatchFailure([&] { copyInto("failed.mov", failAt); }), Result::Ok) << failAt;
    }
    std::string shown;
    EXPECT_OK(CatchFailure([&] { shown = copyInto("copy.mov", 0); }));
    EXPECT_EQ(shown, "A0 B10 C20 D30");
}

// Such as a failed read or write of the samples that it copies, which are too many to be gathered.
TEST_F(MovieFileTest, ACopyThatFailsEndsItsEditSession) {
    const LetteredMovie made(LocationOf("letters.mov"));
    std::ignore = made.AddShownTrack(std::string(std::size_t{1} << 20, 'A'));
    ASSERT_OK(made.Save());
    for (long failAt = 1;; ++failAt) {
        const OwnedMovie movie = LoadMovie(PathOf("letters.mov"));
        CMovieFile source(movie.get());
        source.CollectTracks();
        CMovieFile copy(LocationOf("copy.mov"));
        copy.CreateMovieFile(kMovieCreator);
        controls::FailAt(controls::Fault::FileOperation, failAt);
        const Result copied = CatchFailure(
            [&] { std::ignore = copy.CopyTrack(*source.GetTrackMediaAt(1), true, 0); });
        if (copied == Result::Ok) break;
        // Outside a session a media takes no sample, whatever it is given.
        const Media media = Track_GetMedia(Movie_GetTrackByIndex(copy.GetMovie(), 1));
        EXPECT_EQ(
            Media_AddSample(media, nullptr, 0, 0, 1, nullptr, 1, SampleFlags::KeyFrame, nullptr),
            Result::NotEditing)
            << failAt;
    }
}

}  // namespace
}  // namespace movara::zarv
