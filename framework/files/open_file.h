// The one way to a file's bytes, for forks, media and data handlers alike.
#pragma once

#include <memory>
#include <span>

#include "platform/files.h"
#include "platform/owned.h"

namespace movara {

// There is one object per file, however often and under whatever name it is opened, so all its
// users see the same bytes and the same end. Small neighbouring reads and writes are gathered; a
// gathered write that fails makes every later write and flush fail too. Failures are thrown.
class OpenFile : NonCopyable {
public:
    // The file closes when the last pointer goes. Only `Flush` can report that its bytes got out.
    static std::shared_ptr<OpenFile> Open(const FileSpec& location, Permission permission);

    [[nodiscard]] std::uint64_t Size() const;
    void SetSize(std::uint64_t size);

    // `EndOfData` unless all the bytes are there.
    void Read(std::uint64_t offset, std::span<Byte> bytes);
    void Write(std::uint64_t offset, std::span<const Byte> bytes);

    // Copies in bounded memory. The source may be this file, if the ranges do not overlap.
    void CopyFrom(OpenFile& source, std::uint64_t sourceOffset, std::uint64_t size,
                  std::uint64_t offset);

    void Flush();
};

// Held by a movie that was loaded from the file: deleting or replacing it is `FileBusy` meanwhile.
class SourceClaim : NonCopyable {
public:
    explicit SourceClaim(std::shared_ptr<OpenFile> file);
    ~SourceClaim();

private:
    std::shared_ptr<OpenFile> file_;
};

// Throws `FileBusy` when the location names a file that is claimed.
void RequireUnclaimed(const FileSpec& location);

// The file behind an open fork; `FileNotOpen` for a bad reference.
std::shared_ptr<OpenFile> FileOfFork(FileRef fork);

}  // namespace movara
