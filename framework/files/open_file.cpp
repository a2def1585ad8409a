/*
 * Gives all users of a file one shared object, found by device and node in a list of plain
 * pointers. Small writes collect in one run in memory, small reads go through a page cache, and
 * large transfers go straight to the system. To keep these views in agreement, the run is written
 * out before the system is read, written to directly or asked to change the size, and a write
 * drops the cached pages it touches. A failed flush is remembered and blocks later transfers.
 */
#include "framework/files/open_file.h"

#include <fcntl.h>

#include "framework/files/locations.h"

namespace movara {
namespace {

// From this size on, a system call costs less than one more copy of the bytes.
constexpr std::size_t kLargeTransfer = std::size_t{16} << 10;

constexpr std::size_t kBufferSize = std::size_t{256} << 10;
// File offsets are signed 64-bit numbers for the system, so no byte may lie beyond this.
constexpr std::uint64_t kLargestFile = INT64_MAX;

// Never destroyed, because a plug-in's own statics may be released after it would be.
std::vector<OpenFile*>& OpenFiles() {
    static auto& files = *new std::vector<OpenFile*>;
    return files;
}

}  // namespace

std::shared_ptr<OpenFile> OpenFile::Open(const FileSpec& location, Permission permission) {
    const bool writable = permission != Permission::Read;
    // Opened even if the file is known already: this tests the permission for this very request,
    // and the identity is then taken from the descriptor, not from a path that could meanwhile
    // lead elsewhere.
    Descriptor descriptor(PathOfItem(location), writable ? O_RDWR : O_RDONLY);
    FileStatus status{};
    SystemCall(Access::Reads, [&] { return fstat(descriptor.Get(), &status); });
    Require(S_ISREG(status.st_mode), Result::NotAFile);

    auto& files = OpenFiles();
    const auto known = std::ranges::find(files, FileIdentity(status), &OpenFile::identity_);
    std::shared_ptr<OpenFile> file;
    if (known != files.end()) {
        file = (*known)->shared_from_this();
    } else {
        file.reset(new OpenFile(FileIdentity(status)));
        files.push_back(file.get());
    }
    // A new object gets its descriptor here, and one that was open for reading can become writable
    // for all its users. Whatever the swap leaves in the local descriptor is closed on return.
    if (!file->writable_) {
        file->descriptor_.Swap(descriptor);
        file->writable_ = writable;
    }

    // Another program may have changed a file that was open here already.
    file->cache_.ForgetAll();
    // Gathered bytes may reach past the system's end: with 100 bytes on disk and 20 gathered
    // behind them, the size is 120 and must not fall back to 100.
    if (file->gathered_.empty()) file->size_ = status.st_size;
    return file;
}

OpenFile::~OpenFile() {
    CatchFailure([&] { Flush(); });
    // The list does not own its files, so a pointer left behind would dangle for `Open` and
    // `FlushAll`.
    std::erase(OpenFiles(), this);
}

std::uint64_t OpenFile::Size() const {
    return size_;
}

void OpenFile::SetSize(std::uint64_t size) {
    RequireWritable(0, size);
    if (size == size_) return;
    // A run written after the truncation could make the file longer again.
    Flush();
    SystemCall(Access::Writes, [&] { return ftruncate(descriptor_.Get(), size); });
    cache_.ForgetAll();
    size_ = size;
}

void OpenFile::Read(std::uint64_t offset, std::span<Byte> bytes) {
    RequireReadable(offset, bytes.size());
    if (bytes.size() >= kLargeTransfer) {
        ReadFromSystem(offset, bytes);
    } else {
        cache_.Read(offset, bytes, size_,
                    [this](std::uint64_t at, std::span<Byte> page) { ReadFromSystem(at, page); });
    }
}

void OpenFile::Write(std::uint64_t offset, std::span<const Byte> bytes) {
    RequireWritable(offset, bytes.size());
    if (bytes.empty()) return;
    cache_.Forget(offset, bytes.size());
    if (bytes.size() >= kLargeTransfer) {
        // Older gathered bytes must go out first, or a later flush would lay them over these newer
        // ones.
        Flush();
        WriteToSystem(offset, bytes);
    } else {
        Gather(offset, bytes);
    }
}

// Samples seldom keep their place within a page, and then copy_file_range is slower than this.
// The pieces end where the buffer's multiples do in this file: the system then fills whole pages
// of its cache, and writes and later frees them faster.
void OpenFile::CopyFrom(OpenFile& source, std::uint64_t sourceOffset, std::uint64_t size,
                        std::uint64_t offset) {
    source.RequireReadable(sourceOffset, size);
    RequireWritable(offset, size);
    const std::size_t bufferSize = std::min<std::uint64_t>(size, kBufferSize);
    const auto buffer = std::make_unique_for_overwrite<Byte[]>(bufferSize);
    for (std::uint64_t done = 0; done < size;) {
        // The first piece may be short so that the others start on a multiple: to offset 300 KiB
        // it is 212 KiB long and ends at 512 KiB, and then come pieces of 256 KiB.
        const std::uint64_t toBoundary = kBufferSize - (offset + done) % kBufferSize;
        const std::span piece(buffer.get(), std::min(size - done, toBoundary));
        source.Read(sourceOffset + done, piece);
        Write(offset + done, piece);
        done += piece.size();
    }
}

void OpenFile::Flush() {
    if (!gathered_.empty()) {
        // The failure is held back so that the run is cleared in either case. Since
        // `RequireWritable` then refuses new bytes, nothing replaces the stored failure, and each
        // later flush reports it again.
        lostWrite_ = CatchFailure([&] { WriteToSystem(gatheredOffset_, gathered_); });
        gathered_.clear();
    }
    Check(lostWrite_);
}

Result OpenFile::FlushAll() {
    Result first = Result::Ok;
    for (OpenFile* file : OpenFiles()) {
        // Caught for each file, so that one failure does not keep the others from being flushed.
        const Result result = CatchFailure([&] { file->Flush(); });
        if (first == Result::Ok) first = result;
    }
    return first;
}

void OpenFile::RequireWritable(std::uint64_t offset, std::uint64_t size) const {
    Check(lostWrite_);
    Require(writable_, Result::PermissionDenied);
    // Compared by subtraction, because the sum of offset and size could wrap.
    Require(size <= kLargestFile && offset <= kLargestFile - size, Result::LimitExceeded);
}

void OpenFile::RequireReadable(std::uint64_t offset, std::uint64_t size) const {
    Check(lostWrite_);
    Require(size <= size_ && offset <= size_ - size, Result::EndOfData);
}

void OpenFile::Gather(std::uint64_t offset, std::span<const Byte> bytes) {
    // A run at 1000 with 200 bytes takes a write at 1100, which overwrites, or at 1200, which
    // extends it. One at 1201 would leave a gap and starts a new run, as does one that would end
    // more than 256 KiB after the run's start.
    const bool joinsRun = offset >= gatheredOffset_ &&
                          offset - gatheredOffset_ <= gathered_.size() &&
                          offset - gatheredOffset_ + bytes.size() <= kBufferSize;
    if (!joinsRun) {
        Flush();
        gatheredOffset_ = offset;
    }
    const std::size_t start = offset - gatheredOffset_;
    gathered_.resize(std::max(gathered_.size(), start + bytes.size()));
    std::copy_n(bytes.data(), bytes.size(), &gathered_[start]);  // between pointers, one memmove
    size_ = std::max(size_, offset + bytes.size());
}

void OpenFile::ReadFromSystem(std::uint64_t offset, std::span<Byte> bytes) {
    Flush();
    while (!bytes.empty()) {
        const ssize_t count = SystemCall(Access::Reads, [&] {
            return pread(descriptor_.Get(), bytes.data(), bytes.size(), offset);
        });
        // Zero means that the file has become shorter than its known size; without this check the
        // loop would not end.
        Require(count > 0, Result::EndOfData);
        offset += count;
        bytes = bytes.subspan(count);
    }
}

void OpenFile::WriteToSystem(std::uint64_t offset, std::span<const Byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = SystemCall(Access::Writes, [&] {
            return pwrite(descriptor_.Get(), bytes.data(), bytes.size(), offset);
        });
        Require(count > 0, Result::InputOutput);
        offset += count;
        bytes = bytes.subspan(count);
        // Counted piece by piece, so that after a failure halfway the size still covers what did
        // arrive.
        size_ = std::max(size_, offset);
    }
}

SourceClaim::SourceClaim(std::shared_ptr<OpenFile> file) : file_(std::move(file)) {
    ++file_->claims_;
}

SourceClaim::~SourceClaim() {
    --file_->claims_;
}

void RequireUnclaimed(const FileSpec& location) {
    // Follows links and then compares identities, so a claimed file is also recognised by a link
    // or a second name.
    const auto status = StatusOf(PathOfItem(location), Links::Follow);
    if (!status) return;
    for (const OpenFile* file : OpenFiles()) {
        Require(file->claims_ == 0 || file->identity_ != FileIdentity(*status), Result::FileBusy);
    }
}

}  // namespace movara
