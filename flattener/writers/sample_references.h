#pragma once

#include "library/movie/track_media.h"

namespace movara::zarv {

// Makes an empty track show at every time what the source's listed samples show, with their bytes
// at their output offsets. The list must be in time order, and every sample placed.
void CopySampleReferences(CTrackMedia& source, CTrackMedia& destination);

}  // namespace movara::zarv
