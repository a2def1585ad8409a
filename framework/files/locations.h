// Between file locations and the system's paths. There is one volume, whose root is "/", and a
// folder gets its identifier when it is first met, for the life of the process.
#pragma once

#include <string>

#include "platform/files.h"

namespace movara {

constexpr VolumeRef kOnlyVolume = 1;
constexpr std::string_view kVolumeName = "Root";

// The path must be canonical.
FolderID IdentifyFolder(const std::string& path);

// `FolderNotFound` for an identifier that was never handed out.
const std::string& PathOfFolder(FolderID folder);

// `FolderNotFound` or `BadName`; the disk is not asked.
std::string PathOfItem(const FileSpec& location);

// The location of a canonical path; the disk is not asked.
FileSpec LocationOfCanonicalPath(const std::string& path);

// The location of any path. Its folder must exist (`FolderNotFound`); the item need not.
FileSpec LocationOfItem(const std::string& path);

}  // namespace movara
