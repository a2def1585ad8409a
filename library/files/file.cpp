/*
 * Implements a file's data fork and resource fork on top of platform calls whose failures are
 * thrown by Check. Each fork has one stored reference, which is closed before another is opened;
 * after a close the volume is flushed. Reads, lengths and positions go through OpenFork, which
 * demands that OpenDataFork came first. GetResource and PutResource open the resource fork for a
 * single call and close it again, so they also end an earlier opening.
 */
#include "library/files/file.h"

#include "platform/kit/handle_locker.h"

namespace movara::zarv {
namespace {

// A null alias gives a null copy. Ownership is taken only after the duplication has succeeded,
// because until then the pointer still names the original's block.
OwnedBlock CopyOfAlias(const OwnedBlock& alias) {
    Block copy = alias.get();
    if (copy) Check(Mem_DuplicateBlock(&copy));
    return OwnedBlock(copy);
}

void ReplaceResource(Block resource, Block data) {
    Mem_KeepBlockLoaded(resource);
    const std::size_t size = Mem_GetBlockSize(data);
    Check(Mem_SetBlockSize(resource, size));
    // Both addresses are read after the resize, which may move the resource's block. Replacing 10
    // bytes by 4 leaves 4, with no old tail.
    Mem_CopyBytes(data->address, resource->address, size);
    Check(Res_MarkChanged(resource));
    Check(Res_WriteEntryNow(resource));
    Check(Res_ReleaseHandle(resource));
}

void AddResource(FourCC type, ResourceID id, Block data) {
    const CountedString noName;
    Check(Res_AddNewEntry(data, type, id, &noName));
    // Once added, the block belongs to the resource file, although the caller still owns it.
    // Taking it back, on success and failure alike, must happen before the fork closes.
    const ScopeExit giveBackToCaller([&] { Res_TakeOverHandle(data); });
    Check(Res_WriteEntryNow(data));
}

}  // namespace

CFile::CFile(const FileSpec& location) : location_(location), locationKnown_(true) {}

CFile::CFile(Alias alias, bool& changed, const FileSpec* reference) : locationKnown_(true) {
    Check(File_FindAliasTarget(reference, alias, &location_, &changed));
}

CFile::CFile(const CFile& other)
    : location_(other.location_),
      locationKnown_(other.locationKnown_),
      folderAlias_(CopyOfAlias(other.folderAlias_)),
      fileAlias_(CopyOfAlias(other.fileAlias_)) {}

CFile::~CFile() {
    CatchFailure([this] { CloseDataFork(); });
    CloseResourceFork();
}

void CFile::SetFileSpec(const FileSpec& location) {
    // Closing flushes the volume named in location_, so it has to come before the new location is
    // stored.
    CloseDataFork();
    CloseResourceFork();
    location_ = location;
}

void CFile::CreateFile(FourCC creator, FourCC type, Script script) {
    const Result result = File_Create(&location_, creator, type, script);
    // Any result but NameInUse ends here, success included; only an existing file leads to the
    // delete and the second attempt.
    if (result != Result::NameInUse) return Check(result);
    Check(File_Delete(&location_));
    Check(File_Create(&location_, creator, type, script));
}

void CFile::DeleteFile(bool throwFailure) {
    if (!locationKnown_) return;
    const Result result = File_Delete(&location_);
    if (throwFailure) Check(result);
}

void CFile::CallWithSpec(std::uint32_t value) const {
    Check(File_SpecValueCall(&location_, value));
}

FileRef CFile::OpenDataFork(Permission permission) {
    CloseDataFork();
    Check(File_OpenDataFork(&location_, permission, &dataFork_));
    return dataFork_;
}

void CFile::CloseDataFork() {
    if (dataFork_ == kClosedFile) return;
    // The stored reference is cleared before the result is checked, so after a failed close the
    // destructor does not try the same reference again.
    Check(File_Close(std::exchange(dataFork_, kClosedFile)));
    File_FlushVolume(nullptr, location_.volume);
}

FileRef CFile::OpenFork() const {
    Require(dataFork_ != kClosedFile, Result::FileNotOpen);
    return dataFork_;
}

std::uint32_t CFile::GetLength() const {
    std::uint32_t length = 0;
    Check(File_GetSize(OpenFork(), &length));
    return length;
}

void CFile::SetLength(std::uint32_t length) const {
    Check(File_SetSize(OpenFork(), length));
}

std::uint32_t CFile::GetPosition() const {
    std::uint32_t position = 0;
    Check(File_GetPosition(OpenFork(), &position));
    return position;
}

void CFile::SetPosition(std::int32_t offset, SeekOrigin origin) const {
    Check(File_SetPosition(OpenFork(), origin, offset));
}

void CFile::Read(std::span<Byte> bytes) const {
    auto count = static_cast<std::uint32_t>(bytes.size());
    Check(File_Read(OpenFork(), &count, bytes.data()));
}

void CFile::Write(std::span<const Byte> bytes) const {
    auto count = static_cast<std::uint32_t>(bytes.size());
    Check(File_Write(dataFork_, &count, bytes.data()));
}

OwnedBlock CFile::ReadAll() const {
    OwnedBlock contents = MakeBlock(GetLength());
    const HandleLocker lock(contents.get());
    SetPosition(0);
    Read(BytesOf(contents.get()));
    return contents;
}

void CFile::WriteAll(std::span<const Byte> bytes) const {
    SetPosition(0);
    Write(bytes);
    // The length is set last to cut off what was there before: 10 bytes written over 100 leave
    // position 10 and then length 10.
    SetLength(static_cast<std::uint32_t>(bytes.size()));
}

void CFile::CreateResourceFork(FourCC creator, FourCC type, Script script) const {
    Check(Res_CreateResourceFile(&location_, creator, type, script));
}

ResourceFileRef CFile::OpenResourceFork(Permission permission) {
    CloseResourceFork();
    resourceFork_ = Res_OpenResourceFile(&location_, permission);
    if (resourceFork_ == kNoResourceFile) Check(Res_GetLastError());
    return resourceFork_;
}

void CFile::CloseResourceFork() {
    if (resourceFork_ == kNoResourceFile) return;
    Res_CloseResourceFile(std::exchange(resourceFork_, kNoResourceFile));
    File_FlushVolume(nullptr, location_.volume);
}

OwnedBlock CFile::GetResource(FourCC type, ResourceID id) {
    OwnedBlock taken;
    CatchFailure([&] {
        const CurrentResourceFork fork(*this, Permission::Read);
        Block resource = Required(Res_FetchById(type, id), Result::ResourceNotFound);
        Mem_KeepBlockLoaded(resource);
        // The resource must be detached from its file before the fork closes at the end of this
        // lambda; the result owns it only after that has worked.
        Check(Res_TakeOverHandle(resource));
        taken.reset(resource);
    });
    return taken;
}

Result CFile::PutResource(FourCC type, ResourceID id, Block data) {
    const CurrentResourceFork fork(*this, Permission::ReadWrite);
    return CatchFailure([&] {
        Required(data);
        if (Block resource = Res_FetchById(type, id)) return ReplaceResource(resource, data);
        AddResource(type, id, data);
    });
}

bool FileSpecExists(const FileSpec& location) {
    FileSpec found;
    return File_MakeSpec(location.volume, location.folder, &location.name, &found) == Result::Ok;
}

}  // namespace movara::zarv
