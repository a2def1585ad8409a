/*
 * Creates, deletes and types files as wholes. The type and creator codes are kept in extended
 * attributes of the file; where no type can be had from there, the name's extension suggests one.
 * A resource fork is a separate file in the same folder, with a name derived from the main file's,
 * so creating or deleting a file must also clear away the fork under that name.
 */
#include "framework/files/whole_files.h"

#include <fcntl.h>
#include <sys/xattr.h>

#include "framework/files/locations.h"
#include "framework/files/open_file.h"
#include "framework/files/system_calls.h"
#include "platform/byte_order.h"
#include "platform/text.h"

namespace movara {
namespace {

constexpr const char* kTypeAttribute = "user.movara.type";
constexpr const char* kCreatorAttribute = "user.movara.creator";

constexpr std::string_view kForkPrefix = ".";
constexpr std::string_view kForkSuffix = ".movara-resources";

constexpr std::pair<std::string_view, FourCC> kTypesByExtension[]{
    {".mov", "MooV"_cc}, {".jpg", "JPEG"_cc},  {".jpeg", "JPEG"_cc}, {".png", "PNGf"_cc},
    {".pct", "PICT"_cc}, {".pict", "PICT"_cc}, {".pic", "PICT"_cc},  {".txt", "TEXT"_cc},
    {".htm", "TEXT"_cc}, {".html", "TEXT"_cc},
};

FourCC TypeSuggestedBy(std::string_view name) {
    // Without a dot, the start becomes the name's length and the extension is empty, which matches
    // no entry. For "trip.old.mov" it is ".mov".
    const CountedString extension(name.substr(std::min(name.rfind('.'), name.size())));
    for (const auto& [text, type] : kTypesByExtension) {
        const CountedString known(text);
        if (Text_StringsMatch(&extension, &known, false, false)) return type;
    }
    return FourCC::None;
}

void SetCode(const std::string& path, const char* attribute, FourCC code) {
    const BigEndian<FourCC> stored = code;
    const auto set = [&] { return setxattr(path.c_str(), attribute, &stored, sizeof(stored), 0); };
    // A file system without attributes is accepted: the code is then not stored, and `FileTypeOf`
    // falls back on the extension.
    if (TrySystemCall(Access::Writes, set) == -1) Require(errno == ENOTSUP, ResultOfErrno(errno));
}

bool CanHaveResourceFork(const FileSpec& location) {
    // The prefix and suffix take 18 characters, so a file with a longer name than the rest allows
    // can exist but has no fork.
    return kForkPrefix.size() + location.name.length + kForkSuffix.size() <=
           CountedString::kCapacity;
}

void Unlink(const std::string& path) {
    SystemCall(Access::Writes, [&] { return unlink(path.c_str()); });
}

void DeleteResourceFork(const FileSpec& location) {
    // `ResourceForkOf` would throw for such a name, and the file could then be neither created nor
    // deleted.
    if (!CanHaveResourceFork(location)) return;
    const FileSpec fork = ResourceForkOf(location);
    if (ItemExists(fork)) Unlink(PathOfItem(fork));
}

}  // namespace

void CreateFile(const FileSpec& location, FourCC creator, FourCC type) {
    const std::string path = PathOfItem(location);
    // `O_EXCL` fails with `NameInUse` if anything has this name, even a link, so the undo below
    // can only concern a file that was made here.
    const Descriptor created(path, O_WRONLY | O_CREAT | O_EXCL);
    ScopeExit undo([&] { unlink(path.c_str()); });
    DeleteResourceFork(location);  // another program may have deleted a file and left its fork
    SetCode(path, kCreatorAttribute, creator);
    SetCode(path, kTypeAttribute, type);
    undo.Dismiss();
}

void CreateOrReplaceFile(const FileSpec& location, FourCC creator, FourCC type) {
    // A claimed file stops this with `FileBusy` before anything has been removed.
    if (ItemExists(location)) DeleteFile(location);
    CreateFile(location, creator, type);
}

void DeleteFile(const FileSpec& location) {
    const std::string path = PathOfItem(location);
    // The item itself is examined, so a link is deleted and its target stays.
    const mode_t mode = Required(StatusOf(path, Links::Keep), Result::FileNotFound)->st_mode;
    Require(S_ISREG(mode) || S_ISLNK(mode), Result::NotAFile);
    RequireUnclaimed(location);
    // The fork goes first: if that fails, the file is still there and the deletion can be
    // repeated, whereas the other order could leave a fork without its file.
    DeleteResourceFork(location);
    Unlink(path);
}

bool ItemExists(const FileSpec& location) {
    return StatusOf(PathOfItem(location), Links::Keep).has_value();
}

void SetFileType(const FileSpec& location, FourCC type) {
    SetCode(PathOfItem(location), kTypeAttribute, type);
}

FourCC FileTypeOf(const FileSpec& location) {
    const std::string path = PathOfItem(location);
    BigEndian<FourCC> stored;
    const ssize_t size = TrySystemCall(Access::Reads, [&] {
        return getxattr(path.c_str(), kTypeAttribute, &stored, sizeof(stored));
    });
    // Other failures, such as a missing attribute, lead to the extension instead.
    Require(size != -1 || errno != EIO, Result::InputOutput);
    if (size == sizeof(stored) && stored != FourCC::None) return stored;
    return TypeSuggestedBy(location.name.View());
}

FileSpec ResourceForkOf(const FileSpec& location) {
    // A shortened name could be that of another file's fork, so a name that is too long is
    // refused. For "clip.mov" the result is ".clip.mov.movara-resources".
    Require(CanHaveResourceFork(location), Result::BadName);
    std::string name(kForkPrefix);
    name.append(location.name.View()).append(kForkSuffix);
    return {location.volume, location.folder, CountedString(name)};
}

bool IsResourceForkName(std::string_view name) {
    return name.starts_with(kForkPrefix) && name.ends_with(kForkSuffix);
}

}  // namespace movara
