#pragma once

#include "library/util/shell/progress.h"
#include "splitter/node_output.h"

namespace movara::zarv {

struct SplitOptions {
    bool writeHtmlPage = true;
    bool showController = true;
    bool targetMyself = true;
    NodeOutput output;
};

// Writes one movie for each node, the objects first, and then the page. They lie beside the
// destination and are named after it; the destination itself is not written. When a failure is
// thrown, the node movies that were complete stay. A node that would take the name of one written
// before it throws `InvalidMovie`.
void SplitNodeMovies(Movie movie, const FileSpec& destination, const Progress& progress,
                     const SplitOptions& options);

// Sends the close message, and throws an answer that asks to stop.
void CloseProgress(const Progress& progress, ProgressOperation operation, Movie movie);

}  // namespace movara::zarv
