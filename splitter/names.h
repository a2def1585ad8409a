// The names of the files that a split writes. A destination's name may begin with folders, each
// ended by a backslash.
#pragma once

#include <string>

#include "library/vr/records.h"

namespace movara::zarv {

struct BaseNames {
    std::string full;      // with the folders: for file locations
    std::string fileName;  // without them: for what one written file says of another
};

// Behind the folders, keeps only the characters that are safe in a URL. A space becomes '_'.
std::string SanitizeFileName(std::string_view name);

// The destination's sanitised name without a final ".mov". It may be empty.
BaseNames MakeNodeMovieBaseName(std::string_view destinationName);

// A name that would be too long throws `BadName`, since a cut one would be a broken link.
std::string FormatNodeMovieName(std::string_view base, NodeID node);
CountedString FormatNodeMovieLocationName(std::string_view fullBase, NodeID node);
CountedString FormatHtmlPageName(std::string_view fullBase);

}  // namespace movara::zarv
