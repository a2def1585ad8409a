// The one way to a file's bytes, for forks, media and data handlers alike.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "framework/core/census.h"
#include "framework/files/read_cache.h"
#include "framework/files/system_calls.h"
#include "platform/files.h"
#include "platform/owned.h"

namespace movara {

// There is one object per file, however often and under whatever name it is opened, so all its
// users see the same bytes and the same end. Small neighbouring reads and writes are gathered; a
// gathered write that fails makes every later transfer and flush fail too. Failures are thrown.
class OpenFile : public std::enable_shared_from_this<OpenFile>, NonCopyable {
public:
    // The file closes when the last pointer goes. Only `Flush` can report that its bytes got out.
    static std::shared_ptr<OpenFile> Open(const FileSpec& location, Permission permission);
    ~OpenFile();

    [[nodiscard]] std::uint64_t Size() const;
    void SetSize(std::uint64_t size);

    // `EndOfData` unless all the bytes are there.
    void Read(std::uint64_t offset, std::span<Byte> bytes);
    void Write(std::uint64_t offset, std::span<const Byte> bytes);

    // Copies in bounded memory. The source may be this file, if the ranges do not overlap.
    void CopyFrom(OpenFile& source, std::uint64_t sourceOffset, std::uint64_t size,
                  std::uint64_t offset);

    void Flush();

    // Flushes every open file, and answers the first failure.
    static Result FlushAll();

private:
    friend class SourceClaim;
    friend void RequireUnclaimed(const FileSpec& location);

    explicit OpenFile(FileIdentity identity) : identity_(identity) {}

    void RequireWritable(std::uint64_t offset, std::uint64_t size) const;
    void RequireReadable(std::uint64_t offset, std::uint64_t size) const;
    void Gather(std::uint64_t offset, std::span<const Byte> bytes);
    void ReadFromSystem(std::uint64_t offset, std::span<Byte> bytes);
    void WriteToSystem(std::uint64_t offset, std::span<const Byte> bytes);

    FileIdentity identity_;
    Descriptor descriptor_;
    bool writable_ = false;
    int claims_ = 0;
    std::uint64_t size_ = 0;  // with the gathered bytes
    ReadCache cache_;
    std::vector<Byte> gathered_;  // one run of bytes that the system does not have yet
    std::uint64_t gatheredOffset_ = 0;
    Result lostWrite_ = Result::Ok;
    Counted<Alive::OpenFile> counted_;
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
