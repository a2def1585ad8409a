// An alias record is its user's four bytes, the target's absolute path, a NUL, and the target's
// path from the folder of the file that the alias was made relative to, if any.
#include <optional>

#include "framework/core/call_boundary.h"
#include "framework/files/locations.h"
#include "framework/files/whole_files.h"
#include "platform/catalog.h"

namespace movara {
namespace {

constexpr std::size_t kUserBytes = 4;

struct AliasPaths {
    std::string absolute;
    std::string relative;
};

OwnedBlock WriteAlias(const AliasPaths& paths) {
    const std::string record =
        std::string(kUserBytes, '\0') + paths.absolute + '\0' + paths.relative;
    return MakeBlock({reinterpret_cast<const Byte*>(record.data()), record.size()});
}

AliasPaths ReadAlias(Alias alias) {
    const std::span<const Byte> record = BytesOf(alias);
    Require(record.size() > kUserBytes && record[kUserBytes] == '/', Result::BadParameter);
    const auto paths = record.subspan(kUserBytes);
    const auto separator = std::ranges::find(paths, 0);
    Require(separator != paths.end(), Result::BadParameter);
    return {{paths.begin(), separator}, {separator + 1, paths.end()}};
}

// Both paths are canonical. A target that is the folder or lies above it is reached without its
// name, which may change.
std::string PathFromFolder(std::string_view folder, const std::string& target) {
    if (folder == "/") folder = "";
    std::string path = ".";
    while (!(target + '/').starts_with(std::string(folder) + '/')) {
        folder = folder.substr(0, folder.rfind('/'));
        path += "/..";
    }
    return path + target.substr(folder.size());
}

std::optional<FileSpec> LocationIfFolderExists(const std::string& path) {
    FileSpec location;
    const Result result = CatchFailure([&] { location = LocationOfItem(path); });
    if (result == Result::FolderNotFound) return std::nullopt;
    Check(result);
    return location;
}

// A place where the target exists comes before one where only its folder does; between equals, the
// place where the alias was made.
FileSpec FindTarget(const AliasPaths& paths, const FileSpec* relativeTo) {
    const auto original = LocationIfFolderExists(paths.absolute);
    if (relativeTo && !paths.relative.empty() && !(original && ItemExists(*original))) {
        const auto moved =
            LocationIfFolderExists(PathOfFolder(relativeTo->folder) + '/' + paths.relative);
        if (moved && (!original || ItemExists(*moved))) return *moved;
    }
    return *Required(original, Result::FolderNotFound);
}

std::string_view StepFromEnd(std::string_view path, int index) {
    for (; index > 0 && !path.empty(); --index) path = path.substr(0, path.rfind('/'));
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

Result File_MakeAliasRecord(const FileSpec* relativeTo, const FileSpec* target,
                            Alias* alias) noexcept {
    return CatchFailure([&] {
        Require(target && alias, Result::BadParameter);
        AliasPaths paths{PathOfItem(*target)};
        if (relativeTo) {
            paths.relative = PathFromFolder(PathOfFolder(relativeTo->folder), paths.absolute);
        }
        *alias = WriteAlias(paths).release();
    });
}

Result File_FindAliasTarget(const FileSpec* relativeTo, Alias alias, FileSpec* target,
                            bool* changed) noexcept {
    return CatchFailure([&] {
        const AliasPaths paths = ReadAlias(alias);
        const FileSpec found = FindTarget(paths, relativeTo);
        SetIfWanted(changed, PathOfItem(found) != paths.absolute);
        *Required(target) = found;
    });
}

Result File_GetAliasNamePart(Alias alias, std::int16_t index, CountedString* name) noexcept {
    return CatchFailure([&] {
        const AliasPaths paths = ReadAlias(alias);
        std::string_view part;
        if (index == kAliasVolumeName) part = kVolumeName;
        if (index >= 0) part = StepFromEnd(paths.absolute, index);
        *Required(name) = CountedString(part);
    });
}

}  // namespace movara
