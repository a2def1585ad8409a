/*
 * Converts between file specs, which hold a folder's identifier and an item's name, and absolute
 * paths. Identifiers are places in a table that only grows, so one that was handed out stays good.
 * On the way from a path, the system resolves the folder part, while the last name is normally
 * kept as written, so a link stays a link. The way back is done with strings and the table alone.
 */
#include "framework/files/locations.h"

#include <deque>
#include <unordered_map>

#include "framework/controls.h"
#include "framework/files/system_calls.h"

namespace movara {
namespace {

struct FolderTable {
    // The map's keys are views of these strings, so the strings must never move. A deque leaves
    // its elements in place when it grows at the end; a vector would not. The paths must also be
    // declared first, because the map's first key is taken from them.
    std::deque<std::string> paths{"/"};  // in order of identifier, from the root's on
    std::unordered_map<std::string_view, FolderID> identifiers{{paths.front(), kRootFolder}};
};

// Never destroyed, because a plug-in's own statics may be released after it would be.
FolderTable& Folders() {
    static auto& folders = *new FolderTable;
    return folders;
}

bool IsItemName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.size() <= CountedString::kCapacity &&
           std::ranges::none_of(name, [](char c) { return c == '/' || c == '\0'; });
}

FileSpec LocationInFolder(const std::string& canonicalFolder, std::string_view name) {
    // Checked before the folder is identified, so that a bad name adds nothing to the table.
    Require(IsItemName(name), Result::BadName);
    return {kOnlyVolume, IdentifyFolder(canonicalFolder), CountedString(name)};
}

// The added step makes the system refuse a file.
std::string CanonicalFolder(const std::string& path) {
    return *Required(CanonicalPath(path.empty() ? "." : path + "/."), Result::FolderNotFound);
}

}  // namespace

FolderID IdentifyFolder(const std::string& path) {
    auto& [paths, identifiers] = Folders();
    if (const auto known = identifiers.find(path); known != identifiers.end()) return known->second;
    const auto folder = static_cast<FolderID>(kRootFolder + paths.size());
    // The key must view the table's own copy, as the argument may be gone after the call.
    identifiers.emplace(paths.emplace_back(path), folder);
    return folder;
}

const std::string& PathOfFolder(FolderID folder) {
    const auto& paths = Folders().paths;
    Require(folder >= kRootFolder && folder - kRootFolder < std::ssize(paths),
            Result::FolderNotFound);
    return paths[folder - kRootFolder];
}

std::string PathOfItem(const FileSpec& location) {
    const std::string_view name = location.name.View();
    // The root lies in no folder, so it is named as an item of a parent that has no path of its
    // own.
    if (location.folder == kParentOfRoot && name == kVolumeName) return "/";
    std::string path = PathOfFolder(location.folder);
    Require(IsItemName(name), Result::BadName);
    if (location.folder != kRootFolder) path += '/';
    path += name;
    return path;
}

FileSpec LocationOfCanonicalPath(const std::string& path) {
    if (path == "/") return {kOnlyVolume, kParentOfRoot, CountedString(kVolumeName)};
    const std::size_t slash = path.rfind('/');
    return LocationInFolder(slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1));
}

FileSpec LocationOfItem(const std::string& path) {
    Require(!path.empty() && path.find('\0') == std::string::npos, Result::BadName);
    // Without a slash, `rfind` gives the largest value and adding 1 wraps to 0: the whole path is
    // the name, and the empty folder part means the current folder.
    const std::size_t nameStart = path.rfind('/') + 1;
    const std::string name = path.substr(nameStart);
    // These endings name a folder by way of another, so the full path is resolved first:
    // "/home/me/.." becomes "/home", which is the item "home" in "/".
    if (name.empty() || name == "." || name == "..") {
        return LocationOfCanonicalPath(CanonicalFolder(path));
    }
    return LocationInFolder(CanonicalFolder(path.substr(0, nameStart)), name);
}

FileSpec controls::LocationOfPath(const std::filesystem::path& path) {
    return LocationOfItem(path.native());
}

std::filesystem::path controls::PathOfLocation(const FileSpec& location) {
    return PathOfItem(location);
}

}  // namespace movara
