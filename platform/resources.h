// Resource files: a component's own, and the resource fork of any file. Every call sets
// `Res_GetLastError`, which is also what a call that answers a `Result` answers.
#pragma once

#include "platform/components.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace movara {

using ResourceID = std::int16_t;

// An open resource file. 0 stands for the empty one that is current at the start.
using ResourceFileRef = std::int16_t;
constexpr ResourceFileRef kNoResourceFile = -1;

MOVARA_CALL Result Res_GetLastError() noexcept;

// Look-ups and additions go to the current file alone.
MOVARA_CALL ResourceFileRef Res_GetCurrentFile() noexcept;
MOVARA_CALL void Res_UseFile(ResourceFileRef file) noexcept;

// Makes the file if it is not there. Its fork reaches the disk with the first resource written.
MOVARA_CALL Result Res_CreateResourceFile(const FileSpec* location, FourCC creator, FourCC type,
                                          Script script) noexcept;

// Opening makes a file current, and opens nest. Closing writes what has changed, disposes the
// blocks that the file still owns, and makes the file current that was so before.
MOVARA_CALL ResourceFileRef Res_OpenResourceFile(const FileSpec* location,
                                                 Permission permission) noexcept;
MOVARA_CALL Result Res_CloseResourceFile(ResourceFileRef file) noexcept;
MOVARA_CALL ResourceFileRef Comp_OpenOwnResFile(ComponentInstance instance) noexcept;
MOVARA_CALL Result Comp_CloseOwnResFile(ResourceFileRef file) noexcept;

// A fetched block belongs to its file. Indices count from 1.
MOVARA_CALL Block Res_FetchById(FourCC type, ResourceID id) noexcept;
MOVARA_CALL Block Res_FetchByIndex(FourCC type, std::int16_t index) noexcept;
MOVARA_CALL std::int16_t Res_CountOfType(FourCC type) noexcept;

// Makes the block the caller's. The resource stays in its file.
MOVARA_CALL Result Res_TakeOverHandle(Block resource) noexcept;

// Gives a fetched block back to its file, which disposes it.
MOVARA_CALL Result Res_ReleaseHandle(Block resource) noexcept;

// On success the block belongs to the file.
MOVARA_CALL Result Res_AddNewEntry(Block data, FourCC type, ResourceID id,
                                   const CountedString* name) noexcept;
MOVARA_CALL Result Res_MarkChanged(Block resource) noexcept;
MOVARA_CALL Result Res_WriteEntryNow(Block resource) noexcept;

// An entry of a string list, counted from 1; empty when there is none. The first looks in the
// current file, the second in the component's own.
MOVARA_CALL Result Res_FetchListString(CountedString* text, ResourceID list,
                                       std::int16_t index) noexcept;
MOVARA_CALL Result Comp_GetResourceString(ComponentInstance instance, CountedString* text,
                                          ResourceID list, std::int16_t index) noexcept;

// Makes the resource file that is current now current again at the end of the scope.
class ResourceFileSaver : NonCopyable {
public:
    ResourceFileSaver() = default;
    ~ResourceFileSaver() { Res_UseFile(saved_); }

private:
    ResourceFileRef saved_ = Res_GetCurrentFile();
};

// A component's own resource file, open and current for a scope if it can be opened.
class OwnResourceFile : NonCopyable {
public:
    explicit OwnResourceFile(ComponentInstance instance)
        : file_(Comp_OpenOwnResFile(instance)), status_(Res_GetLastError()) {}
    ~OwnResourceFile() {
        if (file_ != kNoResourceFile) Comp_CloseOwnResFile(file_);
    }

    [[nodiscard]] Result Status() const { return status_; }

private:
    ResourceFileSaver saver_;
    ResourceFileRef file_;
    Result status_;
};

}  // namespace movara
