#pragma once

#include "library/movie/movie_file.h"

namespace movara::zarv {

// Replaces a movie file by a self-contained copy of another name in the same folder. The source
// stays when the copy fails, or when it cannot be deleted; its movie is closed either way. The
// source's own name, in any case of its letters, is `BadParameter`.
void SaveSelfContainedCopy(CMovieFile& source, const CountedString& name);

}  // namespace movara::zarv
