// Files and their data forks.
//
// Small writes may be gathered, so a write's failure can be reported by any later call on the
// file, at the latest by `File_Close`. Everyone who has a file open sees the same bytes and size.
#pragma once

#include "platform/four_cc.h"
#include "platform/result.h"
#include "platform/types.h"

namespace movara {

using VolumeRef = std::int16_t;

using FolderID = std::int32_t;
constexpr FolderID kNoFolder = -1;
constexpr FolderID kParentOfRoot = 1;
constexpr FolderID kRootFolder = 2;

// A file location: the item of this name in this folder, which need not exist. The name is one
// step of a path: one that is empty, "." or "..", or holds '/' or NUL, is `BadName`.
#pragma pack(push, 2)
struct FileSpec {
    VolumeRef volume = 0;
    FolderID folder = 0;
    CountedString name;
};
#pragma pack(pop)
static_assert(sizeof(FileSpec) == 262);

// An open fork. References are positive.
using FileRef = std::int16_t;
constexpr FileRef kClosedFile = -1;

enum class Permission : std::uint8_t { Read = 1, Write = 2, ReadWrite = 3 };
enum class SeekOrigin : std::int16_t { Start = 1, End = 2 };

// The writing system of a file's name. Names are bytes here, so it changes nothing.
enum class Script : std::int16_t { Current = -2, System = -1, Roman = 0 };

// Fills in the location, and answers `FileNotFound` when no such item exists.
MOVARA_CALL Result File_MakeSpec(VolumeRef volume, FolderID folder, const CountedString* name,
                                 FileSpec* location) noexcept;

// Makes an empty file, or answers `NameInUse`. Creator and type leave no side file; where the file
// system cannot keep them, a file has the type that its name's extension suggests.
MOVARA_CALL Result File_Create(const FileSpec* location, FourCC creator, FourCC type,
                               Script script) noexcept;

// Deletes both forks. Answers `FileBusy` while a movie that was loaded from the file is alive;
// a file that is merely open can be deleted.
MOVARA_CALL Result File_Delete(const FileSpec* location) noexcept;

// Makes `value` the file's type code.
MOVARA_CALL Result File_SpecValueCall(const FileSpec* location, std::uint32_t value) noexcept;

// `*file` is written on success only. Every call below answers `FileNotOpen` for a bad reference.
MOVARA_CALL Result File_OpenDataFork(const FileSpec* location, Permission permission,
                                     FileRef* file) noexcept;

// The reference is gone afterwards, also when the answer is a failure.
MOVARA_CALL Result File_Close(FileRef file) noexcept;

// Both work at the current position and move it; `*count` comes back as the bytes moved. A read
// that meets the end answers `EndOfData`.
MOVARA_CALL Result File_Read(FileRef file, std::uint32_t* count, void* buffer) noexcept;
MOVARA_CALL Result File_Write(FileRef file, std::uint32_t* count, const void* buffer) noexcept;

// A size beyond 32 bits is `LimitExceeded`. Added bytes read as zeros.
MOVARA_CALL Result File_GetSize(FileRef file, std::uint32_t* size) noexcept;
MOVARA_CALL Result File_SetSize(FileRef file, std::uint32_t size) noexcept;

// The position may lie beyond the end. From the start, the offset counts as unsigned, so that it
// reaches every size that `File_GetSize` can answer.
MOVARA_CALL Result File_GetPosition(FileRef file, std::uint32_t* position) noexcept;
MOVARA_CALL Result File_SetPosition(FileRef file, SeekOrigin origin, std::int32_t offset) noexcept;

// Hands gathered bytes to the system. It does not wait for the disk.
MOVARA_CALL Result File_FlushVolume(Unused volumeName, VolumeRef volume) noexcept;

}  // namespace movara
