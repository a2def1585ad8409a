/*
 * Gathers what belongs to one node: its world sample, its own sample, its ID, and its image and
 * hot-spot tracks. The two samples are tied by time, the tracks by references that the samples
 * name. The result only refers to objects of the source movie, which must outlive it.
 */
#include "splitter/source_node.h"

#include "library/vr/node_tracks.h"
#include "library/vr/stored_record.h"
#include "splitter/hot_spots.h"

namespace movara::zarv {
namespace {

NodeID ReadNodeID(AtomContainer information) {
    // Used when the header is absent or too short to hold an ID.
    constexpr NodeID kWithoutHeader = 1;
    constexpr auto kID = &NodeHeaderRecord::nodeID;
    const auto header = StoredRecord<NodeHeaderRecord>::FindOrEmpty(information);
    return header.Holds(kID) ? header.Get(kID) : kWithoutHeader;
}

struct NodeReferences {
    TrackReference image;
    std::optional<TrackReference> hotSpots;
};

NodeReferences ReadReferences(const CMediaSample& sample, AtomContainer information) {
    Track track = sample.Owner().GetTrack();
    if (sample.Owner().GetMediaType() == kPanoramaMedia) {
        return {PanoramaImageReference(track, sample.Data()),
                PanoramaHotSpotReference(track, sample.Data())};
    }

    // Objects may share one hot-spot track. An empty list says that this one has no part in it.
    const HotSpotList hotSpots(information);
    // Without a list, or with one that has entries, the reference decides. Only a list that exists
    // and is empty rules hot spots out.
    const bool hasNone = hotSpots.Exists() && hotSpots.Count() == 0;
    return {ObjectImageReference(track, sample.Data()),
            hasNone ? std::nullopt : ObjectHotSpotReference(track, sample.Data())};
}

}  // namespace

SourceNode LoadSourceNode(const CMovieFile& source, const CTrackMedia& world,
                          CMediaSample& sample) {
    CMediaSample& information =
        *Required(world.FindSampleAtTime(sample.Info().trackTime), Result::InvalidMovie);
    // Both must be loaded before `ReadReferences` and `ReadNodeID` look into their data.
    information.LoadData();
    sample.LoadData();

    // An index counts among the references of the node's own track, not among the movie's tracks.
    const auto follow = [&](TrackReference reference) {
        return source.FindReferencedTrackMedia(sample.Owner().GetTrack(), reference.type,
                                               reference.index);
    };
    const NodeReferences references = ReadReferences(sample, information.Data());
    CTrackMedia& image = *Required(follow(references.image), Result::InvalidMovie);
    CTrackMedia* hotSpots = references.hotSpots ? follow(*references.hotSpots) : nullptr;
    // A track of no length counts as none, so the new movie gets no hot-spot track.
    if (hotSpots && hotSpots->GetDuration() <= 0) hotSpots = nullptr;
    return {information, sample, ReadNodeID(information.Data()), image, hotSpots};
}

}  // namespace movara::zarv
