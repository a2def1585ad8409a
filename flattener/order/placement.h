// Handing out file offsets. The cursor is the next free byte, and a sample that has an offset keeps
// it, so the samples lie without gaps in the order in which they are first named. The unshown
// frames that a sample is decoded from go just before it.
#pragma once

#include <span>

#include "library/movie/track_media.h"

namespace movara::zarv {

// Throws `LimitExceeded` when the sum is beyond what an offset can hold.
FileOffset AdvanceOffset(FileOffset offset, std::uint64_t bytes);

// Indices count from 1 in the track's sample list. One that names no sample places nothing.
void PlaceSample(CTrackMedia& track, std::int32_t index, FileOffset& cursor);

// In list order.
void PlaceRemainingSamples(CTrackMedia& track, FileOffset& cursor);

// The order is read no further than the track has samples; what it does not reach, and the samples
// that it does not name, follow in list order.
void PlaceSamplesInOrder(std::span<const std::int32_t> order, CTrackMedia& track,
                         FileOffset& cursor);

}  // namespace movara::zarv
