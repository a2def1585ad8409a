// Which of a node track's references show the node of one of its samples.
#pragma once

#include <optional>

#include "platform/atoms.h"
#include "platform/tracks.h"

namespace movara::zarv {

struct TrackReference {
    FourCC type = FourCC::None;
    std::int32_t index = 0;
};

// An object's: the track's only reference of the type, or else the one that the sample names. The
// first throws when the sample names none.
TrackReference ObjectImageReference(Track objectTrack, AtomContainer sample);
std::optional<TrackReference> ObjectHotSpotReference(Track objectTrack, AtomContainer sample);

// A panorama's image is found in the same way.
TrackReference PanoramaImageReference(Track panoramaTrack, AtomContainer sample);

// The one that the sample names, if it names one and the track has any.
std::optional<TrackReference> PanoramaHotSpotReference(Track panoramaTrack, AtomContainer sample);

}  // namespace movara::zarv
