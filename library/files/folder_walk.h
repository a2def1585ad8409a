// Searching and walking a folder tree, in catalog order and through alias files. No folder is
// entered from inside itself, and an alias whose target is missing is passed over. Other failures
// are thrown.
#pragma once

#include <functional>
#include <optional>

#include "platform/catalog.h"

namespace movara::zarv {

struct FolderTree {
    VolumeRef volume = 0;
    FolderID folder = 0;
    bool recursive = true;

    // Answers whether to enter the folder, or the alias of one, of that name. Without it, all are.
    std::function<bool(const CountedString& name)> filter;
};

// The first item of that name. A folder's own items come before those of the folders in it.
std::optional<FileSpec> FindFileInFolderTree(const FolderTree& tree, const CountedString& name);

// Is given an item with its aliases followed, and its catalog entry. Answers true to end the walk.
using FileVisitor = std::function<bool(const FileSpec& location, const CatalogInfo& entry)>;

// Visits every item that is not a folder, and answers whether the visitor ended the walk.
bool WalkFolderTree(const FolderTree& tree, const FileVisitor& visitor);

}  // namespace movara::zarv
