/*
 * Builds a movie file in the order the framework needs: file and movie, track, media, samples
 * between the start and end of the edits, the media's place in the track, and last the header. A
 * failed step throws.
 */
#include "tests/framework/images/test_movie.h"

#include "platform/images.h"
#include "platform/movie_files.h"
#include "platform/tracks.h"

namespace movara {

void WriteTestMovie(const Path& path, Block description, const std::vector<TestFrame>& frames) {
    const FileSpec location = controls::LocationOfPath(path);
    FileRef file = kClosedFile;
    OwnedMovie movie;
    Check(
        File_CreateMovieFile(&location, FourCC::None, {}, kReplaceExistingFile, &file, Out(movie)));
    // Declared after the movie, so the file is closed before the movie is released, also when a
    // Check throws.
    const ScopeExit close([&] { File_CloseMovieFile(file); });

    const ImageDescription image = ImageDescriptionOf(description);
    Track track =
        Checked(Movie_NewTrack(movie.get(), image.width * kFixedOne, image.height * kFixedOne, 0));
    Media media = Checked(Track_NewMedia(track, kVideoMedia, 600, nullptr, FourCC::None));
    Check(Media_BeginEdits(media));
    for (const auto& [data, flags] : frames) {
        Check(Media_AddSample(media, MakeBlock(data).get(), 0, data.size(), kTestFrameDuration,
                              description, 1, flags, nullptr));
    }
    Check(Media_EndEdits(media));
    // The duration is read after the samples are in: two frames of 60 last 120, or 0.2 seconds at
    // the scale of 600.
    Check(Track_InsertMedia(track, 0, 0, Media_GetDuration(media), kFixedOne));
    Check(Movie_UpdateInFile(movie.get(), file, -1, nullptr));
}

}  // namespace movara
