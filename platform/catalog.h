// The catalog of folders and files, and aliases that find an item again.
#pragma once

#include "platform/files.h"
#include "platform/memory.h"

namespace movara {

struct CatalogInfo {
    // Values of `index` besides n >= 1, the n-th item of the folder in order of name.
    static constexpr std::int16_t kFolderItself = -1;
    static constexpr std::int16_t kItemByName = 0;

    static constexpr std::uint8_t kFolderAttribute = 0x10;

    CountedString* name = nullptr;   // in for `kItemByName`, else out when given
    VolumeRef volume = 0;            // in
    std::int16_t index = 0;          // in
    std::uint8_t attributes = 0;     // out
    FourCC fileType = FourCC::None;  // out, for a file
    FolderID folder = 0;             // in: where to look; out, for a folder: its own identifier
    std::int16_t itemCount = 0;      // out, for a folder
    FolderID parent = 0;             // out: the folder that holds the item

    [[nodiscard]] bool IsFolder() const { return (attributes & kFolderAttribute) != 0; }
};

// An index past the last item, like a name that is not there, is `FileNotFound`. An alias file
// (a symbolic link) is listed as a file.
MOVARA_CALL Result File_GetItemInfo(CatalogInfo* info) noexcept;

// When the location names an alias file, replaces it by the target's. A missing target is
// `FileNotFound`. Chains of alias files are always followed to their end.
MOVARA_CALL Result File_FollowAliasFile(FileSpec* location, bool followChains, bool* isFolder,
                                        bool* wasAlias) noexcept;

// An alias record is a block that can be stored and used in another process. Its first four bytes
// are its user's own, and zero in a new one.
using Alias = Block;

// The target need not exist yet. With `relativeTo`, the alias also finds a target that has moved
// together with that file.
MOVARA_CALL Result File_MakeAliasRecord(const FileSpec* relativeTo, const FileSpec* target,
                                        Alias* alias) noexcept;

// Succeeds when the target's folder is found, whether or not the target exists. `*changed` tells
// that it is no longer where the alias was made.
MOVARA_CALL Result File_FindAliasTarget(const FileSpec* relativeTo, Alias alias, FileSpec* target,
                                        bool* changed) noexcept;

// Piece 0 of an alias's path is the target's own name, 1 that of its folder, and so on up to but
// without the volume; a piece that the alias does not have is empty.
constexpr std::int16_t kAliasZoneName = -3;
constexpr std::int16_t kAliasServerName = -2;
constexpr std::int16_t kAliasVolumeName = -1;
MOVARA_CALL Result File_GetAliasNamePart(Alias alias, std::int16_t index,
                                         CountedString* name) noexcept;

// Answers true to hide a file from the open-file dialog.
using FileFilterProc = bool (*)(const CatalogInfo* candidate);

struct OpenFileReply {
    bool chosen = false;
    FourCC fileType = FourCC::None;
    FileSpec file;
};

// Shows the open-file dialog with the files that the filter lets through.
MOVARA_CALL void File_AskForFileToOpen(FileFilterProc filter, std::int16_t typeCount,
                                       Unused typeList, OpenFileReply* reply) noexcept;

}  // namespace movara
