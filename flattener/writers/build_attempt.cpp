/*
 * Builds the destination's movie for a single attempt and undoes it afterwards. The constructor
 * starts the movie, the adding methods fill `placed_` with pairs of the track that lists samples
 * and the new track that shows them, and the destructor clears the offsets and closes the movie.
 * The sample references can be added only after the writer has given those samples their offsets,
 * because they are made from the listing tracks.
 */
#include "flattener/writers/build_attempt.h"

#include "flattener/writers/sample_references.h"

namespace movara::zarv {

std::unique_ptr<CTrackMedia> CopyTrackTo(CTrackMedia& source, CMovieFile& destination,
                                         DataRef dataRef, FourCC dataRefType) {
    Track track = source.GetTrack();
    return destination.CopyTrack(source, Track_GetEnabled(track), Track_GetAttr16_0x50(track),
                                 dataRef, dataRefType);
}

BuildAttempt::BuildAttempt(const CMovieFile& source, CMovieFile& destination, DataRef alias)
    : destination_(destination), alias_(alias), references_(source) {
    destination.NewMovie();
    destination.CopySettingsFrom(source.GetMovie());
}

BuildAttempt::~BuildAttempt() {
    for (const PlacedTrack& track : placed_) {
        // The listing tracks can outlive this attempt, so its offsets are cleared before another
        // attempt places the same samples anew.
        track.samples->SetAllSampleRefs(kNotPlaced);
        // The list is released while `newTracks_` still holds the track, as members are destroyed
        // only after this body has run.
        if (track.BorrowsSamples()) track.samples->ReleaseSampleList();
    }
    destination_.CloseMovie();
}

CTrackMedia& BuildAttempt::Rebuild(CTrackMedia& source) {
    CTrackMedia& track = AddEmptyTrackLike(source);
    references_.MapTrackMedia(source, track);
    placed_.push_back({&source, &track});
    return track;
}

CTrackMedia& BuildAttempt::AddVideoTrack(TrackSize size, TimeScale timeScale, Block samples) {
    CTrackMedia& track = newTracks_.Adopt(
        destination_.NewTrackMedia(size, {kVideoMedia, timeScale, alias_, kAliasDataRef}));
    // Both pointers name the new track, which is how `BorrowsSamples` recognizes it. The entry is
    // made before the samples are added, so the destructor finds it even if adding them throws.
    placed_.push_back({&track, &track});
    track.AddSamplesFromHandle(samples);
    return track;
}

CTrackMedia& BuildAttempt::AddEmptyTrackLike(const CTrackMedia& model) {
    return newTracks_.Adopt(std::make_unique<CTrackMedia>(destination_.GetMovie(), model.GetTrack(),
                                                          alias_, kAliasDataRef));
}

void BuildAttempt::AddSampleReferences() {
    for (const PlacedTrack& track : placed_) {
        CopySampleReferences(*track.samples, *track.inNewMovie);
    }
}

void BuildAttempt::CopyWhole(std::span<CTrackMedia* const> tracks) {
    if (tracks.empty()) return;
    // The framework writes these through the alias, and opens the file for itself.
    destination_.CloseDataFork();
    for (CTrackMedia* track : tracks) {
        // A copied track is mapped for the references between tracks, but stays out of `placed_`,
        // so its samples are not written a second time.
        references_.MapTrackMedia(
            *track, newTracks_.Adopt(CopyTrackTo(*track, destination_, alias_, kAliasDataRef)));
    }
    // The movie header is written afterwards through this object's own fork reference, so the fork
    // has to be open again.
    destination_.OpenDataFork(Permission::ReadWrite);
}

std::vector<CTrackMedia*> BuildAttempt::PlacedTracks() const {
    std::vector<CTrackMedia*> tracks(placed_.size());
    std::ranges::transform(placed_, tracks.begin(), &PlacedTrack::samples);
    return tracks;
}

}  // namespace movara::zarv
