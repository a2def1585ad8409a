// Movies in files. A file that needs what the framework cannot carry is `UnsupportedMovie`, and a
// path named inside a movie is never opened.
#pragma once

#include "platform/files.h"
#include "platform/movies.h"

namespace movara {

constexpr FourCC kMovieFileType = "MooV"_cc;

// Flags for creating a file. The header always lies in the data fork, so the last two only state
// what holds anyway.
constexpr std::uint32_t kReplaceExistingFile = 0x80000000;
constexpr std::uint32_t kWithoutResourceFork = 0x10000000;
constexpr std::uint32_t kInactiveMovie = 0x00000010;  // also a flag for loading

// Flags for flattening; a flattened file is always written this way.
constexpr std::uint32_t kHeaderInDataFork = 1;
constexpr std::uint32_t kHeaderBeforeData = 8;

// Creates and opens the file, and makes an empty movie whose media keep their data in it.
MOVARA_CALL Result File_CreateMovieFile(const FileSpec* location, FourCC creator, Script script,
                                        std::uint32_t flags, FileRef* file, Movie* movie) noexcept;
MOVARA_CALL Result File_OpenMovieFile(const FileSpec* location, FileRef* file,
                                      Permission permission) noexcept;
MOVARA_CALL Result File_CloseMovieFile(FileRef file) noexcept;

// Reads the header alone. The movie goes on reading its samples after the file is closed, and
// keeps the file from being deleted or replaced. `*resourceID`, when given, becomes -1: data fork.
MOVARA_CALL Result Movie_LoadFromFile(Movie* movie, FileRef file, std::int16_t* resourceID,
                                      Unused name, std::uint32_t flags,
                                      Unused dataRefChanged) noexcept;

// Stores the header in the file that holds the movie's data, in place of any earlier one.
MOVARA_CALL Result Movie_UpdateInFile(Movie movie, FileRef file, std::int16_t resourceID,
                                      Unused name) noexcept;

// Resizes the block and fills it with the header.
MOVARA_CALL Result Movie_StoreInHandle(Movie movie, Block header) noexcept;

// Writes the header at the offset and leaves the position just past it. Answers `DoesNotFit`, and
// writes nothing, when it takes more than `maxSize` bytes.
MOVARA_CALL Result Movie_WriteIntoOpenFile(Movie movie, FileRef file, std::uint32_t offset,
                                           std::uint32_t maxSize) noexcept;

// Both write a self-contained copy with all tracks, references and user data. A failure leaves no
// half-written file.
MOVARA_CALL Result Movie_FlattenToFile(Movie movie, std::uint32_t flags, const FileSpec* location,
                                       FourCC creator, Script script, std::uint32_t createFlags,
                                       std::int16_t* resourceID, Unused name) noexcept;
MOVARA_CALL Result Movie_FlattenDataToFile(Movie movie, std::uint32_t flags,
                                           const FileSpec* location, FourCC creator, Script script,
                                           std::uint32_t createFlags) noexcept;

}  // namespace movara
