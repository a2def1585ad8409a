/*
 * Finds the track reference that leads from a node track to its image or hot-spot track. For an
 * object, or a panorama's image, a sole reference of the type settles it; otherwise the sample's
 * atom names one.
 */
#include "library/vr/node_tracks.h"

#include "library/vr/stored_record.h"

namespace movara::zarv {
namespace {

TrackReference ObjectReference(Track objectTrack, AtomContainer sample, FourCC referenceType,
                               FourCC atomType) {
    // This path never reads the sample, so its atom may be missing or cut short. Indexes count
    // from 1.
    if (Track_GetReferenceCount(objectTrack, referenceType) == 1) return {referenceType, 1};
    const auto record = StoredRecord<TrackReferenceRecord>::Find(sample, kRootAtom, atomType);
    return {record.Get(&TrackReferenceRecord::type), record.Get(&TrackReferenceRecord::index)};
}

}  // namespace

TrackReference ObjectImageReference(Track objectTrack, AtomContainer sample) {
    return ObjectReference(objectTrack, sample, kImageReference, kImageTrackAtom);
}

std::optional<TrackReference> ObjectHotSpotReference(Track objectTrack, AtomContainer sample) {
    std::optional<TrackReference> reference;
    CatchFailure([&] {
        // The assignment comes after the lookup, so a throw leaves `reference` empty.
        reference = ObjectReference(objectTrack, sample, kHotSpotReference, kHotSpotTrackAtom);
    });
    return reference;
}

TrackReference PanoramaImageReference(Track panoramaTrack, AtomContainer sample) {
    if (Track_GetReferenceCount(panoramaTrack, kImageReference) == 1) return {kImageReference, 1};
    const auto record = StoredRecord<PanoDataRecord>::Find(sample);
    return {kImageReference, record.Get(&PanoDataRecord::imageReferenceIndex)};
}

std::optional<TrackReference> PanoramaHotSpotReference(Track panoramaTrack, AtomContainer sample) {
    constexpr auto kIndex = &PanoDataRecord::hotSpotReferenceIndex;
    const auto record = StoredRecord<PanoDataRecord>::FindOrEmpty(sample);
    // `Holds` must come before `Get`, which throws on a short atom. A record under 12 bytes ends
    // before this index and counts as naming no hot spots, just as index 0 does.
    if (Track_GetReferenceCount(panoramaTrack, kHotSpotReference) == 0 || !record.Holds(kIndex) ||
        record.Get(kIndex) == 0) {
        return std::nullopt;
    }
    return TrackReference{kHotSpotReference, record.Get(kIndex)};
}

}  // namespace movara::zarv
