// The unshown frames that a track's samples are decoded from.
#pragma once

#include <vector>

#include "library/movie/track_media.h"

namespace movara::zarv {

// A track's edits may begin in the middle of a chain of difference frames, or pass over some. This
// adds such frames to the track's unshown samples and makes them the lead-in of the listed samples
// that are decoded from them. The list must be in time order. Throws `LimitExceeded` for a track
// that needs absurdly many.
void CollectLeadIns(CTrackMedia& track);

// The frames of a sample's lead-in that follow the last one already dealt with, in decoding order.
template <typename Predicate>
std::vector<CMediaSample*> LeadInOf(const CMediaSample& sample, Predicate isDealtWith) {
    std::vector<CMediaSample*> frames;
    for (auto* frame = sample.LeadIn(); frame && !isDealtWith(*frame); frame = frame->LeadIn()) {
        frames.push_back(frame);
    }
    std::ranges::reverse(frames);
    return frames;
}

}  // namespace movara::zarv
