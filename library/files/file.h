#pragma once

#include <span>

#include "platform/catalog.h"
#include "platform/files.h"
#include "platform/resources.h"

namespace movara::zarv {

// A file with its two forks, and two optional aliases by which it is found again after a move.
// Failures are thrown. A `reference` is the file that the aliases are relative to, or null.
class CFile {
public:
    CFile() = default;
    explicit CFile(const FileSpec& location);
    CFile(Alias alias, bool& changed, const FileSpec* reference);

    // The copy's forks are closed.
    CFile(const CFile& other);
    CFile& operator=(const CFile&) = delete;

    // A failure to close is dropped: close a fork that was written to first.
    virtual ~CFile();

    [[noreturn]] static void ThrowResult(Result code) { Fail(code); }

    [[nodiscard]] const FileSpec& GetFileSpec() const { return location_; }
    [[nodiscard]] bool IsLocationKnown() const { return locationKnown_; }
    void SetFileSpec(const FileSpec& location);

    // Replaces a file of the same name.
    void CreateFile(FourCC creator, FourCC type, Script script);
    void DeleteFile(bool throwFailure);
    void CallWithSpec(std::uint32_t value) const;

    // ---- The data fork

    FileRef OpenDataFork(Permission permission);
    void CloseDataFork();
    [[nodiscard]] FileRef GetForkRef() const { return dataFork_; }

    [[nodiscard]] std::uint32_t GetLength() const;
    void SetLength(std::uint32_t length) const;
    [[nodiscard]] std::uint32_t GetPosition() const;
    void SetPosition(std::int32_t offset, SeekOrigin origin = SeekOrigin::Start) const;

    // At the current position.
    void Read(std::span<Byte> bytes) const;
    void Write(std::span<const Byte> bytes) const;

    [[nodiscard]] OwnedBlock ReadAll() const;
    void WriteAll(std::span<const Byte> bytes) const;

    // ---- The resource fork

    void CreateResourceFork(FourCC creator, FourCC type, Script script) const;
    ResourceFileRef OpenResourceFork(Permission permission);
    void CloseResourceFork();

    // Null for any failure.
    OwnedBlock GetResource(FourCC type, ResourceID id);

    // Adds or replaces a resource with a copy of the data. Only the opening of the fork throws.
    Result PutResource(FourCC type, ResourceID id, Block data);

    // ---- Aliases. A `bool` that comes back from resolving one tells that its target had moved.

    void MakeFileAlias(const FileSpec* reference);

    // Remembers the folder of `location` by an alias, and takes its name.
    void SetFolderAlias(const FileSpec& location, const FileSpec* reference, bool locationKnown);

    // Answers whether the location is known afterwards.
    bool ResolveFileAlias(const FileSpec* reference, bool& changed);

    // Moves the location into the alias's folder, but does not call it known.
    bool ResolveFolderAlias(FileSpec& location, const FileSpec* reference);

    // Answers whether the file exists where it is thought to be, in its alias's folder, or beside
    // the reference.
    bool LocateFile(const FileSpec* reference, bool& changed);

    // Both need a folder alias, and throw `FileBusy` without one.
    bool CreateFileInFolder(FourCC creator, FourCC type, const FileSpec* reference);
    bool CreateResourceForkInFolder(FourCC creator, FourCC type, const FileSpec* reference);

    void RebaseAliases(const FileSpec* oldReference, const FileSpec* newReference);

    [[nodiscard]] CountedString GetPathText(bool withoutServerParts) const;

protected:
    // Makes an unknown location known through the folder alias, when there is one.
    bool SettleInAliasFolder(const FileSpec* reference);

    std::uint32_t streamValue_ = 0;            // only carried through the stream form
    std::uint32_t searchReferenceFolder_ = 0;  // not 0: `LocateFile` may look beside the reference
    FileSpec location_;
    bool locationKnown_ = false;
    OwnedBlock folderAlias_;
    OwnedBlock fileAlias_;

private:
    [[nodiscard]] FileRef OpenFork() const;

    FileRef dataFork_ = kClosedFile;
    ResourceFileRef resourceFork_ = kNoResourceFile;
};

// A file's resource fork, open and current for a scope.
class CurrentResourceFork : NonCopyable {
public:
    CurrentResourceFork(CFile& file, Permission permission) : file_(file) {
        Res_UseFile(file.OpenResourceFork(permission));
    }
    ~CurrentResourceFork() { file_.CloseResourceFork(); }

private:
    ResourceFileSaver saver_;
    CFile& file_;
};

// False also when the look-up fails for another reason.
bool FileSpecExists(const FileSpec& location);

CountedString GetSpecPathText(const FileSpec& location);

bool IsSameFile(const CFile& a, const CFile& b);

}  // namespace movara::zarv
