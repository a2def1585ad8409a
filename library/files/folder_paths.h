// Folder identifiers, and paths as text: names joined by ':', the volume's first.
#pragma once

#include <optional>

#include "platform/catalog.h"

namespace movara::zarv {

// What an alias of a volume's root has in its first four bytes, in reading order.
constexpr FourCC kVolumeAliasMark = "volu"_cc;

// Stands where characters were taken out of a path.
constexpr char kEllipsis = '\xC9';

// What the catalog tells of one item.
struct CatalogItem {
    FileSpec location;
    CatalogInfo info;  // its name pointer is null
};

// Asks about the folder itself (`CatalogInfo::kFolderItself`) or its n-th item. No value past the
// last item; other failures are thrown.
std::optional<CatalogItem> AskCatalog(VolumeRef volume, FolderID folder, int index);

// The identifier of the folder that the location names, or `kNoFolder`.
FolderID FindFolderID(const FileSpec& folder);

// The location of the folder that holds the file. Throws the catalog's failure.
FileSpec GetFolderLocation(const FileSpec& file);

// The characters of the whole path, without a length byte. A volume's ends in a colon whatever the
// flag says. Failures are thrown.
OwnedBlock GetFullPathBlock(const FileSpec& location, bool trailingColon);

// A path longer than `limit` loses its middle. One that cannot be built is the name alone.
CountedString GetFullPathText(const FileSpec& location, std::size_t limit, bool trailingColon);

// The path of the alias's target, ending in a colon.
CountedString GetAliasPathText(Alias alias, bool withServerParts);

// A text wider than `width` pixels loses its middle to the ellipsis.
CountedString TruncateTextToWidth(Block text, std::int16_t width, char ellipsis);

}  // namespace movara::zarv
