// The way to the operating system's file calls: open to the tests' faults, with errors as results.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "framework/controls.h"

namespace movara {

Result ResultOfErrno(int error);

enum class Access { Reads, Writes };

// Makes a call that answers -1 and sets `errno` when it fails, again if a signal interrupts it.
template <typename Call>
std::invoke_result_t<Call> TrySystemCall(Access access, Call call) {
    if (controls::TakeFault(controls::Fault::FileOperation)) {
        errno = access == Access::Writes ? ENOSPC : EIO;
        return -1;
    }
    auto answer = call();
    while (answer == -1 && errno == EINTR) answer = call();
    return answer;
}

// The same, with the failure thrown.
template <typename Call>
std::invoke_result_t<Call> SystemCall(Access access, Call call) {
    const auto answer = TrySystemCall(access, call);
    if (answer == -1) Fail(ResultOfErrno(errno));
    return answer;
}

// Whether the error says no more than that a path leads to nothing.
bool MeansAbsent(int error);

using FileStatus = struct stat;

// No value when there is no such item.
enum class Links { Follow, Keep };
std::optional<FileStatus> StatusOf(const std::string& path, Links links);

// The absolute path without links, "." or ".."; no value when there is no such item.
std::optional<std::string> CanonicalPath(const std::string& path);

// What all the names of one file have in common.
struct FileIdentity {
    explicit FileIdentity(const FileStatus& status) : device(status.st_dev), node(status.st_ino) {}
    bool operator==(const FileIdentity&) const = default;

    dev_t device;
    ino_t node;
};

class Descriptor : NonCopyable {
public:
    Descriptor() = default;

    // A file that `flags` create gets the user's usual permissions.
    Descriptor(const std::string& path, int flags);
    ~Descriptor();

    [[nodiscard]] int Get() const { return number_; }
    void Swap(Descriptor& other) noexcept { std::swap(number_, other.number_); }

private:
    int number_ = -1;
};

}  // namespace movara
