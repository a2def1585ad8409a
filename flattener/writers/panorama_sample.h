// What the one sample of a second-generation panorama track says. Its data must be loaded.
#pragma once

#include "flattener/order/tile_order.h"
#include "library/vr/node_tracks.h"

namespace movara::zarv {

// In host order, with a type that the record leaves to its flags filled in.
PanoDataRecord ReadPanoData(const CMediaSample& sample);

// Empty when the cube has no records of its own, or they cannot be had.
std::vector<CubeTileRecord> ReadCubeTileRecords(const CMediaSample& sample);

// The panorama track's reference to its preview, if the sample names one.
std::optional<TrackReference> FindPreviewTrackReference(const CMediaSample& sample);

// Replaces the sample's list of references by one that names only the preview.
void SetPreviewTrackReference(CMediaSample& sample, std::int32_t index);

}  // namespace movara::zarv
