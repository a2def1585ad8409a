#pragma once

#include "splitter/source_node.h"

namespace movara::zarv {

// Makes the file a movie of the node alone, and closes it. The node's sample is changed to name the
// new movie's track references.
void BuildNodeMovie(CMovieFile& file, Movie source, const SourceNode& node, bool showController);

}  // namespace movara::zarv
