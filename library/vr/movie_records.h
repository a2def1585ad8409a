// The record of a movie's first object or panorama node, in host order. Both open the movie for the
// moment if they have to.
#pragma once

#include "library/movie/movie_file.h"
#include "library/vr/records.h"

namespace movara::zarv {

// Answers the duration of the node's sample. Throws `InvalidMedia` when there is none.
Time ReadObjectInfoRecord(CMovieFile& file, ObjectInfoRecord& record);

// Throws `InvalidMovie` when there is none.
void ReadPanoDataRecord(CMovieFile& file, PanoDataRecord& record);

}  // namespace movara::zarv
