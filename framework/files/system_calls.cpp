/*
 * Translates system errors into results and wraps the calls that take a path. `StatusOf` and
 * `CanonicalPath` answer a missing item with no value and throw for other errors, so callers can
 * tell absence from trouble. A descriptor owns its number and closes it.
 */
#include "framework/files/system_calls.h"

#include <fcntl.h>

#include <climits>
#include <cstdlib>

namespace movara {

Result ResultOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Result::DiskFull;
        case ENOENT:
        case ENOTDIR:
        case ELOOP: return Result::FileNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return Result::PermissionDenied;
        case EBUSY:
        case ETXTBSY: return Result::FileBusy;
        case EISDIR:
        // Opening a socket gives this error, for example.
        case ENXIO: return Result::NotAFile;
        case EEXIST: return Result::NameInUse;
        case ENAMETOOLONG: return Result::BadName;
        case ENOMEM: return Result::OutOfMemory;
        default: return Result::InputOutput;
    }
}

bool MeansAbsent(int error) {
    // This covers a path that runs through a file as if it were a folder, and links that go in
    // circles.
    return ResultOfErrno(error) == Result::FileNotFound;
}

std::optional<FileStatus> StatusOf(const std::string& path, Links links) {
    FileStatus status{};
    // A link whose target is gone has a status of its own under `Keep`, but counts as absent under
    // `Follow`.
    const auto ask = links == Links::Follow ? stat : lstat;
    if (TrySystemCall(Access::Reads, [&] { return ask(path.c_str(), &status); }) == 0)
        return status;
    Require(MeansAbsent(errno), ResultOfErrno(errno));
    return std::nullopt;
}

std::optional<std::string> CanonicalPath(const std::string& path) {
    std::array<char, PATH_MAX> canonical{};
    // `realpath` answers with a pointer, which is turned into the 0 or -1 that `TrySystemCall`
    // expects.
    const auto resolve = [&] { return realpath(path.c_str(), canonical.data()) ? 0 : -1; };
    if (TrySystemCall(Access::Reads, resolve) == 0) return canonical.data();
    Require(MeansAbsent(errno), ResultOfErrno(errno));
    return std::nullopt;
}

// Without O_NONBLOCK, opening a pipe would wait for its other end. A regular file ignores the flag.
Descriptor::Descriptor(const std::string& path, int flags)
    : number_(SystemCall(flags & O_CREAT ? Access::Writes : Access::Reads, [&] {
          return open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, DEFFILEMODE);
      })) {}

Descriptor::~Descriptor() {
    // -1 means that no file is held, as after a swap with an empty descriptor.
    if (number_ != -1) close(number_);
}

}  // namespace movara
