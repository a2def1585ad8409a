/*
 * Walks a folder tree depth first, one catalog item at a time. Each public function gives a walk
 * one of its two visitors: the search tests a folder as it is entered, and the plain walk is
 * called for items that are not folders. True from either passes up through the nested calls and
 * ends everything.
 */
#include "library/files/folder_walk.h"

#include <vector>

#include "library/files/folder_paths.h"

namespace movara::zarv {
namespace {

// False when the answer says that the item is missing; another failure is thrown.
bool IsFound(Result answer) {
    if (answer == Result::FileNotFound) return false;
    Check(answer);
    return true;
}

// Every step answers true when a visitor has ended the walk.
class Walk {
public:
    using FolderVisitor = std::function<bool(VolumeRef, FolderID)>;

    Walk(const FolderTree& tree, FolderVisitor visitFolder, FileVisitor visitFile)
        : tree_(tree), visitFolder_(std::move(visitFolder)), visitFile_(std::move(visitFile)) {}

    bool Run() { return Enter(tree_.volume, tree_.folder); }

private:
    bool Enter(VolumeRef volume, FolderID folder) {
        // Holds only the folders on the current path, so an alias to an enclosing folder ends
        // there, while a folder reached by two separate routes is walked twice.
        if (std::ranges::count(inside_, std::pair(volume, folder)) > 0) return false;
        inside_.emplace_back(volume, folder);
        const ScopeExit leave([&] { inside_.pop_back(); });

        if (visitFolder_ && visitFolder_(volume, folder)) return true;
        for (int index = 1; auto item = AskCatalog(volume, folder, index); ++index) {
            if (Visit(*item)) return true;
        }
        return false;
    }

    bool Visit(CatalogItem& item) {
        FileSpec target = item.location;
        bool isFolder = false;
        bool wasAlias = false;
        if (!IsFound(File_FollowAliasFile(&target, true, &isFolder, &wasAlias))) return false;
        if (!isFolder) {
            // The entry carries the name as listed, so an alias reports its own name while
            // `target` says where it leads.
            item.info.name = &item.location.name;
            return visitFile_ && visitFile_(target, item.info);
        }
        if (!tree_.recursive || (tree_.filter && !tree_.filter(item.location.name))) return false;
        // An alias's catalog entry describes the alias file, so the folder's identifier is looked
        // up from the target.
        const FolderID folder = wasAlias ? FindFolderID(target) : item.info.folder;
        return folder != kNoFolder && Enter(target.volume, folder);
    }

    const FolderTree& tree_;
    FolderVisitor visitFolder_;
    FileVisitor visitFile_;
    std::vector<std::pair<VolumeRef, FolderID>> inside_;
};

}  // namespace

std::optional<FileSpec> FindFileInFolderTree(const FolderTree& tree, const CountedString& name) {
    FileSpec location;
    const auto holdsFile = [&](VolumeRef volume, FolderID folder) {
        return IsFound(File_MakeSpec(volume, folder, &name, &location));
    };
    if (!Walk(tree, holdsFile, nullptr).Run()) return std::nullopt;
    return location;
}

bool WalkFolderTree(const FolderTree& tree, const FileVisitor& visitor) {
    return Walk(tree, nullptr, visitor).Run();
}

}  // namespace movara::zarv
