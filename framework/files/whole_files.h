// Making, deleting and labelling files. Failures are thrown.
#pragma once

#include "platform/files.h"

namespace movara {

// `NameInUse` when there is such an item. A failure leaves no file.
void CreateFile(const FileSpec& location, FourCC creator, FourCC type);

// Deletes the file that is there, if any, and makes an empty one.
void CreateOrReplaceFile(const FileSpec& location, FourCC creator, FourCC type);

// With its resource fork. `FileBusy` for a claimed file.
void DeleteFile(const FileSpec& location);

bool ItemExists(const FileSpec& location);

// The codes are extended attributes. Where a file has none, its name's extension suggests the type.
void SetFileType(const FileSpec& location, FourCC type);
FourCC FileTypeOf(const FileSpec& location);

// A resource fork is a hidden file beside its own, which the catalog does not list. `BadName` when
// the file's name is too long to leave room for the fork's.
FileSpec ResourceForkOf(const FileSpec& location);
bool IsResourceForkName(std::string_view name);

}  // namespace movara
