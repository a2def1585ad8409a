/*
 * Opens a movie file for reading and loads the movie from it.
 */
#include "tests/support/movie_loading.h"

#include "framework/controls.h"
#include "platform/movie_files.h"

namespace movara {

OwnedMovie LoadMovie(const std::filesystem::path& path) {
    const FileSpec location = controls::LocationOfPath(path);
    FileRef file = kClosedFile;
    Check(File_OpenMovieFile(&location, &file, Permission::Read));
    // Closes the file on every way out, also when loading fails; the movie outlives it.
    const ScopeExit close([&] { File_CloseMovieFile(file); });
    OwnedMovie movie;
    Check(Movie_LoadFromFile(Out(movie), file, nullptr, nullptr, 0, nullptr));
    return movie;
}

}  // namespace movara
