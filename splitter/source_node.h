#pragma once

#include "library/movie/movie_file.h"
#include "library/vr/records.h"

namespace movara::zarv {

// One node of the movie that is being split. Both samples are loaded, and what is rewritten in them
// never reaches the source.
struct SourceNode {
    CMediaSample& information;  // of the world track
    CMediaSample& sample;       // of the object or panorama track
    NodeID id;
    CTrackMedia& image;
    CTrackMedia* hotSpots;  // null when there is nothing to copy

    [[nodiscard]] FourCC Type() const { return sample.Owner().GetMediaType(); }
    [[nodiscard]] bool IsObject() const { return Type() == kObjectMedia; }

    // The size at which the node is shown.
    [[nodiscard]] TrackSize Size() const {
        return (IsObject() ? image : information.Owner()).GetDimensions();
    }
};

// The node of one sample of an object or panorama track. Throws `InvalidMovie` when the world
// track lists no sample at its time, or when it has no image track.
SourceNode LoadSourceNode(const CMovieFile& source, const CTrackMedia& world, CMediaSample& sample);

}  // namespace movara::zarv
