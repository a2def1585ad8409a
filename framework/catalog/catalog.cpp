#include "platform/catalog.h"

#include <dirent.h>

#include <map>
#include <vector>

#include "framework/core/call_boundary.h"
#include "framework/files/locations.h"
#include "framework/files/system_calls.h"
#include "framework/files/whole_files.h"

namespace movara {
namespace {

// A walk of a tree has one listing under way for each level.
constexpr std::size_t kListingsKept = 64;

const dirent* NextEntry(DIR* folder) {
    const dirent* entry = nullptr;
    SystemCall(Access::Reads, [&] {
        errno = 0;
        entry = readdir(folder);
        return entry || errno == 0 ? 0 : -1;
    });
    return entry;
}

std::vector<std::string> NamesIn(const std::string& path) {
    Owned<DIR*, closedir> folder;
    SystemCall(Access::Reads, [&] {
        folder.reset(opendir(path.c_str()));
        return folder ? 0 : -1;
    });
    std::vector<std::string> names;
    while (const dirent* entry = NextEntry(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && !IsResourceForkName(name)) names.emplace_back(name);
    }
    return names;
}

// A folder that may not be read, or has just gone, can still be described.
std::int16_t CountItems(const std::string& path) {
    std::size_t count = 0;
    const Result result = CatchFailure([&] { count = NamesIn(path).size(); });
    if (result != Result::PermissionDenied && result != Result::FileNotFound) Check(result);
    return static_cast<std::int16_t>(std::min<std::size_t>(count, INT16_MAX));
}

// A caller who counts upward is answered from the names as they were at the start, so that the
// folder is read once, and no item is skipped or repeated when others come and go.
FileSpec ItemAtIndex(FolderID folder, int index) {
    struct Listing {
        std::vector<std::string> names;
        int lastIndex = 0;
    };
    static std::map<FolderID, Listing> listings;

    if (listings.size() >= kListingsKept && !listings.contains(folder)) listings.clear();
    Listing& listing = listings[folder];
    if (index == 1 || index != listing.lastIndex + 1) {
        listing.names = NamesIn(PathOfFolder(folder));
        std::ranges::sort(listing.names);
    }
    if (index > std::ssize(listing.names)) {
        listings.erase(folder);
        Fail(Result::FileNotFound);
    }
    listing.lastIndex = index;
    return {kOnlyVolume, folder, CountedString(listing.names[index - 1])};
}

FileSpec ItemAskedFor(const CatalogInfo& info) {
    if (info.index == CatalogInfo::kItemByName) {
        return {info.volume, info.folder, *Required(info.name)};
    }
    if (info.index < 0) return LocationOfCanonicalPath(PathOfFolder(info.folder));
    return ItemAtIndex(info.folder, info.index);
}

void Describe(const FileSpec& item, CatalogInfo& info) {
    const std::string path = PathOfItem(item);
    const auto status = StatusOf(path, Links::Keep);

    // An item that has gone since its listing began must not look like the listing's end.
    Require(status || info.index > 0, Result::FileNotFound);
    if (status && S_ISDIR(status->st_mode)) {
        info.itemCount = CountItems(path);
        info.folder = IdentifyFolder(path);
        info.fileType = FourCC::None;
        info.attributes = CatalogInfo::kFolderAttribute;
    } else {
        info.fileType = FileTypeOf(item);
        info.itemCount = 0;
        info.attributes = 0;
    }
    info.parent = item.folder;
    SetIfWanted(info.name, item.name);
}

}  // namespace

Result File_GetItemInfo(CatalogInfo* info) noexcept {
    return CatchFailure([&] { Describe(ItemAskedFor(*Required(info)), *info); });
}

Result File_FollowAliasFile(FileSpec* location, bool, bool* isFolder, bool* wasAlias) noexcept {
    return CatchFailure([&] {
        const std::string path = PathOfItem(*Required(location));
        const auto modeOf = [&](Links links) {
            return Required(StatusOf(path, links), Result::FileNotFound)->st_mode;
        };
        const bool isAlias = S_ISLNK(modeOf(Links::Keep));
        SetIfWanted(wasAlias, isAlias);
        SetIfWanted(isFolder, S_ISDIR(modeOf(Links::Follow)));
        if (isAlias) {
            *location =
                LocationOfCanonicalPath(*Required(CanonicalPath(path), Result::FileNotFound));
        }
    });
}

}  // namespace movara
