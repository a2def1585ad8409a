// The page that embeds every node movie.
#pragma once

#include "library/files/file.h"
#include "library/movie/track_media.h"
#include "library/vr/records.h"

namespace movara::zarv {

// One node movie that has been written.
struct NodeMovieRecord {
    NodeID nodeID = 0;
    CountedString fileName;
    TrackSize size;
    const CMediaSample* nodeInformation = nullptr;  // loaded, with its links converted
};
using NodeMovieList = TArray<NodeMovieRecord>;

// Writes the page into the folder of `location`, in place of an earlier one.
void WriteHtmlPage(FileSpec location, const NodeMovieList& nodeMovies, std::string_view fullBase,
                   bool showController);

// Copies the header from the current resource file, with "%" for each "%%". Answers why there is no
// header to be had; only a failure to write it is thrown.
Result WriteHtmlPageHeader(const CFile& page);

void PrintToFile(const CFile& file, std::string_view text);

}  // namespace movara::zarv
