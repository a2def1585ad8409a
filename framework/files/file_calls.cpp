/*
 * These calls turn thrown failures into result codes at the boundary to their callers. A reference
 * leads through one table to a fork, which has its own position and permission but shares its open
 * file with other forks of the same file. Reads and writes start at the fork's position and move
 * it once the transfer has succeeded. Calls that take a location instead work on whole files and
 * need no open fork.
 */
#include <map>

#include "framework/core/call_boundary.h"
#include "framework/files/open_file.h"
#include "framework/files/whole_files.h"
#include "platform/files.h"

namespace movara {
namespace {

// The permission is kept per fork, because the shared file may be writable through another fork
// while this one was opened for reading. The position may lie past the end of the file.
struct Fork {
    std::shared_ptr<OpenFile> file;
    bool writable = false;
    std::uint64_t position = 0;
};

// Never destroyed, because a plug-in's own statics may be released after it would be.
std::map<FileRef, Fork>& Forks() {
    static auto& forks = *new std::map<FileRef, Fork>;
    return forks;
}

Fork& ForkOf(FileRef reference) {
    const auto found = Forks().find(reference);
    Require(found != Forks().end(), Result::FileNotOpen);
    return found->second;
}

Fork& WritableForkOf(FileRef reference) {
    Fork& fork = ForkOf(reference);
    Require(fork.writable, Result::PermissionDenied);
    return fork;
}

// References go round, so that one that was closed does not soon name another file.
FileRef NextFreeReference() {
    static FileRef last = 0;
    // With fewer than 32,767 forks open, one of the references 1 to 32,767 is free, so the loop
    // below ends. After 32,767 the count goes on at 1, and 0 is never given out.
    Require(Forks().size() < INT16_MAX, Result::LimitExceeded);
    do {
        last = static_cast<FileRef>(last % INT16_MAX + 1);
    } while (Forks().contains(last));
    return last;
}

std::uint32_t To32Bits(std::uint64_t value) {
    // Refused rather than cut off: a size of 4,294,967,296 would otherwise be reported as 0.
    Require(value <= UINT32_MAX, Result::LimitExceeded);
    return static_cast<std::uint32_t>(value);
}

// Until a transfer has succeeded, no bytes count as moved.
std::uint32_t TakeCount(std::uint32_t* count, const void* buffer) {
    const std::uint32_t wanted = std::exchange(*Required(count), 0);
    Require(buffer || wanted == 0, Result::BadParameter);
    return wanted;
}

}  // namespace

std::shared_ptr<OpenFile> FileOfFork(FileRef fork) {
    return ForkOf(fork).file;
}

Result File_MakeSpec(VolumeRef volume, FolderID folder, const CountedString* name,
                     FileSpec* location) noexcept {
    return CatchFailure([&] {
        *Required(location) = FileSpec{volume, folder, *Required(name)};
        // The location is filled in before this check, so after `FileNotFound` the caller still
        // has a spec for a file that it may want to create.
        Require(ItemExists(*location), Result::FileNotFound);
    });
}

Result File_Create(const FileSpec* location, FourCC creator, FourCC type, Script) noexcept {
    return CatchFailure([&] { CreateFile(*Required(location), creator, type); });
}

Result File_Delete(const FileSpec* location) noexcept {
    return CatchFailure([&] { DeleteFile(*Required(location)); });
}

Result File_SpecValueCall(const FileSpec* location, std::uint32_t value) noexcept {
    return CatchFailure([&] { SetFileType(*Required(location), FourCC{value}); });
}

Result File_OpenDataFork(const FileSpec* location, Permission permission, FileRef* file) noexcept {
    return CatchFailure([&] {
        // Checked before anything is opened, since an open fork whose reference cannot be handed
        // back could never be closed.
        Require(location && file, Result::BadParameter);
        Fork fork{OpenFile::Open(*location, permission), permission != Permission::Read};
        *file = Forks().emplace(NextFreeReference(), std::move(fork)).first->first;
    });
}

Result File_Close(FileRef file) noexcept {
    return CatchFailure([&] {
        // The entry goes before the flush, so the reference is invalid afterwards even if the
        // flush fails. The local copy keeps the file alive meanwhile, and the failure can still be
        // reported here, which the file's destructor could not do.
        const Fork fork = std::move(ForkOf(file));
        Forks().erase(file);
        if (fork.writable) fork.file->Flush();
    });
}

Result File_Read(FileRef file, std::uint32_t* count, void* buffer) noexcept {
    return CatchFailure([&] {
        const std::uint32_t wanted = TakeCount(count, buffer);
        Fork& fork = ForkOf(file);
        // Limiting the start to the size keeps the subtraction below from wrapping. With 10 bytes
        // in the file, a read of 5 at position 8 delivers 2 and answers `EndOfData`; at position
        // 50 it delivers none. A read of 0 bytes is `Ok` anywhere.
        const std::uint64_t start = std::min(fork.position, fork.file->Size());
        const std::size_t available = std::min<std::uint64_t>(wanted, fork.file->Size() - start);
        fork.file->Read(start, {static_cast<Byte*>(buffer), available});
        fork.position += available;
        *count = available;
        return available == wanted ? Result::Ok : Result::EndOfData;
    });
}

Result File_Write(FileRef file, std::uint32_t* count, const void* buffer) noexcept {
    return CatchFailure([&] {
        const std::uint32_t wanted = TakeCount(count, buffer);
        Fork& fork = WritableForkOf(file);
        fork.file->Write(fork.position, {static_cast<const Byte*>(buffer), wanted});
        fork.position += wanted;
        *count = wanted;
    });
}

Result File_GetSize(FileRef file, std::uint32_t* size) noexcept {
    return CatchFailure([&] { *Required(size) = To32Bits(ForkOf(file).file->Size()); });
}

Result File_SetSize(FileRef file, std::uint32_t size) noexcept {
    return CatchFailure([&] { WritableForkOf(file).file->SetSize(size); });
}

Result File_GetPosition(FileRef file, std::uint32_t* position) noexcept {
    return CatchFailure([&] { *Required(position) = To32Bits(ForkOf(file).position); });
}

Result File_SetPosition(FileRef file, SeekOrigin origin, std::int32_t offset) noexcept {
    return CatchFailure([&] {
        Fork& fork = ForkOf(file);
        // From the start, the offset counts as unsigned, so that positions up to 4,294,967,295 can
        // be reached: -1 means that last one, not an error. From the end it is signed: with 100
        // bytes, -30 leads to 70 and -101 is refused.
        if (origin == SeekOrigin::Start) {
            fork.position = static_cast<std::uint32_t>(offset);
            return;
        }
        const std::int64_t position = static_cast<std::int64_t>(fork.file->Size()) + offset;
        Require(origin == SeekOrigin::End && position >= 0, Result::BadParameter);
        fork.position = position;
    });
}

Result File_FlushVolume(Unused, VolumeRef) noexcept {
    // The volume is not looked at; every open file is flushed.
    return CatchFailure(OpenFile::FlushAll);
}

}  // namespace movara
