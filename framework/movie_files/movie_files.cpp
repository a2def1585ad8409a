/*
 * Carries out the platform's calls for creating, opening, loading, updating and flattening movie
 * files. Their outcome passes through movieError, which gives the result that the caller gets,
 * while the layout of headers and media data is left to the header and storing functions. Calls
 * that make a new file share one path, which removes a half-made file. Headers go into the data
 * fork, so the resource ID reported to callers is a constant.
 */
#include "platform/movie_files.h"

#include "framework/core/call_boundary.h"
#include "framework/files/whole_files.h"
#include "framework/memory/fill_block.h"
#include "framework/movie_files/header.h"
#include "framework/movie_files/storing.h"

namespace movara {
namespace {

constexpr std::int16_t kInDataFork = -1;

// Creates a movie file and has it filled. When that fails, the file is deleted again.
template <typename Fill>
void CreateAndFill(const FileSpec& location, FourCC creator, std::uint32_t flags, Fill fill) {
    if (flags & kReplaceExistingFile) {
        CreateOrReplaceFile(location, creator, kMovieFileType);
    } else {
        CreateFile(location, creator, kMovieFileType);
    }
    // Set up after the creation has succeeded, so a failed creation deletes nothing. The open file
    // in the next line is a temporary and is let go before this runs, unless fill has kept a share
    // of it.
    ScopeExit undo([&] { File_Delete(&location); });
    fill(OpenFile::Open(location, Permission::ReadWrite));
    undo.Dismiss();
}

}  // namespace

Result File_CreateMovieFile(const FileSpec* location, FourCC creator, Script /*script*/,
                            std::uint32_t flags, FileRef* file, Movie* movie) noexcept {
    return movieError.Run([&] {
        Require(location && file && movie, Result::BadParameter);
        auto made = std::make_unique<MovieRecord>();
        CreateAndFill(*location, creator, flags, [&](const std::shared_ptr<OpenFile>& created) {
            // The data header takes the start of the file before the movie's store gets hold of
            // it. The caller's own access is opened last, so a failure before that leaves no open
            // fork behind.
            BeginMediaData(*created);
            made->defaultStore = DataStore(created);
            Check(File_OpenDataFork(location, Permission::ReadWrite, file));
        });
        *movie = made.release();
    });
}

Result File_OpenMovieFile(const FileSpec* location, FileRef* file, Permission permission) noexcept {
    return movieError.Set(File_OpenDataFork(location, permission, file));
}

Result File_CloseMovieFile(FileRef file) noexcept {
    return movieError.Set(File_Close(file));
}

Result Movie_LoadFromFile(Movie* movie, FileRef file, std::int16_t* resourceID, Unused,
                          std::uint32_t /*flags*/, Unused) noexcept {
    return movieError.Run([&] {
        Required(movie);
        *movie = ReadMovie(FileOfFork(file)).release();
        SetIfWanted(resourceID, kInDataFork);
    });
}

Result Movie_UpdateInFile(Movie movie, FileRef file, std::int16_t /*resourceID*/, Unused) noexcept {
    return movieError.Run([&] { StoreHeaderBehindData(*Required(movie), *FileOfFork(file)); });
}

Result Movie_StoreInHandle(Movie movie, Block header) noexcept {
    return movieError.Run([&] { FillBlock(header, MakeHeader(*Required(movie))); });
}

Result Movie_WriteIntoOpenFile(Movie movie, FileRef file, std::uint32_t offset,
                               std::uint32_t maxSize) noexcept {
    return movieError.Run([&] {
        const std::vector<Byte> header = MakeHeader(*Required(movie));
        // The finished header is measured before the file is touched, so one that is too large
        // writes nothing.
        Require(header.size() <= maxSize, Result::DoesNotFit);
        // The position is passed on as a signed 32-bit number, which ends at 2147483647.
        Require(std::in_range<std::int32_t>(offset), Result::LimitExceeded);
        auto count = static_cast<std::uint32_t>(header.size());
        Check(File_SetPosition(file, SeekOrigin::Start, static_cast<std::int32_t>(offset)));
        Check(File_Write(file, &count, header.data()));
        FileOfFork(file)->Flush();
    });
}

Result Movie_FlattenToFile(Movie movie, std::uint32_t flags, const FileSpec* location,
                           FourCC creator, Script script, std::uint32_t createFlags,
                           std::int16_t* resourceID, Unused) noexcept {
    const Result result =
        Movie_FlattenDataToFile(movie, flags, location, creator, script, createFlags);
    if (result == Result::Ok) SetIfWanted(resourceID, kInDataFork);
    return result;
}

Result Movie_FlattenDataToFile(Movie movie, std::uint32_t /*flags*/, const FileSpec* location,
                               FourCC creator, Script /*script*/,
                               std::uint32_t createFlags) noexcept {
    return movieError.Run([&] {
        // Laid out before the file is created, so a movie that cannot be laid out leaves an
        // existing file in place even when it was to be replaced.
        const FlatMovie flat(*Required(movie));
        CreateAndFill(*Required(location), creator, createFlags,
                      [&](const std::shared_ptr<OpenFile>& created) { flat.WriteTo(*created); });
    });
}

}  // namespace movara
