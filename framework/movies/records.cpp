/*
 * Keeps a movie's tracks, their media and the references between them in step as tracks come and
 * go. The movie owns its tracks, each track owns its media, and a track points back to its movie,
 * so the movie must not move while it has tracks. References are plain pointers, which removing a
 * track has to clear.
 */
#include "framework/movies/records.h"

#include "framework/core/limits.h"

namespace movara {

void TrackRecord::CreateMedia(FourCC type, TimeScale scale, DataStore store) {
    Require(!media && scale > 0, Result::BadParameter);
    media = std::make_unique<MediaRecord>(type, scale, std::move(store));
    // The edit list needs both scales, so it can be set up only now that the media's is known.
    edits = EditList(movie->scale, scale);
}

MediaRecord& TrackRecord::RequiredMedia() const {
    return *Required(media.get(), Result::InvalidMedia);
}

SampleRange TrackRecord::SamplesShownBy(const Edit& edit) const {
    const SampleTable& samples = media->samples;
    const SampleIndex first = samples.AtTime(edit.mediaTime).index;
    // `AtTime` finds neither the end itself nor samples without duration that lie there, so the
    // count closes the range.
    if (edit.MediaEnd() == samples.Duration()) return {first, samples.Count()};

    // Rounding can make an edit reach into a sample that begins within its last unit of time. That
    // one belongs to what follows, while the sound samples that end within the unit belong here.
    const SampleIndex last = samples.AtTime(edits.MediaTimeAt(edit, edit.End() - 1)).index;
    return {first, std::max(last + 1, samples.AtTime(edit.MediaEnd()).index)};
}

Time MovieRecord::Duration() const {
    Time duration = 0;
    for (const auto& track : tracks) duration = std::max(duration, track->edits.Duration());
    return duration;
}

Track MovieRecord::TrackByID(TrackID id) const {
    const auto found = std::ranges::find(tracks, id, &TrackRecord::id);
    return found == tracks.end() ? nullptr : found->get();
}

TrackRecord& MovieRecord::AddTrack(TrackID id, const TrackSettings& trackSettings) {
    Require(tracks.size() < limits::kTracksPerMovie, Result::LimitExceeded);
    tracks.push_back(std::make_unique<TrackRecord>(
        TrackRecord{.movie = this, .id = id, .settings = trackSettings}));
    highestTrackID = std::max(highestTrackID, id);
    return *tracks.back();
}

TrackRecord& MovieRecord::AddTrack(const TrackSettings& trackSettings) {
    Require(highestTrackID < std::numeric_limits<TrackID>::max(), Result::LimitExceeded);
    // The number of a removed track is not given out again here, because `RemoveTrack` leaves the
    // highest one as it is.
    return AddTrack(highestTrackID + 1, trackSettings);
}

void MovieRecord::RemoveTrack(Track track) noexcept {
    // Slots become null rather than go away, which keeps the indexes of the other references. This
    // comes before the track is destroyed, so no pointer to it is left behind.
    for (const auto& other : tracks) {
        for (ReferenceList& list : other->references) {
            std::ranges::replace(list.targets, track, Track{});
        }
    }
    std::erase_if(tracks, [&](const auto& candidate) { return candidate.get() == track; });
}

DataStore MovieRecord::StoreFor(DataRef dataRef, FourCC dataRefType) const {
    return dataRef ? DataStore(LocationOfDataRef(dataRef, dataRefType)) : defaultStore;
}

}  // namespace movara
